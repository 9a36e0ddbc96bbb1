// The production's shaders from Data/, compiled and linked by the engine on
// the real OpenGL implementation. Every uniform the production sends must be
// active (a misspelt or unused uniform is silently ignored by the driver) and
// must visibly change the picture: each case renders the pass with its
// usual inputs, then again with one uniform changed, and compares.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Bloom.h"
#include "CubeTexture.h"
#include "GLContextFixture.h"
#include "Pass.h"
#include "Program.h"
#include "RenderTarget.h"
#include "Resource.h"
#include "ScenePieces.h"
#include "Screen.h"
#include "Sobrel.h"
#include "TempFolder.h"
#include "Texture.h"
#include "VeskProc.h"

namespace {

std::string DataPath(const std::string& name) {
    return SOURCE_DIR "/Data/" + name;
}

// A program of the production made as its effect makes it, from the
// effect's table, out of the repository's Data/ or the Data/ below root.
class ProductionProgram {
public:
    explicit ProductionProgram(const ProgramSource& source, const std::string& root = SOURCE_DIR "/")
        : vertexPath(root + source.vertexPath), fragmentPath(root + source.fragmentPath) {
        if (source.constants) {
            constantsPath = root + source.constants->path;
            constants = {constantsPath.c_str(), source.constants->required};
        }
        made = std::make_unique<ShaderProgram>(ProgramSource{vertexPath.c_str(), fragmentPath.c_str(), source.leaveOut,
                                                             source.constants ? &constants : nullptr});
        ProgramResource(*made).make(nullptr);
    }

    Program& operator*() const { return **made; }

private:
    std::string vertexPath, fragmentPath, constantsPath;
    ConstantsSource constants{};
    std::unique_ptr<ShaderProgram> made;
};

// The scene effect's camera on an orbit about the sculpture.
Sobrel::Camera OrbitCamera(float yaw, float pitch, float distance) {
    return Sobrel::CameraOf({yaw, pitch, 0.0f, {0.0f, 0.0f, 0.0f}, distance});
}

using Setter = std::function<void(Program&)>;

// The shipped sculpture's size, read when first asked for, so that a file
// the reader refuses fails the tests that use it rather than the whole program.
const Sobrel::SculptureSize& Sculpture() {
    static const Sobrel::SculptureSize size = Sobrel::SculptureSizeOf(SOURCE_DIR "/Data/Sculpture.glsl");
    return size;
}

// The scene's usual inputs, seen through camera, with the slabs at slashes.
void SetUsualSceneUniforms(Program& p, const Sobrel::Camera& camera, float slashes,
                           const Sobrel::SculptureSize& size = Sculpture()) {
    p.SetUniform("Time", 5.0f);
    p.SetUniform("RotationTime", 1.0f);
    p.SetUniform("View", camera.view.m);
    p.SetUniform("ViewRotation", camera.viewRotation.m);
    p.SetUniform("SkyboxTex", 0);
    p.SetUniform("SkyboxMix", 0.5f);
    p.SetUniform("Color", 0.3f);
    p.SetUniform("AoFactor", 1.0f);
    p.SetUniform("Cutouts", 0.5f);
    p.SetUniform("Slashes", slashes);
    p.SetUniform("PlaneDistance", 2.0f);
    p.SetUniform("RotationMix", 0.3f);
    p.SetUniform("MarchBound", MarchBound(size, slashes));
}

struct UniformChange {
    const char* uniform;
    Setter change;
};

struct Pass {
    const ProgramSource& source;
    int width;
    int height;
    Setter usual;  // the inputs the picture is compared against
    std::vector<UniformChange> changes;
};

// A picture that shows where each texel comes from: ramps in red and green,
// a checkerboard in blue.
std::vector<unsigned char> Pattern(int width, int height, bool flipped) {
    std::vector<unsigned char> pixels;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            bool checker = ((x / 8) + (y / 8)) % 2 == 0;
            pixels.push_back(static_cast<unsigned char>(255 * x / width));
            pixels.push_back(static_cast<unsigned char>(255 * y / height));
            pixels.push_back(checker != flipped ? 230 : 20);
            pixels.push_back(255);
        }
    }
    return pixels;
}

