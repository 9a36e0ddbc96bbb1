/*
 * Calls the bloom and screen post-process stages directly, amid foreign GL state, and checks which
 * state each call restores, resets or leaves alone. MessUpState sets up that state after the stage
 * has been made, so that only the call under test can change it. The values the shaders received
 * are read back with ScreenValue and PassValue from the framebuffer the test has bound, so the
 * viewport must start at 0, 0 before such a draw.
 */
#include <memory>
#include <vector>

#include "Bloom.h"
#include "Program.h"
#include "ProductionFixture.h"
#include "RenderTarget.h"
#include "Shader.h"
#include "TestClock.h"
#include "VeskProc.h"

// The bloom stage and the screen post-process called on their own, with the
// state a caller might have left around them.

using namespace ProductionData;

namespace {

// Owns a 64 x 64 target that stands for the caller's framebuffer, and the shaders and program that
// stand for the caller's own.
class PostStagesTest : public ProductionTest {
protected:
    void SetUp() override {
        // The base is set up first and torn down last, so the target is made and released between
        // the two.
        ProductionTest::SetUp();
        destination = std::make_unique<RenderTarget>(64, 64, true);
    }
    void TearDown() override {
        // The tests end with different programs and depth test settings, so both are reset before
        // the target goes.
        glUseProgram(0);
        glDisable(GL_DEPTH_TEST);
        destination.reset();
        ProductionTest::TearDown();
    }

    // Binds a framebuffer, program, textures, viewport and depth test of the
    // test's own, with texture unit 1 active.
    void MessUpState() {
        someVertex = std::make_unique<Shader>("Data/Blit.vert", GL_VERTEX_SHADER);
        someFragment = std::make_unique<Shader>("Data/Blit.frag", GL_FRAGMENT_SHADER);
        someProgram = std::make_unique<Program>(someVertex.get(), someFragment.get());
        glBindFramebuffer(GL_FRAMEBUFFER, destination->framebuffer);
        // Fills the depth buffer with the clear depth, 1.0 by default. Without it, a draw with the
        // depth test on would be compared with undefined contents.
        glClear(GL_DEPTH_BUFFER_BIT);
        // An off-corner viewport of an unusual size, so a stage that sets a viewport of its own
        // and does not put this one back is noticed.
        glViewport(3, 5, 40, 30);
        glUseProgram(someProgram->id);
        glEnable(GL_DEPTH_TEST);
        glBindTexture(GL_TEXTURE_2D, destination->textures[0]->id);
        // With unit 1 active, a stage that binds its texture without first choosing unit 0 would
        // put it on the wrong unit.
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, 0);
    }

    std::unique_ptr<RenderTarget> destination;
    std::unique_ptr<Shader> someVertex, someFragment;
    std::unique_ptr<Program> someProgram;
};

}  // namespace

// Of the caller's state only the viewport 3, 5, 40, 30 comes back. Framebuffer, program and the
// texture on unit 0 end at 0, and the depth test ends off, so a caller must bind its own again
// after Blur.
TEST_F(PostStagesTest, BlurRestoresOnlyTheViewportAndLeavesTheDepthTestOff) {
    Bloom::Instance();
    MessUpState();
    Bloom::Blur();
    EXPECT_EQ(GetInteger(GL_FRAMEBUFFER_BINDING), 0);
    EXPECT_EQ(GetInteger(GL_CURRENT_PROGRAM), 0);
    EXPECT_EQ(GetInteger(GL_ACTIVE_TEXTURE), GL_TEXTURE0);
    EXPECT_EQ(TextureOnUnit(GL_TEXTURE0), 0);
    EXPECT_EQ(Viewport(), (std::vector<GLint>{3, 5, 40, 30}));
    EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
}

