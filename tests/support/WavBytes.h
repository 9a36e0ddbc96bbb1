/*
 * Builds the file in memory as a 44-byte header followed by the samples, with both size fields
 * computed beforehand from the number of samples.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "LittleEndian.h"

// A WAV file of 16-bit stereo PCM at 44.1 kHz; samples interleaved, left first.
inline std::string WavBytes(const std::vector<int16_t>& samples) {
    const uint32_t rate = 44100, channels = 2, bytesPerFrame = channels * 2;
    const uint32_t dataSize = static_cast<uint32_t>(samples.size() * 2);
    std::string bytes = "RIFF";
    // This size leaves out the 8 bytes up to its own end: 44 - 8 = 36. One stereo frame has 4 data
    // bytes, giving 40.
    AppendLittleEndian(bytes, 36 + dataSize);
    bytes += "WAVEfmt ";
    AppendLittleEndian(bytes, 16);
    AppendLittleEndian(bytes, 1, 2);  // PCM
    AppendLittleEndian(bytes, channels, 2);
    AppendLittleEndian(bytes, rate);
    AppendLittleEndian(bytes, rate * bytesPerFrame);
    AppendLittleEndian(bytes, bytesPerFrame, 2);
    AppendLittleEndian(bytes, 16, 2);  // bits per sample
    bytes += "data";
    AppendLittleEndian(bytes, dataSize);
    for (int16_t sample : samples) AppendLittleEndian(bytes, static_cast<uint16_t>(sample), 2);
    return bytes;
}
