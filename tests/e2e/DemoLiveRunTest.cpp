#include <gtest/gtest.h>

#include <X11/Xlib.h>

#include <chrono>
#include <cstdint>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "DemoRun.h"
#include "PrivateDisplay.h"
#include "RunProgram.h"
#include "ShownPixels.h"

// The real demo with the production's own Data, watched on the screen as a
// viewer watches it: black until the first picture, a picture that is never
// blank and changes while the music plays, and the run ends within 34 s
// after it appeared.

namespace {

using Clock = std::chrono::steady_clock;
using Screen = std::vector<uint32_t>;

// Fewer colours than this is a blank screen: one colour, or the root window's
// two-colour pattern. Every frame of the production has thousands.
const size_t blankColours = 16;

size_t Colours(const Screen& screen) {
    return std::set<uint32_t>(screen.begin(), screen.end()).size();
}

double ChangedShare(const Screen& a, const Screen& b) {
    size_t changed = 0;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) changed += a[i] != b[i];
    return a.empty() ? 0.0 : static_cast<double>(changed) / a.size();
}

double SecondsBetween(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double>(to - from).count();
}

TEST(DemoLiveRunTest, ShowsAChangingPictureForTheWholeRun) {
    if (DemoRun::RenderedBySoftpipe()) GTEST_SKIP() << "softpipe shows the production's frames seconds apart";
    // On a shared display another test's window could cover the demo's.
    PrivateDisplay screen;
    ASSERT_NE(screen.Name(), "") << "no virtual X server could be started";
    Display* display = XOpenDisplay(screen.Name().c_str());
    ASSERT_NE(display, nullptr) << "cannot watch " << screen.Name();
    auto read = [display] { return ShownPixels(display, DefaultRootWindow(display), 0, 0, 1280, 720); };

    Clock::time_point started = Clock::now();
    RunningProgram demo(DemoRun::Command(), DemoRun::Options(SOURCE_DIR, 120, {{"DISPLAY", screen.Name()}}));

    // The first picture follows the loading, which shows a black window.
    Screen first = read();
    while (Colours(first) < blankColours && !demo.HasEnded() && SecondsBetween(started, Clock::now()) < 60) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        first = read();
    }
    Clock::time_point appeared = Clock::now();
    bool pictureAppeared = Colours(first) >= blankColours;
    // A read every 5 s while the demo runs, and the moment it ends. The last
    // read may have caught its window closing, so only the reads followed by
    // another are kept.
    std::vector<Screen> seen;
    Clock::time_point nextRead = appeared + std::chrono::seconds(5);
    while (pictureAppeared && !demo.HasEnded()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        if (Clock::now() < nextRead) continue;
        seen.push_back(read());
        nextRead += std::chrono::seconds(5);
    }
    Clock::time_point ended = Clock::now();
    if (!seen.empty()) seen.pop_back();
    ProgramResult result = demo.Wait();
    XCloseDisplay(display);

    DemoRun::ExpectWholeTimeline(result);
    ASSERT_TRUE(pictureAppeared) << "no picture appeared";
    EXPECT_GE(seen.size(), 3u) << "the picture was read too few times while the demo ran";
    for (size_t i = 0; i < seen.size(); ++i) {
        EXPECT_GE(Colours(seen[i]), blankColours) << "read " << i << " shows a blank screen";
        if (i > 0) {
            EXPECT_GT(ChangedShare(seen[i - 1], seen[i]), 0.05) << "read " << i << " shows the picture before";
        }
    }
    // The music starts before the first frame, whose shaders the driver
    // compiles as it draws, and the run ends 33 s of music later: a slow
    // clock ends it late.
    EXPECT_LT(SecondsBetween(appeared, ended), 34.0);
}

// From the moment the window shows until the production's first frame, the
// screen there is black: the window's background, then a cleared frame. On a
// white root, a window without a background would let white show through.
TEST(DemoLiveRunTest, IsBlackUntilTheFirstPicture) {
    PrivateDisplay screen(PrivateDisplay::Root::White);
    ASSERT_NE(screen.Name(), "") << "no virtual X server could be started";
    RunningProgram demo(DemoRun::Command(), DemoRun::Options(SOURCE_DIR, 120, {{"DISPLAY", screen.Name()}}));
    ProgramOptions watching;
    watching.environment = {{"DISPLAY", screen.Name()}};
    ProgramResult watch = RunProgram({EXECUTABLE_DIR "/start_watch", "hi mom", "60"}, watching);
    DemoRun::RequestUntilAnswered(
        demo, {"xdotool", "search", "--all", "--pid", std::to_string(demo.ProcessId()), "--name", "^hi mom$", "key",
               "--window", "%1", "Escape"},
        screen.Name());
    ProgramResult result = demo.Wait();
    EXPECT_EQ(watch.status, 0) << watch.out << watch.err;
    EXPECT_NE(watch.out.find(" s: black\n"), std::string::npos) << watch.out;
    EXPECT_EQ(result.status, 0) << result.err;
}

}  // namespace
