#version 130
// The scene is computed per pixel in Sobrel.frag over the rectangles drawn.
// Everything that is the same for every pixel of a frame (the palette, the
// sculpture's turn, the eye) is worked out here once per corner and handed
// on flat: every corner has the same value, and a flat output reaches every
// pixel without being interpolated. The ray towards each corner is handed
// on to be interpolated, since it is linear across the screen.
//
// There is no resolution uniform: the viewport is the screen's (kScreenSize)
// but the target holds kSceneSize pixels, so a corner's place on the target
// comes from its position over the viewport, and its place on the screen is
// measured in halves of the target's height. Both sizes and kFocalLength
// come from the engine, in front of this text.

uniform float RotationTime;
uniform mat4 View;
uniform float Color;
uniform float Cutouts;
uniform float Slashes;
uniform float RotationMix;
uniform float SkyboxMix;
uniform mat4 ViewRotation;
uniform float MarchBound;  // the radius of the sphere that bounds the march

flat out vec3 eye;             // the camera's position in the world
flat out mat3 sculptureTurn;   // world to sculpture space, before the twist
flat out vec3 accentColour;    // the skin's tint, the floor's rings, the horizon
flat out vec3 coreColour;      // the core and the light from the cuts
flat out vec3 studioBase;      // the studio's dark room at the horizon
flat out vec3 studioRise;      // what its backdrop adds above the horizon
flat out vec3 studioLight;     // its soft light overhead
flat out vec3 studioBand;      // its glowing band at the horizon
flat out float skyboxWeight;   // the skybox's share of the sky, times 1.1
flat out float stepScale;      // how much of the field's distance a step goes
flat out float marchBound;     // "MarchBound"
flat out float coreGlow;       // the core's brightness
noperspective out vec3 rayDirection;  // towards the corner, in the world, not normalised

// The palette: a cosine colour wheel; "Color" turns it.
vec3 Palette(float t)
{
    return vec3(0.5) + vec3(0.5) * cos(6.28318 * (vec3(Color + t) + vec3(0.0, 0.33, 0.67)));
}

void main()
{
    gl_Position = gl_Vertex;
    vec2 pixel = (gl_Vertex.xy * 0.5 + 0.5) * kScreenSize;
    vec2 screen = (2.0 * pixel - kSceneSize) / kSceneSize.y;
    rayDirection = mat3(ViewRotation) * vec3(-screen.x, screen.y, kFocalLength);

    eye = View[3].xyz;

    // Turned about y by RotationTime and tumbled about x at 0.6 times the rate.
    float c = cos(RotationTime);
    float s = sin(RotationTime);
    float ct = cos(0.6 * RotationTime);
    float st = sin(0.6 * RotationTime);
    sculptureTurn = mat3(c, 0.0, s, 0.0, 1.0, 0.0, -s, 0.0, c) * mat3(1.0, 0.0, 0.0, 0.0, ct, st, 0.0, -st, ct);

    accentColour = Palette(0.0);
    coreColour = Palette(0.12);

    // "SkyboxMix" blends from the studio to the skybox: each comes weighed
    // by its share, so the sky is their sum.
    float studioShare = 1.0 - SkyboxMix;
    const vec3 studioDark = vec3(0.015, 0.015, 0.025);
    studioBase = studioDark * studioShare;
    studioRise = (Palette(0.55) * 0.14 - studioDark) * studioShare;
    studioLight = vec3(0.7, 0.68, 0.65) * studioShare;
    studioBand = accentColour * 0.3 * studioShare;
    skyboxWeight = 1.1 * SkyboxMix;

    // The twist bends space, so steps shrink with it; the more the
    // sculpture is opened, the brighter its core.
    stepScale = 0.9 / sqrt(1.0 + 2.0 * RotationMix * RotationMix);
    marchBound = MarchBound;
    coreGlow = 0.35 + 1.4 * Cutouts + 0.5 * Slashes;
}
