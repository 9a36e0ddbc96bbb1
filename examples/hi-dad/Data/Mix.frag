#version 130
// The bloom's composite: the picture at "BgIntensity" plus its blur at
// "Intensity". It draws at the picture's own size, so each pixel reads its
// own texel of the picture unfiltered (a CPU renderer filters slowly); the
// small blur is stretched over the destination with linear filtering.
uniform sampler2D Tex;
uniform sampler2D BlurTex;
uniform float Intensity;
uniform float BgIntensity;
in vec2 texCoord;

void main()
{
    vec3 picture = texelFetch(Tex, ivec2(gl_FragCoord.xy), 0).rgb;
    vec3 colour = picture * BgIntensity + texture(BlurTex, texCoord).rgb * Intensity;
    gl_FragColor = vec4(colour, 1.0);
}
