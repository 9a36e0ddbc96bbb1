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
// The ray through each pixel comes from Sobrel.vert, which turns it with
// "ViewRotation": it is worked out at the rectangle's corners and
// interpolated, which is exact, since it is linear across the screen
// before it is normalised.
//
// One file, three programs: the full one draws the pixels whose rays may
// reach "MarchBound", the sphere that holds the sculpture; with NO_SCULPTURE
// defined it draws the others, with no march; with NO_FLOOR as well, the
// rows of those whose rays all point above the horizon. ScenePieces.h says
// which pixels each draws. The sculpture's size, kSkinRadius and
// kSlabThrow, comes from Sculpture.glsl, in front of this text. It is
// written for a CPU renderer: the rules are in docs/shaders.md
// ("Speed"), the measurements in docs/speed-log.md.

uniform float Time;
uniform samplerCube SkyboxTex;
uniform float AoFactor;
uniform float Cutouts;
uniform float Slashes;
uniform float PlaneDistance;
uniform float RotationMix;

flat in vec3 eye;
flat in mat3 sculptureTurn;
flat in vec3 accentColour;
flat in vec3 coreColour;
flat in vec3 studioBase;
flat in vec3 studioRise;
flat in vec3 studioLight;
flat in vec3 studioBand;
flat in float skyboxWeight;
flat in float stepScale;   // how much of the field's distance a step goes
flat in float marchBound;  // the radius of the sphere that holds the sculpture
flat in float coreGlow;    // the core's brightness
noperspective in vec3 rayDirection;  // towards the pixel, not normalised

const int kMaxSteps = 44;
const float kCoreRadius = 0.42;
const float kSlabWidth = 0.5;
const vec3 kSlabNormal = vec3(0.48, 0.83, 0.28);   // unit: the tilt of the cuts
const vec3 kSlabSlide = vec3(0.866, -0.5, 0.0);    // unit, along the slabs
const vec3 kSunDirection = vec3(0.26, 0.36, -0.9); // towards the skybox's low sun
const vec2 kOcclusionSteps = vec2(0.12, 0.48);
// The least cosine at which a ray meets the sculpture's normal as it is lit,
// what a ray about five pixels inside the outline of the rounded skin meets
// at the camera's usual distance.
const float kLeastFacing = 0.25;
// The skybox stores the sea below the horizon, and filtering blends the
// sea's first row into the sky's last: read there, the sky the floor
// reflects and the sky just above it would draw a dark line where the floor
// meets the sky. So they are read at least half a texel of the skybox's
// 512-texel faces above the horizon.
const float kHorizonLift = 0.0025;

// The distance to the box of half-size 1, from box = abs(q) - 1.
float BoxDistance(vec3 box)
{
    return length(max(box, 0.0)) + min(max(box.x, max(box.y, box.z)), 0.0);
}

// The distance to the carved shell (the skin, less the bores and the cuts),
// from the parts as Map gives them.
float Shell(vec4 parts)
{
    return max(parts.x, max(parts.y, parts.z));
}

// Whether the core is nearer than the shell.
bool InCore(vec4 parts)
{
    return parts.w < Shell(parts);
}

// Whether the shell there is the outer skin rather than a bore's wall or a
// slab's cut face; between those two, the bore's wall wins a tie.
bool OnSkin(vec4 parts)
{
    return parts.x >= max(parts.y, parts.z);
}

float Pow5(float x)
{
    float x2 = x * x;
    return x2 * x2 * x;
}

// The twist at a height of the turned sculpture: each height turns by twice
// the arctangent of half of RotationMix times the height, which a division
// gives exactly without a sine or cosine. Returns the angle's cosine and
// sine, and how fast the angle grows with the height there.
vec3 TwistAt(float height)
{
    float u = 0.5 * RotationMix * height;
    float k = 1.0 / (1.0 + u * u);
    return vec3((1.0 - u * u) * k, 2.0 * u * k, RotationMix * k);
}

// Turned, then twisted about the height; twist is TwistAt there.
vec3 ToSculpture(vec3 world, out vec3 twist)
{
    vec3 q = sculptureTurn * world;
    twist = TwistAt(q.y);
    return vec3(twist.x * q.x - twist.y * q.z, q.y, twist.y * q.x + twist.x * q.z);
}

