#pragma once

#include <SDL.h>
#include <cstdint>

// The colour (0xRRGGBB) that the display shows at a point of the window's
// client area, read from the X server; what a viewer would see there.
uint32_t ShownPixel(SDL_Window* window, int x, int y);
