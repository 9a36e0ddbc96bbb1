#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "ParsedArguments.h"
#include "Screen.h"

// What to render and where to write it, as given on the command line.
// Times are whole milliseconds, since the production's clock counts them.
struct CaptureOptions {
    enum class Output { Png, PngFolder, Video, FileList, ShaderSources, Settings };

    Output output = Output::Png;
    std::string path;   // the PNG file, the folder or the video file, or where the shader sources go
    int fps = 0;        // frames per second; 0 for the single frame of --at
    int64_t fromMs = 0; // the first frame's time, or the time of --at
    int64_t toMs = 0;   // frames are rendered at times before this one
    int width = screenWidth;    // the frames' size: 16:9, even
    int height = screenHeight;
    int samples = 1;    // drawn per pixel of a frame and averaged: 1, 4, 9 or 16

    // How many frames: one for --at, otherwise every from + i / fps before to.
    int64_t FrameCount() const;
    // Frame i's time, rounded down to the millisecond: from + floor(i * 1000 / fps).
    int64_t FrameTimeMs(int64_t frame) const;
    // How many times its width and height a frame is drawn at before it is
    // averaged down: the square root of samples.
    int SampleFactor() const;
};

extern const char* const captureUsage;

using CaptureArguments = ParsedArguments<CaptureOptions>;

// Frames lie from 0 up to the production's end, which timelineEndMs gives
// (WindowedDemo::EndMs of its settings) when the arguments hold a time.
CaptureArguments ParseCaptureArguments(int argc, char** argv, const std::function<int64_t()>& timelineEndMs);
