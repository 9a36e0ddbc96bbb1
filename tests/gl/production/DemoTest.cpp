#include <cstdio>
#include <limits>

#include "Demo.h"
#include "ExpectRaises.h"
#include "ProductionFixture.h"
#include "Sobrel.h"
#include "TestClock.h"

// The demo object, built on the fixture data without music. Its frames read
// the time from a test clock, which each case installs after the demo has
// handed the clock its own player.

using namespace ProductionData;

TEST_F(ProductionTest, DemoSetsTheGlobalStateAndMakesTheStagesOnce) {
    TestClock clock;
    Demo demo;
    EXPECT_EQ(GetInteger(GL_LINE_SMOOTH_HINT), GL_NICEST);
    EXPECT_EQ(GetInteger(GL_POINT_SMOOTH_HINT), GL_NICEST);
    EXPECT_TRUE(glIsEnabled(GL_LINE_SMOOTH));
    EXPECT_TRUE(glIsEnabled(GL_POINT_SMOOTH));
    GLfloat lineWidth = 0;
    glGetFloatv(GL_LINE_WIDTH, &lineWidth);
    EXPECT_EQ(lineWidth, 1.0f);
    EXPECT_EQ(GetInteger(GL_DEPTH_FUNC), GL_LEQUAL);
    EXPECT_TRUE(glIsEnabled(GL_TEXTURE_CUBE_MAP_SEAMLESS));
    EXPECT_EQ(Sync::Instance().audio, &demo.audio);
    EXPECT_EQ(Sync::Instance().rowRate, 18.666666666666668);

    ASSERT_EQ(demo.effects.GetCount(), 1);
    EXPECT_EQ(demo.effects[0], static_cast<Effect*>(&Sobrel::Instance()));

    // Without its files a second demo still gets the same stages: nothing is read again.
    ASSERT_EQ(std::rename("Data", "Data.away"), 0);
    try {
        Demo second;
        EXPECT_EQ(second.effects[0], demo.effects[0]);
    } catch (const Oru::Exception& error) {
        ADD_FAILURE() << error.GetMessageText().GetData();
    }
    std::rename("Data.away", "Data");
}

// Any value above -1 and below 1 truncates to the scene effect, index 0;
// everything else, not-a-number and values no int holds included, is an
// index the list does not hold.
TEST_F(ProductionTest, PartIsTruncatedToAnIndexIntoTheEffects) {
    TestClock outer;
    Demo demo;
    const float inside[] = {0.0f, -0.0f, 0.99f, -0.5f, -0.99f};
    for (float part : inside) {
        SCOPED_TRACE(part);
        TestClock clock;
        clock.SetTrack("Part", part);
        EXPECT_TRUE(demo.Frame());
    }
    const float outside[] = {
        1.0f, -1.0f, 1.5f, 2147483520.0f, 2147483648.0f, -2147483648.0f, -2147483904.0f, 1e30f, -1e30f,
        std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
        std::numeric_limits<float>::quiet_NaN(),
    };
    for (float part : outside) {
        SCOPED_TRACE(part);
        TestClock clock;
        clock.SetTrack("Part", part);
        ExpectRaises([&] { demo.Frame(); }, "Index out of bounds", "oru\\include\\Oru/List", 147);
    }
}

// At 33 s the frame clears the screen and returns false before it draws;
// the same with the shipped production's tempo and end written out.
TEST_F(ProductionTest, TheTimelineEndsAtThirtyThreeSeconds) {
    ProductionSettings writtenOut;
    writtenOut.tempo = 140.0;
    writtenOut.end = 616;
    for (const ProductionSettings& settings : {ProductionSettings(), writtenOut}) {
        TestClock outer;
        Demo demo(settings);
        EXPECT_EQ(Sync::Instance().rowRate, 18.666666666666668);
        TestClock clock(32.999);
        EXPECT_TRUE(demo.Frame());
        ExpectColour(Pixel(40, 40), Over(geisha1, drennik1));

        clock.audio.seconds = 33.0;
        glClearColor(0.0f, 0.0f, 1.0f, 1.0f);
        EXPECT_FALSE(demo.Frame());
        glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
        ExpectColour(Pixel(40, 40), {0, 0, 255, 255});
    }
}

// Another production's end: row 128 at 120 beats a minute is 8 s.
TEST_F(ProductionTest, TheTimelineEndsAtTheEndOfTheSettings) {
    ProductionSettings settings;
    settings.tempo = 120.0;
    settings.end = 128;
    TestClock outer;
    Demo demo(settings);
    EXPECT_EQ(Sync::Instance().rowRate, 16.0);
    TestClock clock(7.999);
    EXPECT_TRUE(demo.Frame());
    clock.audio.seconds = 8.0;
    EXPECT_FALSE(demo.Frame());
}
