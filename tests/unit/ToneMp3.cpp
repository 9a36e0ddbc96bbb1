/*
 * Makes the music file that audio tests share: computed samples go into a WAV file in a temporary
 * folder, lame encodes it, and the path of the result is kept for the rest of the process.
 */
#include "ToneMp3.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "RunProgram.h"
#include "TempFolder.h"
#include "WavBytes.h"

namespace {

// 16-bit stereo PCM: 440 Hz on the left, 660 Hz on the right.
std::string ToneWav() {
    std::vector<int16_t> samples;
    for (int i = 0; i < toneFrames; ++i)
        for (double frequency : {440.0, 660.0})
            samples.push_back(static_cast<int16_t>(0.5 * std::sin(2.0 * M_PI * frequency * i / 44100) * 32767.0));
    return WavBytes(samples);
}

}  // namespace

const std::string& ToneMp3() {
    // Declared before mp3, whose initializer writes into it; statics are destroyed in reverse
    // order, so the folder outlives the path.
    static TempFolder folder;
    static const std::string mp3 = [] {
        std::string wav = folder.Write("tone.wav", ToneWav());
        std::string path = folder.Path() + "tone.mp3";
        ProgramResult lame = RunProgram({"lame", "--quiet", "-b", "128", wav, path});
        EXPECT_EQ(lame.status, 0) << "lame could not make the test music: " << lame.err;
        return path;
    }();
    return mp3;
}

void UseSilentOutput() {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
}
