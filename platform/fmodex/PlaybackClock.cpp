#include "PlaybackClock.h"

#include <algorithm>
#include <chrono>

namespace {

// An error between the estimate and the output is worked off over about
// this long, with the estimate running at most 5 % fast or slow meanwhile.
const double correctionMs = 200.0;
const double maximumSpeedChange = 0.05;

}  // namespace

PlaybackClock::PlaybackClock(int sampleRate, int latencyFrames)
    : sampleRate(sampleRate), latencyFrames(latencyFrames) {}

double PlaybackClock::Now() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void PlaybackClock::Hold(double positionMs) {
    holdMs = positionMs;
    takenFrames = 0;
    running = false;
    lastHeard = positionMs;
}

void PlaybackClock::Take(double timeMs, int frames) {
    // Taken before the new frames raise the limit, so that a stall ends
    // without a jump.
    double estimate = Estimate(timeMs);
    takenFrames += frames;
    if (takenFrames < latencyFrames) return;
    // What the output says is being heard: all it took, less what it still holds.
    double target = holdMs + MsOfFrames(takenFrames - latencyFrames);
    if (!running) {
        running = true;
        estimate = target;
    }
    anchorMs = estimate;
    anchorTime = timeMs;
    speed = 1.0 + std::clamp((target - estimate) / correctionMs, -maximumSpeedChange, maximumSpeedChange);
}

double PlaybackClock::Heard(double nowMs) {
    lastHeard = std::max(lastHeard, Estimate(nowMs));
    return lastHeard;
}

// Runs on from the last anchor, but stops one latency past what the output
// has taken: if the output stalls, so does the position.
double PlaybackClock::Estimate(double timeMs) const {
    if (!running) return holdMs;
    double estimate = anchorMs + std::max(0.0, timeMs - anchorTime) * speed;
    return std::min(estimate, holdMs + MsOfFrames(takenFrames + latencyFrames));
}

double PlaybackClock::MsOfFrames(int64_t frames) const {
    return static_cast<double>(frames) * 1000.0 / sampleRate;
}
