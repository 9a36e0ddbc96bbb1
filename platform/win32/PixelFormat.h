#pragma once

// Asks SDL for the stand-in's one pixel format; it is fixed when the SDL
// window is made, so every window gets it.
void RequestPixelFormat();

// Asks SDL for a compatibility-profile context, so that the fixed-function
// calls work alongside shaders.
void RequestCompatibilityContext();
