/*
 * Drives the preview by moving the music's position, from which TimeMs and Row are both computed.
 * Start, Step, Home and the replay from the end go through the private MoveTo, the one place that
 * turns a time past the end into a paused last frame. HoldAtEnd has to be called while the music
 * plays, because playing on by itself passes no such check.
 */
#include "Transport.h"

#include <cmath>

#include "Audio.h"
#include "WindowedDemo.h"

Transport::Transport(Audio& music, double rowRate, int64_t endMs) : music(music), rowRate(rowRate), endMs(endMs) {}

void Transport::Start(int64_t timeMs, bool paused) {
    if (paused)
        music.Pause();
    else
        music.Play();
    MoveTo(timeMs);
}

void Transport::TogglePause() {
    if (!Paused()) return music.Pause();
    // MoveTo parks the end at endMs - 1, so that position already counts as the end.
    if (TimeMs() >= endMs - 1) MoveTo(0);
    music.Play();
}

void Transport::Step(int rows) {
    int64_t row = static_cast<int64_t>(std::floor(Row()));
    int64_t size = rows < 0 ? -rows : rows;
    int64_t gridPoint = row - row % size;  // at or before the row
    // With rows of 8, row 13 goes on to 16 or back to 8, and row 8 goes back to 0; rows must not
    // be 0.
    int64_t target = rows > 0 ? gridPoint + size : (gridPoint == row ? row - size : gridPoint);
    MoveTo(target < 0 ? 0 : MsOfRow(target));
}

void Transport::Home() {
    MoveTo(0);
}

void Transport::HoldAtEnd() {
    if (!Paused() && TimeMs() >= endMs) {
        music.Pause();
        MoveTo(endMs);
    }
}

bool Transport::Paused() const {
    return !music.IsPlaying();
}

int64_t Transport::TimeMs() const {
    return std::llround(music.GetPosition() * 1000.0);
}

double Transport::Row() const {
    return rowRate * music.GetPosition();
}

// Past the end there is no frame: the last millisecond before it is held, paused.
void Transport::MoveTo(int64_t timeMs) {
    if (timeMs >= endMs) {
        music.Pause();
        timeMs = endMs - 1;
    }
    WindowedDemo::MoveTo(music, timeMs);
}

int64_t Transport::MsOfRow(int64_t row) const {
    int64_t ms = static_cast<int64_t>(std::ceil(row * 1000.0 / rowRate));
    // Rounding in the division can leave Row() a hair below the grid row, and its floor would then
    // be the row before.
    if (rowRate * (ms / 1000.0) < row) ++ms;
    return ms;
}
