#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "CaptureRun.h"
#include "DemoRun.h"
#include "Picture.h"
#include "PrivateDisplay.h"
#include "ProductionData.h"
#include "ReleaseRun.h"
#include "RunProgram.h"
#include "TempFolder.h"

// The repository's second production, examples/hi-dad, run from a copy of
// its folder as its maker runs it: its sheet compiled, a frame of each of
// its two scenes captured, the demo played to its own end in a window of its
// own title, and its release. Nothing of it is C++: its sheet, its two
// scenes' shaders and its data are all there is.

namespace {

namespace fs = std::filesystem;

const std::string example = SOURCE_DIR "/examples/hi-dad/";

// 4:0 at 120 beats a minute: row 128 at 16 rows a second.
const double endSeconds = 8.0;

// What the demo, the tools and a release read of the production, in order.
const char* const loadedFiles =
    "Data/production.settings\n"
    "Data/Blit.vert\nData/Blit.frag\nData/Blur.frag\nData/Mix.frag\n"  // the glow; it has no post-process
    "Data/Rings.frag\nData/Tunnel.frag\nData/emblem.jpg\nData/sky.jpg\n"
    "Data/Song.mp3\n"
    "Data/_Beat.track\nData/_Bloom Dry.track\nData/_Bloom Wet.track\nData/_Part.track\nData/_Ring Spread.track\n"
    "Data/_Twist.track\n";

class ExampleProductionTest : public testing::Test {
protected:
    ExampleProductionTest() {
        fs::copy(example + "Data", folder.Path() + "Data");
        fs::copy_file(example + "production.sheet", folder.Path() + "production.sheet");
    }

    ProgramResult Capture(const std::vector<std::string>& arguments) { return RunCapture(arguments, folder.Path()); }

    Picture CaptureAt(const std::string& seconds) {
        const std::string path = folder.Path() + "frame-" + seconds + ".png";
        ProgramResult result = Capture({"--at", seconds, "--png", path});
        EXPECT_EQ(result.status, 0) << result.err;
        return Picture::Load(path);
    }

    TempFolder folder;
};

void ExpectPixel(const Picture& frame, int x, int y, const ProductionData::Rgba& expected) {
    ASSERT_FALSE(frame.Empty());
    const unsigned char* pixel = frame.At(x, y);
    SCOPED_TRACE("pixel " + std::to_string(x) + ", " + std::to_string(y));
    EXPECT_NEAR(pixel[0], expected.r, 3);
    EXPECT_NEAR(pixel[1], expected.g, 3);
    EXPECT_NEAR(pixel[2], expected.b, 3);
}

}  // namespace

// The settings and tracks in Data/ are what 'track compile' makes of the
// sheet, and nothing else is written.
TEST_F(ExampleProductionTest, ItsSheetCompilesIntoItsData) {
    std::vector<std::string> compiled = {"production.settings", "tracks.written"};
    for (const auto& entry : fs::directory_iterator(folder.Path() + "Data"))
        if (entry.path().extension() == ".track") compiled.push_back(entry.path().filename().string());
    for (const std::string& name : compiled) fs::remove(folder.Path() + "Data/" + name);

    ProgramOptions here;
    here.workingDirectory = folder.Path();
    ProgramResult result = RunProgram({EXECUTABLE_DIR "/track", "compile", "production.sheet", "Data"}, here);
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(Lines(result.out).front(), "Data/production.settings: the production's settings");
    EXPECT_EQ(compiled.size(), 8u);
    for (const std::string& name : compiled)
        EXPECT_EQ(TempFolder::Read(folder.Path() + "Data/" + name), TempFolder::Read(example + "Data/" + name)) << name;
}

// Scene 0, the rings, at 1:1:6 and scene 1, the tunnel, at 2:2:6, between
// two bursts of the glow: each scene's own colours where its shader puts
// them; the tunnel's walls show the picture and its end the skybox.
TEST_F(ExampleProductionTest, EachSceneIsCapturedInItsOwnColours) {
    Picture rings = CaptureAt("2.875");
    ExpectPixel(rings, 640, 360, {255, 140, 26, 255});  // the sun
    ExpectPixel(rings, 5, 5, {5, 8, 26, 255});          // the sky beyond the rings

    ProductionData::WritePicture(folder.Path() + "Data/emblem.jpg", {255, 0, 255, 255}, 16, 16);
    ProductionData::WritePicture(folder.Path() + "Data/sky.jpg", {0, 255, 0, 255}, 6, 8);
    Picture tunnel = CaptureAt("5.375");
    ExpectPixel(tunnel, 640, 360, {0, 255, 0, 255});  // the skybox at the end of the tunnel
    ExpectPixel(tunnel, 40, 360, {255, 0, 255, 255});  // the picture on the near walls
}

