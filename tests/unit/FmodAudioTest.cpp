/*
 * Drives FmodAudio through its public controls, first without a channel, then with the tone
 * playing on a silent output. The tests separate two states that are easy to confuse: IsLoaded
 * tells whether there is a channel, while IsPlaying is a flag that can be true without one.
 */
#include <gtest/gtest.h>

#include "FmodAudio.h"
#include "TempFolder.h"
#include "ToneMp3.h"

class FmodAudioTest : public testing::Test {
protected:
    void SetUp() override { UseSilentOutput(); }
};

TEST_F(FmodAudioTest, AFreshPlayerHasNoChannelAndIgnoresControls) {
    FmodAudio audio;
    audio.Pause();
    audio.Play();
    audio.Stop();
    audio.SetPosition(3.0);
    audio.Update();
    EXPECT_FALSE(audio.IsLoaded());
    EXPECT_FALSE(audio.IsPlaying());
    EXPECT_EQ(audio.GetPosition(), 0.0);
}

TEST_F(FmodAudioTest, AMissingFileLeavesNoChannelButReportsPlaying) {
    TempFolder folder;
    FmodAudio audio;
    audio.StartStream((folder.Path() + "Drennik.mp3").c_str());
    EXPECT_TRUE(audio.IsPlaying());
    EXPECT_FALSE(audio.IsLoaded());
    EXPECT_EQ(audio.GetPosition(), 0.0);
}

TEST_F(FmodAudioTest, PositionsAreWholeMillisecondsTruncated) {
    FmodAudio audio;
    audio.StartStream(ToneMp3().c_str());
    ASSERT_TRUE(audio.IsLoaded());
    // Paused, the position cannot move between setting and reading it, so exact comparison works.
    audio.Pause();
    // 1.2345 s is 1234.5 ms, cut to 1234. Negative times become 0, and 1e12 s is held at
    // 4294967295 ms, the largest 32-bit unsigned value.
    const struct { double seconds; double expected; } cases[] = {
        {1.2345, 1.234}, {0.0015, 0.001}, {2.5, 2.5}, {0.0009, 0.0}, {-3.0, 0.0}, {1e12, 4294967.295},
    };
    for (const auto& c : cases) {
        audio.SetPosition(c.seconds);
        EXPECT_EQ(audio.GetPosition(), c.expected) << c.seconds;
    }
}

TEST_F(FmodAudioTest, PauseAndPlaySetThePlayingFlag) {
    FmodAudio audio;
    audio.StartStream(ToneMp3().c_str());
    EXPECT_TRUE(audio.IsPlaying());
    audio.Pause();
    EXPECT_FALSE(audio.IsPlaying());
    audio.Play();
    EXPECT_TRUE(audio.IsPlaying());
}

TEST_F(FmodAudioTest, StopKeepsTheChannelAndThePlayState) {
    FmodAudio audio;
    audio.StartStream(ToneMp3().c_str());
    audio.Pause();
    audio.SetPosition(0.5);
    audio.Play();
    audio.Stop();
    EXPECT_TRUE(audio.IsLoaded());
    EXPECT_TRUE(audio.IsPlaying());
    double stopped = audio.GetPosition();
    // The music may advance between Play and Stop, so 0.5 is only a lower bound.
    EXPECT_GE(stopped, 0.5);
    EXPECT_EQ(audio.GetPosition(), stopped);
}
