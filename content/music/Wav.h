// Writes 16-bit PCM stereo WAV files at the music's sample rate.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// `samples` are interleaved left, right. Returns false when the file
// cannot be written.
bool WriteWav(const std::string& path, const std::vector<int16_t>& samples);
