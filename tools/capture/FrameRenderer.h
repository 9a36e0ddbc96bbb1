#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "CaptureOptions.h"
#include "Demo.h"
#include "RenderTarget.h"
#include "Window.h"
#include "WindowedDemo.h"

// The production as demo runs it, in a 1280 x 720 window instead of
// fullscreen, with the music held still: each frame is rendered at the time
// it is asked for, however long rendering takes.
//
// A frame of the window's size is drawn in the window, as demo draws it.
// Any other size is drawn off-screen, into a target of its own, with every
// stage in proportion (Screen.h); with samples, at the square root of their
// number times the frame's width and height, then shrunk by a box filter.
class FrameRenderer {
public:
    // Opens the window, titled as the production, and starts the production
    // in it with these settings, paused (WindowedDemo::Start, whose errors
    // go on), at the options' size and samples. Throws CaptureError when
    // the driver cannot draw that many pixels.
    FrameRenderer(const ProductionSettings& settings, const CaptureOptions& options);

    Demo& Production() { return *demo; }

    // Renders the frame at this time and reads it back: width x height RGB
    // pixels, top row first.
    void Render(int64_t timeMs, std::vector<unsigned char>& pixels);

    // The OpenGL renderer's name and version, as the driver gives them.
    std::string RendererName() const;

    const int width;
    const int height;

private:
    const int factor;  // how many times the width and height a frame is drawn at
    GLWindow window;
    std::unique_ptr<Demo> demo;
    std::unique_ptr<RenderTarget> offScreen;  // null when frames are drawn in the window
    std::vector<unsigned char> drawn;         // a frame as drawn, before the box filter
};
