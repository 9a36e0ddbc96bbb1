#pragma once

#include <cstdint>
#include <memory>

#include "FmodEx.h"

struct mpg123_handle_struct;

// A sound that decodes an MP3 file block by block as it is played, into
// interleaved stereo float samples at the output's rate.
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
    explicit Mp3Stream(mpg123_handle_struct* decoder) : decoder(decoder) {}

    mpg123_handle_struct* decoder;
};
