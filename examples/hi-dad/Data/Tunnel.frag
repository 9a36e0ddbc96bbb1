#version 130
// Scene 1 of "hi dad": a flight down a tunnel lined with the emblem, which
// opens at its far end onto the sky. The walls show the picture "Emblem" as
// it is, the farther the darker; the opening in the middle shows the skybox.

uniform float Row;            // the rows the tracks are read at: 8 a beat
uniform vec2 Resolution;      // the scene target's size in pixels
uniform sampler2D Emblem;     // the settings' picture Emblem
uniform samplerCube Skybox;   // the settings' skybox
uniform float Twist;          // track "Twist": turns of the walls along the tunnel

void main()
{
    vec2 p = (gl_FragCoord.xy - 0.5 * Resolution) / (0.5 * Resolution.y);
    float r = max(length(p), 1e-3);
    float depth = 0.4 / r;
    // Three emblems around the tunnel, one tunnel width on every 2 beats.
    vec2 wall = vec2(atan(p.y, p.x) / 6.2831853 * 3.0 + Twist * depth, depth + Row / 16.0);
    vec3 colour = texture(Emblem, fract(wall)).rgb * clamp(r * 1.6, 0.0, 1.0);
    vec3 sky = texture(Skybox, normalize(vec3(p.x, p.y + 0.15, -1.0))).rgb;
    colour = mix(colour, sky, 1.0 - smoothstep(0.12, 0.15, r));
    gl_FragColor = vec4(colour, 1.0);
}
