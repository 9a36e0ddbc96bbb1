#pragma once

#include "Extensions.h"

// A rectangle of the bound target's pixels: x0 <= x < x1, y0 <= y < y1.
struct PixelRect {
    int x0, y0, x1, y1;
};

// Begins a pass: draws into framebuffer (0 is the window) with the
// screen's viewport.
void BeginPass(GLuint framebuffer);

// Covers the whole viewport.
void DrawFullScreen();

// Covers a rectangle of the bound target's pixels with the screen's
// viewport in place. The edges lie between pixels, so each pixel belongs
// to exactly one of the rectangles that share an edge. An empty rectangle
// draws nothing.
void DrawPixels(const PixelRect& rect);
