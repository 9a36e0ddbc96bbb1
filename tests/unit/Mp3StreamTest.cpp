#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Mp3Stream.h"
#include "RunProgram.h"
#include "TempFolder.h"
#include "ToneMp3.h"

namespace {

const int rate = 44100;

std::vector<float> ReadAll(Mp3Stream& stream) {
    std::vector<float> samples;
    float block[2 * 1000];
    int got;
    while ((got = stream.Read(block, 1000)) > 0) samples.insert(samples.end(), block, block + 2 * got);
    return samples;
}

}  // namespace

TEST(Mp3Stream, RefusesFilesWithoutMpegAudio) {
    TempFolder folder;
    const std::string paths[] = {
        folder.Path() + "missing.mp3",
        folder.Write("empty.mp3", ""),
        folder.Write("text.mp3", std::string(5000, 'x')),
        folder.Path(),
    };
    for (const std::string& path : paths) EXPECT_EQ(Mp3Stream::Open(path.c_str(), rate), nullptr) << path;
}

TEST(Mp3Stream, DecodesExactlyTheEncodedFrames) {
    auto stream = Mp3Stream::Open(ToneMp3().c_str(), rate);
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(ReadAll(*stream).size(), size_t(2 * toneFrames));
    float block[2 * 16];
    EXPECT_EQ(stream->Read(block, 16), 0);
}

// After a seek, decoding gives exactly the samples found at that frame when
// decoding from the start: on a stream that has been read through (seeking
// back) and on a fresh one (seeking ahead into what was never read).
// Every encoding a demo maker may give decodes to the tone's two seconds at
// the output's rate, on both platforms: the gapless trim of a LAME header is
// applied, mono is spread over both channels, another rate is resampled.
// Without a LAME header the encoder's delay and padding stay in.
struct Encoding {
    const char* name;
    std::vector<std::string> lameOptions;
    int lessFrames;  // the fewest frames it may decode to beyond toneFrames
    int moreFrames;  // the most
    // The level of each channel (root mean square): a sine at half of full
    // scale; mono carries half of each channel's sine.
    double level = 0.5 / std::sqrt(2.0);
};

void PrintTo(const Encoding& encoding, std::ostream* out) { *out << encoding.name; }

class Mp3StreamEncodings : public testing::TestWithParam<Encoding> {};

TEST_P(Mp3StreamEncodings, DecodeToTheToneAtTheOutputsRate) {
    const Encoding& encoding = GetParam();
    TempFolder folder;
    std::string path = folder.Path() + "music.mp3";
    std::vector<std::string> command = {"lame", "--quiet", "--mp3input"};
    command.insert(command.end(), encoding.lameOptions.begin(), encoding.lameOptions.end());
    command.insert(command.end(), {ToneMp3(), path});
    ProgramResult lame = RunProgram(command);
    ASSERT_EQ(lame.status, 0) << lame.err;

    auto stream = Mp3Stream::Open(path.c_str(), rate);
    ASSERT_NE(stream, nullptr);
    std::vector<float> samples = ReadAll(*stream);
    int frames = int(samples.size() / 2);
    EXPECT_GE(frames, toneFrames + encoding.lessFrames);
    EXPECT_LE(frames, toneFrames + encoding.moreFrames);
    // Both channels carry the tone at its level.
    for (int channel = 0; channel < 2; ++channel) {
        double sum = 0.0;
        for (int frame = 0; frame < frames; ++frame) sum += samples[2 * frame + channel] * samples[2 * frame + channel];
        EXPECT_NEAR(std::sqrt(sum / frames), encoding.level, 0.05) << "channel " << channel;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Encodings, Mp3StreamEncodings,
    testing::Values(Encoding{"Stereo", {"-b", "128"}, 0, 0},
                    Encoding{"BehindAnId3Tag", {"-b", "128", "--id3v2-only", "--tt", "hi mom"}, 0, 0},
                    Encoding{"Mono", {"-m", "m", "-b", "64"}, 0, 0, 0.25},
                    Encoding{"VariableBitRate", {"-V", "4"}, 0, 0},
                    // Resampled, the length may differ by a few frames of the file's rate.
                    Encoding{"At48kHz", {"--resample", "48", "-b", "128"}, -4, 4},
                    Encoding{"At22kHz", {"--resample", "22.05", "-b", "64"}, -4, 4},
                    // The delays (576 + 529) and up to a frame of padding.
                    Encoding{"WithoutHeaderFrame", {"-b", "128", "-t"}, 576 + 529, 576 + 529 + 1152}),
    [](const testing::TestParamInfo<Encoding>& info) { return std::string(info.param.name); });

TEST(Mp3Stream, SeeksToTheSample) {
    auto readThrough = Mp3Stream::Open(ToneMp3().c_str(), rate);
    ASSERT_NE(readThrough, nullptr);
    std::vector<float> whole = ReadAll(*readThrough);
    for (int frame : {70000, 0, 1, 1151, 1152, 44100, 54419, toneFrames - 100}) {
        auto fresh = Mp3Stream::Open(ToneMp3().c_str(), rate);
        for (Mp3Stream* stream : {readThrough.get(), fresh.get()}) {
            stream->Seek(frame);
            float block[2 * 500];
            int got = stream->Read(block, 500);
            ASSERT_EQ(got, std::min(500, toneFrames - frame)) << frame;
            for (int i = 0; i < 2 * got; ++i) ASSERT_EQ(block[i], whole[2 * frame + i]) << frame << " sample " << i;
        }
    }
}

TEST(Mp3Stream, GivesNothingPastTheEndUntilSoughtBack) {
    auto stream = Mp3Stream::Open(ToneMp3().c_str(), rate);
    ASSERT_NE(stream, nullptr);
    float block[2 * 100];
    stream->Seek(10 * toneFrames);
    EXPECT_EQ(stream->Read(block, 100), 0);
    stream->Seek(0);
    EXPECT_EQ(stream->Read(block, 100), 100);
}
