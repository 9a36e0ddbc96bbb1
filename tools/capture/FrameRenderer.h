#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Demo.h"
#include "Window.h"

// The production as demo runs it, in a 1280 x 720 window instead of
// fullscreen, with the music held still: each frame is rendered at the time
// it is asked for, however long rendering takes.
class FrameRenderer {
public:
    static constexpr int width = 1280;
    static constexpr int height = 720;

    // Opens the window, loads the extensions and constructs the Demo, which
    // loads every resource and starts the music; the music is paused at
    // once. Throws Oru::Exception for a failure of the production and
    // CaptureError when the music cannot be played.
    FrameRenderer();

    // Renders the frame at this time and reads it back: width x height RGB
    // pixels, top row first.
    void Render(int64_t timeMs, std::vector<unsigned char>& pixels);

    // The OpenGL renderer's name and version, as the driver gives them.
    std::string RendererName() const;

private:
    GLWindow window;
    std::unique_ptr<Demo> demo;
};
