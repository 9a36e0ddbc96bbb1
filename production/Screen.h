#pragma once

// The production's screen: the display mode demo switches to, the window
// the tools open, and the viewport of every pass.
constexpr int screenWidth = 1280;
constexpr int screenHeight = 720;
