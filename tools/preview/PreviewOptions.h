#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "ParsedArguments.h"

// How the preview starts, as given on the command line.
struct PreviewOptions {
    int64_t atMs = 0;  // the start time, whole milliseconds
    bool paused = false;
};

extern const char* const previewUsage;

using PreviewArguments = ParsedArguments<PreviewOptions>;

// The start lies from 0 to the production's end, which timelineEndMs gives
// when the arguments hold a time.
PreviewArguments ParsePreviewArguments(int argc, char** argv, const std::function<int64_t()>& timelineEndMs);
