#include <gtest/gtest.h>

#include <vector>

#include "Mp3Stream.h"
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
