/*
 * Runs the production one frame at a time at requested times and returns each frame as RGB rows
 * from the top. The constructor opens the window, checks the driver's limits, sets the frame size
 * and only then starts the production. Render moves the paused music to the time, since the music
 * is the production's clock, draws, reads the pixels back, shrinks them if they were oversampled
 * and flips them.
 */
#include "FrameRenderer.h"

#include <algorithm>
#include <cstring>

#include "BoxFilter.h"
#include "CaptureError.h"
#include "Extensions.h"
#include "Pass.h"
#include "Sync.h"

namespace {

// OpenGL reads rows from the bottom up; pictures store the top row first.
void FlipRows(std::vector<unsigned char>& pixels, int rowBytes, int rows) {
    std::vector<unsigned char> row(rowBytes);
    // The two indexes meet in the middle, so the middle row of an odd number stays in place.
    for (int top = 0, bottom = rows - 1; top < bottom; ++top, --bottom) {
        unsigned char* upper = pixels.data() + static_cast<size_t>(top) * rowBytes;
        unsigned char* lower = pixels.data() + static_cast<size_t>(bottom) * rowBytes;
        std::memcpy(row.data(), upper, rowBytes);
        std::memcpy(upper, lower, rowBytes);
        std::memcpy(lower, row.data(), rowBytes);
    }
}

std::string PixelsText(int width, int height) { return std::to_string(width) + " x " + std::to_string(height); }

// Every stage draws at the frame's size, into textures, depth buffers and
// viewports of that size: the driver must take all three.
void CheckDriverDraws(const CaptureOptions& options) {
    // The limits apply to the size drawn, not the size written: 3840x2160 with 4 samples is drawn
    // at 7680x4320.
    const int width = options.width * options.SampleFactor(), height = options.height * options.SampleFactor();
    GLint texture = 0, renderbuffer = 0, viewport[2] = {};
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &texture);
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &renderbuffer);
    glGetIntegerv(GL_MAX_VIEWPORT_DIMS, viewport);
    const int mostWide = std::min({texture, renderbuffer, viewport[0]});
    const int mostHigh = std::min({texture, renderbuffer, viewport[1]});
    if (width <= mostWide && height <= mostHigh) return;
    throw CaptureError("cannot draw frames of " + PixelsText(width, height) + " pixels (--size " +
                       std::to_string(options.width) + "x" + std::to_string(options.height) + " with --samples " +
                       std::to_string(options.samples) + "): this driver draws at most " +
                       PixelsText(mostWide, mostHigh));
}

// The frame's size is set before the production is made, since its stages
// make their targets at that size.
std::unique_ptr<Demo> StartAtSize(const ProductionSettings& settings, const CaptureOptions& options) {
    // Checked before anything is made at this size, so that a size too large ends in a clear
    // message.
    CheckDriverDraws(options);
    SetFrameSize(options.width * options.SampleFactor(), options.height * options.SampleFactor());
    return WindowedDemo::Start(settings);
}

}  // namespace

// Members are made in the order the class declares them, so the window and its OpenGL context
// exist before StartAtSize queries the driver. They are destroyed in reverse, the window after the
// production and the target.
FrameRenderer::FrameRenderer(const ProductionSettings& settings, const CaptureOptions& options)
    : width(options.width),
      height(options.height),
      factor(options.SampleFactor()),
      window(settings.Title().c_str(), false, WindowedDemo::width, WindowedDemo::height, WindowedDemo::style),
      demo(StartAtSize(settings, options)) {
    // At the window's own size offScreen stays null, which Render takes as the sign to read from
    // the window.
    if (Frame().width == WindowedDemo::width && Frame().height == WindowedDemo::height) return;
    offScreen = std::make_unique<RenderTarget>(Frame().width, Frame().height, false);
    SetFrameOutput(offScreen->framebuffer);
}

void FrameRenderer::Render(int64_t timeMs, std::vector<unsigned char>& pixels) {
    Audio& music = demo->audio;
    music.Pause();
    WindowedDemo::MoveTo(music, timeMs);
    double clock = Sync::GetTime();
    // Compared exactly, because a clock that is off even slightly would give a picture of another
    // moment.
    if (clock != timeMs / 1000.0)
        throw CaptureError("the music clock reads " + std::to_string(clock * 1000.0) + " ms instead of " +
                           std::to_string(timeMs) + " ms");
    if (!demo->Frame()) throw CaptureError("the production's timeline ended before " + std::to_string(timeMs) + " ms");

    // Without oversampling the frame is read straight into the caller's buffer; otherwise it goes
    // through drawn, which keeps its memory between frames.
    std::vector<unsigned char>& read = factor == 1 ? pixels : drawn;
    read.resize(static_cast<size_t>(Frame().width) * Frame().height * 3);
    glBindFramebuffer(GL_FRAMEBUFFER, FrameOutput());
    // A framebuffer object has colour attachments, while the window's framebuffer has a back
    // buffer.
    glReadBuffer(offScreen ? GL_COLOR_ATTACHMENT0 : GL_BACK);
    // Rows must follow each other without gaps to fit the buffer sized above; OpenGL's default
    // pads each row to a multiple of 4 bytes.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, Frame().width, Frame().height, GL_RGB, GL_UNSIGNED_BYTE, read.data());
    if (factor > 1) ShrinkByBoxFilter(drawn, Frame().width, Frame().height, factor, pixels);
    FlipRows(pixels, width * 3, height);
    // Comes after the read, since a back buffer's contents are undefined once it has been swapped.
    window.Update();
}

namespace {

std::string GlString(GLenum name) {
    // glGetString returns null on an error, and a std::string must not be made from null.
    const GLubyte* text = glGetString(name);
    return text ? reinterpret_cast<const char*>(text) : "unknown";
}

}  // namespace

std::string FrameRenderer::RendererName() const {
    return GlString(GL_RENDERER) + ", OpenGL " + GlString(GL_VERSION);
}
