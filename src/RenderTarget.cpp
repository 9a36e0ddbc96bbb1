/*
 * Builds a framebuffer that draws into a texture, with a depth renderbuffer on request, and
 * releases them again. The attachment calls act on whichever framebuffer is bound, so the
 * constructor binds its own first and goes back to 0 at the end.
 */
#include "RenderTarget.h"

namespace {

// glDrawBuffers reads the first count entries, so count must not exceed the nine here.
const GLenum colourAttachments[] = {
    GL_COLOR_ATTACHMENT0, GL_COLOR_ATTACHMENT1, GL_COLOR_ATTACHMENT2,
    GL_COLOR_ATTACHMENT3, GL_COLOR_ATTACHMENT4, GL_COLOR_ATTACHMENT5,
    GL_COLOR_ATTACHMENT6, GL_COLOR_ATTACHMENT7, GL_COLOR_ATTACHMENT8,
};

}  // namespace

RenderTarget::RenderTarget(int width, int height, bool depth)
    : framebuffer(0), depthBuffer(0), textures(nullptr), count(1), width(width), height(height) {
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);

    textures = new Texture*[count];
    textures[0] = new Texture(width, height);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, textures[0]->id, 0);
    glDrawBuffers(count, colourAttachments);

    if (depth) {
        glGenRenderbuffers(1, &depthBuffer);
        glBindRenderbuffer(GL_RENDERBUFFER, depthBuffer);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthBuffer);
        glBindRenderbuffer(GL_RENDERBUFFER, 0);
    }

    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

RenderTarget::~RenderTarget() {
    if (owner.IsCurrent()) {
        glDeleteFramebuffers(1, &framebuffer);
        if (depthBuffer != 0) glDeleteRenderbuffers(1, &depthBuffer);
    }
    // Outside the context test, because the memory of the Texture objects must be freed even when
    // the context is gone.
    for (int i = 0; i < count; ++i) delete textures[i];
    delete[] textures;
}
