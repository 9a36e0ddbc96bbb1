// The music's clock: a tempo in whole samples a beat at 44.1 kHz, so that
// every beat is exactly 8 of the production's rows.
#pragma once

#include <cmath>

constexpr int kSampleRate = 44100;

// Four sixteenth steps a beat, four beats a bar.
struct Tempo {
    int samplesPerBeat;

    constexpr int SamplesPerStep() const { return samplesPerBeat / 4; }
    constexpr int SamplesPerBar() const { return samplesPerBeat * 4; }
    // The sample at which a position in bars, beats and sixteenth steps begins.
    constexpr int At(int bar, double beat = 0, double step = 0) const {
        return bar * SamplesPerBar() + static_cast<int>(beat * samplesPerBeat + step * SamplesPerStep());
    }
};

constexpr Tempo TempoOf(int beatsPerMinute) { return {kSampleRate * 60 / beatsPerMinute}; }

// The production's piece: 140 beats a minute, so that one beat is exactly
// 18900 samples and 8 rows at 56/3 rows a second; 22 bars.
constexpr Tempo kTempo = TempoOf(140);
constexpr int kSamplesPerBeat = kTempo.samplesPerBeat;
constexpr int kSamplesPerStep = kTempo.SamplesPerStep();  // a sixteenth note
constexpr int kSamplesPerBar = kTempo.SamplesPerBar();
constexpr int kBars = 22;
constexpr int kSongLength = kBars * kSamplesPerBar;

static_assert(kSamplesPerBeat * 140 == kSampleRate * 60, "a beat must be a whole number of samples");

// The sample at which a position of the production's piece begins.
constexpr int At(int bar, double beat = 0, double step = 0) { return kTempo.At(bar, beat, step); }

constexpr double Seconds(int samples) { return static_cast<double>(samples) / kSampleRate; }

// Equal temperament, note 69 = A4 = 440 Hz.
inline double NoteFrequency(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }
