#include <limits>
#include <string>
#include <vector>

#include "ProductionFixture.h"
#include "Sobrel.h"
#include "TestClock.h"

// One frame of the scene effect through the whole chain, with the fixture
// shaders reporting every value they receive (see ProductionData.h).

using namespace ProductionData;

namespace {

class SobrelRenderTest : public ProductionTest {
protected:
    // A frame as the demo renders it: from the screen cleared, with nothing
    // left on texture unit 1, so a sampler on the wrong unit sees nothing.
    void RenderFrame(double time) {
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, 0);
        glActiveTexture(GL_TEXTURE0);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        Sobrel::Instance().Render(time);
        ASSERT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }

    static std::vector<float> ScreenRow(int row, int count) {
        std::vector<float> values;
        for (int column = 0; column < count; ++column) values.push_back(ScreenValue(row, column));
        return values;
    }
};

}  // namespace

TEST_F(SobrelRenderTest, EveryUniformGetsItsTrackTimeOrConstant) {
    TestClock clock(3.0);
    const struct {
        const char* track;
        float value;
    } tracks[] = {
        {"EyeYaw", 30.0f},        {"EyePitch", 20.0f},     {"EyeRoll", 10.0f},        {"EyeOffsetX", 1.0f},
        {"EyeOffsetY", 2.0f},     {"EyeOffsetZ", 3.0f},    {"EyeDistance", 4.0f},     {"Rotation Time", 1.25f},
        {"Skybox Mix", 0.375f},   {"Color", 0.5f},         {"Ao Factor", 0.625f},     {"Cutouts", 2.5f},
        {"Slashes", 3.5f},        {"Plane Distance", -4.25f}, {"Rotation Mix", 0.875f}, {"GOAT", 5.0f},
        {"gface", 5.0f},          {"VeskProc Mix", 0.3125f}, {"Distortion", 0.0625f}, {"Distortion2", -1.5f},
        {"Flash", 0.75f},         {"Invert", 1.0f},        {"Red", 0.25f},            {"Green", 0.5f},
        {"Blue", 1.0f},           {"Bloom Dry", 0.4f},     {"Bloom Wet", 0.6f},
    };
    for (const auto& track : tracks) clock.SetTrack(track.track, track.value);

    RenderFrame(12.5);

    // The time argument, not the clock, and each track under its own name.
    EXPECT_EQ(ScreenRow(sceneRow, 9),
              (std::vector<float>{12.5f, 1.25f, 0.375f, 0.5f, 0.625f, 2.5f, 3.5f, -4.25f, 0.875f}));
    Sobrel::Camera camera = Sobrel::BuildCamera();
    EXPECT_EQ(ScreenRow(viewRow, 16), std::vector<float>(camera.view.m, camera.view.m + 16));
    EXPECT_EQ(ScreenRow(viewRotationRow, 16), std::vector<float>(camera.viewRotation.m, camera.viewRotation.m + 16));
    // "SkyboxTex" names the unit that holds the skybox.
    ExpectColour(Pixel(2 * skyboxColumn, sceneRow), skybox);

    // The post-process's time is the clock's; "Mix" is "VeskProc Mix".
    EXPECT_EQ(ScreenRow(postRow, 9), (std::vector<float>{3.0f, 0.0625f, -1.5f, 0.75f, 0.3125f, 1.0f, 0.25f, 0.5f, 1.0f}));

    // The copy of the 960 x 540 scene into the post-process says 1280 x 720;
    // then the bloom's three downsamples, each reading the one before; then
    // six blur passes, the last one newest.
    EXPECT_EQ(ScreenRow(widthRow, 4), (std::vector<float>{128.0f, 256.0f, 512.0f, 1280.0f}));
    EXPECT_EQ(ScreenRow(heightRow, 4), (std::vector<float>{128.0f, 256.0f, 512.0f, 720.0f}));
    EXPECT_EQ(ScreenRow(sourceWidthRow, 4), (std::vector<float>{256.0f, 512.0f, 1280.0f, 960.0f}));
    EXPECT_EQ(ScreenRow(sourceHeightRow, 4), (std::vector<float>{256.0f, 512.0f, 720.0f, 540.0f}));
    EXPECT_EQ(ScreenRow(deltaRow, 6), (std::vector<float>{0.25f, 0.25f, 0.25f, 0.25f, 1.0f, 1.0f}));

    // "Bloom Wet" is the intensity, "Bloom Dry" the background's.
    EXPECT_EQ(ScreenRow(mixRow, 2), (std::vector<float>{0.6f, 0.4f}));
}

