#version 130
// The scene: a carved sculpture raymarched per pixel, floating over a black
// mirror floor under the dusk sky.
//
// The sculpture is a cube rounded off by a sphere. Three bores, whose radius
// grows with "Cutouts", open it up to a glowing core. "Slashes" cuts it into
// tilted slabs that slide apart and burn along their cuts. "RotationTime"
// turns it, "RotationMix" twists it about its height. The floor lies
// "PlaneDistance" below its centre. "Color" turns the palette, "AoFactor"
// scales the ambient occlusion, "SkyboxMix" blends from a dark studio
// backdrop to the skybox, in the sky and in every reflection. "Time" runs
// the rings of light on the floor.
//
// Camera: "View" is read as the camera's placement in the world: its
// column 3 is the eye, and "ViewRotation" turns camera-space rays into the
// world. The camera looks along its own +z axis, towards the point its Eye
// tracks orbit; its +y is up and screen right is its -x, so the world stays
// right-handed. With no angles and "EyeDistance" 6 the eye sits at z = -6
// and looks at the origin; a positive "EyePitch" raises it.
//
// There is no resolution uniform: the viewport is 1280 x 720 but the target
// holds 960 x 540 pixels, so screen positions come from gl_FragCoord over
// the target's size.
//
// The shader has to be quick on a CPU renderer too. The march is bounded
// (a sphere around the sculpture, a step limit) and the sky and floor are
// analytic. A CPU renderer runs both sides of every 'if' for all pixels and
// only leaves a loop early, when no pixel of a block needs it any more: so
// the distance field is evaluated in one loop only, which marches and then
// samples around the hit for the normal and the occlusion, and the sky is
// read once, in the one direction that the pixel shows or reflects. Even a
// loop that no pixel needs costs one pass for every block of pixels: so the
// pixels whose rays cannot reach the sculpture's bounds are drawn by a
// second program made from this file with SKY_AND_FLOOR_ONLY defined,
// which has no march at all.

uniform float Time;
uniform mat4 ViewRotation;
uniform samplerCube SkyboxTex;
uniform float SkyboxMix;
uniform float AoFactor;
uniform float Cutouts;
uniform float Slashes;
uniform float PlaneDistance;
uniform float RotationMix;

flat in vec3 eye;
flat in mat3 sculptureTurn;
flat in vec3 accentColour;
flat in vec3 coreColour;
flat in vec3 backdropColour;
flat in vec3 march;  // step scale, bound radius, core glow

const vec2 kTargetSize = vec2(960.0, 540.0);
const float kFocalLength = 1.9;
const int kMaxSteps = 44;
const float kSkinRadius = 1.32;
const float kCoreRadius = 0.42;
const float kSlabWidth = 0.5;
const vec3 kSlabNormal = vec3(0.48, 0.83, 0.28);   // unit: the tilt of the cuts
const vec3 kSlabSlide = vec3(0.866, -0.5, 0.0);    // unit, along the slabs
const float kSlabThrow = 0.3;                       // how far they slide at Slashes 1
const vec3 kSunDirection = vec3(0.26, 0.36, -0.9); // towards the skybox's low sun
const float kNormalStep = 0.002;
const vec2 kOcclusionSteps = vec2(0.12, 0.48);
// The skybox stores the sea below the horizon, and filtering blends the
// sea's first row into the sky's last: read there, the sky the floor
// reflects and the sky just above it would draw a dark line where the floor
// meets the sky. So they are read at least half a texel of the skybox's
// 512-texel faces above the horizon.
const float kHorizonLift = 0.0025;

float Pow5(float x)
{
    float x2 = x * x;
    return x2 * x2 * x;
}

// Turned, then twisted about the height: each height turns by twice the
// arctangent of half of RotationMix times the height, which a division
// gives exactly without a sine or cosine.
vec3 ToSculpture(vec3 p)
{
    vec3 q = sculptureTurn * p;
    float u = 0.5 * RotationMix * q.y;
    float k = 1.0 / (1.0 + u * u);
    float c = (1.0 - u * u) * k;
    float s = 2.0 * u * k;
    return vec3(c * q.x - s * q.z, q.y, s * q.x + c * q.z);
}

