#include "WindowedDemo.h"

#include <stdexcept>
#include <string>

#include "Extensions.h"

namespace WindowedDemo {

namespace {

void CheckDrawingArea() {
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    if (viewport[2] != width || viewport[3] != height)
        throw std::runtime_error("the window's drawing area is " + std::to_string(viewport[2]) + " x " +
                                 std::to_string(viewport[3]) + ", not 1280 x 720");
}

}  // namespace

std::unique_ptr<Demo> Start() {
    CheckDrawingArea();
    LoadExtensions();
    std::unique_ptr<Demo> demo = std::make_unique<Demo>();
    Audio& music = demo->audio;
    if (!music.IsLoaded())
        throw std::runtime_error("the music \"Data/Drennik.mp3\" cannot be played, so it cannot place frames in time");
    music.Pause();
    return demo;
}

// The player truncates seconds x 1000 to whole milliseconds; half a
// millisecond more keeps that at timeMs whatever the division rounds to.
void MoveTo(Audio& music, int64_t timeMs) {
    music.SetPosition((timeMs + 0.5) / 1000.0);
}

}  // namespace WindowedDemo
