#pragma once

// Runs of the real demo executable from a folder holding a fixture Data
// folder, as a user starts it: fullscreen on the display, the report on
// stderr instead of a dialog, music on the silent output.

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include <unistd.h>

#include "RunProgram.h"

namespace DemoRun {

inline std::vector<std::string> Command() { return {EXECUTABLE_DIR "/demo"}; }

// Changes to the environment replace the defaults; an empty value removes
// the variable.
inline ProgramOptions Options(const std::string& folder, double timeoutSeconds,
                              const std::map<std::string, std::string>& changes = {}) {
    ProgramOptions options;
    options.workingDirectory = folder;
    options.environment = {{"DEMO_NO_DIALOG", "1"}, {"SDL_AUDIODRIVER", "dummy"}};
    for (const auto& change : changes) options.environment[change.first] = change.second;
    options.timeoutSeconds = timeoutSeconds;
    return options;
}

// Whether Mesa renders with softpipe, as in the sanitizer run: it rasterizes
// differently from llvmpipe and draws the production's frames seconds apart.
inline bool RenderedBySoftpipe() {
    const char* driver = std::getenv("GALLIUM_DRIVER");
    return driver && std::string(driver) == "softpipe";
}

// Repeats a request aimed at the demo's window on the given display, which
// fails while the window does not exist yet, until it succeeds. Gives up
// once the demo has ended, or after a minute, far longer than any start-up
// takes, even under load.
inline bool RequestUntilAnswered(const RunningProgram& demo, const std::vector<std::string>& request,
                                 const std::string& display) {
    ProgramOptions options;
    options.environment = {{"DISPLAY", display}};
    for (int attempt = 0; attempt < 600; ++attempt) {
        if (RunProgram(request, options).status == 0) return true;
        if (demo.HasEnded()) return false;
        usleep(100 * 1000);
    }
    return false;
}

// What stderr holds after the fatal report with this text.
inline std::string FatalReport(const std::string& report) { return "Fatal Error\n" + report + "\n"; }

// A run that played the whole timeline: 33 s of music time, or of the wall
// clock without music, then status 0 with nothing printed.
inline void ExpectWholeTimeline(const ProgramResult& result) {
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.signal, 0);
    EXPECT_FALSE(result.timedOut);
    EXPECT_GE(result.seconds, 33.0);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "");
}

}  // namespace DemoRun