// p (sculpture space) in the frame of the slab that holds it, which slides
// one way or the other with "Slashes". fromMiddle is p's distance across
// the slabs from that slab's middle plane.
vec3 InSlab(vec3 p, out float fromMiddle)
{
    float across = dot(p, kSlabNormal);
    float slab = floor(across / kSlabWidth + 0.5);
    fromMiddle = across - slab * kSlabWidth;
    return p - kSlabSlide * ((mod(slab, 2.0) * 2.0 - 1.0) * kSlabThrow * Slashes);
}

// The radius of the three bores, which "Cutouts" opens.
float BoreRadius()
{
    return Cutouts * 0.62 - 0.01;
}

// The distance from p (world space) to the sculpture. parts holds the
// distances to its parts, in sculpture space: x the outer skin, y the bores
// (negative outside them), z the cuts between slabs (negative inside a
// slab), w the core. A neighbouring slab slides on its own, so no step may
// go past the border of the slab that holds p.
float Map(vec3 world, out vec4 parts)
{
    vec3 twist;
    vec3 p = ToSculpture(world, twist);
    float fromMiddle;
    vec3 q = InSlab(p, fromMiddle);
    float offset = abs(fromMiddle);
    float edge = 0.5 * kSlabWidth - offset + (Slashes == 0.0 ? 1e3 : 0.03);

    vec3 box = abs(q) - vec3(1.0);
    vec3 q2 = q * q;
    parts = vec4(max(BoxDistance(box), sqrt(dot(q2, vec3(1.0))) - kSkinRadius),
                 BoreRadius() - sqrt(min(q2.y + q2.z, min(q2.x + q2.z, q2.x + q2.y))),
                 offset - (0.5 * kSlabWidth - 0.04 * Slashes),
                 length(p) - kCoreRadius);
    return min(min(Shell(parts), edge), parts.w);
}

#ifndef NO_SCULPTURE
// The way left along r (sculpture space) to a part of the field at distance
// d whose gradient is g: d divided by how fast r closes on it, at least a
// tenth, for a ray that grazes it. A part that faces away from the ray is
// not one it can meet, so it comes last, after every part that faces it:
// at an outline the march stops just past the skin's rounded rim, whose
// normal there faced away and lit the rim in one pixel.
float WayLeft(float d, vec3 r, vec3 g)
{
    float closing = -dot(r, g) * inversesqrt(max(dot(g, g), 1e-12));
    return closing > 0.0 ? d / max(closing, 0.1) : d - 1e3;
}

