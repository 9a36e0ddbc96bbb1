// Writes the music as the audio stand-in decodes it for playback:
// interleaved stereo 32-bit float at the output's rate, little-endian, raw.
// Built for Linux and for Windows, so that the two decodes can be compared.
//
// Usage: decode_music FILE.mp3 OUT.f32

#include <cstdio>
#include <vector>

#include "Mp3Stream.h"
#include "Output.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: decode_music FILE.mp3 OUT.f32\n");
        return 2;
    }
    std::unique_ptr<Mp3Stream> music = Mp3Stream::Open(argv[1], Output::sampleRate);
    if (!music) {
        std::fprintf(stderr, "decode_music: cannot decode %s\n", argv[1]);
        return 1;
    }
    std::FILE* out = std::fopen(argv[2], "wb");
    if (!out) {
        std::fprintf(stderr, "decode_music: cannot write %s\n", argv[2]);
        return 1;
    }
    std::vector<float> block(4096 * Output::channels);
    long long frames = 0;
    for (int read; (read = music->Read(block.data(), 4096)) > 0; frames += read)
        std::fwrite(block.data(), sizeof(float) * Output::channels, read, out);
    bool written = std::fclose(out) == 0;
    std::printf("%lld frames\n", frames);
    return written ? 0 : 1;
}
