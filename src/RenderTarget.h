#pragma once

#include "Extensions.h"
#include "Texture.h"
#include "OwningContext.h"

// An off-screen framebuffer with one RGBA colour texture and, on request, a
// 24-bit depth buffer. Draw into it with glBindFramebuffer(GL_FRAMEBUFFER,
// framebuffer) and a viewport of its size; sample textures[0]->id afterwards.
class RenderTarget {
public:
    // Leaves framebuffer 0, renderbuffer 0 and texture 0 bound.
    RenderTarget(int width, int height, bool depth);
    ~RenderTarget();

    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    GLuint framebuffer;
    GLuint depthBuffer;  // 0 without depth
    Texture** textures;  // count colour textures, owned
    int count;           // always 1
    int width;
    int height;

private:
    OwningContext owner;
};
