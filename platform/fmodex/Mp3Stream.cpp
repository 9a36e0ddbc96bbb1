#include "Mp3Stream.h"

#include <mpg123.h>

#include <cstdio>

namespace {

const int channels = 2;
const size_t bytesPerFrame = channels * sizeof(float);

// Fixes the decoder's output to stereo float at the given rate; mono music
// is spread over both channels and other rates are resampled by libmpg123.
bool OpenDecoder(mpg123_handle* decoder, const char* path, int sampleRate) {
    long rate;
    int channelCount, encoding;
    return mpg123_param(decoder, MPG123_ADD_FLAGS, MPG123_QUIET, 0) == MPG123_OK
        && mpg123_format_none(decoder) == MPG123_OK
        && mpg123_format(decoder, sampleRate, MPG123_STEREO, MPG123_ENC_FLOAT_32) == MPG123_OK
        && mpg123_open(decoder, path) == MPG123_OK
        // Reads up to the first audio frame, so a file without any is refused here.
        && mpg123_getformat(decoder, &rate, &channelCount, &encoding) == MPG123_OK;
}

}  // namespace

// libmpg123 applies a LAME header's gapless trim itself.
struct Mp3Stream::Decoder {
    explicit Decoder(mpg123_handle* handle) : handle(handle) {}
    ~Decoder() { mpg123_delete(handle); }

    mpg123_handle* handle;
};

std::unique_ptr<Mp3Stream> Mp3Stream::Open(const char* path, int sampleRate) {
    mpg123_handle* handle = mpg123_new(nullptr, nullptr);
    if (!handle) return nullptr;
    auto decoder = std::make_unique<Decoder>(handle);
    if (!OpenDecoder(handle, path, sampleRate)) return nullptr;
    return std::unique_ptr<Mp3Stream>(new Mp3Stream(std::move(decoder)));
}

Mp3Stream::Mp3Stream(std::unique_ptr<Decoder> decoder) : decoder(std::move(decoder)) {}

Mp3Stream::~Mp3Stream() = default;

int Mp3Stream::Read(float* samples, int frames) {
    unsigned char* bytes = reinterpret_cast<unsigned char*>(samples);
    size_t wanted = static_cast<size_t>(frames) * bytesPerFrame;
    size_t filled = 0;
    while (filled < wanted) {
        size_t done = 0;
        int result = mpg123_read(decoder->handle, bytes + filled, wanted - filled, &done);
        filled += done;
        // The end of the music, or damage the decoder cannot get past.
        if (result != MPG123_OK || done == 0) break;
    }
    return static_cast<int>(filled / bytesPerFrame);
}

void Mp3Stream::Seek(int64_t frame) {
    mpg123_seek(decoder->handle, static_cast<off_t>(frame), SEEK_SET);
}
