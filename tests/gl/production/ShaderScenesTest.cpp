#include <string>
#include <vector>

#include "Bloom.h"
#include "Demo.h"
#include "ProductionFixture.h"
#include "ShaderScenes.h"
#include "Sobrel.h"
#include "TestClock.h"
#include "VeskProc.h"

// The scenes a production's settings name, drawn by the demo through the
// fixture's post-process and glow, which report what they are given (see
// ProductionData.h). A scene paints the whole target in one colour, which
// the stretch to the screen keeps.

using namespace ProductionData;

namespace {

ProductionSettings Scenes(const std::vector<std::string>& fragments, int first = 0) {
    ProductionSettings settings;
    for (size_t i = 0; i < fragments.size(); ++i) {
        const std::string path = "Data/Scene" + std::to_string(i) + ".frag";
        WriteText("", path, fragments[i]);
        settings.scenes[first + static_cast<int>(i)] = path;
    }
    return settings;
}

const char* const flatScene = "#version 130\nvoid main() { gl_FragColor = vec4(0.8, 0.4, 0.2, 1.0); }\n";
const Rgba flatColour = {204, 102, 51, 255};

}  // namespace

// "Part" 0 is the sculpture unless scene 0 takes it; the stages are those
// that the effects use, the post-process and glow only for the sculpture or
// for the tracks of their own.
TEST_F(ProductionTest, TheSettingsScenesBecomeTheEffectsAndOnlyTheirStagesLoad) {
    {
        TestClock clock;
        Demo demo(Scenes({flatScene}, 1));
        ASSERT_EQ(demo.effects.GetCount(), 2);
        EXPECT_EQ(demo.effects[0], static_cast<Effect*>(&Sobrel::Instance()));
        EXPECT_NE(demo.effects[1], nullptr);
        std::vector<Stage*> stages = demo.Stages();
        ASSERT_EQ(stages.size(), 4u);
        EXPECT_EQ(stages[0], &VeskProc::Instance());
        EXPECT_EQ(stages[1], &Bloom::Instance());
        EXPECT_EQ(stages[2], &Sobrel::Instance());
        EXPECT_EQ(stages[3]->Programs().size(), 1u);
        EXPECT_EQ(stages[3]->Programs()[0]->source.fragmentPath, "Data/Scene0.frag");
    }
    {
        TestClock clock;
        Demo demo(Scenes({flatScene, flatScene}));
        ASSERT_EQ(demo.effects.GetCount(), 2);
        EXPECT_NE(demo.effects[0], static_cast<Effect*>(&Sobrel::Instance()));
        EXPECT_FALSE(demo.HasSculpture());
        ASSERT_EQ(demo.Stages().size(), 1u);
        EXPECT_EQ(demo.Stages()[0]->Programs().size(), 2u);
    }
    {
        TestClock clock;
        clock.SetTrack("Bloom Wet", 0.5f);
        Demo demo(Scenes({flatScene}));
        ASSERT_EQ(demo.Stages().size(), 2u);
        EXPECT_EQ(demo.Stages()[0], &Bloom::Instance());
    }
}

// Time in seconds, the row at the clock's row rate, the target's size.
TEST_F(ProductionTest, AScenesShaderIsGivenTheTimeTheRowAndItsSize) {
    TestClock outer;
    Demo demo(Scenes({"#version 130\nuniform float Time, Row;\nuniform vec2 Resolution;\n"
                      "void main() { gl_FragColor = vec4(Time / 10.0, Row / 100.0, Resolution.x / 1000.0, 1.0); }\n",
                      "#version 130\nuniform vec2 Resolution;\n"
                      "void main() { gl_FragColor = vec4(Resolution.y / 1000.0, 0.0, 0.0, 1.0); }\n"}));
    {
        TestClock clock(2.5);
        ASSERT_TRUE(demo.Frame());
        // 2.5 s is row 46.67 at 56/3 rows a second; the target is 960 x 540.
        ExpectColour(Pixel(40, 40), {64, 119, 245, 255});
    }
    TestClock clock;
    clock.SetTrack("Part", 1.0f);
    ASSERT_TRUE(demo.Frame());
    ExpectColour(Pixel(40, 40), {138, 0, 0, 255});
}

// Each picture of the settings by its sampler's name, the skybox where a
// scene declares it, and a float uniform of a track's name from the track.
TEST_F(ProductionTest, AScenesSamplersGetTheirPicturesAndItsFloatsTheirTracks) {
    TestClock outer;
    ProductionSettings settings = Scenes({"#version 130\nuniform sampler2D First, Second;\nuniform samplerCube Skybox;\n"
                                          "uniform float GlowPulse;\nvoid main() {\n"
                                          "    gl_FragColor = vec4(texture(First, vec2(0.5)).r, texture(Second, vec2(0.5)).g * GlowPulse,\n"
                                          "                        texture(Skybox, vec3(1.0, 0.0, 0.0)).b, 1.0);\n}\n"});
    settings.pictures = {{"First", "Data/Drennik1.png"}, {"Second", "Data/Drennik2.png"}};
    Demo demo(settings);
    TestClock clock;
    clock.SetTrack("Glow Pulse", 0.5f);
    ASSERT_TRUE(demo.Frame());
    ExpectColour(Pixel(40, 40), {drennik1.r, 128, skybox.b, 255});
}

// The post-process for "VeskProc Mix", the glow for "Bloom Dry": the
// fixture's passes write the mix and the dry level into the report, and
// without their tracks the scene reaches the window as it is.
TEST_F(ProductionTest, AScenesPictureGoesThroughThePassesWhoseTracksTheProductionHas) {
    const struct {
        std::vector<std::string> tracks;
        bool postProcess, glow;
    } cases[] = {{{}, false, false}, {{"Bloom Dry"}, false, true}, {{"VeskProc Mix", "Bloom Dry"}, true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tracks.size());
        TestClock outer;
        for (const std::string& track : c.tracks) outer.SetTrack(track, 0.25f);
        Demo demo(Scenes({flatScene}));
        TestClock clock;
        clock.SetTrack("VeskProc Mix", 0.75f);
        clock.SetTrack("Bloom Dry", 0.375f);
        ASSERT_TRUE(demo.Frame());
        EXPECT_EQ(ScreenValue(mixRow, 1) == 0.375f, c.glow);
        EXPECT_EQ(ScreenValue(postRow, mixColumn) == 0.75f, c.postProcess);
        if (!c.glow) ExpectColour(Pixel(40, 40), flatColour);
    }
}

// A scene's shader that does not compile stops the demo at its start with
// the driver's log, as the production's own shaders do.
TEST_F(ProductionTest, ABrokenScenesShaderStopsTheDemoAtItsStart) {
    TestClock clock;
    ProductionSettings settings = Scenes({"#version 130\nvoid main() { gl_FragColor = ; }\n"});
    try {
        Demo demo(settings);
        ADD_FAILURE() << "the demo started";
    } catch (const Oru::Exception& error) {
        EXPECT_STREQ(error.GetFile().GetData(), "src\\Shader");
        EXPECT_EQ(error.GetLine(), 43);
    }
}
