// Filters: a state-variable filter for the synthesizers' tone, and
// one-pole filters for gentle shaping in effects and the master.
#pragma once

#include <algorithm>
#include <cmath>

#include "Timing.h"

// Trapezoidal state-variable filter: stable under fast cutoff changes,
// with low-, band- and high-pass outputs from the same state.
class StateVariableFilter {
public:
    struct Outputs {
        double low, band, high;
    };

    Outputs Process(double input, double cutoff, double resonance) {
        cutoff = std::clamp(cutoff, 10.0, kSampleRate * 0.45);
        double g = std::tan(3.141592653589793 * cutoff / kSampleRate);
        double k = 1 / resonance;
        double a1 = 1 / (1 + g * (g + k)), a2 = g * a1, a3 = g * a2;
        double v3 = input - state2_;
        double v1 = a1 * state1_ + a2 * v3;
        double v2 = state2_ + a2 * state1_ + a3 * v3;
        state1_ = 2 * v1 - state1_;
        state2_ = 2 * v2 - state2_;
        return {v2, v1, input - k * v1 - v2};
    }

    double LowPass(double input, double cutoff, double resonance = 0.707) {
        return Process(input, cutoff, resonance).low;
    }
    double HighPass(double input, double cutoff, double resonance = 0.707) {
        return Process(input, cutoff, resonance).high;
    }
    double BandPass(double input, double cutoff, double resonance) {
        return Process(input, cutoff, resonance).band;
    }

private:
    double state1_ = 0, state2_ = 0;
};

class OnePoleLowPass {
public:
    explicit OnePoleLowPass(double cutoff) : coefficient_(1 - std::exp(-6.283185307179586 * cutoff / kSampleRate)) {}
    double Process(double input) { return state_ += coefficient_ * (input - state_); }

private:
    double coefficient_;
    double state_ = 0;
};