// Counts the primitives of one plain rectangle, then those of a whole blur, and compares the two.
// Nine is three downsamples plus six blur passes. Using the ratio avoids relying on how the driver
// splits a rectangle: if it counts 2 primitives, the blur must give 18.
TEST_F(PostStagesTest, BlurDrawsNineRectangles) {
    auto genQueries = Proc<PFNGLGENQUERIESPROC>("glGenQueries");
    auto beginQuery = Proc<PFNGLBEGINQUERYPROC>("glBeginQuery");
    auto endQuery = Proc<PFNGLENDQUERYPROC>("glEndQuery");
    auto queryResult = Proc<PFNGLGETQUERYOBJECTUIVPROC>("glGetQueryObjectuiv");
    auto deleteQueries = Proc<PFNGLDELETEQUERIESPROC>("glDeleteQueries");
    GLuint query;
    genQueries(1, &query);
    auto primitivesOf = [&](auto draw) {
        beginQuery(GL_PRIMITIVES_GENERATED, query);
        draw();
        endQuery(GL_PRIMITIVES_GENERATED);
        GLuint primitives = 0;
        // Asking for the result waits until the GL has finished the counted draws.
        queryResult(query, GL_QUERY_RESULT, &primitives);
        return primitives;
    };

    // Made before the counting starts, so that nothing drawn while the stage is created could
    // enter the blur's count.
    Bloom::Instance();
    GLuint rectangle = primitivesOf([] { glRecti(-1, -1, 1, 1); });
    GLuint blur = primitivesOf([] { Bloom::Blur(); });
    deleteQueries(1, &query);
    // Mesa's softpipe (the sanitizer run's rasterizer) counts no primitives
    // for this query; llvmpipe does.
    std::string renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    if (rectangle == 0 && renderer == "softpipe") GTEST_SKIP() << "softpipe does not count generated primitives";
    // With a count of zero the comparison below would hold as 0 = 9 * 0 and prove nothing.
    ASSERT_GT(rectangle, 0u);
    EXPECT_EQ(blur, 9 * rectangle);
}

// The composite's own values and what its two samplers see, read from the
// framebuffer the test bound.
TEST_F(PostStagesTest, MixDrawsWhereTheCallerPointsAndLeavesBothTexturesBound) {
    glBindFramebuffer(GL_FRAMEBUFFER, Bloom::GetTarget().framebuffer);
    glClearColor(0.2f, 0.2f, 0.2f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    // The clear colour is global state, so it goes back to zero before the stage runs.
    glClearColor(0, 0, 0, 0);
    // Blur must come before MessUpState, since it resets the framebuffer, program and depth test
    // that MessUpState sets.
    Bloom::Blur();
    MessUpState();
    // Moves the viewport to the corner of the 64 x 64 target, where the values are read back.
    glViewport(0, 0, 64, 64);

    Bloom::Mix(0.75f, 0.125f);

    EXPECT_EQ(GetInteger(GL_FRAMEBUFFER_BINDING), static_cast<GLint>(destination->framebuffer));
    EXPECT_EQ(Viewport(), (std::vector<GLint>{0, 0, 64, 64}));
    EXPECT_EQ(GetInteger(GL_CURRENT_PROGRAM), 0);
    EXPECT_EQ(GetInteger(GL_ACTIVE_TEXTURE), GL_TEXTURE0);
    EXPECT_EQ(TextureOnUnit(GL_TEXTURE0), static_cast<GLint>(Bloom::GetTarget().textures[0]->id));
    GLint blurResult = TextureOnUnit(GL_TEXTURE1);
    EXPECT_NE(blurResult, 0);

    // The two arguments differ, so swapping them on the way to the shader would show.
    EXPECT_EQ(ScreenValue(mixRow, 0), 0.75f);
    EXPECT_EQ(ScreenValue(mixRow, 1), 0.125f);
    // The texture on unit 1 is the blur result: the three downsamples and
    // all six blur passes reached it, the last one newest.
    const float widths[] = {128.0f, 256.0f, 512.0f};
    // Each downsample reads the one before it: 1280 x 720 goes into 512 x 512, that into 256 x
    // 256, and that into 128 x 128. Index 0 holds the smallest, with a source of 256 x 256.
    const float sourceWidths[] = {256.0f, 512.0f, 1280.0f};
    const float sourceHeights[] = {256.0f, 512.0f, 720.0f};
    const float deltas[] = {0.25f, 0.25f, 0.25f, 0.25f, 1.0f, 1.0f};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(ScreenValue(widthRow, i), widths[i]) << i;
        EXPECT_EQ(ScreenValue(heightRow, i), widths[i]) << i;
        EXPECT_EQ(ScreenValue(sourceWidthRow, i), sourceWidths[i]) << i;
        EXPECT_EQ(ScreenValue(sourceHeightRow, i), sourceHeights[i]) << i;
    }
    for (int i = 0; i < 6; ++i) EXPECT_EQ(ScreenValue(deltaRow, i), deltas[i]) << i;
    // Texture parameters are read from the active unit, so unit 1 is chosen for these queries and
    // unit 0 afterwards.
    glActiveTexture(GL_TEXTURE1);
    EXPECT_EQ(GetInteger(GL_TEXTURE_BINDING_2D), blurResult);
    GLint width = 0, height = 0, wrapS = 0, wrapT = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, &wrapS);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, &wrapT);
    glActiveTexture(GL_TEXTURE0);
    EXPECT_EQ(width, 128);
    EXPECT_EQ(height, 128);
    EXPECT_EQ(wrapS, GL_CLAMP);
    EXPECT_EQ(wrapT, GL_CLAMP);
}

