/*
 * Turns the mono sum of the input into echoes that first sound on the left one delay later, then
 * change sides at each repeat, scaled by the feedback and filtered again.
 */
#include "Delay.h"

#include <vector>

#include "Filters.h"

StereoBuffer PingPongDelay(const StereoBuffer& input, int delay, double feedback) {
    std::vector<double> left(delay, 0.0), right(delay, 0.0);
    OnePoleLowPass leftDark(3500), rightDark(3500);
    StateVariableFilter leftThin, rightThin;
    StereoBuffer output(input.Length());
    for (int n = 0; n < input.Length(); ++n) {
        // Each slot is read before it is overwritten, so it yields what was stored `delay` samples
        // ago; `delay` must be above zero.
        int slot = n % delay;
        double fromLeft = left[slot], fromRight = right[slot];
        double mono = (input.left[n] + input.right[n]) * 0.5;
        // The input enters on the left; each side feeds the other.
        left[slot] = leftThin.HighPass(leftDark.Process(mono + fromRight * feedback), 250);
        right[slot] = rightThin.HighPass(rightDark.Process(fromLeft * feedback), 250);
        output.left[n] = static_cast<float>(fromLeft);
        output.right[n] = static_cast<float>(fromRight);
    }
    return output;
}
