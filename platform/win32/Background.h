#pragma once

#include <SDL.h>

#include "Win32.h"

// A window class's background brush for a window of that class: on X11 the
// colour the server fills the window with whenever it shows it, before
// anything is drawn. The black stock brush is the only one known; without
// it an X window has no background and shows what lay beneath it.
void SetBackground(SDL_Window* window, HBRUSH brush);
