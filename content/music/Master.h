// The last stage before the file: removes rumble and any DC offset, sets
// the overall level, limits peaks below full scale and dithers to 16 bits.
#pragma once

#include <cstdint>
#include <vector>

#include "StereoBuffer.h"

// Interleaved 16-bit stereo samples (left, right, left, ...); the last
// fadeSamples die away to silence.
std::vector<int16_t> Master(const StereoBuffer& mix, int fadeSamples);
