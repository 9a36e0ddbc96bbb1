// Synthesized drums: each call adds one hit, starting at sample `at`, into
// the buffer. `gain` is the hit's loudness; the noise of every hit is
// seeded by its position, so repeated hits differ slightly but renders do not.
#pragma once

#include "StereoBuffer.h"

void Kick(StereoBuffer& out, int at, double gain);
void Clap(StereoBuffer& out, int at, double gain);
void Snare(StereoBuffer& out, int at, double gain);
void ClosedHat(StereoBuffer& out, int at, double gain, double pan);
void OpenHat(StereoBuffer& out, int at, double gain, double pan);
void Crash(StereoBuffer& out, int at, double gain);
