#version 120
// The bloom's composite: the picture at "BgIntensity" plus its blur at
// "Intensity", over the whole destination.
uniform sampler2D Tex;
uniform sampler2D BlurTex;
uniform float Intensity;
uniform float BgIntensity;
varying vec2 texCoord;

void main()
{
    vec3 colour = texture2D(Tex, texCoord).rgb * BgIntensity + texture2D(BlurTex, texCoord).rgb * Intensity;
    gl_FragColor = vec4(colour, 1.0);
}
