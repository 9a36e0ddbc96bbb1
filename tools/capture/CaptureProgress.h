#pragma once

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

// Counts the frames of a capture and times them: a progress line on stderr
// while it runs (only when stderr is a terminal) and a summary at the end.
class CaptureProgress {
public:
    explicit CaptureProgress(int64_t frameCount);

    // One frame is done; it took this long to render and read back.
    void FrameDone(double renderSeconds);

    // Frames, wall time and the median and 95th percentile of the frame
    // render times, plus how the production started.
    void PrintSummary(std::FILE* out, const std::string& renderer, double startupSeconds) const;

private:
    using Clock = std::chrono::steady_clock;

    double SecondsSinceStart() const;

    int64_t frameCount;
    Clock::time_point start;
    std::vector<double> renderSeconds;
    bool showProgress;
};

// Seconds from the start of this process until now.
double SecondsSinceProcessStart();
