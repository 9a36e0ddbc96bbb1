#pragma once

#include <cstdint>
#include <string>
#include <vector>

// An H.264 + AAC MP4 made by ffmpeg: frames go to it raw through a pipe,
// and the music comes from the production's music file from the first
// frame's time on. The video is written next to its name and takes the name only when
// ffmpeg has finished it, so a failed capture leaves no broken file.
class VideoEncoder {
public:
    // Throws CaptureError when ffmpeg is not installed or cannot start.
    VideoEncoder(const std::string& path, const std::string& musicPath, int width, int height, int fps, int64_t fromMs,
                 int64_t frameCount);
    // Stops ffmpeg and removes the unfinished file unless Finish succeeded.
    ~VideoEncoder();
    VideoEncoder(const VideoEncoder&) = delete;
    VideoEncoder& operator=(const VideoEncoder&) = delete;

    // One frame of width x height RGB pixels, top row first.
    void Add(const std::vector<unsigned char>& pixels);
    // Waits for ffmpeg and gives the video its name; throws CaptureError.
    void Finish();

    // Whether an executable ffmpeg is on PATH.
    static bool FfmpegInstalled();

private:
    int WaitForFfmpeg();

    std::string path;
    std::string partialPath;
    int pipe = -1;  // ffmpeg's standard input
    int child = -1;
};
