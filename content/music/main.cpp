// Renders the production's music and writes it as a 16-bit stereo WAV file,
// ready for the MP3 encoder.
//
// Usage: music-generator OUTPUT.wav

#include <cstdio>

#include "Arrangement.h"
#include "Master.h"
#include "Mixer.h"
#include "Wav.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT.wav\n", argv[0]);
        return 2;
    }
    if (!WriteWav(argv[1], Master(MixDown(Arrange())))) {
        std::fprintf(stderr, "Could not write \"%s\"\n", argv[1]);
        return 1;
    }
    return 0;
}
