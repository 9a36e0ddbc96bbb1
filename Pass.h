#pragma once

#include "Extensions.h"

struct PixelRect;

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
