#pragma once

// Track files written byte by byte, independently of the code under test.

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "LittleEndian.h"

struct RawKey {
    int32_t row;
    float value;
    uint8_t interpolation;  // the byte as stored in the file
};

enum : uint8_t { StepByte = 0, LinearByte = 1, SmoothByte = 2, QuadraticByte = 3 };

inline std::string TrackBytes(int32_t count, const std::vector<RawKey>& keys) {
    std::string bytes;
    AppendLittleEndian(bytes, static_cast<uint32_t>(count));
    for (const RawKey& key : keys) {
        uint32_t valueBits;
        std::memcpy(&valueBits, &key.value, sizeof valueBits);
        AppendLittleEndian(bytes, static_cast<uint32_t>(key.row));
        AppendLittleEndian(bytes, valueBits);
        bytes.push_back(static_cast<char>(key.interpolation));
    }
    return bytes;
}

inline std::string TrackBytes(const std::vector<RawKey>& keys) {
    return TrackBytes(static_cast<int32_t>(keys.size()), keys);
}
