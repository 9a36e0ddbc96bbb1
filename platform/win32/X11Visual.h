#pragma once

// The visual of the X server's framebuffer configuration that is exactly
// the stand-in's pixel format (8 bits each of red, green and blue, no
// alpha, 24 depth bits, no stencil, double-buffered, no multisampling), or
// 0 when the server has none. An X window's visual cannot change after the
// window is made, so this is chosen before any window exists.
unsigned long FindExactVisual();
