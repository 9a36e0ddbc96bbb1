#include "Master.h"

#include <algorithm>
#include <cmath>

#include "Filters.h"
#include "Random.h"
#include "Timing.h"

namespace {

const double kGain = 0.65;
// Peaks stay 1.5 dB under full scale, so that the MP3 encoding, which
// smears peaks a little, stays below -1 dBFS.
const double kCeiling = std::pow(10.0, -1.5 / 20);
const int kLookAhead = kSampleRate / 200;       // 5 ms
const double kRelease = 1 - std::exp(-1.0 / (0.12 * kSampleRate));

// Per-sample gain that keeps |sample| <= ceiling. The gain starts to fall
// `kLookAhead` samples before a peak and swells back after it.
std::vector<double> LimiterGain(const StereoBuffer& signal) {
    int length = signal.Length();
    std::vector<double> needed(length);
    for (int n = 0; n < length; ++n) {
        double peak = std::max(std::fabs(signal.left[n]), std::fabs(signal.right[n]));
        needed[n] = peak > kCeiling ? kCeiling / peak : 1.0;
    }
    // Lowest need within the look-ahead window, then its average over the
    // window before: every window that is averaged at a peak contains it.
    std::vector<double> lowest(length);
    for (int n = 0; n < length; ++n)
        lowest[n] = *std::min_element(needed.begin() + n, needed.begin() + std::min(length, n + kLookAhead + 1));
    std::vector<double> gain(length);
    // Before the start the gain is 1.
    double sum = kLookAhead + 1, released = 1;
    for (int n = 0; n < length; ++n) {
        sum += lowest[n] - (n > kLookAhead ? lowest[n - kLookAhead - 1] : 1.0);
        double smooth = sum / (kLookAhead + 1);
        released = std::min(smooth, released + (1 - released) * kRelease);
        gain[n] = released;
    }
    return gain;
}

}  // namespace

std::vector<int16_t> Master(const StereoBuffer& mix, int fadeSamples) {
    StereoBuffer signal(mix.Length());
    StateVariableFilter leftRumble, rightRumble;
    for (int n = 0; n < mix.Length(); ++n) {
        signal.left[n] = static_cast<float>(leftRumble.HighPass(mix.left[n], 28) * kGain);
        signal.right[n] = static_cast<float>(rightRumble.HighPass(mix.right[n], 28) * kGain);
    }
    std::vector<double> gain = LimiterGain(signal);
    std::vector<int16_t> samples(mix.Length() * 2);
    Random dither(2024);
    for (int n = 0; n < mix.Length(); ++n) {
        double ending = std::min(1.0, static_cast<double>(mix.Length() - n) / fadeSamples);
        ending *= ending;
        for (int channel = 0; channel < 2; ++channel) {
            double value = (channel ? signal.right[n] : signal.left[n]) * gain[n] * ending;
            // Triangular dither of one step hides the rounding to 16 bits.
            double scaled = value * 32767 + (dither.Next() + dither.Next()) * 0.5;
            samples[n * 2 + channel] = static_cast<int16_t>(std::clamp(std::lround(scaled), -32767L, 32767L));
        }
    }
    return samples;
}
