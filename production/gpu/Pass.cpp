#include "Pass.h"

#include "Screen.h"

void BeginPass(GLuint framebuffer) {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, screenWidth, screenHeight);
}

void DrawFullScreen() { glRecti(-1, -1, 1, 1); }

void DrawPixels(const PixelRect& rect) {
    if (rect.x0 >= rect.x1 || rect.y0 >= rect.y1) return;
    const float halfWidth = 0.5f * screenWidth, halfHeight = 0.5f * screenHeight;
    glRectf(rect.x0 / halfWidth - 1.0f, rect.y0 / halfHeight - 1.0f, rect.x1 / halfWidth - 1.0f,
            rect.y1 / halfHeight - 1.0f);
}
