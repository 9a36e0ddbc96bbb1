/*
 * Renders each instrument sample by sample: oscillators or noise, through a filter in all but
 * Boom, are shaped by a level curve and added to the caller's buffer. Oscillators, filters and
 * noise sources are locals, so each call starts them afresh. Because output is summed and
 * positions outside the buffer are dropped, notes may overlap and a tail may run past the end of
 * the song. Envelopes work in seconds and buffer positions in samples, with Samples and Seconds
 * converting between them.
 */
#include "Synths.h"

#include <cmath>
#include <cstdint>

#include "Envelope.h"
#include "Filters.h"
#include "Oscillators.h"
#include "Random.h"
#include "Timing.h"

namespace {

int Samples(double seconds) { return static_cast<int>(seconds * kSampleRate); }

// Turns a detune in hundredths of a semitone into a frequency factor: 0 gives 1, 1200 gives 2 and
// 9 gives about 1.0052.
double Cents(double cents) { return std::pow(2.0, cents / 1200.0); }

}  // namespace

void Bass(StereoBuffer& out, const Note& note, double brightness) {
    const Adsr envelope{0.003, 0.08, 0.75, 0.03};
    double length = Seconds(note.length), frequency = NoteFrequency(note.pitch);
    Phase saw1, saw2(0.37), sub;
    StateVariableFilter filter;
    for (int n = 0; n < Samples(envelope.Duration(length)); ++n) {
        double t = Seconds(n);
        double saws = 0.6 * Saw(saw1, frequency) + 0.4 * Saw(saw2, frequency * Cents(9));
        // At brightness 1 the cutoff starts at 2660 Hz, is down to about 1080 Hz after 0.07 s and
        // keeps closing towards 160 Hz.
        double cutoff = 160 + (300 + 2200 * brightness) * std::exp(-t / 0.07);
        double tone = filter.LowPass(saws, cutoff, 1.2);
        double v = (0.75 * tone + 0.8 * Sine(sub, frequency * 0.5)) * envelope(t, length) * note.velocity;
        out.Add(note.start + n, v, v);
    }
}

void Pad(StereoBuffer& out, int start, int length, const std::vector<double>& pitches, double gain,
         double cutoffFrom, double cutoffTo) {
    const Adsr envelope{0.35, 1.0, 0.85, 0.9};
    static const double detune[5] = {-17, -7, 0, 8, 16};
    static const double spread[5] = {-0.9, 0.5, 0, -0.5, 0.9};
    double seconds = Seconds(length);
    int total = Samples(envelope.Duration(seconds));
    std::vector<float> left(total, 0.0f), right(total, 0.0f);
    Random random(static_cast<uint32_t>(start) + 11);
    for (double pitch : pitches) {
        double frequency = NoteFrequency(pitch);
        for (int voice = 0; voice < 5; ++voice) {
            Phase phase(0.5 + 0.5 * random.Next());
            double f = frequency * Cents(detune[voice]);
            // The same pan law as AddPanned: the near channel stays at full level and the far one
            // is turned down, so a spread of -0.9 gives l = 1 and r = 0.1.
            double l = spread[voice] > 0 ? 1 - spread[voice] : 1, r = spread[voice] < 0 ? 1 + spread[voice] : 1;
            for (int n = 0; n < total; ++n) {
                double v = Saw(phase, f);
                left[n] += static_cast<float>(v * l);
                right[n] += static_cast<float>(v * r);
            }
        }
    }
    // The voices are summed before filtering, so one filter per channel serves the chord however
    // many pitches it has.
    StateVariableFilter leftFilter, rightFilter;
    // A four-note chord sums 20 saws and is divided by 10, which keeps larger chords from growing
    // louder in proportion.
    double norm = gain / (pitches.size() * 2.5);
    for (int n = 0; n < total; ++n) {
        double x = std::min(1.0, static_cast<double>(n) / length);
        // The glide is even in octaves: from 400 to 1600 Hz it passes 800 Hz halfway. Both cutoffs
        // must be above zero, and the last one holds once n passes length.
        double cutoff = cutoffFrom * std::pow(cutoffTo / cutoffFrom, x);
        double level = envelope(Seconds(n), seconds) * norm;
        out.Add(start + n, leftFilter.LowPass(left[n], cutoff, 0.9) * level,
                rightFilter.LowPass(right[n], cutoff, 0.9) * level);
    }
}

