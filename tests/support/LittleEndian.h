#pragma once

#include <cstdint>
#include <string>

// Appends the lowest `size` bytes of value, lowest first, as the track and
// WAV files store their numbers.
inline void AppendLittleEndian(std::string& bytes, uint32_t value, int size = 4) {
    for (int i = 0; i < size; ++i) bytes.push_back(static_cast<char>(value >> (8 * i)));
}
