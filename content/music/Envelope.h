// Amplitude envelopes as functions of the time since a note began.
#pragma once

#include <cmath>

// Attack, decay to the sustain level, and release once the note is held
// for `length` seconds; all times in seconds. Zero from `length + release`.
struct Adsr {
    double attack, decay, sustain, release;

    double operator()(double t, double length) const {
        if (t < length) return Held(t);
        double x = (t - length) / release;
        return x >= 1 ? 0 : Held(length) * (1 - x) * (1 - x);
    }

    double Duration(double length) const { return length + release; }

private:
    double Held(double t) const {
        if (t < attack) return t / attack;
        double x = (t - attack) / decay;
        return sustain + (1 - sustain) * std::exp(-3 * x);
    }
};

// A fast rise over `rise` seconds, then an exponential fall with time
// constant `fall`: percussive sounds.
inline double Hit(double t, double rise, double fall) {
    if (t < 0) return 0;
    if (t < rise) return t / rise;
    return std::exp(-(t - rise) / fall);
}
