#pragma once

#include <string>

// Two seconds of a stereo tone at 44.1 kHz, encoded once per test run with
// lame. Its decoded length is exactly toneFrames.
const int toneFrames = 88200;
const std::string& ToneMp3();

// Audio tests play into the silent output unless SDL_AUDIODRIVER says otherwise.
void UseSilentOutput();
