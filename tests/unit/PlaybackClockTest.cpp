#include <gtest/gtest.h>

#include <functional>

#include "PlaybackClock.h"

namespace {

const int rate = 44100;
const int block = 1024;
const double blockMs = block * 1000.0 / rate;

// Polls the clock every 0.1 ms from `fromMs` to `toMs` while `output` hands
// it blocks; checks that no read goes backwards or steps further than the
// clock's largest speed allows, and returns the last read.
double Poll(PlaybackClock& clock, double fromMs, double toMs, const std::function<void(double)>& output) {
    const double pollMs = 0.1;
    double previous = clock.Heard(fromMs);
    long polls = static_cast<long>((toMs - fromMs) / pollMs + 0.5);
    for (long i = 1; i <= polls; ++i) {
        double now = fromMs + i * pollMs;
        output(now);
        double heard = clock.Heard(now);
        EXPECT_GE(heard, previous) << "backwards at " << now;
        EXPECT_LE(heard - previous, pollMs * 1.05 + 1e-9) << "jump at " << now;
        previous = heard;
    }
    return previous;
}

// Hands a block whenever its time has come, taking `perCall` blocks at a time.
struct RegularOutput {
    PlaybackClock& clock;
    double startMs;
    int perCall = 1;
    long taken = 0;

    void operator()(double now) {
        while (startMs + taken * blockMs <= now) {
            for (int i = 0; i < perCall; ++i) clock.Take(startMs + taken * blockMs, block);
            taken += perCall;
        }
    }
};

}  // namespace

TEST(PlaybackClock, HoldsExactlyUntilTheOutputHasCoveredItsLatency) {
    PlaybackClock clock(rate, 2 * block);
    clock.Hold(1234.0);
    EXPECT_EQ(clock.Heard(0.0), 1234.0);
    clock.Take(10.0, block);
    EXPECT_EQ(clock.Heard(30.0), 1234.0);
    clock.Take(40.0, block);  // the first block is now being heard
    EXPECT_EQ(clock.Heard(40.0), 1234.0);
    EXPECT_DOUBLE_EQ(clock.Heard(45.0), 1239.0);
}

TEST(PlaybackClock, FollowsARegularOutputExactly) {
    PlaybackClock clock(rate, block);
    clock.Hold(500.0);
    RegularOutput output{clock, 1000.0};
    double heard = Poll(clock, 1000.0, 11000.0, std::ref(output));
    EXPECT_NEAR(heard, 500.0 + 10000.0, 1e-6);
}

// A device that asks for two blocks at once every other period makes what
// it has taken run ahead in steps of a block; the position must not.
TEST(PlaybackClock, SmoothsBurstsOfBlocks) {
    PlaybackClock clock(rate, 2 * block);
    clock.Hold(0.0);
    RegularOutput output{clock, 0.0, 2};
    double heard = Poll(clock, 0.0, 5000.0, std::ref(output));
    EXPECT_NEAR(heard, 5000.0, blockMs);
}

// An output that stops taking audio stops the position within a latency,
// and it moves on without a jump when the output comes back.
TEST(PlaybackClock, StallsWithTheOutputAndResumesWithoutAJump) {
    PlaybackClock clock(rate, block);
    clock.Hold(0.0);
    RegularOutput output{clock, 0.0};
    Poll(clock, 0.0, 1000.0, std::ref(output));
    double stalled = Poll(clock, 1000.0, 1500.0, [](double) {});
    EXPECT_LE(stalled, 1000.0 + 3 * blockMs);
    output.startMs += 500.0;
    Poll(clock, 1500.0, 2500.0, std::ref(output));
}

TEST(PlaybackClock, HoldStopsThePositionAtOnce) {
    PlaybackClock clock(rate, block);
    clock.Hold(0.0);
    RegularOutput output{clock, 0.0};
    Poll(clock, 0.0, 300.0, std::ref(output));
    clock.Hold(42.0);
    EXPECT_EQ(clock.Heard(300.0), 42.0);
    EXPECT_EQ(clock.Heard(900.0), 42.0);
}
