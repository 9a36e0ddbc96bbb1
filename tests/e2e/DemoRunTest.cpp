#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <signal.h>
#include <unistd.h>

#include "DemoRun.h"
#include "PrivateDisplay.h"
#include "ProductionData.h"
#include "RunProgram.h"
#include "TempFolder.h"

// The real demo executable, run from a folder holding a fixture Data folder,
// as a user starts it: fullscreen on the display, music on the silent output.

namespace {

class DemoRunTest : public testing::Test {
protected:
    void SetUp() override { ProductionData::Write(folder.Path()); }

    ProgramOptions Options(double timeoutSeconds) const { return DemoRun::Options(folder.Path(), timeoutSeconds); }

    // Starts the demo with music on a display of its own and retries the
    // request made for its process id, which fails while the demo's window
    // does not exist, until it succeeds. The run must then end long before
    // the timeline would.
    void ExpectEndedBy(std::vector<std::string> (*request)(const std::string& processId)) {
        ASSERT_TRUE(ProductionData::WriteMusic(folder.Path()));
        PrivateDisplay display;
        ASSERT_NE(display.Name(), "") << "no virtual X server could be started";
        RunningProgram demo(DemoRun::Command(), DemoRun::Options(folder.Path(), 60, {{"DISPLAY", display.Name()}}));
        bool answered =
            DemoRun::RequestUntilAnswered(demo, request(std::to_string(demo.ProcessId())), display.Name());
        if (!answered) kill(demo.ProcessId(), SIGKILL);
        ProgramResult result = demo.Wait();
        ASSERT_TRUE(answered) << "the demo's window never answered; the demo ended with status " << result.status
                              << ", signal " << result.signal << ":\n" << result.err;
        EXPECT_EQ(result.status, 0) << result.err;
        EXPECT_EQ(result.signal, 0);
        EXPECT_LT(result.seconds, 30.0);
        EXPECT_EQ(result.err, "");
    }

    TempFolder folder;
};

}  // namespace

TEST_F(DemoRunTest, PlaysTheWholeTimelineAndEndsWithStatusZero) {
    ASSERT_TRUE(ProductionData::WriteMusic(folder.Path()));
    ProgramResult result = RunProgram({EXECUTABLE_DIR "/demo", "ignored", "arguments"}, Options(120));
    // 33 s of music time; the second of music ends early, the position goes on.
    DemoRun::ExpectWholeTimeline(result);
}

TEST_F(DemoRunTest, EscapeEndsTheRunWithStatusZero) {
    // Sent to the demo's window itself, whichever window has the focus.
    ExpectEndedBy([](const std::string& processId) -> std::vector<std::string> {
        return {"xdotool", "search", "--all", "--pid", processId, "--name", "^hi mom$", "key", "--window", "%1", "Escape"};
    });
}

// A close request from the window manager (its close button, Alt+F4) ends
// the run like Escape.
TEST_F(DemoRunTest, ACloseRequestEndsTheRunWithStatusZero) {
    ExpectEndedBy([](const std::string& processId) -> std::vector<std::string> {
        return {EXECUTABLE_DIR "/close-request", "hi mom", processId};
    });
}
