#pragma once

#include <cstdint>
#include <string>

#include "ParsedArguments.h"

// How the preview starts, as given on the command line.
struct PreviewOptions {
    int64_t atMs = 0;  // the start time, whole milliseconds
    bool paused = false;
};

extern const char* const previewUsage;

using PreviewArguments = ParsedArguments<PreviewOptions>;

PreviewArguments ParsePreviewArguments(int argc, char** argv);
