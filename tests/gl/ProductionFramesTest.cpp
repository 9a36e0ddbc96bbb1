// The production's frames rendered offscreen through the real effect chain
// at chosen moments (one or more per shot, and the hits): each must be a
// composed picture, never blank and never a flat colour. The picture read is
// the bloom stage's input: the scene, its pictures and the post-process.
// The scene pass alone, at the moments of the drop, must draw the
// sculpture's edges with the colours of the surfaces that meet there.

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "Bloom.h"
#include "CubeTexture.h"
#include "File.h"
#include "FixedAudio.h"
#include "GLContextFixture.h"
#include "Pass.h"
#include "Program.h"
#include "RenderTarget.h"
#include "Resource.h"
#include "ScenePieces.h"
#include "Screen.h"
#include "Shader.h"
#include "ShaderProgram.h"
#include "Sobrel.h"
#include "Sync.h"
#include "Texture.h"
#include "VeskProc.h"

namespace {

const double rowRate = 56.0 / 3.0;

struct Brightness {
    double mean;
    double deviation;
};

Brightness Measure(const std::vector<unsigned char>& rgba) {
    double sum = 0, squares = 0;
    size_t count = rgba.size() / 4;
    for (size_t i = 0; i < rgba.size(); i += 4) {
        double luma = (0.2126 * rgba[i] + 0.7152 * rgba[i + 1] + 0.0722 * rgba[i + 2]) / 255.0;
        sum += luma;
        squares += luma * luma;
    }
    double mean = sum / count;
    return {mean, std::sqrt(std::max(0.0, squares / count - mean * mean))};
}

// Sobrel.frag with its main renamed, then a main that labels each pixel by
// the surface the scene's own march meets there: the part the field takes
// at the hit (1 the skin, 2 a bore's wall, 3 a slab's cut face, 4 the
// core) in red, the slab that holds the hit, offset by 16, in green, and
// black where the ray misses. Until the slabs are cut apart they are one
// surface.
std::string SurfaceProbe(const std::string& scene) {
    const std::string sceneMain = "void main()";
    std::string text = scene;
    text.replace(text.find(sceneMain), sceneMain.size(), "void SceneMain()");
    return text + R"(
void main()
{
    vec3 ray = normalize(rayDirection);
    bool seesFloor = ray.y < 0.0 && eye.y > -PlaneDistance;
    vec3 point, normal;
    float occlusion;
    vec4 parts;
    bool hit = Trace(eye, ray, seesFloor ? (-PlaneDistance - eye.y) / ray.y : 1e5, point, normal, occlusion, parts);
    vec3 twist;
    float slab = Slashes == 0.0 ? 0.0 : floor(dot(ToSculpture(point, twist), kSlabNormal) / kSlabWidth + 0.5);
    float part = InCore(parts) ? 4.0 : (parts.x >= max(parts.y, parts.z) ? 1.0 : (parts.y >= parts.z ? 2.0 : 3.0));
    gl_FragColor = hit ? vec4(part, part == 4.0 ? 0.0 : slab + 16.0, 0.0, 255.0) / 255.0 : vec4(0.0, 0.0, 0.0, 1.0);
}
)";
}

// The scene target's colours, the probe's labels of its surfaces, and the
// sky and floor as they are drawn without the sculpture.
struct ScenePass {
    std::vector<unsigned char> colours, surfaces, background;

    static size_t At(int x, int y) { return (static_cast<size_t>(y) * sceneWidth + x) * 4; }
    bool SameSurface(size_t a, size_t b) const {
        return surfaces[a] == surfaces[b] && surfaces[a + 1] == surfaces[b + 1];
    }
    bool Near(size_t a, size_t b, int tolerance) const {
        for (size_t c = 0; c < 3; ++c)
            if (std::abs(colours[a + c] - colours[b + c]) > tolerance) return false;
        return true;
    }
    // A ray that misses the sculpture shows the sky or the floor behind it,
    // thin rings of light and the sculpture's soft reflection included: the
    // colour of that surface, however it differs from its neighbours.
    bool ShowsTheBackground(size_t a) const {
        if (surfaces[a] != 0) return false;
        for (size_t c = 0; c < 3; ++c)
            if (std::abs(colours[a + c] - background[a + c]) > 1) return false;
        return true;
    }

    // Whether the pixel at (x, y), two or more pixels in from the border,
    // lies where surfaces meet (a neighbour's label differs) and shows the
    // colour of none of them: its colour lies outside the range of its eight
    // neighbours' colours, so it is no blend of them, and is far from that of
    // every other pixel of its own surface within two pixels. A surface that
    // shows in this one pixel alone cannot be judged.
    bool IsSpeckle(int x, int y) const {
        const int tolerance = 24;  // levels of a channel
        const size_t pixel = At(x, y);
        if (ShowsTheBackground(pixel)) return false;
        bool edge = false, ownSurface = false, ownColour = false;
        int low[3] = {255, 255, 255}, high[3] = {0, 0, 0};
        for (int dy = -2; dy <= 2; ++dy) {
            for (int dx = -2; dx <= 2; ++dx) {
                const size_t other = At(x + dx, y + dy);
                if (other == pixel) continue;
                ownSurface = ownSurface || SameSurface(pixel, other);
                ownColour = ownColour || (SameSurface(pixel, other) && Near(pixel, other, tolerance));
                if (std::abs(dx) > 1 || std::abs(dy) > 1) continue;
                edge = edge || !SameSurface(pixel, other);
                for (size_t c = 0; c < 3; ++c) {
                    low[c] = std::min<int>(low[c], colours[other + c]);
                    high[c] = std::max<int>(high[c], colours[other + c]);
                }
            }
        }
        bool blend = true;
        for (size_t c = 0; c < 3; ++c)
            blend = blend && colours[pixel + c] >= low[c] - tolerance && colours[pixel + c] <= high[c] + tolerance;
        return edge && !blend && ownSurface && !ownColour;
    }