// The distance from p (world space) to the sculpture. parts holds the
// distances to its parts, in sculpture space: x the outer skin, y the bores
// (negative outside them), z the cuts between slabs (negative inside a
// slab), w the core. A neighbouring slab slides on its own, so no step may
// go past the border of the slab that holds p.
float Map(vec3 world, out vec4 parts)
{
    vec3 p = ToSculpture(world);
    float across = dot(p, kSlabNormal);
    float slab = floor(across / kSlabWidth + 0.5);
    float offset = abs(across - slab * kSlabWidth);
    float edge = 0.5 * kSlabWidth - offset + (Slashes == 0.0 ? 1e3 : 0.03);
    vec3 q = p - kSlabSlide * ((mod(slab, 2.0) * 2.0 - 1.0) * kSlabThrow * Slashes);

    vec3 box = abs(q) - vec3(1.0);
    vec3 q2 = q * q;
    parts = vec4(max(length(max(box, 0.0)) + min(max(box.x, max(box.y, box.z)), 0.0), sqrt(dot(q2, vec3(1.0))) - kSkinRadius),
                 Cutouts * 0.62 - 0.01 - sqrt(min(q2.y + q2.z, min(q2.x + q2.z, q2.x + q2.y))),
                 offset - (0.5 * kSlabWidth - 0.04 * Slashes),
                 length(p) - kCoreRadius);
    float shell = min(max(parts.x, max(parts.y, parts.z)), edge);
    return min(shell, parts.w);
}

#ifndef SKY_AND_FLOOR_ONLY
// Marches towards the sculpture and, once it is hit, samples the field
// beside the hit point (the normal) and along the normal (the occlusion).
// Returns whether the ray hits before tMax.
bool Trace(vec3 origin, vec3 ray, float tMax, out vec3 point, out vec3 normal, out float occlusion, out vec4 parts)
{
    point = origin;
    normal = vec3(0.0, 1.0, 0.0);
    occlusion = 1.0;
    parts = vec4(1.0);

    float b = dot(origin, ray);
    float h = b * b - dot(origin, origin) + march.y * march.y;
    if (h < 0.0) return false;
    h = sqrt(h);
    float t = max(-b - h, 0.0);
    float tEnd = min(-b + h, tMax);

    int phase = 0;  // 0 marching; 1 to 3 beside the hit; 4 and 5 along the normal
    vec3 gradient = vec3(0.0);
    float centre = 0.0;
    float shade = 0.0;
    for (int i = 0; i < kMaxSteps + 5; i++) {
        vec3 at = origin + ray * t;
        if (phase == 1) at = point + vec3(kNormalStep, 0.0, 0.0);
        if (phase == 2) at = point + vec3(0.0, kNormalStep, 0.0);
        if (phase == 3) at = point + vec3(0.0, 0.0, kNormalStep);
        if (phase == 4) at = point + normal * kOcclusionSteps.x;
        if (phase == 5) at = point + normal * kOcclusionSteps.y;
        vec4 measured;
        float d = Map(at, measured);

        if (phase == 0) {
            if (d < 0.002 * t) {
                point = at;
                centre = d;
                parts = measured;
                phase = 1;
            } else {
                t += d * march.x;
                if (t > tEnd) return false;
            }
        } else if (phase == 1) {
            gradient.x = d;
            phase = 2;
        } else if (phase == 2) {
            gradient.y = d;
            phase = 3;
        } else if (phase == 3) {
            gradient.z = d;
            normal = normalize(gradient - vec3(centre));
            phase = 4;
        } else if (phase == 4) {
            shade = kOcclusionSteps.x - d;
            phase = 5;
        } else {
            shade += 0.6 * (kOcclusionSteps.y - d);
            occlusion = clamp(1.0 - AoFactor * 2.5 * shade, 0.0, 1.0);
            return true;
        }
    }
    return false;
}
#else
// This variant draws the pixels whose rays pass outside the sculpture's
// bounding sphere, where the march would miss at once: they show only the
// sky and the floor, and no pixel pays for a march.
bool Trace(vec3 origin, vec3 ray, float tMax, out vec3 point, out vec3 normal, out float occlusion, out vec4 parts)
{
    point = origin;
    normal = vec3(0.0, 1.0, 0.0);
    occlusion = 1.0;
    parts = vec4(1.0);
    return false;
}
#endif

// A dark room tinted by the palette, with a glowing band at the horizon
// and a soft light overhead that draws the sculpture's edges.
vec3 Studio(vec3 ray)
{
    vec3 colour = mix(vec3(0.015, 0.015, 0.025), backdropColour * 0.14, clamp(ray.y * 1.2 + 0.1, 0.0, 1.0));
    colour += vec3(0.7, 0.68, 0.65) * smoothstep(0.35, 0.95, ray.y);
    return colour + accentColour * (0.3 / (1.0 + 50.0 * ray.y * ray.y));
}

// The skybox, deepened: squaring its colour keeps the bright horizon and
// the sun but saturates the pale sky, which would wash out under the glow.
vec3 Skybox(vec3 ray)
{
    vec3 colour = textureCube(SkyboxTex, ray).rgb;
    return colour * colour * 1.1;
}

