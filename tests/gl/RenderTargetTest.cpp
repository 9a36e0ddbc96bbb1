/*
 * Draws into offscreen targets and reads the result back twice, through the framebuffer and from
 * the texture, with and without a depth buffer. Which of two overlapping squares stays visible
 * tells whether depth testing works. Further tests check the bindings that construction leaves
 * behind and that destruction deletes the GL objects, using names copied beforehand.
 */
#include <gtest/gtest.h>

#include <vector>

#include "GLContextFixture.h"
#include "RenderTarget.h"

namespace {

class RenderTargetTest : public GLContextFixture {
protected:
    // GL answers true only for a name that has been bound at least once, not for one merely
    // generated. The renderbuffer query below follows the same rule.
    bool IsFramebuffer(GLuint id) { return Proc<PFNGLISFRAMEBUFFERPROC>("glIsFramebuffer")(id); }
    bool IsRenderbuffer(GLuint id) { return Proc<PFNGLISRENDERBUFFERPROC>("glIsRenderbuffer")(id); }
};

const unsigned char red[4] = {255, 0, 0, 255};
const unsigned char green[4] = {0, 255, 0, 255};

// Covers the bound target with a near red square, then a far green one.
void DrawNearRedThenFarGreen() {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    const struct {
        const unsigned char* colour;
        float z;
    } squares[] = {{red, -0.5f}, {green, 0.5f}};
    // The order matters. With default matrices and depth range, z -0.5 becomes depth 0.25 and z
    // 0.5 becomes 0.75. After a clear to 1, red passes and green then fails 0.75 < 0.25. Without a
    // depth buffer the test always passes, so green, drawn last, covers red.
    for (const auto& square : squares) {
        glColor4ubv(square.colour);
        glBegin(GL_QUADS);
        glVertex3f(-1, -1, square.z);
        glVertex3f(1, -1, square.z);
        glVertex3f(1, 1, square.z);
        glVertex3f(-1, 1, square.z);
        glEnd();
    }
    glDisable(GL_DEPTH_TEST);
}

// How many pixels of an RGBA array differ from colour.
int CountOtherThan(const std::vector<unsigned char>& pixels, const unsigned char* colour) {
    int other = 0;
    // Takes four bytes a pixel and compares alpha too; each mismatch adds 1, so 0 means that no
    // pixel differed.
    for (size_t i = 0; i < pixels.size(); i += 4) other += !std::equal(colour, colour + 4, &pixels[i]);
    return other;
}

TEST_F(RenderTargetTest, DrawnPixelsReadBackFromTheFramebufferAndTheTexture) {
    const struct {
        int width;
        int height;
        bool depth;
    } cases[] = {{960, 540, false}, {1280, 720, true}, {37, 5, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << (c.depth ? " with depth" : ""));
        RenderTarget target(c.width, c.height, c.depth);
        EXPECT_EQ(target.count, 1);
        EXPECT_EQ(target.width, c.width);
        EXPECT_EQ(target.height, c.height);
        EXPECT_EQ(target.textures[0]->width, c.width);
        EXPECT_EQ(target.textures[0]->height, c.height);

        if (c.depth) {
            // Stops the test here if there is no renderbuffer, since the size query below would
            // then have nothing to measure.
            ASSERT_TRUE(IsRenderbuffer(target.depthBuffer));
            GLint depthBits = 0;
            glBindRenderbuffer(GL_RENDERBUFFER, target.depthBuffer);
            Proc<PFNGLGETRENDERBUFFERPARAMETERIVPROC>("glGetRenderbufferParameteriv")(
                GL_RENDERBUFFER, GL_RENDERBUFFER_DEPTH_SIZE, &depthBits);
            glBindRenderbuffer(GL_RENDERBUFFER, 0);
            EXPECT_EQ(depthBits, 24);
        } else {
            EXPECT_EQ(target.depthBuffer, 0u);
        }

        glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
        EXPECT_EQ(Proc<PFNGLCHECKFRAMEBUFFERSTATUSPROC>("glCheckFramebufferStatus")(GL_FRAMEBUFFER),
                  static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE));
        // The draw buffer is part of each framebuffer's own state, so it is queried while the
        // target is bound.
        EXPECT_EQ(GetInteger(GL_DRAW_BUFFER0), GL_COLOR_ATTACHMENT0);
        // Binding a framebuffer does not change the viewport; without this the squares would cover
        // whatever area was set before.
        glViewport(0, 0, c.width, c.height);
        // Blue is neither expected colour, so a pixel the squares missed is counted as different.
        glClearColor(0, 0, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        DrawNearRedThenFarGreen();
        // Only a depth buffer keeps the far square behind the near one.
        const unsigned char* expected = c.depth ? red : green;
        EXPECT_EQ(CountOtherThan(ReadPixels(0, 0, c.width, c.height), expected), 0);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);

        // The texture is read once the framebuffer is unbound, to show that the drawing landed in
        // the texture itself.
        glBindTexture(GL_TEXTURE_2D, target.textures[0]->id);
        EXPECT_EQ(CountOtherThan(ReadTexels(GL_TEXTURE_2D), expected), 0);
        glBindTexture(GL_TEXTURE_2D, 0);
        EXPECT_EQ(glGetError(), GL_NO_ERROR);
    }
}

TEST_F(RenderTargetTest, LeavesTheWindowFramebufferBoundWhateverWasBoundBefore) {
    RenderTarget before(16, 16, true);
    // Sets all the bindings to non-zero names, so the zeros expected below must come from
    // constructing the second target and not from GL's defaults.
    glBindFramebuffer(GL_FRAMEBUFFER, before.framebuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, before.depthBuffer);
    glBindTexture(GL_TEXTURE_2D, before.textures[0]->id);

    RenderTarget target(8, 8, true);

    EXPECT_EQ(GetInteger(GL_DRAW_FRAMEBUFFER_BINDING), 0);
    EXPECT_EQ(GetInteger(GL_READ_FRAMEBUFFER_BINDING), 0);
    EXPECT_EQ(GetInteger(GL_RENDERBUFFER_BINDING), 0);
    EXPECT_EQ(GetInteger(GL_TEXTURE_BINDING_2D), 0);
}

TEST_F(RenderTargetTest, DestructionDeletesEverythingItMade) {
    for (bool depth : {false, true}) {
        SCOPED_TRACE(depth ? "with depth" : "without depth");
        RenderTarget* target = new RenderTarget(8, 8, depth);
        // The names are copied out because target cannot be read after the delete.
        GLuint framebuffer = target->framebuffer, depthBuffer = target->depthBuffer;
        GLuint texture = target->textures[0]->id;
        // Both names must be live now, or the false answers after the delete would prove nothing.
        ASSERT_TRUE(IsFramebuffer(framebuffer));
        ASSERT_TRUE(glIsTexture(texture));

        delete target;

        EXPECT_FALSE(IsFramebuffer(framebuffer));
        EXPECT_FALSE(glIsTexture(texture));
        if (depth) {
            EXPECT_FALSE(IsRenderbuffer(depthBuffer));
        }
        EXPECT_EQ(glGetError(), GL_NO_ERROR);
    }
}

}  // namespace
