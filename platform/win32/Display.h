#pragma once

#include <SDL.h>

#include "Win32.h"

// The mode the last successful ChangeDisplaySettingsA chose for display 0,
// or null when none was chosen.
const SDL_DisplayMode* ChosenDisplayMode();

// Whether a window of the style, at that place and size, covers the display
// in the chosen mode: a popup at 0, 0 of the mode's size. Such a window is
// fullscreen in that mode.
bool CoversChosenMode(DWORD style, int x, int y, int width, int height);
