// The scene's normals against its shape. SurfaceNormal in Sobrel.frag
// writes the gradient of each part of Map out by hand; here a program made
// of the production's own stages (Sobrel.vert, and Sobrel.frag with its
// main renamed and a probe's main after it, both behind the production's
// prelude) marches rays at the sculpture as the scene does, and at every
// hit compares SurfaceNormal with a central-difference gradient of Map.
// Change the shape in Map alone and the two part ways.

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "File.h"
#include "GLContextFixture.h"
#include "Pass.h"
#include "Program.h"
#include "ScenePieces.h"
#include "Shader.h"
#include "ShaderProgram.h"
#include "Sobrel.h"

namespace {

// The probe, after Sobrel.frag's text, whose main the prelude renamed. Each
// pixel's ray is marched by the scene's own Trace, the hit settled onto the
// surface, and there SurfaceNormal set against the direction of Map's
// gradient. It writes the angle between the two in degrees, the part the
// point lies on (1 a face of the box, 2 the sphere that rounds it, 3 a
// bore's wall, 4 a slab's cut face, 5 the core), 1 where the point lies too
// near a crease to be compared, and 1 for a point on the surface (0.5 for
// one the march left off it); all 0 where the ray misses.
//
// A crease is where two parts of the field meet, or where a slab's border
// cuts the field off: there the gradient jumps from one side's to the
// other's and has no direction of its own, and a central difference that
// straddles it blends the two. So a point whose parts lie within
// kCreaseMargin of each other in the field's values (ten gradient steps),
// or as near a slab's border, is left out; every other must agree. The
// box's own edges are among those creases, though the sphere rounds them
// off at the production's size.
const char* const probe = R"(
#undef main
const float kGradientStep = 0.0005;
const float kCreaseMargin = 0.005;

float Field(vec3 world)
{
    vec4 parts;
    return Map(world, parts);
}

// The middle one of three values.
float Middle(vec3 v)
{
    return max(min(v.x, v.y), min(max(v.x, v.y), v.z));
}

void main()
{
    vec3 ray = normalize(rayDirection);
    vec3 point, normal;
    float occlusion;
    vec4 parts;
    if (!Trace(eye, ray, 1e5, point, normal, occlusion, parts)) {
        gl_FragColor = vec4(0.0);
        return;
    }
    for (int i = 0; i < 4; i++) point += ray * Map(point, parts);
    float field = Map(point, parts);

    vec4 weighed = parts;
    vec3 n = SurfaceNormal(point, ray, weighed);
    vec3 h = vec3(kGradientStep, 0.0, 0.0);
    vec3 g = normalize(vec3(Field(point + h.xyy) - Field(point - h.xyy),
                            Field(point + h.yxy) - Field(point - h.yxy),
                            Field(point + h.yyx) - Field(point - h.yyx)));
    float angle = degrees(atan(length(cross(n, g)), dot(n, g)));

    // The parts as Map weighs them, and the skin's and the bores' own.
    vec3 twist;
    float fromMiddle;
    vec3 q = InSlab(ToSculpture(point, twist), fromMiddle);
    vec3 box = abs(q) - vec3(1.0);
    float boxPart = BoxDistance(box);
    float spherePart = length(q) - kSkinRadius;
    vec3 q2 = q * q;
    vec3 offAxis = sqrt(vec3(q2.y + q2.z, q2.x + q2.z, q2.x + q2.y));
    float shell = Shell(parts);
    bool core = InCore(parts);
    bool skin = parts.x >= max(parts.y, parts.z);
    bool bore = !skin && parts.y >= parts.z;
    float part = core ? 5.0 : (skin ? (boxPart >= spherePart ? 1.0 : 2.0) : (bore ? 3.0 : 4.0));

    float gap = min(abs(parts.w - shell), 0.5 * kSlabWidth - abs(fromMiddle));
    if (!core) gap = min(gap, shell - Middle(parts.xyz));
    if (!core && skin) gap = min(gap, abs(boxPart - spherePart));
    if (!core && skin && boxPart >= spherePart) gap = min(gap, -Middle(box));
    if (!core && bore) gap = min(gap, Middle(offAxis) - min(offAxis.x, min(offAxis.y, offAxis.z)));
    gl_FragColor = vec4(angle, part, gap < kCreaseMargin ? 1.0 : 0.0, abs(field) < 1e-4 ? 1.0 : 0.5);
}
)";

