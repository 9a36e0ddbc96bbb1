#pragma once

#include <cstdint>

// Estimates the position of the sample being heard now from the audio the
// output has taken, so that position reads between output blocks move
// smoothly instead of jumping a whole block at a time.
//
// Positions are milliseconds of music; times are milliseconds of the
// monotonic clock Now(). After Hold the position stands still until the
// output has taken enough audio from there on to cover its latency; from
// then on it advances with the monotonic clock, steered gently towards what
// the output reports, and never goes backwards.
class PlaybackClock {
public:
    PlaybackClock(int sampleRate, int latencyFrames);

    // Milliseconds of the monotonic clock that all times here are read from.
    static double Now();

    // Stands still at this position; the output continues from here.
    void Hold(double positionMs);
    // The output took `frames` more frames, continuing from the held
    // position; timeMs is when it took them.
    void Take(double timeMs, int frames);
    // The position being heard at nowMs; never less than an earlier answer
    // since the last Hold.
    double Heard(double nowMs);

private:
    double Estimate(double timeMs) const;
    double MsOfFrames(int64_t frames) const;

    int sampleRate;
    int latencyFrames;
    double holdMs = 0.0;
    int64_t takenFrames = 0;  // since the last Hold
    bool running = false;
    double anchorMs = 0.0;    // the estimate at anchorTime
    double anchorTime = 0.0;
    double speed = 1.0;       // milliseconds of music per millisecond of time
    double lastHeard = 0.0;
};
