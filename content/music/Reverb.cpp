/*
 * Makes a stereo room tail, without the dry signal, from the mono sum of the input. The delayed
 * and low-cut sum feeds two channels, each with parallel combs followed by all-passes in series.
 * The output is as long as the input, so a tail still sounding at the end is cut off.
 */
#include "Reverb.h"

#include <vector>

#include "Filters.h"
#include "Timing.h"

namespace {

// A recirculating delay with a one-pole low-pass in its loop, so high notes die away sooner than
// low ones. The feedback must stay below 1 for the sound to decay.
class Comb {
public:
    Comb(int length, double feedback, double damping) : buffer_(length, 0.0), feedback_(feedback), damping_(damping) {}
    double Process(double input) {
        double output = buffer_[index_];
        filtered_ = output * (1 - damping_) + filtered_ * damping_;
        buffer_[index_] = input + filtered_ * feedback_;
        index_ = (index_ + 1) % buffer_.size();
        return output;
    }

private:
    std::vector<double> buffer_;
    double feedback_, damping_, filtered_ = 0;
    size_t index_ = 0;
};

class AllPass {
public:
    explicit AllPass(int length) : buffer_(length, 0.0) {}
    // An impulse of 1 comes out as -1 at once, then as 1, 0.5, 0.25 and so on, one buffer length
    // apart, which thickens the combs' echoes.
    double Process(double input) {
        double delayed = buffer_[index_];
        buffer_[index_] = input + delayed * 0.5;
        index_ = (index_ + 1) % buffer_.size();
        return delayed - input;
    }

private:
    std::vector<double> buffer_;
    size_t index_ = 0;
};

class Channel {
public:
    Channel(int spread, double feedback, double damping) {
        static const int combLengths[8] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
        static const int allPassLengths[4] = {556, 441, 341, 225};
        // The spread lengthens each delay line, so two channels fed the same input give different
        // tails.
        for (int length : combLengths) combs_.emplace_back(length + spread, feedback, damping);
        for (int length : allPassLengths) allPasses_.emplace_back(length + spread);
    }
    double Process(double input) {
        double sum = 0;
        for (Comb& comb : combs_) sum += comb.Process(input);
        for (AllPass& allPass : allPasses_) sum = allPass.Process(sum);
        return sum;
    }

private:
    std::vector<Comb> combs_;
    std::vector<AllPass> allPasses_;
};

}  // namespace

StereoBuffer Reverb(const StereoBuffer& input, const ReverbSettings& settings) {
    // A size of 1 gives 0.98, still a decaying loop; 0.85 gives 0.938.
    double feedback = 0.7 + 0.28 * settings.size;
    double damping = 0.4 * settings.damping;
    Channel left(0, feedback, damping), right(23, feedback, damping);
    StateVariableFilter lowCut;
    int delay = static_cast<int>(settings.preDelay * kSampleRate);
    StereoBuffer output(input.Length());
    for (int n = 0; n < input.Length(); ++n) {
        int from = n - delay;
        // Input from before the start counts as silence. The small factor offsets the build-up in
        // the combs: at feedback 0.938 each can raise a steady input about 16 times, and eight are
        // summed.
        double mono = from >= 0 ? (input.left[from] + input.right[from]) * 0.015 : 0.0;
        mono = lowCut.HighPass(mono, 220);
        double l = left.Process(mono), r = right.Process(mono);
        // Mixing a little of each side into the other keeps the room wide but whole.
        output.left[n] = static_cast<float>(0.85 * l + 0.15 * r);
        output.right[n] = static_cast<float>(0.85 * r + 0.15 * l);
    }
    return output;
}