const char* const partNames[] = {"", "box face", "rounding sphere", "bore wall", "slab cut face", "core"};
constexpr int partCount = 6;

// The tracks that bend the sculpture: those the field reads ("Cutouts",
// "Slashes", "RotationMix") and the turn ("RotationTime").
struct Tracks {
    float rotationMix, slashes, cutouts, rotationTime;
};

std::ostream& operator<<(std::ostream& out, const Tracks& tracks) {
    return out << "RotationMix " << tracks.rotationMix << ", Slashes " << tracks.slashes << ", Cutouts "
               << tracks.cutouts << ", RotationTime " << tracks.rotationTime;
}

// An RGBA float target of its own: the probe's angles need more than bytes.
struct FloatTarget {
    FloatTarget(int width, int height) : width(width), height(height) {
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA32F, width, height, 0, GL_RGBA, GL_FLOAT, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glBindTexture(GL_TEXTURE_2D, 0);
        glGenFramebuffers(1, &framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    ~FloatTarget() {
        glDeleteFramebuffers(1, &framebuffer);
        glDeleteTextures(1, &texture);
    }

    int width, height;
    GLuint texture = 0, framebuffer = 0;
};

class SurfaceNormalTest : public GLContextFixture {
protected:
    void SetUp() override {
        GLContextFixture::SetUp();
        target = std::make_unique<FloatTarget>(160, 90);
    }

    void TearDown() override {
        program.reset();
        fragment.reset();
        vertex.reset();
        target.reset();
        GLContextFixture::TearDown();
    }

    bool TargetComplete() {
        glBindFramebuffer(GL_FRAMEBUFFER, target->framebuffer);
        GLenum status = Proc<PFNGLCHECKFRAMEBUFFERSTATUSPROC>("glCheckFramebufferStatus")(GL_FRAMEBUFFER);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        return status == GL_FRAMEBUFFER_COMPLETE;
    }

    // The probe program, its stages made as the scene's full program makes
    // its own, from the repository's Data/.
    void MakeProbe() {
        const ConstantsSource constants{constantsPath.c_str(), Sobrel::sculptureConstants.required};
        const ProgramSource source{vertexPath.c_str(), fragmentPath.c_str(), Sobrel::fullScene.leaveOut, &constants};
        const std::string prelude = PreludeOf(source).text;
        const std::string probePath =
            WriteText("probe.frag", std::string(ReadTextFile(fragmentPath.c_str()).GetData()) + probe);
        vertex = std::make_unique<Shader>(vertexPath.c_str(), GL_VERTEX_SHADER, prelude.c_str());
        fragment =
            std::make_unique<Shader>(probePath.c_str(), GL_FRAGMENT_SHADER, (prelude + "\n#define main SceneMain").c_str());
        program = std::make_unique<Program>(vertex.get(), fragment.get());
    }

    // The probe's pixels for the tracks, seen from the orbit at yaw and pitch.
    std::vector<std::array<float, 4>> Probe(const Tracks& tracks, float yaw, float pitch) {
        const Sobrel::Camera camera = Sobrel::CameraOf({yaw, pitch, 0.0f, {0.0f, 0.0f, 0.0f}, 4.5f});
        glUseProgram(program->id);
        program->SetUniform("View", camera.view.m);
        program->SetUniform("ViewRotation", camera.viewRotation.m);
        program->SetUniform("RotationMix", tracks.rotationMix);
        program->SetUniform("Slashes", tracks.slashes);
        program->SetUniform("Cutouts", tracks.cutouts);
        program->SetUniform("RotationTime", tracks.rotationTime);
        program->SetUniform("MarchBound", MarchBound(Sobrel::SculptureSizeOf(constantsPath.c_str()), tracks.slashes));
        glBindFramebuffer(GL_FRAMEBUFFER, target->framebuffer);
        glViewport(0, 0, target->width, target->height);
        DrawFullScreen();
        std::vector<std::array<float, 4>> pixels(static_cast<size_t>(target->width) * target->height);
        glReadPixels(0, 0, target->width, target->height, GL_RGBA, GL_FLOAT, pixels.data());
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glUseProgram(0);
        return pixels;
    }

    const std::string vertexPath = SOURCE_DIR "/" + std::string(Sobrel::fullScene.vertexPath);
    const std::string fragmentPath = SOURCE_DIR "/" + std::string(Sobrel::fullScene.fragmentPath);
    const std::string constantsPath = SOURCE_DIR "/" + std::string(Sobrel::sculptureConstants.path);
    std::unique_ptr<Shader> vertex, fragment;
    std::unique_ptr<Program> program;
    std::unique_ptr<FloatTarget> target;
};

// What the points of one part came to.
struct PartTally {
    int compared = 0;
    int nearCreases = 0;
    float largestAngle = 0.0f;
    std::string where;  // of the largest angle
};

}  // namespace

TEST_F(SurfaceNormalTest, SurfaceNormalIsTheDirectionOfMapsGradientOnEveryPart) {
    ASSERT_TRUE(TargetComplete()) << "no float render target";
    ASSERT_NO_THROW(MakeProbe());

    // Plain, opened, fully bent and twisted backwards; each turned its own
    // way. With no turn the bores line up with the views along the axes,
    // which look down them at the core.
    const Tracks settings[] = {
        {0.0f, 0.0f, 0.0f, 0.7f},
        {0.4f, 0.5f, 0.5f, 1.3f},
        {1.0f, 1.0f, 1.0f, 0.0f},
        {-0.6f, 0.25f, 0.8f, 4.2f},
    };
    const struct {
        float yaw, pitch;
    } views[] = {{0.0f, 0.0f}, {90.0f, 0.0f}, {0.0f, 89.0f}, {35.0f, 25.0f}, {150.0f, -40.0f}, {250.0f, 60.0f}};

    // Within a tenth of a degree: the difference's own error is far smaller,
    // and a gradient that drifts from the shape is off by degrees.
    const float tolerance = 0.1f;
    std::array<PartTally, partCount> parts{};
    for (const Tracks& tracks : settings) {
        int compared = 0;
        for (const auto& view : views) {
            const std::vector<std::array<float, 4>> pixels = Probe(tracks, view.yaw, view.pitch);
            for (size_t i = 0; i < pixels.size(); ++i) {
                const auto& [angle, partCode, nearCrease, hit] = pixels[i];
                if (hit != 1.0f) continue;
                PartTally& part = parts.at(static_cast<size_t>(partCode));
                if (nearCrease != 0.0f) {
                    ++part.nearCreases;
                    continue;
                }
                ++part.compared;
                ++compared;
                if (angle <= part.largestAngle) continue;
                part.largestAngle = angle;
                std::ostringstream where;
                where << tracks << ", view yaw " << view.yaw << " pitch " << view.pitch << ", pixel ("
                      << i % target->width << ", " << i / target->width << ")";
                part.where = where.str();
            }
        }
        EXPECT_GT(compared, 1000) << "too few points compared with " << tracks;
    }

    for (int code = 1; code < partCount; ++code) {
        const PartTally& part = parts[code];
        SCOPED_TRACE(partNames[code]);
        EXPECT_GE(part.compared, 50) << "too few points compared (" << part.nearCreases << " near creases)";
        EXPECT_LT(part.largestAngle, tolerance) << "SurfaceNormal is off Map's gradient by " << part.largestAngle
                                                << " degrees at " << part.where;
    }
}
