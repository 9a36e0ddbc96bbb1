// Band-limited oscillators. Sharp waveform edges are smoothed with a
// polynomial step (polyBLEP), which keeps high notes free of aliasing.
#pragma once

#include <cmath>

#include "Timing.h"

constexpr double kTwoPi = 6.283185307179586;

// Correction of a unit step at phase t for a phase increment dt.
inline double PolyBlep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1;
    }
    if (t > 1 - dt) {
        t = (t - 1) / dt;
        return t * t + t + t + 1;
    }
    return 0;
}

// A phase in [0, 1) that advances with the frequency.
class Phase {
public:
    explicit Phase(double start = 0) : value_(start) {}
    double Value() const { return value_; }
    double Advance(double frequency) {
        increment_ = frequency / kSampleRate;
        value_ += increment_;
        value_ -= std::floor(value_);
        return value_;
    }
    double Increment() const { return increment_; }

private:
    double value_;
    double increment_ = 0;
};

inline double Sine(Phase& phase, double frequency) {
    double value = std::sin(kTwoPi * phase.Value());
    phase.Advance(frequency);
    return value;
}

inline double Saw(Phase& phase, double frequency) {
    double t = phase.Value(), dt = frequency / kSampleRate;
    double value = 2 * t - 1 - PolyBlep(t, dt);
    phase.Advance(frequency);
    return value;
}

inline double Square(Phase& phase, double frequency) {
    double t = phase.Value(), dt = frequency / kSampleRate;
    double shifted = t + 0.5 - std::floor(t + 0.5);
    double value = (t < 0.5 ? 1 : -1) + PolyBlep(t, dt) - PolyBlep(shifted, dt);
    phase.Advance(frequency);
    return value;
}
