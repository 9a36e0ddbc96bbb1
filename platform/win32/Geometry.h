#pragma once

#include "Win32.h"

// How far the outer rectangle of a window of the style reaches beyond its
// client area on each side. The stand-in keeps one fixed set of metrics so
// that AdjustWindowRect, CreateWindowExA and MoveWindow agree; the window
// manager draws whatever frame it likes around the client area.
struct Frame {
    int left;
    int top;
    int right;
    int bottom;
};

Frame FrameOf(DWORD style);

// Positions and sizes stay in the signed 16-bit range that WM_MOVE and
// WM_SIZE can report; a size is at least one pixel.
constexpr int coordinateLimit = 32767;
int ClampPosition(long long position);
int ClampSize(long long size);
