#include "ToneMp3.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "RunProgram.h"
#include "TempFolder.h"

namespace {

void AppendLittleEndian(std::string& bytes, uint32_t value, int size) {
    for (int i = 0; i < size; ++i) bytes.push_back(static_cast<char>(value >> (8 * i)));
}

// 16-bit stereo PCM: 440 Hz on the left, 660 Hz on the right.
std::string ToneWav() {
    const int rate = 44100, channels = 2, bytesPerFrame = channels * 2;
    std::string bytes = "RIFF";
    AppendLittleEndian(bytes, 36 + toneFrames * bytesPerFrame, 4);
    bytes += "WAVEfmt ";
    AppendLittleEndian(bytes, 16, 4);
    AppendLittleEndian(bytes, 1, 2);
    AppendLittleEndian(bytes, channels, 2);
    AppendLittleEndian(bytes, rate, 4);
    AppendLittleEndian(bytes, rate * bytesPerFrame, 4);
    AppendLittleEndian(bytes, bytesPerFrame, 2);
    AppendLittleEndian(bytes, 16, 2);
    bytes += "data";
    AppendLittleEndian(bytes, toneFrames * bytesPerFrame, 4);
    for (int i = 0; i < toneFrames; ++i) {
        for (double frequency : {440.0, 660.0}) {
            double sample = 0.5 * std::sin(2.0 * M_PI * frequency * i / rate);
            AppendLittleEndian(bytes, static_cast<uint16_t>(static_cast<int16_t>(sample * 32767.0)), 2);
        }
    }
    return bytes;
}

}  // namespace

const std::string& ToneMp3() {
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
