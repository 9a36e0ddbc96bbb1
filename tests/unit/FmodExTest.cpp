#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "DecodedMusic.h"
#include "FmodEx.h"
#include "TempFolder.h"
#include "ToneMp3.h"

namespace {

void SleepMs(int milliseconds) {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

double NowMs() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// A position read between two reads of the monotonic clock, so that this
// thread being held up around the read widens the window instead of looking
// like a fast or slow position.
struct Reading {
    double earliestMs;
    double position;
    double latestMs;
};

// Position readings against the wall clock: how far the music advanced
// between two of them may differ from the time between them by no more
// than `allowedMs` plus the given share of that time.
void ExpectRealTimeSpeed(const Reading& from, const Reading& to, double allowedMs, double share) {
    double advanced = to.position - from.position;
    double shortest = to.earliestMs - from.latestMs, longest = to.latestMs - from.earliestMs;
    EXPECT_GE(advanced, shortest * (1.0 - share) - allowedMs) << "over " << shortest << " to " << longest << " ms";
    EXPECT_LE(advanced, longest * (1.0 + share) + allowedMs) << "over " << shortest << " to " << longest << " ms";
}

class FmodExTest : public testing::Test {
protected:
    void SetUp() override {
        UseSilentOutput();
        ASSERT_EQ(FMOD_System_Create(&system), FMOD_OK);
        ASSERT_EQ(system->init(1, FMOD_INIT_NORMAL, nullptr), FMOD_OK);
    }
    void TearDown() override {
        if (system) system->release();
    }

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

    static Reading Read(FMOD::Channel* channel) {
        Reading reading;
        reading.earliestMs = NowMs();
        reading.position = Position(channel);
        reading.latestMs = NowMs();
        return reading;
    }

    // Polls until the channel's position reaches `wanted`; false after 5 s.
    static bool ReachesPosition(FMOD::Channel* channel, unsigned int wanted) {
        for (int i = 0; i < 2500 && Position(channel) < wanted; ++i) SleepMs(2);
        return Position(channel) >= wanted;
    }

    // Plays to playMs, pauses for pauseMs, in which the position must hold,
    // then plays on for playMs more. Returns the position it paused at.
    static unsigned int PauseAndPlayOn(FMOD::Channel* channel, unsigned int playMs, int pauseMs) {
        EXPECT_TRUE(ReachesPosition(channel, playMs));
        EXPECT_EQ(channel->setPaused(true), FMOD_OK);
        unsigned int paused = Position(channel);
        SleepMs(pauseMs);
        EXPECT_EQ(Position(channel), paused);
        EXPECT_EQ(channel->setPaused(false), FMOD_OK);
        EXPECT_GE(Position(channel), paused);
        EXPECT_TRUE(ReachesPosition(channel, paused + playMs));
        return paused;
    }

    FMOD::System* system = nullptr;
};

// The sound device path: SDL's disk audio driver writes every sample the
// device receives to a file, which a test reads once the system is released.
class DiskOutputTest : public FmodExTest {
protected:
    void SetUp() override {
        const char* driver = std::getenv("SDL_AUDIODRIVER");
        previousDriver = driver ? driver : "";
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", received.c_str(), 1);
        FmodExTest::SetUp();
    }
    void TearDown() override {
        FmodExTest::TearDown();
        unsetenv("SDL_DISKAUDIOFILE");
        if (previousDriver.empty())
            unsetenv("SDL_AUDIODRIVER");
        else
            setenv("SDL_AUDIODRIVER", previousDriver.c_str(), 1);
    }

    // Closes the device, so that everything it received is in the file.
    std::vector<float> Received() {
        system->release();
        system = nullptr;
        return ReadRawSamples(received);
    }

    TempFolder folder;
    std::string received = folder.Path() + "received.raw";
    std::string previousDriver;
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

// Whole milliseconds of position, and the output's latency held once at
// the start: within 2 ms of the wall clock over a second.
TEST_F(FmodExTest, PlaysAtOnceAndThePositionAdvancesInRealTime) {
    FMOD::Channel* channel = PlayTone(false);
    ASSERT_NE(channel, nullptr);
    ASSERT_TRUE(ReachesPosition(channel, 100));
    Reading from = Read(channel);
    SleepMs(1000);
    ExpectRealTimeSpeed(from, Read(channel), 2.0, 0.0);
}

// The demo's clock over a whole run, from the music's start to 33 s, keeps
// to the wall clock within 1 %.
TEST_F(FmodExTest, AWholeRunOfTheMusicKeepsToTheWallClock) {
    FMOD::Sound* sound = nullptr;
    FMOD::Channel* channel = nullptr;
    ASSERT_EQ(system->createStream(SOURCE_DIR "/Data/Drennik.mp3", FMOD_DEFAULT, nullptr, &sound), FMOD_OK);
    ASSERT_EQ(system->playSound(FMOD_CHANNEL_FREE, sound, false, &channel), FMOD_OK);
    Reading start = Read(channel);
    Reading reading = start;
    while (reading.position < 33000 && reading.latestMs - start.earliestMs < 60000) {
        SleepMs(20);
        system->update();
        reading = Read(channel);
    }
    ExpectRealTimeSpeed(start, reading, 0.0, 0.01);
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
    PauseAndPlayOn(PlayTone(false), 100, 60);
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

TEST_F(DiskOutputTest, PausingHoldsSilenceAndThePositionThenPlaysOnFromThere) {
    const double framesPerMs = 44.1;
    const long blockFrames = 1024;  // the output's block, 23 ms
    unsigned int paused = PauseAndPlayOn(PlayTone(false), 300, 500);
    std::vector<float> output = Received();
    std::vector<float> tone = DecodeMusic(ToneMp3());
    ASSERT_FALSE(tone.empty());

    // How many frames the driver writes in a given time depends on how
    // promptly its thread runs, so only the order is certain: the tone from
    // its start, silence while paused, then the tone again from the position
    // heard when it paused.
    MusicInOutput before = FindMusic(output, tone);
    ASSERT_GE(before.offset, 0) << "no music reached the output";
    EXPECT_EQ(before.loudFramesBefore, 0);
    long silenceStart = before.offset + before.matchedFrames;
    EXPECT_GE(before.matchedFrames, blockFrames);
    long resumed = NextSound(output, silenceStart);
    ASSERT_GT(resumed, 0) << "nothing after the pause";
    EXPECT_GE(resumed - silenceStart, blockFrames);

    long longest = 0, from = 0;
    long heardFrame = static_cast<long>(paused * framesPerMs);
    for (long frame = heardFrame - 45; frame <= heardFrame + 90; ++frame) {
        long matching = MatchingFrames(output, resumed, tone, frame);
        if (matching > longest) longest = matching, from = frame;
    }
    EXPECT_GE(longest, blockFrames) << "the tone did not go on from " << paused << " ms";
    EXPECT_GE(from, heardFrame);
}
