// A tempo echo that bounces between left and right, each repeat darker.
#pragma once

#include "StereoBuffer.h"

// The echoes alone (no dry signal); `delay` in samples between repeats.
StereoBuffer PingPongDelay(const StereoBuffer& input, int delay, double feedback);