// The share of pixels whose colour differs by more than a few steps.
double ChangedShare(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b) {
    size_t changed = 0;
    for (size_t i = 0; i < a.size(); i += 4) {
        for (size_t c = 0; c < 3; ++c) {
            if (std::abs(int(a[i + c]) - int(b[i + c])) > 6) {
                ++changed;
                break;
            }
        }
    }
    return static_cast<double>(changed) / (a.size() / 4);
}

class ProductionShadersTest : public GLContextFixture {
protected:
    void SetUp() override {
        GLContextFixture::SetUp();
        picture = std::make_unique<Texture>(WritePicture("a.png", 256, 144, 4, Pattern(256, 144, false)).c_str());
        blurred = std::make_unique<Texture>(WritePicture("b.png", 128, 128, 4, Pattern(128, 128, true)).c_str());
        skybox = std::make_unique<CubeTexture>(DataPath("skyboxlol.jpg").c_str());
    }

    void TearDown() override {
        skybox.reset();
        blurred.reset();
        picture.reset();
        GLContextFixture::TearDown();
    }

    // usualSize: the sculpture is the production's own size, small enough
    // that every program draws part of each shot.
    void ExpectSplitSceneIsTheWholePass(const std::string& root, bool usualSize);

    std::vector<unsigned char> Render(Program& program, const Pass& pass, const Setter& change) {
        RenderTarget target(pass.width, pass.height, false);
        // Unit 0 holds the picture (and the skybox for the scene), unit 1 the
        // second picture; unit 2 stays empty and reads as black.
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, blurred->id);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, picture->id);
        glBindTexture(GL_TEXTURE_CUBE_MAP, skybox->id);

        glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
        glViewport(0, 0, pass.width, pass.height);
        glUseProgram(program.id);
        pass.usual(program);
        if (change) change(program);
        glRecti(-1, -1, 1, 1);
        glUseProgram(0);
        std::vector<unsigned char> pixels = ReadPixels(0, 0, pass.width, pass.height);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
        return pixels;
    }

    void ExpectEveryUniformMatters(const Pass& pass) {
        ProductionProgram made(pass.source);
        Program& program = *made;
        const std::string name = pass.source.Name();
        std::vector<unsigned char> usual = Render(program, pass, nullptr);
        for (const UniformChange& c : pass.changes) {
            EXPECT_NE(glGetUniformLocation(program.id, c.uniform), -1) << name << ": " << c.uniform;
            double share = ChangedShare(usual, Render(program, pass, c.change));
            EXPECT_GT(share, 0.01) << name << ": changing " << c.uniform << " changes too little";
        }
    }

    std::unique_ptr<Texture> picture;
    std::unique_ptr<Texture> blurred;
    std::unique_ptr<CubeTexture> skybox;
};