TEST_F(SobrelRenderTest, TracksAreFirstRequestedInTheFrameOrder) {
    TestClock clock;
    RenderFrame(0.0);
    EXPECT_EQ(clock.RequestedTracks(),
              (std::vector<std::string>{"EyeYaw",      "EyePitch",      "EyeRoll",       "EyeOffsetZ",     "EyeOffsetY",
                                        "EyeOffsetX",  "EyeDistance",   "Rotation Time", "Skybox Mix",     "Color",
                                        "Ao Factor",   "Cutouts",       "Slashes",       "Plane Distance", "Rotation Mix",
                                        "GOAT",        "gface",         "VeskProc Mix",  "Distortion",     "Distortion2",
                                        "Flash",       "Invert",        "Red",           "Green",          "Blue",
                                        "Bloom Dry",   "Bloom Wet"}));
}

// Without track files every value is 0.0, which selects the first picture of
// each group; the post-process's values are written after the pictures.
TEST_F(SobrelRenderTest, WithoutTrackFilesValuesAreZeroAndTheFirstPicturesShow) {
    TestClock clock;
    RenderFrame(0.0);
    EXPECT_EQ(ScreenRow(postRow, 9), std::vector<float>(9, 0.0f));
    EXPECT_EQ(ScreenRow(mixRow, 2), (std::vector<float>{0.0f, 0.0f}));
    ExpectColour(Pixel(40, 40), Over(geisha1, drennik1));
}

TEST_F(SobrelRenderTest, PicturesAreChosenByExactWholeValues) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Rgba* none = nullptr;
    const struct {
        float goat;
        float face;
        const Rgba* goatPicture;
        const Rgba* facePicture;
    } cases[] = {
        {0.0f, 9.0f, &drennik1, none},  {1.0f, 9.0f, &drennik2, none},  {2.0f, 9.0f, none, none},
        {-0.0f, 9.0f, &drennik1, none}, {nan, 9.0f, none, none},        {0.999f, 9.0f, none, none},
        {9.0f, 0.0f, none, &geisha1},   {9.0f, 1.0f, none, &geisha2},   {9.0f, 2.0f, none, &geisha3},
        {9.0f, 3.0f, none, none},       {9.0f, -0.0f, none, &geisha1},  {9.0f, nan, none, none},
        {9.0f, -1.0f, none, none},      {1.0f, 0.0f, &drennik2, &geisha1}, {0.0f, 2.0f, &drennik1, &geisha3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "GOAT " << c.goat << ", gface " << c.face);
        TestClock clock;
        clock.SetTrack("GOAT", c.goat);
        clock.SetTrack("gface", c.face);
        RenderFrame(0.0);
        Rgba expected = background;
        if (c.goatPicture) expected = Over(*c.goatPicture, expected);
        if (c.facePicture) expected = Over(*c.facePicture, expected);
        ExpectColour(Pixel(40, 40), expected);
    }
}

// 0.5 lies halfway up a linear ramp from 0 to 1: neither key's picture.
TEST_F(SobrelRenderTest, AValueBetweenKeysShowsNoPicture) {
    TestClock clock(1.5);  // row 28
    clock.SetTrack("GOAT", {{0, 0.0f, LinearByte}, {56, 1.0f, StepByte}});
    clock.SetTrack("gface", 9.0f);
    RenderFrame(1.5);
    ExpectColour(Pixel(40, 40), background);
}

TEST_F(SobrelRenderTest, LeavesTheScreenBoundAndBlendingAndTexturingOff) {
    TestClock clock;
    RenderFrame(0.0);
    EXPECT_EQ(GetInteger(GL_FRAMEBUFFER_BINDING), 0);
    EXPECT_EQ(Viewport(), (std::vector<GLint>{0, 0, 1280, 720}));
    EXPECT_EQ(GetInteger(GL_CURRENT_PROGRAM), 0);
    EXPECT_EQ(GetInteger(GL_ACTIVE_TEXTURE), GL_TEXTURE0);
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
    EXPECT_EQ(GetInteger(GL_TEXTURE_BINDING_CUBE_MAP), 0);
}