// The sculpture's normal where ray hits it at a point (world space), with
// parts as Map gives them there: the direction of the gradient of the part
// the ray meets, in sculpture space, taken back into the world. Its length
// does not matter until the end, since the way back is linear.
// By hand: a numerical gradient costs six more calls of Map per hit pixel on a CPU renderer.
//
// The march stops up to a hit distance off the surface, and near a crease
// the part the field takes there may not be the one the ray goes on to
// meet, which is the one it crosses last. So each part of the shell is
// turned into the way left along the ray (WayLeft), and the largest is the
// part the ray meets. parts comes back weighed so, for the colour to
// follow the same part.
vec3 SurfaceNormal(vec3 world, vec3 ray, inout vec4 parts)
{
    vec3 twist;
    vec3 p = ToSculpture(world, twist);
    float fromMiddle;
    vec3 q = InSlab(p, fromMiddle);

    // The skin: the box, or the sphere that rounds it, whichever is further.
    vec3 box = abs(q) - vec3(1.0);
    float boxFar = max(box.x, max(box.y, box.z));
    vec3 nearestFace = box.x >= max(box.y, box.z) ? vec3(1.0, 0.0, 0.0)
                     : (box.y >= box.z ? vec3(0.0, 1.0, 0.0) : vec3(0.0, 0.0, 1.0));
    vec3 boxGradient = sign(q) * (boxFar > 0.0 ? max(box, 0.0) : nearestFace);

    // The ray in the same space: turned, then twisted, with the shear of a
    // twist that grows with the height.
    vec3 r = sculptureTurn * ray;
    r = vec3(twist.x * r.x - twist.y * r.z - p.z * twist.z * r.y, r.y,
             twist.y * r.x + twist.x * r.z + p.x * twist.z * r.y);

    // The skin's own crease, where the sphere cuts the box's faces, is
    // chosen the same way: off the outline of a flat face the field may
    // take the sphere, seen edge-on there, which lit the rim in one pixel.
    float boxLeft = WayLeft(BoxDistance(box), r, boxGradient);
    float sphereLeft = WayLeft(length(q) - kSkinRadius, r, q);
    vec3 skin = boxLeft >= sphereLeft ? boxGradient : q;

    // A bore's wall points inwards, towards its axis. Where two bores meet,
    // the wall is the one the ray leaves last, chosen the same way.
    vec3 q2 = q * q;
    vec3 fromAxis = sqrt(vec3(q2.y + q2.z, q2.x + q2.z, q2.x + q2.y));
    vec3 boreLeft = vec3(WayLeft(BoreRadius() - fromAxis.x, r, vec3(0.0, -q.y, -q.z)),
                         WayLeft(BoreRadius() - fromAxis.y, r, vec3(-q.x, 0.0, -q.z)),
                         WayLeft(BoreRadius() - fromAxis.z, r, vec3(-q.x, -q.y, 0.0)));
    vec3 bore = boreLeft.x >= max(boreLeft.y, boreLeft.z) ? vec3(0.0, -q.y, -q.z)
              : (boreLeft.y >= boreLeft.z ? vec3(-q.x, 0.0, -q.z) : vec3(-q.x, -q.y, 0.0));
    vec3 cut = sign(fromMiddle) * kSlabNormal;
    vec3 shellLeft = vec3(max(boxLeft, sphereLeft), max(boreLeft.x, max(boreLeft.y, boreLeft.z)),
                          WayLeft(parts.z, r, cut));
    // Whether the core is nearer is told by the field's own distances.
    bool core = InCore(parts);
    parts.xyz = core ? parts.xyz : shellLeft;

    vec3 g = core ? p : (OnSkin(parts) ? skin : (parts.y >= parts.z ? bore : cut));

    // Back through the twist, whose angle grows with the height, and the turn.
    float c = twist.x, s = twist.y;
    vec3 beforeTwist = vec3(c * g.x + s * g.z, g.y + twist.z * (p.x * g.z - p.z * g.x), c * g.z - s * g.x);
    return normalize(beforeTwist * sculptureTurn);
}