TEST_F(ProductionShadersTest, EverySceneUniformMatters) {
    Sobrel::Camera usualCamera = OrbitCamera(200, 12, 6);
    Sobrel::Camera fartherCamera = OrbitCamera(200, 12, 8);
    Sobrel::Camera turnedCamera = OrbitCamera(215, 12, 6);
    Pass scene{Sobrel::fullScene, sceneWidth, sceneHeight,
               [&](Program& p) { SetUsualSceneUniforms(p, usualCamera, 0.5f); },
               {
                   {"Time", [](Program& p) { p.SetUniform("Time", 6.2f); }},
                   {"RotationTime", [](Program& p) { p.SetUniform("RotationTime", 1.8f); }},
                   {"View", [&](Program& p) { p.SetUniform("View", fartherCamera.view.m); }},
                   {"ViewRotation", [&](Program& p) { p.SetUniform("ViewRotation", turnedCamera.viewRotation.m); }},
                   {"SkyboxTex", [](Program& p) { p.SetUniform("SkyboxTex", 2); }},
                   {"SkyboxMix", [](Program& p) { p.SetUniform("SkyboxMix", 1.0f); }},
                   {"Color", [](Program& p) { p.SetUniform("Color", 0.6f); }},
                   {"AoFactor", [](Program& p) { p.SetUniform("AoFactor", 0.0f); }},
                   {"Cutouts", [](Program& p) { p.SetUniform("Cutouts", 0.0f); }},
                   {"Slashes", [](Program& p) { p.SetUniform("Slashes", 0.0f); }},
                   {"PlaneDistance", [](Program& p) { p.SetUniform("PlaneDistance", 3.0f); }},
                   {"RotationMix", [](Program& p) { p.SetUniform("RotationMix", 0.0f); }},
                   {"MarchBound", [](Program& p) { p.SetUniform("MarchBound", 1.0f); }},
               }};
    ExpectEveryUniformMatters(scene);
}

TEST_F(ProductionShadersTest, EveryPostProcessUniformMatters) {
    Pass post{VeskProc::fullPass, 256, 144,
              [](Program& p) {
                  p.SetUniform("Tex", 0);
                  p.SetUniform("Time", 3.0f);
                  p.SetUniform("Distortion", 0.3f);
                  p.SetUniform("Distortion2", 0.6f);
                  p.SetUniform("Flash", 0.0f);
                  p.SetUniform("Mix", 1.0f);
                  p.SetUniform("Invert", 0.0f);
                  p.SetUniform("Color", 1.0f, 1.0f, 1.0f);
              },
              {
                  {"Tex", [](Program& p) { p.SetUniform("Tex", 2); }},
                  {"Time", [](Program& p) { p.SetUniform("Time", 3.5f); }},
                  {"Distortion", [](Program& p) { p.SetUniform("Distortion", 0.9f); }},
                  {"Distortion2", [](Program& p) { p.SetUniform("Distortion2", 0.0f); }},
                  {"Flash", [](Program& p) { p.SetUniform("Flash", 0.6f); }},
                  {"Mix", [](Program& p) { p.SetUniform("Mix", 0.0f); }},
                  {"Invert", [](Program& p) { p.SetUniform("Invert", 1.0f); }},
                  {"Color", [](Program& p) { p.SetUniform("Color", 1.0f, 0.4f, 0.4f); }},
              }};
    ExpectEveryUniformMatters(post);
}

// The scene is drawn by three programs from one file: the one without the
// march around the sculpture's bounds, the one without the floor either in
// the rows that see only sky, and the full one inside the bounds. Together
// they must draw what the full program draws over the whole target. Each
// rectangle interpolates the rays with its own rounding, so colours may
// differ by a level, and a ray that grazes the sculpture may hit it in one
// picture and miss it in the other: a few pixels in a picture, where a
// bound too small would cut off a sliver of thousands. The bound follows
// the sculpture's size in Sculpture.glsl: a maker who makes the skin larger
// there sees no cut edges.
TEST_F(ProductionShadersTest, SceneDrawnAroundAndInsideTheBoundsIsTheWholePassAlone) {
    TempFolder larger;
    std::filesystem::create_directory(larger.Path() + "Data");
    for (const char* file : {"Sobrel.vert", "Sobrel.frag"})
        larger.Write(std::string("Data/") + file, TempFolder::Read(DataPath(file)));
    larger.Write("Data/Sculpture.glsl", "const float kSkinRadius = 1.75;\nconst float kSlabThrow = 0.3;\n");

    for (const std::string& root : {std::string(SOURCE_DIR "/"), larger.Path()}) {
        SCOPED_TRACE(root);
        ExpectSplitSceneIsTheWholePass(root, root != larger.Path());
    }
}

