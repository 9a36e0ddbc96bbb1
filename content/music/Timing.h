// The music's clock: 140 beats per minute at 44.1 kHz, so that one beat is
// exactly 18900 samples and 8 of the production's rows (56/3 rows a second).
#pragma once

#include <cmath>

constexpr int kSampleRate = 44100;
constexpr int kSamplesPerBeat = kSampleRate * 60 / 140;
constexpr int kSamplesPerStep = kSamplesPerBeat / 4;  // a sixteenth note
constexpr int kSamplesPerBar = kSamplesPerBeat * 4;
constexpr int kBars = 22;
constexpr int kSongLength = kBars * kSamplesPerBar;

static_assert(kSamplesPerBeat * 140 == kSampleRate * 60, "a beat must be a whole number of samples");

// The sample at which a position in bars, beats and sixteenth steps begins.
constexpr int At(int bar, double beat = 0, double step = 0) {
    return bar * kSamplesPerBar + static_cast<int>(beat * kSamplesPerBeat + step * kSamplesPerStep);
}

constexpr double Seconds(int samples) { return static_cast<double>(samples) / kSampleRate; }

// Equal temperament, note 69 = A4 = 440 Hz.
inline double NoteFrequency(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }
