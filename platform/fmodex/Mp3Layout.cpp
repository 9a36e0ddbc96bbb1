#include "Mp3Layout.h"

#include <cstring>

namespace {

struct FrameHeader {
    bool mpeg1;
    int sampleRate;
    int channels;
    int bitRate;
    int frameBytes;      // with padding
    int sideInfoBytes;   // the layer III side information after the header
    int framesPerFrame;  // audio frames (samples per channel) it decodes to
};

uint32_t BigEndian32(const unsigned char* bytes) {
    return uint32_t(bytes[0]) << 24 | uint32_t(bytes[1]) << 16 | uint32_t(bytes[2]) << 8 | bytes[3];
}

// A layer III frame header, MPEG 1, 2 or 2.5; false for anything else.
bool ParseHeader(const unsigned char* bytes, FrameHeader& header) {
    static const int mpeg1Rates[] = {32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320};
    static const int mpeg2Rates[] = {8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160};
    static const int sampleRates[] = {44100, 48000, 32000};
    if (bytes[0] != 0xFF || (bytes[1] & 0xE0) != 0xE0) return false;
    int version = (bytes[1] >> 3) & 3;  // 3: MPEG 1, 2: MPEG 2, 0: MPEG 2.5
    int layer = (bytes[1] >> 1) & 3;    // 1: layer III
    int bitRateIndex = bytes[2] >> 4;
    int rateIndex = (bytes[2] >> 2) & 3;
    if (version == 1 || layer != 1 || bitRateIndex == 0 || bitRateIndex == 15 || rateIndex == 3) return false;
    header.mpeg1 = version == 3;
    header.sampleRate = sampleRates[rateIndex] >> (version == 3 ? 0 : version == 2 ? 1 : 2);
    header.channels = (bytes[3] >> 6) == 3 ? 1 : 2;
    header.bitRate = (header.mpeg1 ? mpeg1Rates : mpeg2Rates)[bitRateIndex - 1] * 1000;
    int padding = (bytes[2] >> 1) & 1;
    header.frameBytes = (header.mpeg1 ? 144 : 72) * header.bitRate / header.sampleRate + padding;
    header.sideInfoBytes = header.mpeg1 ? (header.channels == 1 ? 17 : 32) : (header.channels == 1 ? 9 : 17);
    header.framesPerFrame = header.mpeg1 ? 1152 : 576;
    return true;
}

// The LAME header sits in a frame of its own, after the Xing or Info tag,
// whose flags say which optional fields come first.
bool ReadLameHeader(const unsigned char* frame, size_t size, const FrameHeader& header, Mp3Layout& layout) {
    size_t tag = 4 + header.sideInfoBytes;
    if (size < tag + 8 || (std::memcmp(frame + tag, "Xing", 4) != 0 && std::memcmp(frame + tag, "Info", 4) != 0))
        return false;
    uint32_t flags = BigEndian32(frame + tag + 4);
    size_t field = tag + 8;
    int64_t mpegFrames = -1;
    if (flags & 1) {
        if (size < field + 4) return false;
        mpegFrames = BigEndian32(frame + field);
        field += 4;
    }
    if (flags & 2) field += 4;    // byte count
    if (flags & 4) field += 100;  // seek table
    if (flags & 8) field += 4;    // quality
    layout.audioStart += header.frameBytes;  // the header frame holds no music
    size_t lame = field;
    if (size < lame + 24 || mpegFrames < 0) return true;
    if (std::memcmp(frame + lame, "LAME", 4) != 0 && std::memcmp(frame + lame, "Lav", 3) != 0) return true;
    const unsigned char* trim = frame + lame + 21;
    int delay = trim[0] << 4 | trim[1] >> 4;
    int padding = (trim[1] & 0x0F) << 8 | trim[2];
    layout.gapless = true;
    layout.skipFrames = delay + mp3DecoderDelay;
    layout.musicFrames = mpegFrames * header.framesPerFrame - delay - padding;
    if (layout.musicFrames < 0) layout.musicFrames = 0;
    return true;
}

}  // namespace

size_t Id3TagSize(const unsigned char* bytes, size_t size) {
    if (size < 10 || std::memcmp(bytes, "ID3", 3) != 0) return 0;
    size_t body = size_t(bytes[6] & 0x7F) << 21 | size_t(bytes[7] & 0x7F) << 14 | size_t(bytes[8] & 0x7F) << 7 |
                  size_t(bytes[9] & 0x7F);
    bool footer = bytes[5] & 0x10;
    return 10 + body + (footer ? 10 : 0);
}

bool ReadMp3Layout(const unsigned char* bytes, size_t size, Mp3Layout& layout) {
    layout = Mp3Layout();
    size_t start = Id3TagSize(bytes, size);
    FrameHeader header;
    while (start + 4 <= size && !ParseHeader(bytes + start, header)) ++start;
    if (start + 4 > size) return false;
    layout.audioStart = start;
    if (ReadLameHeader(bytes + start, size - start, header, layout)) {
        // The format is that of the music, in the frame after the header frame.
        FrameHeader next;
        if (layout.audioStart + 4 <= size && ParseHeader(bytes + layout.audioStart, next)) header = next;
    }
    layout.sampleRate = header.sampleRate;
    layout.channels = header.channels;
    layout.bitRate = header.bitRate;
    layout.framesPerMpegFrame = header.framesPerFrame;
    layout.mpegFrameBytes = (header.mpeg1 ? 144 : 72) * header.bitRate / header.sampleRate;
    return true;
}
