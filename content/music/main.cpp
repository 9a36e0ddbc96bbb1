// Renders a piece and writes it as a 16-bit stereo WAV file, ready for the
// MP3 encoder: the production's piece, or with "hi-dad" the example
// production's (examples/hi-dad).
//
// Usage: music-generator OUTPUT.wav [hi-dad]

#include <cstdio>
#include <string>

#include "Arrangement.h"
#include "Master.h"
#include "Mixer.h"
#include "Wav.h"

int main(int argc, char** argv) {
    const bool hiDad = argc == 3 && std::string(argv[2]) == "hi-dad";
    if (argc != 2 && !hiDad) {
        std::fprintf(stderr, "usage: %s OUTPUT.wav [hi-dad]\n", argv[0]);
        return 2;
    }
    // The production's piece dies away over its last two bars, the example's over its ring-out bar.
    const std::vector<int16_t> samples = hiDad ? Master(MixDown(ArrangeHiDad(), kHiDadTempo), kHiDadTempo.SamplesPerBar())
                                               : Master(MixDown(Arrange(), kTempo), 2 * kSamplesPerBar);
    if (!WriteWav(argv[1], samples)) {
        std::fprintf(stderr, "Could not write \"%s\"\n", argv[1]);
        return 1;
    }
    return 0;
}