// Marches towards the sculpture; once it is hit, the normal comes from the
// part that was hit and the occlusion from two samples of the field along
// it. Returns whether the ray hits before tMax.
bool Trace(vec3 origin, vec3 ray, float tMax, out vec3 point, out vec3 normal, out float occlusion, out vec4 parts)
{
    point = origin;
    normal = vec3(0.0, 1.0, 0.0);
    occlusion = 1.0;
    parts = vec4(1.0);

    float b = dot(origin, ray);
    float h = b * b - dot(origin, origin) + marchBound * marchBound;
    if (h < 0.0) return false;
    h = sqrt(h);
    float t = max(-b - h, 0.0);
    float tEnd = min(-b + h, tMax);

    bool hit = false;
    for (int i = 0; i < kMaxSteps; i++) {
        vec3 at = origin + ray * t;
        vec4 measured;
        float d = Map(at, measured);
        if (d < 0.002 * t) {
            point = at;
            parts = measured;
            hit = true;
            break;
        }
        t += d * stepScale;
        if (t > tEnd) break;
    }
    if (!hit) return false;
    normal = SurfaceNormal(point, ray, parts);
    vec4 unused;
    // Each sample darkens by no more than its step and lightens nothing: a
    // hit beside a crease, whose normal may lead into the other part or past a
    // convex rim, would darken or light a lone pixel.
    float shade = kOcclusionSteps.x - clamp(Map(point + normal * kOcclusionSteps.x, unused), 0.0, kOcclusionSteps.x);
    shade += 0.6 * (kOcclusionSteps.y - clamp(Map(point + normal * kOcclusionSteps.y, unused), 0.0, kOcclusionSteps.y));
    occlusion = clamp(1.0 - AoFactor * 2.5 * shade, 0.0, 1.0);
    return true;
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
// and a soft light overhead that draws the sculpture's edges. Its colours
// come from Sobrel.vert, weighed by the studio's share of the sky.
vec3 Studio(vec3 ray)
{
    vec3 colour = studioBase + studioRise * clamp(ray.y * 1.2 + 0.1, 0.0, 1.0);
    colour += studioLight * smoothstep(0.35, 0.95, ray.y);
    return colour + studioBand / (1.0 + 50.0 * ray.y * ray.y);
}

// The skybox, deepened: squaring its colour keeps the bright horizon and
// the sun but saturates the pale sky, which would wash out under the glow.
// skyboxWeight is its share of the sky, times 1.1.
vec3 Skybox(vec3 ray)
{
    vec3 colour = textureCube(SkyboxTex, ray).rgb;
    return colour * colour * skyboxWeight;
}

// The sculpture's own light at p: the sun, the core shining from inside,
// the burning cut faces, and the core itself.
vec3 LightSculpture(vec3 p, vec3 n, vec4 parts, float fresnel)
{
    float glow = coreGlow;
    float centre2 = dot(p, p);
    float diffuse = max(dot(n, kSunDirection), 0.0);
    float coreLight = max(-dot(n, p) * inversesqrt(centre2), 0.0) * glow / (1.0 + 4.0 * centre2);
    vec3 skin = mix(vec3(0.55), accentColour, 0.55);
    vec3 colour = skin * (0.05 + 0.55 * diffuse) + coreColour * coreLight;

    // The part that gave the normal gives the colour, so an edge's pixels
    // show the one surface or the other.
    vec3 boreWall = mix(colour, coreColour * 0.9, 0.5);
    vec3 slabFace = colour + coreColour * (0.6 + 0.9 * Slashes);
    vec3 wall = parts.y >= parts.z ? boreWall : slabFace;
    colour = OnSkin(parts) ? colour : wall;
    return InCore(parts) ? coreColour * (1.2 + 1.2 * fresnel) * (0.5 + 0.5 * glow) : colour;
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
    body = 0.85 * smoothstep((marchBound + 0.2) * (marchBound + 0.2), 0.6, miss2) * step(0.0, along);
    vec3 colour = coreColour * (coreGlow * (0.15 * body * reflectance + 0.25 / (1.0 + centre2)));

    float radius2 = dot(p.xz, p.xz);
    float wave = 1.0 - abs(2.0 * fract(sqrt(radius2) * 0.7 - Time * 0.35) - 1.0);
    wave *= wave;
    wave *= wave;
    wave *= wave;
    return colour + accentColour * (wave * wave * 0.5 / (1.0 + 0.15 * radius2));
}

void main()
{
    vec3 ray = normalize(rayDirection);

    float floorY = -PlaneDistance;
#ifdef NO_FLOOR
    bool seesFloor = false;
#else
    bool seesFloor = ray.y < 0.0 && eye.y > floorY;
#endif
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
    // At the outline the march stops up to a hit distance off the
    // sculpture, where the ray grazes it: its sheen and the sky it reflects
    // would light the rim in one pixel. So the normal is turned towards the
    // eye until the ray meets it at a cosine of at least kLeastFacing.
    vec3 n = hit ? normalize(normal - ray * max(kLeastFacing + dot(normal, ray), 0.0)) : vec3(0.0, 1.0, 0.0);
    float fresnel = Pow5(1.0 - clamp(-dot(n, ray), 0.0, 1.0));
    float reflectance = hit ? mix(0.3, 1.0, 0.08 + 0.92 * fresnel) : mix(0.35, 1.0, 0.15 + 0.85 * fresnel);
    vec3 skyRay = surface ? reflect(ray, n) : ray;
    skyRay.y = hit ? skyRay.y : max(skyRay.y, kHorizonLift);

    float body;
    vec3 floorLight = LightFloor(floorPoint, skyRay, reflectance, body);
    // The floor under the sculpture lies in its shadow, as if it were a sphere.
    float floorCentre = inversesqrt(dot(floorPoint, floorPoint));
    float floorShadow = 1.0 - AoFactor * clamp(-1.6 * floorPoint.y * floorCentre * floorCentre * floorCentre, 0.0, 0.9);

    vec3 colour = hit ? LightSculpture(point, n, parts, fresnel) : floorLight;
    float skyWeight = hit ? (InCore(parts) ? 0.0 : reflectance) : (1.0 - body) * reflectance;
    skyWeight = surface ? skyWeight : 1.0;
    colour = surface ? colour : vec3(0.0);

    vec3 sky = Studio(skyRay) + Skybox(skyRay);
    colour = (colour + sky * skyWeight) * (hit ? occlusion : (seesFloor ? floorShadow : 1.0));

    // Soft shoulder: bright glow keeps its hue instead of clipping to white.
    colour *= 1.2 / (1.0 + 0.3 * max(colour.r, max(colour.g, colour.b)));
    gl_FragColor = vec4(colour, 1.0);
}
