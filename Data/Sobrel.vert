#version 130
// The scene is computed per pixel in Sobrel.frag; the rectangle only has to
// cover the target. Everything that is the same for every pixel of a frame
// (the palette, the sculpture's turn, the eye) is worked out here once per
// corner and handed on flat: every corner has the same value, and a flat
// output reaches every pixel without being interpolated.

uniform float RotationTime;
uniform mat4 View;
uniform float Color;
uniform float Cutouts;
uniform float Slashes;
uniform float RotationMix;

flat out vec3 eye;             // the camera's position in the world
flat out mat3 sculptureTurn;   // world to sculpture space, before the twist
flat out vec3 accentColour;    // the skin's tint, the floor's rings, the horizon
flat out vec3 coreColour;      // the core and the light from the cuts
flat out vec3 backdropColour;  // the studio backdrop above the horizon
flat out vec3 march;           // step scale, bound radius, core glow

const float kSkinRadius = 1.32;

// The palette: a cosine colour wheel; "Color" turns it.
vec3 Palette(float t)
{
    return vec3(0.5) + vec3(0.5) * cos(6.28318 * (vec3(Color + t) + vec3(0.0, 0.33, 0.67)));
}

void main()
{
    gl_Position = gl_Vertex;

    eye = View[3].xyz;

    // Turned about y by RotationTime and tumbled about x at 0.6 times the rate.
    float c = cos(RotationTime);
    float s = sin(RotationTime);
    float ct = cos(0.6 * RotationTime);
    float st = sin(0.6 * RotationTime);
    sculptureTurn = mat3(c, 0.0, s, 0.0, 1.0, 0.0, -s, 0.0, c) * mat3(1.0, 0.0, 0.0, 0.0, ct, st, 0.0, -st, ct);

    accentColour = Palette(0.0);
    coreColour = Palette(0.12);
    backdropColour = Palette(0.55);

    // The twist bends space, so steps shrink with it; slid slabs reach
    // further out; the more the sculpture is opened, the brighter its core.
    march = vec3(0.9 / sqrt(1.0 + 2.0 * RotationMix * RotationMix),
                 kSkinRadius + 0.3 * abs(Slashes) + 0.02,
                 0.35 + 1.4 * Cutouts + 0.5 * Slashes);
}
