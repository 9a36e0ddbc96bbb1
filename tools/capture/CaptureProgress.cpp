/*
 * Collects the render time of each finished frame and derives the live progress line and the
 * closing summary from them. FrameDone is called once a frame, and the number of times stored is
 * also the number of frames done. SecondsSinceProcessStart stands apart and reads the process's
 * age from Linux's /proc.
 */
#include "CaptureProgress.h"

#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

namespace {

// The value at or below which this share of the sorted values lie (nearest rank).
double Percentile(std::vector<double> values, double share) {
    if (values.empty()) return 0.0;
    // Sorts its own copy, so the caller's times stay in frame order.
    std::sort(values.begin(), values.end());
    // Ranks count from 1: of 10 values, a share of 0.95 gives ceil(9.5) = 10, the largest, and 0.5
    // gives the fifth. The max below keeps a share of 0 on the first value.
    size_t rank = static_cast<size_t>(std::ceil(share * values.size()));
    return values[std::max<size_t>(rank, 1) - 1];
}

// Minutes run on past 60: 3700 seconds gives "61:40".
std::string MinutesAndSeconds(double seconds) {
    long whole = std::lround(seconds);
    char text[32];
    std::snprintf(text, sizeof text, "%ld:%02ld", whole / 60, whole % 60);
    return text;
}

}  // namespace

CaptureProgress::CaptureProgress(int64_t frameCount)
    : frameCount(frameCount), start(Clock::now()), showProgress(isatty(STDERR_FILENO) == 1) {
    renderSeconds.reserve(static_cast<size_t>(frameCount));
}

double CaptureProgress::SecondsSinceStart() const {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void CaptureProgress::FrameDone(double seconds) {
    renderSeconds.push_back(seconds);
    if (!showProgress) return;
    int64_t done = static_cast<int64_t>(renderSeconds.size());
    // The lower bound keeps the division valid if no time has passed on the clock yet.
    double rate = done / std::max(SecondsSinceStart(), 1e-9);
    // The carriage return draws each line over the last one; only the final frame adds a line
    // break.
    std::fprintf(stderr, "\rframe %lld of %lld  %.1f frames/s  %s left ", static_cast<long long>(done),
                 static_cast<long long>(frameCount), rate, MinutesAndSeconds((frameCount - done) / rate).c_str());
    if (done == frameCount) std::fputc('\n', stderr);
    std::fflush(stderr);
}

void CaptureProgress::PrintSummary(std::FILE* out, const std::string& renderer, double startupSeconds) const {
    std::fprintf(out, "renderer:          %s\n", renderer.c_str());
    std::fprintf(out, "start-up:          %.0f ms (process start to music start)\n", startupSeconds * 1000.0);
    std::fprintf(out, "frames:            %zu\n", renderSeconds.size());
    std::fprintf(out, "wall time:         %.2f s\n", SecondsSinceStart());
    std::fprintf(out, "frame render time: median %.2f ms, 95th percentile %.2f ms\n",
                 Percentile(renderSeconds, 0.5) * 1000.0, Percentile(renderSeconds, 0.95) * 1000.0);
}

// The kernel counts a process's start in clock ticks since boot.
double SecondsSinceProcessStart() {
    std::ifstream stat("/proc/self/stat");
    std::string line;
    std::getline(stat, line);
    // Fields after the command name, which is in parentheses and may hold spaces.
    std::istringstream fields(line.substr(line.rfind(')') + 2));
    std::string field;
    // The first field read is number 3, so the loop ends with field holding number 22, the
    // process's start time.
    for (int i = 3; i <= 22 && fields >> field; ++i) {
    }
    timespec now;
    // This clock counts from boot and includes time spent suspended, as the start time does, so
    // the two can be subtracted.
    clock_gettime(CLOCK_BOOTTIME, &now);
    double startTicks = std::strtod(field.c_str(), nullptr);
    return now.tv_sec + now.tv_nsec / 1e9 - startTicks / sysconf(_SC_CLK_TCK);
}
