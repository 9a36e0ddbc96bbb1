// A stereo room: parallel damped comb filters into series all-pass filters
// per channel, with the right channel's delays slightly longer for width.
#pragma once

#include "StereoBuffer.h"

struct ReverbSettings {
    double size;     // 0-1, longer tail as it grows
    double damping;  // 0-1, darker tail as it grows
    double preDelay; // seconds before the room answers
};

// The room's answer alone (no dry signal) to the input.
StereoBuffer Reverb(const StereoBuffer& input, const ReverbSettings& settings);
