/*
 * Builds drum hits sample by sample from seeded noise and oscillators, shaped by filters and by
 * envelopes of the time since the hit began. Oscillators, filters and noise sources are local to a
 * call, so hits share nothing but the buffer they add to and may overlap. The two hats share one
 * cymbal voice and differ in decay and length.
 */
#include "Drums.h"

#include <cmath>
#include <cstdint>

#include "Envelope.h"
#include "Filters.h"
#include "Oscillators.h"
#include "Random.h"

namespace {

int Samples(double seconds) { return static_cast<int>(seconds * kSampleRate); }

// Shortens the very end of a hit to zero, so that no hit ends in a click.
double EndFade(double t, double length) {
    // An exponential fall never quite reaches zero, so the last 10 ms ramp down in a straight
    // line: 5 ms before the end the factor is 0.5.
    double remaining = length - t;
    return remaining < 0.01 ? remaining / 0.01 : 1.0;
}

// A cluster of square waves at unrelated frequencies: the ring of a cymbal.
class Metal {
public:
    double Next() {
        static const double frequencies[6] = {328.5, 487.0, 591.4, 836.3, 864.0, 1280.0};
        double sum = 0;
        // The phases carry over between calls, so one Metal must serve a whole hit; dividing by 6
        // keeps the sum near the range of a single square.
        for (int i = 0; i < 6; ++i) sum += Square(phases_[i], frequencies[i]);
        return sum / 6;
    }

private:
    Phase phases_[6];
};

void Cymbal(StereoBuffer& out, int at, double gain, double pan, double decay, double length) {
    // The multiplication wraps at 32 bits and spreads neighbouring positions over distant seeds.
    // The metal restarts at phase zero, so only the noise tells hits apart.
    Random random(static_cast<uint32_t>(at) * 2654435761u + 17);
    Metal metal;
    StateVariableFilter tone, shine;
    for (int n = 0; n < Samples(length); ++n) {
        double t = Seconds(n);
        double source = 0.6 * random.Next() + 0.7 * metal.Next();
        double v = shine.HighPass(tone.BandPass(source, 9500, 0.9), 6500);
        out.AddPanned(at + n, v * gain * Hit(t, 0.0005, decay) * EndFade(t, length), pan);
    }
}

}  // namespace

void Kick(StereoBuffer& out, int at, double gain) {
    const double length = 0.5;
    // Kick, clap and snare add different offsets to the position, so hits that start together
    // don't draw the same noise.
    Random random(static_cast<uint32_t>(at) + 1);
    StateVariableFilter clickFilter;
    Phase phase;
    for (int n = 0; n < Samples(length); ++n) {
        double t = Seconds(n);
        // The pitch falls fast from a click to a deep body tuned near A1.
        double frequency = 55 + 120 * std::exp(-t / 0.04) + 500 * std::exp(-t / 0.005);
        double body = Sine(phase, frequency) * Hit(t, 0.0008, 0.16);
        double click = clickFilter.HighPass(random.Next(), 2500) * Hit(t, 0.0002, 0.003);
        // The tanh flattens the body's peaks for a fuller sound: a body of 1 gives 0.80, and half
        // of that still gives 0.61.
        double v = (std::tanh(1.8 * body) * 0.85 + 0.35 * click) * EndFade(t, length);
        out.Add(at + n, v * gain, v * gain);
    }
}

void Clap(StereoBuffer& out, int at, double gain) {
    const double length = 0.4;
    Random random(static_cast<uint32_t>(at) + 2);
    StateVariableFilter leftBand, rightBand, leftLow, rightLow;
    for (int n = 0; n < Samples(length); ++n) {
        double t = Seconds(n);
        // Several hands slightly apart, then the room's short tail.
        double envelope = 0;
        // Hit is zero for negative times, so the three bursts begin at 0, 9.5 and 19 ms, and the
        // tail at 29 ms.
        for (int hand = 0; hand < 3; ++hand) envelope += Hit(t - hand * 0.0095, 0.0005, 0.0045);
        envelope += 0.9 * Hit(t - 0.029, 0.0008, 0.085);
        // The shared noise holds the clap in the centre, while the smaller separate parts give it
        // width.
        double common = random.Next(), left = random.Next(), right = random.Next();
        double l = leftLow.HighPass(leftBand.BandPass(common + 0.4 * left, 1250, 1.3), 600);
        double r = rightLow.HighPass(rightBand.BandPass(common + 0.4 * right, 1250, 1.3), 600);
        double scale = gain * envelope * EndFade(t, length) * 2.2;
        out.Add(at + n, l * scale, r * scale);
    }
}

void Snare(StereoBuffer& out, int at, double gain) {
    const double length = 0.25;
    Random random(static_cast<uint32_t>(at) + 3);
    StateVariableFilter noiseFilter, bodyFilter;
    Phase phase;
    for (int n = 0; n < Samples(length); ++n) {
        double t = Seconds(n);
        // The tone starts at 190 * 1.6 = 304 Hz and settles to 190 Hz within a few hundredths of a
        // second.
        double tone = Sine(phase, 190 * (1 + 0.6 * std::exp(-t / 0.012))) * Hit(t, 0.0005, 0.045);
        double noise = noiseFilter.BandPass(random.Next(), 2600, 0.8) * Hit(t, 0.0005, 0.08);
        double v = bodyFilter.HighPass(0.55 * tone + 1.1 * noise, 140) * EndFade(t, length);
        out.Add(at + n, v * gain, v * gain);
    }
}

void ClosedHat(StereoBuffer& out, int at, double gain, double pan) {
    Cymbal(out, at, gain, pan, 0.028, 0.12);
}

void OpenHat(StereoBuffer& out, int at, double gain, double pan) {
    // About 6 percent of the level is left after 0.45 s, so here the end fade matters more than
    // for the closed hat.
    Cymbal(out, at, gain, pan, 0.16, 0.45);
}

void Crash(StereoBuffer& out, int at, double gain) {
    const double length = 3.0;
    // Separate noise for each side makes the crash wide; the metal ring is common to both.
    Random left(static_cast<uint32_t>(at) + 5), right(static_cast<uint32_t>(at) + 6);
    Metal metal;
    StateVariableFilter leftHigh, rightHigh, leftSoft, rightSoft;
    for (int n = 0; n < Samples(length); ++n) {
        double t = Seconds(n);
        double ring = 0.5 * metal.Next();
        double envelope = Hit(t, 0.001, 0.75) * EndFade(t, length) * gain;
        double l = leftSoft.LowPass(leftHigh.HighPass(left.Next() + ring, 3800), 12000);
        double r = rightSoft.LowPass(rightHigh.HighPass(right.Next() + ring, 3800), 12000);
        out.Add(at + n, l * envelope, r * envelope);
    }
}
