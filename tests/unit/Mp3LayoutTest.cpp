// The Windows build's MP3 decoder trims the gapless delay and padding that
// a LAME header records, where libmpg123 does it itself on Linux. Its
// reading of the header must give exactly libmpg123's length.

#include <gtest/gtest.h>

#include <mpg123.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Mp3Layout.h"
#include "RunProgram.h"
#include "TempFolder.h"
#include "ToneMp3.h"

namespace {

struct Encoding {
    const char* name;
    std::vector<std::string> lameOptions;
    int sampleRate;
    int channels;
    // True if the encoding has the header that records delay and padding; it selects which
    // expectations the test applies.
    bool gapless;
};

// The frames of music libmpg123 decodes, at the file's own rate.
off_t Mpg123Length(const std::string& path) {
    mpg123_handle* handle = mpg123_new(nullptr, nullptr);
    // Stays -1 if any step fails, a value no decoded length can have.
    off_t length = -1;
    // The scan walks through the whole file, so the length is counted from its frames and not
    // estimated from the bit rate.
    if (handle && mpg123_open(handle, path.c_str()) == MPG123_OK && mpg123_scan(handle) == MPG123_OK)
        length = mpg123_length(handle);
    mpg123_delete(handle);
    return length;
}

std::vector<unsigned char> Bytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    // Stream buffer iterators hand over raw bytes, where formatted reading would skip those that
    // look like white space.
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// gtest finds this by argument-dependent lookup and prints the name for a parameter instead of its
// raw bytes.
void PrintTo(const Encoding& encoding, std::ostream* out) { *out << encoding.name; }

class Mp3LayoutTest : public testing::TestWithParam<Encoding> {};

TEST_P(Mp3LayoutTest, GivesLibmpg123sLength) {
    const Encoding& encoding = GetParam();
    TempFolder folder;
    std::string path = folder.Path() + "music.mp3";
    // The tone is itself an MP3, so lame must be told to decode its input before encoding it
    // again.
    std::vector<std::string> command = {"lame", "--quiet", "--mp3input"};
    command.insert(command.end(), encoding.lameOptions.begin(), encoding.lameOptions.end());
    command.insert(command.end(), {ToneMp3(), path});
    ProgramResult lame = RunProgram(command);
    ASSERT_EQ(lame.status, 0) << lame.err;

    std::vector<unsigned char> bytes = Bytes(path);
    Mp3Layout layout;
    // Must stop the test on failure, as audioStart is used as an index below.
    ASSERT_TRUE(ReadMp3Layout(bytes.data(), bytes.size(), layout));
    EXPECT_EQ(layout.sampleRate, encoding.sampleRate);
    EXPECT_EQ(layout.channels, encoding.channels);
    EXPECT_EQ(layout.gapless, encoding.gapless);
    // An MPEG audio frame starts with eleven set bits, so its first byte is 0xFF. Behind an ID3
    // tag this shows that the tag was skipped.
    EXPECT_EQ(bytes[layout.audioStart], 0xFF);
    if (encoding.gapless) {
        // The encoder's delay of 576 frames and the decoder's own delay both come before the first
        // frame of music.
        EXPECT_EQ(layout.skipFrames, 576 + mp3DecoderDelay);
        EXPECT_EQ(layout.musicFrames, Mpg123Length(path));
    } else {
        EXPECT_EQ(layout.skipFrames, 0);
        // Without the header nothing is trimmed, and -1 marks the length as not known.
        EXPECT_EQ(layout.musicFrames, -1);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Encodings, Mp3LayoutTest,
    testing::Values(Encoding{"Stereo", {"-b", "128"}, 44100, 2, true},
                    Encoding{"BehindAnId3Tag", {"-b", "128", "--id3v2-only", "--tt", "hi mom"}, 44100, 2, true},
                    Encoding{"Mono", {"-m", "m", "-b", "64"}, 44100, 1, true},
                    Encoding{"Mpeg2HalfRate", {"--resample", "22.05", "-b", "64"}, 22050, 2, true},
                    Encoding{"VariableBitRate", {"-V", "4"}, 44100, 2, true},
                    Encoding{"WithoutHeaderFrame", {"-b", "128", "-t"}, 44100, 2, false}),
    [](const testing::TestParamInfo<Encoding>& info) { return std::string(info.param.name); });

TEST(Mp3Layout, RefusesBytesWithoutALayerThreeFrame) {
    // The last case has valid sync bits, but the layer bits in 0xFD say Layer II, so sync alone
    // must not be enough. Its explicit length keeps the final zero byte.
    const std::string cases[] = {"", "ID3", std::string(4000, 'x'), std::string("\xFF\xFD\x90\x00", 4)};
    for (const std::string& text : cases) {
        Mp3Layout layout;
        EXPECT_FALSE(ReadMp3Layout(reinterpret_cast<const unsigned char*>(text.data()), text.size(), layout)) << text;
    }
}

}  // namespace
