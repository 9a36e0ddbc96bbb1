#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Demo.h"
#include "Window.h"
#include "WindowedDemo.h"

// The production as demo runs it, in a 1280 x 720 window instead of
// fullscreen, with the music held still: each frame is rendered at the time
// it is asked for, however long rendering takes.
class FrameRenderer {
public:
    static constexpr int width = WindowedDemo::width;
    static constexpr int height = WindowedDemo::height;

    // Opens the window, titled as the production, and starts the production
    // in it with these settings, paused (WindowedDemo::Start, whose errors
    // go on).
    explicit FrameRenderer(const ProductionSettings& settings);

    Demo& Production() { return *demo; }

    // Renders the frame at this time and reads it back: width x height RGB
    // pixels, top row first.
    void Render(int64_t timeMs, std::vector<unsigned char>& pixels);

    // The OpenGL renderer's name and version, as the driver gives them.
    std::string RendererName() const;

private:
    GLWindow window;
    std::unique_ptr<Demo> demo;
};
