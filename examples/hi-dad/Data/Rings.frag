#version 130
// Scene 0 of "hi dad": a sun in the middle of rings that ripple outwards,
// one ring a beat. Its colours: the sun, the rings, and the night sky
// around them, alone beyond 0.8 of the half height from the middle.

uniform float Row;         // the rows the tracks are read at: 8 a beat
uniform vec2 Resolution;   // the scene target's size in pixels
uniform float RingSpread;  // track "Ring Spread": rings per half height
uniform float Beat;        // track "Beat": 1 on each kick, fading to 0

const vec3 kSky = vec3(0.02, 0.03, 0.10);
const vec3 kSun = vec3(1.0, 0.55, 0.1);
const vec3 kRing = vec3(0.95, 0.25, 0.35);

void main()
{
    // From the middle, in halves of the height.
    vec2 p = (gl_FragCoord.xy - 0.5 * Resolution) / (0.5 * Resolution.y);
    float r = length(p);
    float wave = 0.5 + 0.5 * cos((r * RingSpread - Row / 8.0) * 6.2831853);
    float ring = smoothstep(0.7, 1.0, wave) * step(0.2, r) * (1.0 - smoothstep(0.7, 0.8, r));
    vec3 colour = mix(kSky, kRing * (0.6 + 0.4 * Beat), ring);
    colour = mix(colour, kSun, 1.0 - smoothstep(0.17, 0.18, r));
    gl_FragColor = vec4(colour, 1.0);
}
