/*
 * Binds a pass's framebuffer with the frame-sized viewport, remembers the final output, and draws
 * rectangles in -1 to 1 coordinates.
 */
#include "Pass.h"

#include "Screen.h"

namespace {

GLuint frameOutput = 0;

}  // namespace

void BeginPass(GLuint framebuffer) {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, Frame().width, Frame().height);
}

GLuint FrameOutput() { return frameOutput; }

void SetFrameOutput(GLuint framebuffer) { frameOutput = framebuffer; }

void DrawFullScreen() { glRecti(-1, -1, 1, 1); }

void DrawPixels(const PixelRect& rect) {
    if (rect.x0 >= rect.x1 || rect.y0 >= rect.y1) return;
    const float halfWidth = 0.5f * Frame().width, halfHeight = 0.5f * Frame().height;
    // At a width of 1280, x edges 0, 960 and 1280 become -1, 0.5 and 1.
    glRectf(rect.x0 / halfWidth - 1.0f, rect.y0 / halfHeight - 1.0f, rect.x1 / halfWidth - 1.0f,
            rect.y1 / halfHeight - 1.0f);
}
