#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "Demo.h"
#include "Screen.h"
#include "Win32.h"

// What the tools share to run the production as demo does, but in an
// ordinary 1280 x 720 window instead of fullscreen (no display mode is
// switched), with the music under the tool's control rather than running
// freely from the start.
namespace WindowedDemo {

const int width = screenWidth;
const int height = screenHeight;
const DWORD style = 0xCA0000;  // the style Main gives its window: caption, system menu, minimise box

// Loads the extensions into the current window's context and constructs the
// Demo with these settings, which loads every resource and starts the
// music; the music is paused at once. Throws Oru::Exception for a failure
// of the production, and std::runtime_error when the window's drawing area
// is not 1280 x 720 or the music cannot be played, since without it there
// is no clock to place frames in time.
std::unique_ptr<Demo> Start(const ProductionSettings& settings);

// The first whole millisecond at which the production's timeline has
// ended: the end of its settings, as Demo::Frame compares it.
int64_t EndMs(const ProductionSettings& settings);

// Whole milliseconds as seconds for a message: "33", "6.5", "9.429".
std::string SecondsText(int64_t ms);

// Moves the music to exactly this millisecond; it stays paused or playing.
void MoveTo(Audio& music, int64_t timeMs);

}  // namespace WindowedDemo
