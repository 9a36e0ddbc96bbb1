#include "FrameRenderer.h"

#include <cstring>

#include "CaptureError.h"
#include "Extensions.h"
#include "Sync.h"

namespace {

const DWORD captionedWindow = 0xCA0000;  // the style Main gives its window

void CheckDrawingArea() {
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    if (viewport[2] != FrameRenderer::width || viewport[3] != FrameRenderer::height)
        throw CaptureError("the window's drawing area is " + std::to_string(viewport[2]) + " x " +
                           std::to_string(viewport[3]) + ", not 1280 x 720");
}

// OpenGL reads rows from the bottom up; pictures store the top row first.
void FlipRows(std::vector<unsigned char>& pixels, int rowBytes, int rows) {
    std::vector<unsigned char> row(rowBytes);
    for (int top = 0, bottom = rows - 1; top < bottom; ++top, --bottom) {
        unsigned char* upper = pixels.data() + static_cast<size_t>(top) * rowBytes;
        unsigned char* lower = pixels.data() + static_cast<size_t>(bottom) * rowBytes;
        std::memcpy(row.data(), upper, rowBytes);
        std::memcpy(upper, lower, rowBytes);
        std::memcpy(lower, row.data(), rowBytes);
    }
}

}  // namespace

FrameRenderer::FrameRenderer() : window("hi mom", false, width, height, captionedWindow) {
    CheckDrawingArea();
    LoadExtensions();
    demo = std::make_unique<Demo>();
    Audio& music = demo->audio;
    if (!music.IsLoaded()) throw CaptureError("the music \"Data/Drennik.mp3\" cannot be played, so it cannot place frames in time");
    music.Pause();
}

void FrameRenderer::Render(int64_t timeMs, std::vector<unsigned char>& pixels) {
    // The player truncates seconds x 1000 to whole milliseconds; half a
    // millisecond more keeps that at timeMs whatever the division rounds to.
    Audio& music = demo->audio;
    music.Pause();
    music.SetPosition((timeMs + 0.5) / 1000.0);
    double clock = Sync::GetTime();
    if (clock != timeMs / 1000.0)
        throw CaptureError("the music clock reads " + std::to_string(clock * 1000.0) + " ms instead of " +
                           std::to_string(timeMs) + " ms");
    if (!demo->Frame()) throw CaptureError("the production's timeline ended before " + std::to_string(timeMs) + " ms");

    pixels.resize(static_cast<size_t>(width) * height * 3);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    FlipRows(pixels, width * 3, height);
    window.Update();
}

namespace {

std::string GlString(GLenum name) {
    const GLubyte* text = glGetString(name);
    return text ? reinterpret_cast<const char*>(text) : "unknown";
}

}  // namespace

std::string FrameRenderer::RendererName() const {
    return GlString(GL_RENDERER) + ", OpenGL " + GlString(GL_VERSION);
}
