#pragma once

#include <cstdint>
#include <memory>

#include "FmodEx.h"

// A sound that decodes an MP3 file block by block as it is played, into
// interleaved stereo float samples at the output's rate, with libmpg123 on
// both platforms. Music at another rate is resampled to the output's; mono
// music is spread over both channels. The music starts and ends where a
// gapless decode puts it: the encoder's and decoder's delay and the
// encoder's padding recorded in a LAME header are left out.
class Mp3Stream : public FMOD::Sound {
public:
    // Null when the file is missing, unreadable or holds no MPEG audio.
    static std::unique_ptr<Mp3Stream> Open(const char* path, int sampleRate);
    ~Mp3Stream();
    Mp3Stream(const Mp3Stream&) = delete;
    Mp3Stream& operator=(const Mp3Stream&) = delete;

    // Decodes up to `frames` frames into `samples`; returns how many it
    // wrote, fewer than asked only at the end of the music.
    int Read(float* samples, int frames);
    // Continues decoding at this frame, to the sample; past the end, Read gives nothing.
    void Seek(int64_t frame);

private:
    // libmpg123's handle, kept out of this header.
    struct Decoder;
    explicit Mp3Stream(std::unique_ptr<Decoder> decoder);

    std::unique_ptr<Decoder> decoder;
};
