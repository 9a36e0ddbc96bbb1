#pragma once

#include <cstdint>
#include <string>

// How the preview starts, as given on the command line.
struct PreviewOptions {
    int64_t atMs = 0;  // the start time, whole milliseconds
    bool paused = false;
};

extern const char* const previewUsage;

struct PreviewArguments {
    enum class Outcome { Run, Help, Error };

    Outcome outcome = Outcome::Error;
    std::string error;  // what was wrong, for Outcome::Error
    PreviewOptions options;
};

PreviewArguments ParsePreviewArguments(int argc, char** argv);
