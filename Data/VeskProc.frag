#version 130
// The screen post-process, applied to the composed frame before the bloom:
// - "Distortion" bends the picture in waves;
// - "Distortion2" tears it into horizontal bands that jump sideways;
// - "Invert" turns the picture into a negative, squared to keep its contrast
//   so that a dark scene does not turn into a pale sheet under the glow;
//   "Flash" brightens towards white, at most three quarters of the way, so
//   the picture always shows;
// - "Color" tints it (1, 1, 1 leaves it as it is), with a light vignette.
// "Mix" blends all of it in, from the untouched picture at 0 to the full
// effect at 1: the bend and the tears move the point read by Mix times
// their offset, and the colour changes are blended after the read.
// The picture is read once per pixel, texel by texel, and what is the
// same for the whole frame comes flat from VeskProc.vert; the waves'
// phases, linear across the screen, come interpolated from the corners.
//
// One file, three programs: the full one; with NO_TEARS_OR_NEGATIVE defined,
// for frames that have neither; with NO_WAVES as well, for those frames when
// they do not bend either (VeskProc::Apply chooses). It is written for a CPU
// renderer: the rules are in docs/shaders.md ("Speed"), the measurements
// in docs/speed-log.md.

uniform sampler2D Tex;
in vec2 texCoord;
in vec2 wavePhase;  // in turns: across the bend down, down the bend across
flat in vec3 reach;
flat in float tick;
flat in vec3 tint;
flat in vec3 lift;
flat in vec2 blend;

// A value from 0 to 1 that looks random in p, from arithmetic alone.
float Hash(vec2 p)
{
    vec3 q = fract(p.xyx * 0.1031);
    q += dot(q, q.yzx + 33.33);
    return fract((q.x + q.y) * q.z);
}

// A sine-like wave of period 1, a parabola per half period: a CPU renderer
// works out a sine slowly, and the eye cannot tell them apart in a bend.
vec2 Wave(vec2 turns)
{
    vec2 t = fract(turns) * 2.0 - 1.0;
    return -4.0 * t * (1.0 - abs(t));
}

void main()
{
#ifdef NO_WAVES
    vec2 offset = vec2(0.0);
#else
    vec2 offset = reach.yz * Wave(wavePhase);
#endif
#ifndef NO_TEARS_OR_NEGATIVE
    float band = floor(texCoord.y * 18.0);
    float torn = step(0.6, Hash(vec2(tick, band * 0.37)));
    offset.x += reach.x * (Hash(vec2(band, tick)) - 0.5) * torn;
#endif
    ivec2 size = textureSize(Tex, 0);
    ivec2 texel = ivec2(gl_FragCoord.xy + offset);
    vec3 picture = texelFetch(Tex, clamp(texel, ivec2(0), size - 1), 0).rgb;

    vec2 centred = texCoord - 0.5;
    vec3 colour = picture * (1.0 - 0.45 * dot(centred, centred));
#ifndef NO_TEARS_OR_NEGATIVE
    vec3 negative = vec3(1.0) - colour;
    colour += (negative * negative * 0.8 - colour) * blend.x;
#endif
    gl_FragColor = vec4(picture * blend.y + colour * tint + lift, 1.0);
}
