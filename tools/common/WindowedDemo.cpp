/*
 * Sets the production up in a window that already has its GL context, and converts between the
 * music's clock in seconds and the tools' whole milliseconds. Start must come before MoveTo, since
 * the music belongs to the Demo that it makes.
 */
#include "WindowedDemo.h"

#include <cmath>
#include <cstdio>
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

std::unique_ptr<Demo> Start(const ProductionSettings& settings) {
    // Checked before the Demo is made, so a window of the wrong size fails before any resource
    // loads.
    CheckDrawingArea();
    LoadExtensions();
    std::unique_ptr<Demo> demo = std::make_unique<Demo>(settings);
    Audio& music = demo->audio;
    if (!music.IsLoaded())
        throw std::runtime_error("the music \"" + settings.Music() + "\" cannot be played, so it cannot place frames in time");
    music.Pause();
    return demo;
}

int64_t EndMs(const ProductionSettings& settings) {
    const double end = settings.EndTime();
    // The product can round across a whole number, so the loops settle it by the division itself:
    // were 9.429 * 1000.0 to land just above 9429, ceil would give 9430, and the first loop steps
    // back because 9429 / 1000.0 already reaches the end.
    int64_t ms = static_cast<int64_t>(std::ceil(end * 1000.0));
    while (ms > 0 && (ms - 1) / 1000.0 >= end) --ms;
    while (ms / 1000.0 < end) ++ms;
    return ms;
}

std::string SecondsText(int64_t ms) {
    std::string text = std::to_string(ms / 1000);
    if (ms % 1000 == 0) return text;
    char fraction[8];
    std::snprintf(fraction, sizeof fraction, ".%03d", static_cast<int>(ms % 1000));
    text += fraction;
    // 6500 becomes "6.500" and then "6.5". Whole seconds have returned above, so a digit other
    // than 0 follows the point and the text never ends in a bare point.
    return text.substr(0, text.find_last_not_of('0') + 1);
}

// The player truncates seconds x 1000 to whole milliseconds; half a
// millisecond more keeps that at timeMs whatever the division rounds to.
void MoveTo(Audio& music, int64_t timeMs) {
    music.SetPosition((timeMs + 0.5) / 1000.0);
}

}  // namespace WindowedDemo
