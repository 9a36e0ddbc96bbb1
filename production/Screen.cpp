/*
 * Holds the one current frame size, which starts at the screen's.
 */
#include "Screen.h"

namespace {

FrameSize frame = FrameSizeOf(screenWidth, screenHeight);

}  // namespace

const FrameSize& Frame() { return frame; }

void SetFrameSize(int width, int height) { frame = FrameSizeOf(width, height); }