void ProductionShadersTest::ExpectSplitSceneIsTheWholePass(const std::string& root, bool usualSize) {
    ProductionProgram fullProgram(Sobrel::fullScene, root);
    ProductionProgram skyProgram(Sobrel::skyAndFloorScene, root);
    ProductionProgram openSkyProgram(Sobrel::openSkyScene, root);
    const Sobrel::SculptureSize size = Sobrel::SculptureSizeOf((root + Sobrel::sculptureConstants.path).c_str());

    const struct {
        const char* shot;
        Sobrel::Eye eye;
        float slashes;
    } shots[] = {
        {"orbit", {200.0f, 12.0f, 0.0f, {0.0f, 0.0f, 0.0f}, 6.0f}, 0.0f},
        {"close, slabs open", {150.0f, -8.0f, 0.0f, {0.0f, 0.0f, 0.0f}, 3.2f}, 1.0f},
        {"off to the side, rolled", {170.0f, 25.0f, 20.0f, {1.5f, 0.5f, 0.0f}, 5.0f}, 0.4f},
    };
    const int width = sceneWidth, height = sceneHeight;
    RenderTarget target(width, height, false);
    glBindTexture(GL_TEXTURE_CUBE_MAP, skybox->id);
    BeginPass(target.framebuffer);  // as the production draws the target
    int openRows = 0;
    for (const auto& shot : shots) {
        SCOPED_TRACE(shot.shot);
        Sobrel::Camera camera = Sobrel::CameraOf(shot.eye);
        auto use = [&](const ProductionProgram& program) {
            glUseProgram((*program).id);
            SetUsualSceneUniforms(*program, camera, shot.slashes, size);
        };

        glClear(GL_COLOR_BUFFER_BIT);
        use(fullProgram);
        DrawPixels({0, 0, width, height});
        std::vector<unsigned char> alone = ReadPixels(0, 0, width, height);

        glClear(GL_COLOR_BUFFER_BIT);
        PixelRect b = SculptureBounds(camera, MarchBound(size, shot.slashes));
        RowRange open = OpenSkyRows(camera);
        if (usualSize) {
            EXPECT_LT((b.x1 - b.x0) * (b.y1 - b.y0), width * height * 7 / 10) << "every program should draw";
        }
        openRows += open.y1 - open.y0;
        const ScenePieces pieces = PiecesOf(b, open);
        use(openSkyProgram);
        for (const PixelRect& r : pieces.openSky) DrawPixels(r);
        use(skyProgram);
        for (const PixelRect& r : pieces.skyAndFloor) DrawPixels(r);
        use(fullProgram);
        DrawPixels(pieces.inside);
        std::vector<unsigned char> split = ReadPixels(0, 0, width, height);

        int grazed = 0;
        for (size_t i = 0; i < alone.size(); i += 4)
            for (size_t c = 0; c < 3; ++c)
                if (std::abs(alone[i + c] - split[i + c]) > 1) {
                    ++grazed;
                    break;
                }
        EXPECT_LE(grazed, 20);
    }
    if (usualSize) {
        EXPECT_GT(openRows, 0) << "the program without the floor should draw in some shot";
    }
    glUseProgram(0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glBindTexture(GL_TEXTURE_CUBE_MAP, 0);
}

// Frames without tears and without a negative take the post-process's calm
// program, and those that do not bend either its still program: each must
// draw them exactly as the full one does, and must differ where the effect
// it leaves out is at work, so that a misspelt definition cannot pass.
TEST_F(ProductionShadersTest, CalmAndStillPostProcessDrawTheirFramesAsTheFullOne) {
    ProductionProgram fullProgram(VeskProc::fullPass);
    ProductionProgram calmProgram(VeskProc::calmPass);
    ProductionProgram stillProgram(VeskProc::stillPass);
    const struct {
        float distortion, distortion2, invert, mix;
        bool calm, still;
    } frames[] = {
        {0.3f, 0.0f, 0.0f, 1.0f, true, false}, {0.3f, 0.0f, -0.5f, 0.7f, true, false},
        {0.3f, 0.6f, 1.0f, 0.0f, true, true},  {0.0f, 0.0f, 0.0f, 1.0f, true, true},
        {0.0f, 0.0f, -0.5f, 0.7f, true, true}, {0.3f, 0.6f, 0.0f, 1.0f, false, false},
        {0.0f, 0.0f, 1.0f, 1.0f, false, false},
    };
    for (const auto& frame : frames) {
        SCOPED_TRACE(testing::Message() << "Distortion " << frame.distortion << ", Distortion2 " << frame.distortion2
                                        << ", Invert " << frame.invert << ", Mix " << frame.mix);
        Pass pass{VeskProc::fullPass, 256, 144, [&](Program& p) {
                      p.SetUniform("Tex", 0);
                      p.SetUniform("Time", 3.0f);
                      p.SetUniform("Distortion", frame.distortion);
                      p.SetUniform("Distortion2", frame.distortion2);
                      p.SetUniform("Flash", 0.2f);
                      p.SetUniform("Mix", frame.mix);
                      p.SetUniform("Invert", frame.invert);
                      p.SetUniform("Color", 1.0f, 0.8f, 0.9f);
                  },
                  {}};
        std::vector<unsigned char> fromFull = Render(*fullProgram, pass, nullptr);
        std::vector<unsigned char> fromCalm = Render(*calmProgram, pass, nullptr);
        std::vector<unsigned char> fromStill = Render(*stillProgram, pass, nullptr);
        if (frame.calm)
            EXPECT_EQ(fromCalm, fromFull);
        else
            EXPECT_GT(ChangedShare(fromCalm, fromFull), 0.01) << "the calm program should lack the tears or negative";
        if (frame.still)
            EXPECT_EQ(fromStill, fromFull);
        else
            EXPECT_GT(ChangedShare(fromStill, fromFull), 0.01) << "the still program should lack the waves";
    }
}

// The copy, the blur and the composite share the vertex stage "Blit.vert".
TEST_F(ProductionShadersTest, EveryBloomUniformMatters) {
    const Pass passes[] = {
        {Bloom::downsample, 128, 128,
         [](Program& p) {
             p.SetUniform("Tex", 0);
             p.SetUniform("Width", 128.0f);
             p.SetUniform("Height", 128.0f);
         },
         {
             {"Tex", [](Program& p) { p.SetUniform("Tex", 2); }},
             {"Width", [](Program& p) { p.SetUniform("Width", 256.0f); }},
             {"Height", [](Program& p) { p.SetUniform("Height", 256.0f); }},
         }},
        {Bloom::blur, 128, 128,
         [](Program& p) {
             p.SetUniform("Tex", 1);
             p.SetUniform("Delta", 0.25f);
         },
         {
             {"Tex", [](Program& p) { p.SetUniform("Tex", 2); }},
             {"Delta", [](Program& p) { p.SetUniform("Delta", 1.0f); }},
         }},
        {Bloom::mix, 256, 144,
         [](Program& p) {
             p.SetUniform("Tex", 0);
             p.SetUniform("BlurTex", 1);
             p.SetUniform("Intensity", 0.5f);
             p.SetUniform("BgIntensity", 0.5f);
         },
         {
             {"Tex", [](Program& p) { p.SetUniform("Tex", 2); }},
             {"BlurTex", [](Program& p) { p.SetUniform("BlurTex", 2); }},
             {"Intensity", [](Program& p) { p.SetUniform("Intensity", 0.0f); }},
             {"BgIntensity", [](Program& p) { p.SetUniform("BgIntensity", 0.0f); }},
         }},
    };
    for (const Pass& pass : passes) ExpectEveryUniformMatters(pass);
}

}  // namespace
