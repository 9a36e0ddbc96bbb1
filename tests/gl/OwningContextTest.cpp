#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>

#include "RenderTarget.h"
#include "Texture.h"
#include "WindowFixture.h"

namespace {

// A window with a second context beside its own; either can be made current.
class TwoContextWindow : public GLWindow {
public:
    TwoContextWindow() : GLWindow("two contexts", false, 64, 64, productionStyle) {
        second = wglCreateContext(deviceContext);
    }
    ~TwoContextWindow() {
        wglMakeCurrent(nullptr, nullptr);
        wglDeleteContext(second);
    }
    void MakeFirstCurrent() { wglMakeCurrent(deviceContext, renderContext); }
    void MakeSecondCurrent() { wglMakeCurrent(deviceContext, second); }

private:
    HGLRC second;
};

bool IsFramebuffer(GLuint id) {
    auto isFramebuffer = reinterpret_cast<PFNGLISFRAMEBUFFERPROC>(SDL_GL_GetProcAddress("glIsFramebuffer"));
    return isFramebuffer(id) == GL_TRUE;
}

// Ids belong to a context: two contexts hand out the same ids for objects of
// their own, and destroying an owner while another context is current must
// not delete that context's object of the same id.
TEST(OwningContextTest, ObjectsAreDeletedOnlyInTheContextThatMadeThem) {
    TwoContextWindow window;
    LoadExtensions();
    auto texture = std::make_unique<Texture>(4, 4);
    auto target = std::make_unique<RenderTarget>(4, 4, true);

    window.MakeSecondCurrent();
    Texture otherTexture(4, 4);
    RenderTarget otherTarget(4, 4, true);
    ASSERT_EQ(otherTexture.id, texture->id);
    ASSERT_EQ(otherTarget.framebuffer, target->framebuffer);

    texture.reset();
    target.reset();
    EXPECT_TRUE(glIsTexture(otherTexture.id));
    EXPECT_TRUE(IsFramebuffer(otherTarget.framebuffer));
    EXPECT_TRUE(glIsTexture(otherTarget.textures[0]->id));

    // In its own context an owner still deletes what it made.
    window.MakeFirstCurrent();
    GLuint id = 0;
    {
        Texture made(4, 4);
        id = made.id;
        ASSERT_TRUE(glIsTexture(id));
    }
    EXPECT_FALSE(glIsTexture(id));
    window.MakeSecondCurrent();
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

}  // namespace