TEST_F(PostStagesTest, InputTargetsAreWindowSizedWithDepth) {
    for (RenderTarget* input : {&Bloom::GetTarget(), &VeskProc::GetTarget()}) {
        EXPECT_EQ(input->width, 1280);
        EXPECT_EQ(input->height, 720);
        EXPECT_NE(input->depthBuffer, 0u);
    }
    // Each stage needs an input of its own; with a shared target, drawing the input of one would
    // overwrite the other's.
    EXPECT_NE(&Bloom::GetTarget(), &VeskProc::GetTarget());
}

// Apply resets the program, the active unit and the texture on unit 0, but leaves the framebuffer,
// viewport, depth test and blending as the caller had them.
TEST_F(PostStagesTest, ApplySetsItsUniformsAndTouchesNoCallerState) {
    TestClock clock(7.25);
    const struct {
        const char* track;
        float value;
    } tracks[] = {{"Distortion", 0.5f}, {"Distortion2", 1.5f}, {"Flash", -2.0f}, {"Invert", 0.125f},
                  {"Red", 0.25f},       {"Green", 0.5f},       {"Blue", 1.0f}};
    for (const auto& track : tracks) clock.SetTrack(track.track, track.value);
    VeskProc::Instance();
    MessUpState();
    glViewport(0, 0, 40, 30);  // the report's rows start at the bottom
    // Source times one plus destination times zero is the source itself, so blending can be on
    // during the draw without changing the values read back.
    glBlendFunc(GL_ONE, GL_ZERO);
    glEnable(GL_BLEND);

    VeskProc::Apply(0.875f);

    EXPECT_EQ(GetInteger(GL_FRAMEBUFFER_BINDING), static_cast<GLint>(destination->framebuffer));
    EXPECT_EQ(Viewport(), (std::vector<GLint>{0, 0, 40, 30}));
    EXPECT_EQ(GetInteger(GL_CURRENT_PROGRAM), 0);
    EXPECT_EQ(GetInteger(GL_ACTIVE_TEXTURE), GL_TEXTURE0);
    EXPECT_EQ(TextureOnUnit(GL_TEXTURE0), 0);
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    // TearDown does not turn blending off, so it is done here.
    glDisable(GL_BLEND);

    // "Time" is the clock's, "Mix" the argument, "Color" red, green and blue.
    const float expected[] = {7.25f, 0.5f, 1.5f, -2.0f, 0.875f, 0.125f, 0.25f, 0.5f, 1.0f};
    // Column 0 is the time, 1 and 2 the distortions, 3 the flash, 4 the mix, 5 the invert and 6 to
    // 8 the colour; column 4 thus holds the 0.875 passed to Apply.
    for (int column = 0; column < 9; ++column)
        EXPECT_EQ(PassValue(postRow, column), expected[column]) << "column " << column;
}