// A window titled as the production, and the end at row 128, 8 s of music
// after the show started: the music starts once the window is there, and a
// slow clock would end it late. Beside it the same production with a second
// of music, whose clock runs on through silence to the same end.
TEST_F(ExampleProductionTest, TheDemoPlaysInItsTitledWindowToItsOwnEnd) {
    using Clock = std::chrono::steady_clock;
    TempFolder shortMusic;
    fs::copy(folder.Path(), shortMusic.Path(), fs::copy_options::recursive);
    ASSERT_TRUE(ProductionData::WriteMusic(shortMusic.Path()));
    fs::rename(shortMusic.Path() + "Data/Drennik.mp3", shortMusic.Path() + "Data/Song.mp3");

    PrivateDisplay display, shortDisplay;
    ASSERT_NE(display.Name(), "") << "no virtual X server could be started";
    ASSERT_NE(shortDisplay.Name(), "") << "no virtual X server could be started";
    RunningProgram demo(DemoRun::Command(), DemoRun::Options(folder.Path(), 60, {{"DISPLAY", display.Name()}}));
    RunningProgram shortDemo(DemoRun::Command(),
                             DemoRun::Options(shortMusic.Path(), 60, {{"DISPLAY", shortDisplay.Name()}}));
    const std::string pid = std::to_string(demo.ProcessId());
    bool titled = DemoRun::RequestUntilAnswered(demo, {"xdotool", "search", "--all", "--pid", pid, "--name", "^hi dad$"},
                                                display.Name());
    Clock::time_point appeared = Clock::now();
    if (!titled) kill(demo.ProcessId(), SIGKILL);
    ProgramResult result = demo.Wait();
    double shown = std::chrono::duration<double>(Clock::now() - appeared).count();
    ProgramResult shortResult = shortDemo.Wait();

    ASSERT_TRUE(titled) << "no window titled \"hi dad\"; the demo ended with status " << result.status << ":\n"
                        << result.err;
    for (const ProgramResult& run : {result, shortResult}) {
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_FALSE(run.timedOut);
        EXPECT_EQ(run.err, "");
        EXPECT_GE(run.seconds, endSeconds);
    }
    EXPECT_GE(shown, endSeconds);
    if (!DemoRun::RenderedBySoftpipe()) {
        EXPECT_LT(shown, endSeconds + 1.0);
        EXPECT_LT(shortResult.seconds, endSeconds + 5.0) << "the show ran on past its end";
    }
}

// Only what it loads: its settings, the glow's shaders but none of the
// post-process or the sculpture, its scenes, picture, sky, music and tracks.
TEST_F(ExampleProductionTest, ItsReleaseHoldsOnlyWhatItLoads) {
    folder.Write("Data/notes.txt", "not loaded");
    ProgramResult listed = Capture({"--list-files"});
    ASSERT_EQ(listed.status, 0) << listed.err;
    EXPECT_EQ(listed.out, loadedFiles);

    PackedRelease release = PackRelease(folder.Path(), "hi-dad", listed.out);
    ASSERT_EQ(release.packed.status, 0) << release.packed.err;
    EXPECT_EQ(release.linuxFiles, ArchiveFiles("hi-dad-linux-x86_64", "demo", loadedFiles));
    EXPECT_EQ(release.windowsFiles, ArchiveFiles("hi-dad-windows-x64", "demo.exe", loadedFiles));
    EXPECT_EQ(Lines(release.linuxReadme).front(), "hi dad: a real-time audiovisual production, 8 seconds at 1280 x 720.");
    EXPECT_EQ(Lines(release.windowsReadme).front(),
              "hi dad: a real-time audiovisual production, 8 seconds at 1280 x 720, with music.\r");
}

// The times a capture takes lie within the production's own timeline.
TEST_F(ExampleProductionTest, CaptureTimesLieWithinItsTimeline) {
    ProgramResult late = Capture({"--at", "8", "--png", "late.png"});
    EXPECT_EQ(late.status, 2);
    EXPECT_EQ(late.err.rfind("capture: --at: 8 s is outside the timeline (0 to 8 s)\n", 0), 0u) << late.err;
    ProgramResult last = Capture({"--at", "7.999", "--png", "last.png"});
    EXPECT_EQ(last.status, 0) << last.err;
}
