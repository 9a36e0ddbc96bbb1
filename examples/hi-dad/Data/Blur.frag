#version 130
// One pass of the bloom's blur on its square targets of kGlowSize texels
// (from the engine, in front of this text). Four taps sit on the
// diagonals, (0.5 + 2 x "Delta") texels away, so a larger Delta reaches
// further; each tap lies between texels and linear filtering averages the
// four around it. Passes alternate between two targets and the blur widens
// with each.
uniform sampler2D Tex;
uniform float Delta;
in vec2 texCoord;

const float kTexel = 1.0 / kGlowSize;

void main()
{
    float reach = (0.5 + 2.0 * Delta) * kTexel;
    vec4 sum = texture(Tex, texCoord + vec2(reach, reach)) + texture(Tex, texCoord + vec2(-reach, reach)) +
               texture(Tex, texCoord + vec2(reach, -reach)) + texture(Tex, texCoord + vec2(-reach, -reach));
    gl_FragColor = sum * 0.25;
}
