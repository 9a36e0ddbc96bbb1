#pragma once

#include <cstddef>
#include <cstdint>

// What the start of an MP3 file says about its audio: where the first frame
// of audio begins, its format, and the gapless trim of a LAME header.
//
// An encoder puts its delay (576 frames for LAME) of silence before the
// music and pads the last MPEG frame; a decoder adds its own delay of 529
// frames. A LAME (or compatible) header in the first frame records the
// encoder's delay, its padding and the frame count, so that a decoder can
// give exactly the music: skip the two delays, stop before the padding.
struct Mp3Layout {
    size_t audioStart = 0;  // file offset of the first frame of audio, after any tag or header frame
    int sampleRate = 0;
    int channels = 0;
    int bitRate = 0;  // bits per second of the first frame of audio
    int framesPerMpegFrame = 0;
    int mpegFrameBytes = 0;  // of the first frame of audio, without padding
    // From a LAME header; without one nothing is trimmed.
    bool gapless = false;
    int64_t skipFrames = 0;    // decoded frames to drop at the start
    int64_t musicFrames = -1;  // frames of music after those; -1: not known
};

// The decoder delay of an MPEG audio layer III decoder, in frames.
constexpr int mp3DecoderDelay = 529;

// Reads the layout from the first bytes of a file (a few kilobytes past any
// ID3v2 tag are enough). False when they hold no MPEG layer III frame.
bool ReadMp3Layout(const unsigned char* bytes, size_t size, Mp3Layout& layout);

// The size of the ID3v2 tag at the start of a file, or 0; from its first 10 bytes.
size_t Id3TagSize(const unsigned char* bytes, size_t size);
