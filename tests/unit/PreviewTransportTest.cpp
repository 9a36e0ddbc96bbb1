#include <gtest/gtest.h>

#include <cmath>

#include "Audio.h"
#include "Transport.h"

namespace {

const double rowRate = 18.666666666666668;  // the production's
const int64_t endMs = 33000;

// A player as the production's: it keeps whole milliseconds, truncating
// what it is given, and remembers whether it plays.
class MillisecondPlayer : public Audio {
public:
    void Update() override {}
    void Pause() override { playing = false; }
    void Play() override { playing = true; }
    void Stop() override {}
    bool IsLoaded() override { return true; }
    bool IsPlaying() override { return playing; }
    double GetPosition() override { return milliseconds / 1000.0; }
    void SetPosition(double seconds) override { milliseconds = static_cast<int64_t>(std::trunc(seconds * 1000.0)); }

    int64_t milliseconds = 0;
    bool playing = true;
};

// The whole row the tracks are read at.
int64_t WholeRow(const Transport& transport) {
    return static_cast<int64_t>(std::floor(transport.Row()));
}

}  // namespace

// A move lands on the next or previous grid point of its size from any row,
// at the first millisecond of that row.
TEST(PreviewTransport, MovesLandOnTheBeatGrid) {
    const struct { int64_t fromMs; int rows; int64_t row; int64_t ms; } cases[] = {
        {0, 8, 8, 429},          // 428.57 ms, rounded up into the row
        {1000, 8, 24, 1286},     // from row 18.67
        {1000, -8, 16, 858},
        {858, -8, 8, 429},       // from a grid point, the one before it
        {429, 8, 16, 858},
        {1000, 32, 32, 1715},
        {1715, -32, 0, 0},
        {0, -8, 0, 0},           // nothing before the start
        {375, 8, 8, 429},        // row 7 exactly at 375 ms
        {3000, 8, 64, 3429},     // row 56 exactly at 3 s, the next beat
        {3000, -8, 48, 2572},
    };
    for (const auto& c : cases) {
        MillisecondPlayer player;
        Transport transport(player, rowRate, endMs);
        transport.Start(c.fromMs, true);
        transport.Step(c.rows);
        EXPECT_EQ(WholeRow(transport), c.row) << c.fromMs << " ms, " << c.rows << " rows";
        EXPECT_EQ(player.milliseconds, c.ms) << c.fromMs << " ms, " << c.rows << " rows";
        EXPECT_TRUE(transport.Paused());
    }
}

TEST(PreviewTransport, AMoveWhilePlayingPlaysOnFromTheGrid) {
    MillisecondPlayer player;
    Transport transport(player, rowRate, endMs);
    transport.Start(2000, false);
    transport.Step(32);
    EXPECT_EQ(WholeRow(transport), 64);
    EXPECT_FALSE(transport.Paused());
    transport.Home();
    EXPECT_EQ(player.milliseconds, 0);
    EXPECT_FALSE(transport.Paused());
}

// The last frame before the end stays, paused; playing again starts over.
TEST(PreviewTransport, TheEndHoldsTheLastFrame) {
    MillisecondPlayer player;
    Transport transport(player, rowRate, endMs);
    transport.Start(32990, false);
    transport.HoldAtEnd();
    EXPECT_FALSE(transport.Paused()) << "held before the end";

    player.milliseconds = 33004;  // played past it
    transport.HoldAtEnd();
    EXPECT_TRUE(transport.Paused());
    EXPECT_EQ(player.milliseconds, 32999);

    transport.Step(32);  // past the end again
    EXPECT_EQ(player.milliseconds, 32999);
    transport.TogglePause();
    EXPECT_FALSE(transport.Paused());
    EXPECT_EQ(player.milliseconds, 0);
}

TEST(PreviewTransport, StartsWhereAndHowItIsAsked) {
    MillisecondPlayer player;
    Transport transport(player, rowRate, endMs);
    transport.Start(12500, true);
    EXPECT_EQ(transport.TimeMs(), 12500);
    EXPECT_TRUE(transport.Paused());
    transport.TogglePause();
    EXPECT_FALSE(transport.Paused());
    EXPECT_EQ(transport.TimeMs(), 12500);

    transport.Start(33000, false);  // the end itself: its last frame
    EXPECT_TRUE(transport.Paused());
    EXPECT_EQ(transport.TimeMs(), 32999);
}