// The sculpture's own light at p: the sun, the core shining from inside,
// the burning cut faces, and the core itself.
vec3 LightSculpture(vec3 p, vec3 n, vec4 parts, float fresnel)
{
    float glow = march.z;
    float centre2 = dot(p, p);
    float diffuse = max(dot(n, kSunDirection), 0.0);
    float coreLight = max(-dot(n, p) * inversesqrt(centre2), 0.0) * glow / (1.0 + 4.0 * centre2);
    vec3 skin = mix(vec3(0.55), accentColour, 0.55);
    vec3 colour = skin * (0.05 + 0.55 * diffuse) + coreColour * coreLight;

    float shell = max(parts.x, max(parts.y, parts.z));
    vec3 boreWall = mix(colour, coreColour * 0.9, 0.5);
    vec3 slabFace = colour + coreColour * (0.6 + 0.9 * Slashes);
    colour = parts.y >= shell - 0.002 ? boreWall : colour;
    colour = parts.z >= shell - 0.002 ? slabFace : colour;
    return parts.w < shell ? coreColour * (1.2 + 1.2 * fresnel) * (0.5 + 0.5 * glow) : colour;
}

// The floor's own light at p: rings running outwards from below the
// sculpture and the core's glow. The sculpture's reflection is soft, as on
// a glossy floor: a dark body with the core's glow in it, which covers the
// mirrored sky by the amount returned in body.
vec3 LightFloor(vec3 p, vec3 mirrored, float reflectance, out float body)
{
    vec3 toCentre = -p;
    float centre2 = dot(toCentre, toCentre);
    float along = dot(mirrored, toCentre);
    float miss2 = centre2 - along * along;
    body = 0.85 * smoothstep((march.y + 0.2) * (march.y + 0.2), 0.6, miss2) * step(0.0, along);
    vec3 colour = coreColour * (march.z * (0.15 * body * reflectance + 0.25 / (1.0 + centre2)));

    float radius2 = dot(p.xz, p.xz);
    float wave = 1.0 - abs(2.0 * fract(sqrt(radius2) * 0.7 - Time * 0.35) - 1.0);
    wave *= wave;
    wave *= wave;
    wave *= wave;
    return colour + accentColour * (wave * wave * 0.5 / (1.0 + 0.15 * radius2));
}

void main()
{
    vec2 screen = (2.0 * gl_FragCoord.xy - kTargetSize) / kTargetSize.y;
    vec3 ray = normalize(mat3(ViewRotation) * vec3(-screen.x, screen.y, kFocalLength));

    float floorY = -PlaneDistance;
    bool seesFloor = ray.y < 0.0 && eye.y > floorY;
    float floorDistance = seesFloor ? (floorY - eye.y) / ray.y : 1e5;

    vec3 point;
    vec3 normal;
    float occlusion;
    vec4 parts;
    bool hit = Trace(eye, ray, floorDistance, point, normal, occlusion, parts);

    // Every pixel shows the sky once: directly, or reflected by the surface
    // it sees, the sculpture or the floor.
    bool surface = hit || seesFloor;
    vec3 floorPoint = eye + ray * floorDistance;
    vec3 n = hit ? normal : vec3(0.0, 1.0, 0.0);
    float fresnel = Pow5(1.0 - clamp(-dot(n, ray), 0.0, 1.0));
    float reflectance = hit ? mix(0.3, 1.0, 0.08 + 0.92 * fresnel) : mix(0.35, 1.0, 0.15 + 0.85 * fresnel);
    vec3 skyRay = surface ? reflect(ray, n) : ray;
    skyRay.y = hit ? skyRay.y : max(skyRay.y, kHorizonLift);

    float body;
    vec3 floorLight = LightFloor(floorPoint, skyRay, reflectance, body);
    // The floor under the sculpture lies in its shadow, as if it were a sphere.
    float floorCentre = inversesqrt(dot(floorPoint, floorPoint));
    float floorShadow = 1.0 - AoFactor * clamp(-1.6 * floorPoint.y * floorCentre * floorCentre * floorCentre, 0.0, 0.9);

    vec3 colour = hit ? LightSculpture(point, normal, parts, fresnel) : floorLight;
    float skyWeight = hit ? (parts.w < max(parts.x, max(parts.y, parts.z)) ? 0.0 : reflectance) : (1.0 - body) * reflectance;
    skyWeight = surface ? skyWeight : 1.0;
    colour = surface ? colour : vec3(0.0);

    vec3 sky = mix(Studio(skyRay), Skybox(skyRay), SkyboxMix);
    colour = (colour + sky * skyWeight) * (hit ? occlusion : (seesFloor ? floorShadow : 1.0));

    // Soft shoulder: bright glow keeps its hue instead of clipping to white.
    colour *= 1.2 / (1.0 + 0.3 * max(colour.r, max(colour.g, colour.b)));
    gl_FragColor = vec4(colour, 1.0);
}
