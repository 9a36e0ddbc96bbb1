#pragma once

#include <functional>

// demo's main routine: opens the fullscreen window, runs the production's
// frame loop until Escape (typed while the show is in front), a close
// request or the end of the timeline, and returns the exit status (1 after a
// fatal report). A crash on any thread ends the process with the report and
// status 1 (CrashReport.h).
//
// passStarts, when given, is called at the start of every pass of the loop,
// before its stop tests: between two calls lies one whole frame, its buffer
// swap included, and the last call comes once the final frame is shown.
// The benchmarks time the production's own loop with it.
int Main(const std::function<void()>& passStarts = nullptr);
