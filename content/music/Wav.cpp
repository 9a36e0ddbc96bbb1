/*
 * Builds the whole file in memory, header first and then the samples, and writes it in one call.
 * Multi-byte values are split by shifting, so the output does not depend on the machine's byte
 * order.
 */
#include "Wav.h"

#include <cstdio>

#include "Timing.h"

namespace {

void PutLittleEndian(std::vector<unsigned char>& bytes, uint32_t value, int size) {
    for (int i = 0; i < size; ++i) bytes.push_back(static_cast<unsigned char>(value >> (8 * i)));
}

void PutTag(std::vector<unsigned char>& bytes, const char* tag) {
    bytes.insert(bytes.end(), tag, tag + 4);
}

}  // namespace

bool WriteWav(const std::string& path, const std::vector<int16_t>& samples) {
    const uint32_t channels = 2, bytesPerSample = 2;
    const uint32_t dataSize = static_cast<uint32_t>(samples.size() * bytesPerSample);
    std::vector<unsigned char> bytes;
    PutTag(bytes, "RIFF");
    // This size counts what follows the field: 4 bytes of WAVE, 24 of format chunk, 8 of data
    // header, then the samples.
    PutLittleEndian(bytes, 36 + dataSize, 4);
    PutTag(bytes, "WAVE");
    PutTag(bytes, "fmt ");
    PutLittleEndian(bytes, 16, 4);
    PutLittleEndian(bytes, 1, 2);  // PCM
    PutLittleEndian(bytes, channels, 2);
    PutLittleEndian(bytes, kSampleRate, 4);
    PutLittleEndian(bytes, kSampleRate * channels * bytesPerSample, 4);
    PutLittleEndian(bytes, channels * bytesPerSample, 2);
    PutLittleEndian(bytes, 8 * bytesPerSample, 2);
    PutTag(bytes, "data");
    PutLittleEndian(bytes, dataSize, 4);
    for (int16_t sample : samples) PutLittleEndian(bytes, static_cast<uint16_t>(sample), 2);

    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // fclose comes first in the test, so the file is closed even after a short write, and a failed
    // final flush also returns false.
    return std::fclose(file) == 0 && written;
}
