#include "FrameRenderer.h"

#include <cstring>

#include "CaptureError.h"
#include "Extensions.h"
#include "Sync.h"

namespace {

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

FrameRenderer::FrameRenderer(const ProductionSettings& settings)
    : window(settings.Title().c_str(), false, width, height, WindowedDemo::style), demo(WindowedDemo::Start(settings)) {}

void FrameRenderer::Render(int64_t timeMs, std::vector<unsigned char>& pixels) {
    Audio& music = demo->audio;
    music.Pause();
    WindowedDemo::MoveTo(music, timeMs);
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
