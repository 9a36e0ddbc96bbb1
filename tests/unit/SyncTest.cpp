#include <gtest/gtest.h>

#include <Win32.h>

#include "FixedAudio.h"
#include "SyncState.h"
#include "TempFolder.h"
#include "TrackFixture.h"

namespace {

const double rowRate = 18.666666666666668;

// A clock of its own, reading tracks from a fresh folder. The "Row" track
// is worth its own row, so a value read from it tells the row evaluated.
class SyncTest : public testing::Test {
protected:
    void SetUp() override {
        Sync::Initialize(state, folder.Path().c_str());
        state.rowRate = rowRate;
        folder.Write("_Row.track", TrackBytes({{0, 0.0f, LinearByte}, {100000, 100000.0f, LinearByte}}));
    }
    void TearDown() override { TrackStore::Destroy(state.store); }

    TempFolder folder;
    Sync::State state{};
    FixedAudio audio;
};

}  // namespace

TEST_F(SyncTest, TheMusicPositionGivesTimeAndRow) {
    state.audio = &audio;
    const struct { double seconds; float row; } cases[] = {{1.5, 28.0f}, {3.0, 56.0f}, {0.75, 14.0f}, {33.0, 616.0f}};
    for (const auto& c : cases) {
        audio.seconds = c.seconds;
        EXPECT_EQ(Sync::GetTime(state), c.seconds);
        EXPECT_FLOAT_EQ(Sync::GetValue(state, "Row"), c.row) << c.seconds;
    }
}

TEST_F(SyncTest, TheFractionalRowIsInterpolated) {
    state.audio = &audio;
    audio.seconds = 1.0;  // row 18.666...
    EXPECT_FLOAT_EQ(Sync::GetValue(state, "Row"), 18.666666f);
}

TEST_F(SyncTest, WithoutAudioTimeRunsOnTheWallClockAndNoTrackIsRead) {
    state.start = timeGetTime() - 5000;
    double time = Sync::GetTime(state);
    EXPECT_GE(time, 5.0);
    EXPECT_LT(time, 6.0);
    EXPECT_EQ(Sync::GetValue(state, "Row"), 0.0f);
    EXPECT_EQ(state.store->count, 0);
}

// The music file could not be opened: time goes on, the picture holds at row 0.
TEST_F(SyncTest, AudioWithoutAChannelRunsTimeOnTheWallClockAndTracksAtRowZero) {
    folder.Write("_Start.track", TrackBytes({{0, 7.0f, LinearByte}, {10, 17.0f, LinearByte}}));
    state.audio = &audio;
    audio.loaded = false;
    state.start = timeGetTime() - 5000;
    double time = Sync::GetTime(state);
    EXPECT_GE(time, 5.0);
    EXPECT_LT(time, 6.0);
    EXPECT_EQ(Sync::GetValue(state, "Start"), 7.0f);
}

TEST_F(SyncTest, ARowRateNeverSetReadsEveryTrackAtRowZero) {
    state.rowRate = 0.0;
    state.audio = &audio;
    audio.seconds = 12.345;
    EXPECT_EQ(Sync::GetValue(state, "Row"), 0.0f);
}

TEST_F(SyncTest, AMissingTrackReadsZero) {
    state.audio = &audio;
    audio.seconds = 1.5;
    EXPECT_EQ(Sync::GetValue(state, "Nowhere"), 0.0f);
    EXPECT_EQ(state.store->count, 1);
}

// A uniform takes the track whose name without spaces is its own, the exact
// name first; a track file that comes with a reload is taken from then on.
TEST_F(SyncTest, AUniformTakesTheTrackOfItsNameWithoutSpacesAndANewOneAfterAReload) {
    EXPECT_EQ(Sync::TrackForUniform(state, "GlowPulse"), "");
    folder.Write("_Glow Pulse.track", TrackBytes({{0, 1.0f, StepByte}}));
    EXPECT_EQ(Sync::TrackForUniform(state, "GlowPulse"), "") << "listed before the reload";
    Sync::ReloadTracks(state);
    EXPECT_EQ(Sync::TrackForUniform(state, "GlowPulse"), "Glow Pulse");
    folder.Write("_GlowPulse.track", TrackBytes({{0, 2.0f, StepByte}}));
    Sync::ReloadTracks(state);
    EXPECT_EQ(Sync::TrackForUniform(state, "GlowPulse"), "GlowPulse");
    EXPECT_EQ(Sync::TrackForUniform(state, "Glow"), "");
}

// The process-wide clock: the only test that touches it.
TEST(SyncInstance, IsMadeOnFirstUseAndSetAudioDoesNotRestartTheWallClock) {
    Sync::State& state = Sync::Instance();
    EXPECT_EQ(&Sync::Instance(), &state);
    EXPECT_STREQ(state.store->prefix, "Data/");
    uint32_t start = state.start;
    FixedAudio audio;
    audio.seconds = 1.5;
    Sync::SetAudio(&audio);
    Sync::SetRowRate(rowRate);
    EXPECT_EQ(state.start, start);
    EXPECT_EQ(state.rowRate, rowRate);
    EXPECT_EQ(Sync::GetTime(), 1.5);
    Sync::SetAudio(nullptr);
}