    // Each speckle as "(x, y)", in pixels from the lower left corner.
    std::vector<std::string> Speckles() const {
        std::vector<std::string> found;
        for (int y = 2; y < sceneHeight - 2; ++y)
            for (int x = 2; x < sceneWidth - 2; ++x)
                if (IsSpeckle(x, y)) found.push_back("(" + std::to_string(x) + ", " + std::to_string(y) + ")");
        return found;
    }
};

// The effects read Data/ relative to the working folder, as the production
// does from the repository root.
class ProductionFramesTest : public GLContextFixture {
protected:
    void SetUp() override {
        GLContextFixture::SetUp();
        char folder[4096];
        ASSERT_NE(getcwd(folder, sizeof folder), nullptr);
        previousFolder = folder;
        ASSERT_EQ(chdir(SOURCE_DIR), 0);
        Sync::SetAudio(&audio);
        Sync::SetRowRate(rowRate);
    }

    void TearDown() override {
        Sync::SetAudio(nullptr);
        EXPECT_EQ(chdir(previousFolder.c_str()), 0);
        GLContextFixture::TearDown();
    }

    std::vector<unsigned char> RenderRow(double row) {
        audio.seconds = row / rowRate;
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        Sobrel::Instance().Render(audio.seconds);
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR)) << "row " << row;
        glBindTexture(GL_TEXTURE_2D, Bloom::GetTarget().textures[0]->id);
        std::vector<unsigned char> picture = ReadTexels(GL_TEXTURE_2D);
        glBindTexture(GL_TEXTURE_2D, 0);
        return picture;
    }

    // The scene pass at the audio's position, drawn by program over the
    // whole target as the scene draws the inside of its bounds.
    std::vector<unsigned char> DrawScenePass(const ShaderProgram& program, const CubeTexture& skybox) {
        RenderTarget target(sceneWidth, sceneHeight, false);
        BeginPass(target.framebuffer);
        glBindTexture(GL_TEXTURE_CUBE_MAP, skybox.id);
        const Sobrel::Camera camera = Sobrel::BuildCamera();
        program.Use();
        program->SetUniform("Time", static_cast<float>(audio.seconds));
        program->SetUniform("View", camera.view.m);
        program->SetUniform("ViewRotation", camera.viewRotation.m);
        program->SetUniform("SkyboxTex", 0);
        program->SetUniform("MarchBound", MarchBound(Sobrel::SculptureSizeOf(Sobrel::sculptureConstants.path),
                                                      Sync::GetValue("Slashes")));
        DrawPixels({0, 0, sceneWidth, sceneHeight});
        std::vector<unsigned char> pixels = ReadPixels(0, 0, sceneWidth, sceneHeight);
        glUseProgram(0);
        glBindTexture(GL_TEXTURE_CUBE_MAP, 0);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
        return pixels;
    }

    FixedAudio audio;
    std::string previousFolder;
};

}  // namespace

TEST_F(ProductionFramesTest, EveryMomentShowsAComposedPicture) {
    VeskProc::Instance();
    Bloom::Instance();
    const double rows[] = {0,   40,  100, 130, 180, 236, 256, 258, 300, 350, 384,
                           440, 505, 512, 548, 572, 596, 608, 615};
    for (double row : rows) {
        Brightness b = Measure(RenderRow(row));
        EXPECT_GT(b.mean, 0.03) << "blank at row " << row;
        EXPECT_LT(b.mean, 0.92) << "washed out at row " << row;
        EXPECT_GT(b.deviation, 0.04) << "flat at row " << row;
    }
}

// At these moments, from 9 s to 32 s, the sculpture's rims, creases and
// outline are many and thin. A colour chosen across an edge (the glow of a
// slab's cut face on the skin beside it, the wall of the other bore where
// two meet, the rounded skin at an outline where the ray passes by it), the
// sheen of a rim the ray only grazes and occlusion sampled into the other
// part at a crease each dotted them.
TEST_F(ProductionFramesTest, SculptureEdgesShowTheSurfacesThatMeetThere) {
    ShaderProgram scene{Sobrel::fullScene};
    const std::string sceneText = ReadTextFile(Sobrel::fullScene.fragmentPath.c_str()).GetData();
    ShaderProgram probe{ProgramSource{Sobrel::fullScene.vertexPath, WriteText("probe.frag", SurfaceProbe(sceneText)),
                                      {}, &Sobrel::sculptureConstants}};
    ShaderProgram background{Sobrel::skyAndFloorScene};
    ProgramResource(scene).make(nullptr);
    ProgramResource(probe).make(nullptr);
    ProgramResource(background).make(nullptr);
    CubeTexture skybox("Data/skyboxlol.jpg");
    for (const char* moment :
         {"9", "10", "12.5", "17.5", "20", "20.7", "21", "22.5", "24", "25.5", "26", "27.5", "30", "31.5", "32"}) {
        audio.seconds = std::stod(moment);
        const ScenePass pass{DrawScenePass(scene, skybox), DrawScenePass(probe, skybox),
                             DrawScenePass(background, skybox)};
        const std::vector<std::string> speckles = pass.Speckles();
        std::string first;
        for (size_t i = 0; i < std::min<size_t>(speckles.size(), 10); ++i) first += " " + speckles[i];
        EXPECT_TRUE(speckles.empty()) << speckles.size() << " pixels of the scene at " << moment
                                      << " s show the colour of none of the surfaces there, first at" << first;
    }
}