void Pluck(StereoBuffer& out, const Note& note, double brightness, double pan) {
    const double length = 0.45;
    double frequency = NoteFrequency(note.pitch);
    Phase saw, square(0.25);
    StateVariableFilter filter;
    for (int n = 0; n < Samples(length); ++n) {
        double t = Seconds(n);
        double source = 0.7 * Saw(saw, frequency) + 0.35 * Square(square, frequency * Cents(7));
        double cutoff = 500 + (900 + 5500 * brightness) * std::exp(-t / 0.06);
        // The note's own length plays no part here. The last 0.02 s ramp down to zero (0.5 at t =
        // 0.44), so the fixed cut at 0.45 s does not click.
        double fade = t > length - 0.02 ? (length - t) / 0.02 : 1.0;
        double v = filter.LowPass(source, cutoff, 1.6) * Hit(t, 0.002, 0.16) * fade * note.velocity;
        out.AddPanned(note.start + n, v, pan);
    }
}

void Lead(StereoBuffer& out, const Note& note) {
    const Adsr envelope{0.006, 0.25, 0.7, 0.14};
    double length = Seconds(note.length), frequency = NoteFrequency(note.pitch);
    Phase left(0.1), centre(0.6), right(0.35), vibrato;
    StateVariableFilter leftFilter, rightFilter;
    for (int n = 0; n < Samples(envelope.Duration(length)); ++n) {
        double t = Seconds(n);
        // Vibrato stays off for 0.18 s, then grows to its full 0.12 semitone at 0.43 s.
        double depth = 0.12 * std::min(1.0, std::max(0.0, (t - 0.18) / 0.25));
        double f = frequency * std::pow(2.0, depth * Sine(vibrato, 5.6) / 12);
        double c = Saw(centre, f);
        double l = 0.7 * Saw(left, f * Cents(-10)) + 0.5 * c;
        double r = 0.7 * Saw(right, f * Cents(10)) + 0.5 * c;
        double cutoff = 2600 + 3000 * std::exp(-t / 0.12);
        double level = envelope(t, length) * note.velocity;
        // Saturation comes before the level, so velocity changes the loudness but not the amount
        // of distortion.
        out.Add(note.start + n, std::tanh(1.3 * leftFilter.LowPass(l, cutoff, 0.8)) * level,
                std::tanh(1.3 * rightFilter.LowPass(r, cutoff, 0.8)) * level);
    }
}

void Riser(StereoBuffer& out, int start, int length, double gain) {
    Random left(static_cast<uint32_t>(start) + 21), right(static_cast<uint32_t>(start) + 22);
    StateVariableFilter leftFilter, rightFilter;
    for (int n = 0; n < length; ++n) {
        double x = static_cast<double>(n) / length;
        double cutoff = 250 * std::pow(9000.0 / 250.0, x);
        // Halfway through, the level is a quarter of gain and the cutoff 1500 Hz. The last 1.5%
        // fall back linearly, so the noise does not stop at its peak.
        double level = gain * x * x * (x > 0.985 ? (1 - x) / 0.015 : 1.0);
        out.Add(start + n, leftFilter.BandPass(left.Next(), cutoff, 2.2) * level,
                rightFilter.BandPass(right.Next(), cutoff, 2.2) * level);
    }
}

void Boom(StereoBuffer& out, int start, double gain) {
    const double length = 2.2;
    Phase phase;
    for (int n = 0; n < Samples(length); ++n) {
        double t = Seconds(n);
        double frequency = 36 + 50 * std::exp(-t / 0.25);
        double fade = t > length - 0.05 ? (length - t) / 0.05 : 1.0;
        // The fade sits outside tanh, so it brings the last 0.05 s down to zero whatever the
        // saturation does.
        double v = std::tanh(1.5 * Sine(phase, frequency) * Hit(t, 0.003, 0.6)) * fade * gain;
        out.Add(start + n, v, v);
    }
}
