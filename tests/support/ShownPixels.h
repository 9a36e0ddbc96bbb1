#pragma once

#include <cstdint>
#include <vector>

// The colours (0xRRGGBB) the X server shows in a rectangle of an X window,
// row by row from the top: what a viewer sees there. Empty when the
// rectangle cannot be read.
std::vector<uint32_t> ShownPixels(void* display, unsigned long window, int x, int y, int width, int height);
