#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "FmodEx.h"
#include "TempFolder.h"
#include "ToneMp3.h"

namespace {

void SleepMs(int milliseconds) {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

class FmodExTest : public testing::Test {
protected:
    void SetUp() override {
        UseSilentOutput();
        ASSERT_EQ(FMOD_System_Create(&system), FMOD_OK);
        ASSERT_EQ(system->init(1, FMOD_INIT_NORMAL, nullptr), FMOD_OK);
    }
    void TearDown() override { system->release(); }

    FMOD::Channel* PlayTone(bool paused) {
        FMOD::Sound* sound = nullptr;
        FMOD::Channel* channel = nullptr;
        EXPECT_EQ(system->createStream(ToneMp3().c_str(), FMOD_DEFAULT, nullptr, &sound), FMOD_OK);
        EXPECT_EQ(system->playSound(FMOD_CHANNEL_FREE, sound, paused, &channel), FMOD_OK);
        return channel;
    }

    static unsigned int Position(FMOD::Channel* channel) {
        unsigned int position = 0xDEAD;
        EXPECT_EQ(channel->getPosition(&position, FMOD_TIMEUNIT_MS), FMOD_OK);
        return position;
    }

    // Polls until the channel's position reaches `wanted`; false after 5 s.
    static bool ReachesPosition(FMOD::Channel* channel, unsigned int wanted) {
        for (int i = 0; i < 2500 && Position(channel) < wanted; ++i) SleepMs(2);
        return Position(channel) >= wanted;
    }

    FMOD::System* system = nullptr;
};

}  // namespace

TEST(FmodExSystem, ReportsItsInterfaceVersionAndNeedsInitFirst) {
    UseSilentOutput();
    FMOD::System* system = nullptr;
    ASSERT_EQ(FMOD_System_Create(&system), FMOD_OK);
    unsigned int version = 0;
    EXPECT_EQ(system->getVersion(&version), FMOD_OK);
    EXPECT_EQ(version, 0x00044005u);

    FMOD::Sound* sound = reinterpret_cast<FMOD::Sound*>(1);
    EXPECT_EQ(system->createStream(ToneMp3().c_str(), FMOD_DEFAULT, nullptr, &sound), FMOD_ERR_UNINITIALIZED);
    EXPECT_EQ(sound, nullptr);
    EXPECT_EQ(system->update(), FMOD_ERR_UNINITIALIZED);
    EXPECT_EQ(system->init(0, FMOD_INIT_NORMAL, nullptr), FMOD_ERR_INVALID_PARAM);
    EXPECT_EQ(system->init(1, FMOD_INIT_NORMAL, nullptr), FMOD_OK);
    EXPECT_EQ(system->init(1, FMOD_INIT_NORMAL, nullptr), FMOD_ERR_INITIALIZED);
    EXPECT_EQ(system->update(), FMOD_OK);
    EXPECT_EQ(system->release(), FMOD_OK);
}

TEST_F(FmodExTest, FilesThatCannotBePlayedLeaveNoSoundAndNoChannel) {
    TempFolder folder;
    for (const std::string& path : {folder.Path() + "missing.mp3", folder.Write("text.mp3", "not music")}) {
        FMOD::Sound* sound = reinterpret_cast<FMOD::Sound*>(1);
        EXPECT_EQ(system->createStream(path.c_str(), FMOD_DEFAULT, nullptr, &sound), FMOD_ERR_FILE_BAD);
        EXPECT_EQ(sound, nullptr);
        FMOD::Channel* channel = reinterpret_cast<FMOD::Channel*>(1);
        EXPECT_EQ(system->playSound(FMOD_CHANNEL_FREE, sound, false, &channel), FMOD_ERR_INVALID_PARAM);
        EXPECT_EQ(channel, nullptr);
    }
}

TEST_F(FmodExTest, PlaysAtOnceAndThePositionAdvances) {
    FMOD::Channel* channel = PlayTone(false);
    ASSERT_NE(channel, nullptr);
    EXPECT_TRUE(ReachesPosition(channel, 200));
}

// What a frame-exact renderer relies on: a paused channel reports exactly
// the position it was given, and it does not move.
TEST_F(FmodExTest, APausedChannelReportsExactlyThePositionSet) {
    FMOD::Channel* channel = PlayTone(true);
    ASSERT_NE(channel, nullptr);
    for (unsigned int position : {0u, 1u, 999u, 1234u, 1999u, 2000u, 33000u, 4294967295u}) {
        ASSERT_EQ(channel->setPosition(position, FMOD_TIMEUNIT_MS), FMOD_OK);
        EXPECT_EQ(Position(channel), position);
    }
    channel->setPosition(1234, FMOD_TIMEUNIT_MS);
    SleepMs(60);
    EXPECT_EQ(Position(channel), 1234u);
}

TEST_F(FmodExTest, PauseHoldsThePositionAndPlayGoesOnFromThere) {
    FMOD::Channel* channel = PlayTone(false);
    ASSERT_TRUE(ReachesPosition(channel, 100));
    ASSERT_EQ(channel->setPaused(true), FMOD_OK);
    unsigned int paused = Position(channel);
    SleepMs(60);
    EXPECT_EQ(Position(channel), paused);
    ASSERT_EQ(channel->setPaused(false), FMOD_OK);
    EXPECT_GE(Position(channel), paused);
    EXPECT_TRUE(ReachesPosition(channel, paused + 100));
}

// A music file shorter than the timeline must not stop the clock.
TEST_F(FmodExTest, ThePositionRunsOnInSilenceAfterTheMusicEnds) {
    FMOD::Channel* channel = PlayTone(false);
    ASSERT_EQ(channel->setPosition(1900, FMOD_TIMEUNIT_MS), FMOD_OK);
    EXPECT_TRUE(ReachesPosition(channel, 2300));
    ASSERT_EQ(channel->setPosition(60000, FMOD_TIMEUNIT_MS), FMOD_OK);
    EXPECT_TRUE(ReachesPosition(channel, 60100));
}

TEST_F(FmodExTest, AStoppedChannelHoldsItsPositionAndRefusesControl) {
    FMOD::Channel* channel = PlayTone(true);
    channel->setPosition(700, FMOD_TIMEUNIT_MS);
    ASSERT_EQ(channel->stop(), FMOD_OK);
    EXPECT_EQ(channel->setPaused(false), FMOD_ERR_INVALID_HANDLE);
    EXPECT_EQ(channel->setPosition(5, FMOD_TIMEUNIT_MS), FMOD_ERR_INVALID_HANDLE);
    SleepMs(30);
    EXPECT_EQ(Position(channel), 700u);
}
