// Decodes the committed music as the production streams it (libmpg123,
// gapless) and checks what the choreography and the mix rely on.

#include <gtest/gtest.h>

#include <mpg123.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace {

constexpr long kRate = 44100;
constexpr int kFramesPerBar = 4 * 18900;  // 4 beats at 140 beats per minute

class MusicData : public testing::Test {
protected:
    static void SetUpTestSuite() {
        std::string path = SOURCE_DIR "/Data/Drennik.mp3";
        mpg123_init();
        int error = 0;
        mpg123_handle* handle = mpg123_new(nullptr, &error);
        if (!handle || mpg123_open(handle, path.c_str()) != MPG123_OK) {
            if (handle) mpg123_delete(handle);
            return;
        }
        int encoding = 0;
        mpg123_getformat(handle, &rate_, &channels_, &encoding);
        std::vector<unsigned char> chunk(1 << 16);
        size_t done = 0;
        int status = MPG123_OK;
        while (status == MPG123_OK) {
            status = mpg123_read(handle, chunk.data(), chunk.size(), &done);
            const int16_t* decoded = reinterpret_cast<const int16_t*>(chunk.data());
            samples_.insert(samples_.end(), decoded, decoded + done / 2);
        }
        decodedToEnd_ = status == MPG123_DONE && encoding == MPG123_ENC_SIGNED_16;
        mpg123_close(handle);
        mpg123_delete(handle);
    }

    static long Frames() { return static_cast<long>(samples_.size()) / 2; }

    // Root mean square of both channels over whole bars [first, end), in dBFS.
    static double BarsLevel(int first, int end) {
        double sum = 0;
        for (long i = 2L * first * kFramesPerBar; i < 2L * end * kFramesPerBar; ++i)
            sum += (samples_[i] / 32768.0) * (samples_[i] / 32768.0);
        return 10 * std::log10(sum / (2.0 * (end - first) * kFramesPerBar));
    }

    static long rate_;
    static int channels_;
    static bool decodedToEnd_;
    static std::vector<int16_t> samples_;
};

long MusicData::rate_ = 0;
int MusicData::channels_ = 0;
bool MusicData::decodedToEnd_ = false;
std::vector<int16_t> MusicData::samples_;

TEST_F(MusicData, IsStereo44100HzDecodedToTheEnd) {
    ASSERT_TRUE(decodedToEnd_);
    EXPECT_EQ(rate_, kRate);
    EXPECT_EQ(channels_, 2);
}

// Exactly 22 bars: the encoder's padding is trimmed, so the playback
// position (the production's clock) stays on the beat grid, and the 33 s
// end falls inside the music.
TEST_F(MusicData, LastsExactlyTwentyTwoBars) {
    ASSERT_TRUE(decodedToEnd_);
    EXPECT_EQ(Frames(), 22L * kFramesPerBar);
    EXPECT_GT(Frames(), 36 * kRate);
}

TEST_F(MusicData, PeaksStayBelowMinusOneDbfsWithoutOffset) {
    ASSERT_TRUE(decodedToEnd_);
    int peak = 0;
    double sum = 0;
    for (int16_t sample : samples_) {
        peak = std::max(peak, std::abs(static_cast<int>(sample)));
        sum += sample;
    }
    EXPECT_LE(20 * std::log10(peak / 32768.0), -1.0);
    EXPECT_LT(std::fabs(sum / samples_.size() / 32768.0), 0.001);
}

// The sections that the choreography follows are heard as such: the
// intro is the quietest part, the drop the loudest, and the breakdown
// falls back from it.
TEST_F(MusicData, SectionsRiseToTheDropAndFallBack) {
    ASSERT_TRUE(decodedToEnd_);
    double intro = BarsLevel(0, 4), build = BarsLevel(4, 8), drop = BarsLevel(8, 16), breakdown = BarsLevel(16, 19);
    EXPECT_LT(intro + 1, build);
    EXPECT_LT(build + 1, drop);
    EXPECT_LT(breakdown + 1, drop);
    EXPECT_GT(drop, -16.0);
    EXPECT_LT(drop, -9.0);
}

}  // namespace
