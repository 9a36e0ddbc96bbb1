#pragma once

#include <SDL.h>

// The mode the last successful ChangeDisplaySettingsA chose for display 0,
// or null when none was chosen.
const SDL_DisplayMode* ChosenDisplayMode();
