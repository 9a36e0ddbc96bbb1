#pragma once

#include "Extensions.h"

// A rectangle of the bound target's pixels: x0 <= x < x1, y0 <= y < y1.
struct PixelRect {
    int x0, y0, x1, y1;
};

// Begins a pass: draws into framebuffer with the frame's viewport
// (Screen.h).
void BeginPass(GLuint framebuffer);

// The framebuffer that the finished frame is drawn into: the window's, 0,
// unless the capture draws its frames off-screen, at a size other than the
// window's, and set its own before the first frame.
GLuint FrameOutput();
void SetFrameOutput(GLuint framebuffer);

// Covers the whole viewport.
void DrawFullScreen();

// Covers a rectangle of the bound target's pixels with the frame's viewport
// in place. The edges lie between pixels, so each pixel belongs to exactly
// one of the rectangles that share an edge. An empty rectangle draws
// nothing.
void DrawPixels(const PixelRect& rect);
