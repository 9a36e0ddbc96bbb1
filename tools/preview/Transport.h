#pragma once

#include <cstdint>

class Audio;

// Play, pause and moves on the beat grid, all through the music player, so
// that music and picture always move together: the production's clock is
// the music's position. Times are whole milliseconds, the clock's unit.
//
// A move lands exactly on the grid: at the first millisecond whose row (the
// row the tracks are read at) is the grid row or just after it, so that the
// whole row shown is the grid row. The timeline ends at endMs; the preview
// never goes past it, but holds the last frame there, paused.
class Transport {
public:
    Transport(Audio& music, double rowRate, int64_t endMs);

    // Starts at this time (held at the end when it is past it), paused or playing.
    void Start(int64_t timeMs, bool paused);

    // Pauses, or plays on; held at the end, plays again from the start.
    void TogglePause();
    // Moves to the next grid point of `rows` rows (a beat or a bar) after
    // the current row, or with a negative count to the one before it.
    void Step(int rows);
    void Home();
    // At or past the end while playing, pauses on the last frame.
    void HoldAtEnd();

    bool Paused() const;
    int64_t TimeMs() const;
    // The row the tracks are read at now, as the clock computes it.
    double Row() const;

private:
    void MoveTo(int64_t timeMs);
    // The first millisecond at which the row is at least this one.
    int64_t MsOfRow(int64_t row) const;

    Audio& music;
    double rowRate;
    int64_t endMs;
};
