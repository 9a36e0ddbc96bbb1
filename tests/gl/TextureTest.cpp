/*
 * Builds Texture objects from picture files or from a bare size, then asks the GL context what
 * they really hold. Expected bytes go out through WritePicture, the constructor loads and uploads
 * them, and ReadTexels fetches them back from the bound texture for comparison. The constructor is
 * expected to leave GL_TEXTURE_2D unbound, so a test binds texture.id itself before it reads
 * texels or filters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ExpectRaises.h"
#include "GLContextFixture.h"
#include "Texture.h"

namespace {

class TextureTest : public GLContextFixture {};

// Asks about whichever texture is bound to target, so bind first. A failed query leaves 0, which
// is no filter and fails the comparison with GL_LINEAR.
GLint BoundFilter(GLenum target, GLenum filter) {
    GLint value = 0;
    glGetTexParameteriv(target, filter, &value);
    return value;
}

TEST_F(TextureTest, PicturePixelsReadBackInOrderTopRowFirst) {
    // 3 x 2, every byte different; the top row is the first in the file.
    std::vector<unsigned char> pixels;
    // The 24 bytes run 5, 15, ... 235 without wrapping, so a swapped channel, column or row shows.
    for (int i = 0; i < 3 * 2 * 4; ++i) pixels.push_back(static_cast<unsigned char>(10 * i + 5));
    GLuint other;
    glGenTextures(1, &other);
    // With another texture bound beforehand, a binding of 0 after construction proves that the
    // constructor reset it.
    glBindTexture(GL_TEXTURE_2D, other);

    Texture texture(WritePicture("order.png", 3, 2, 4, pixels).c_str());

    EXPECT_EQ(texture.width, 3);
    EXPECT_EQ(texture.height, 2);
    EXPECT_EQ(GetInteger(GL_TEXTURE_BINDING_2D), 0);
    glBindTexture(GL_TEXTURE_2D, texture.id);
    EXPECT_EQ(ReadTexels(GL_TEXTURE_2D), pixels);  // t = 0 holds the picture's top row
    EXPECT_EQ(BoundFilter(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER), GL_LINEAR);
    EXPECT_EQ(BoundFilter(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER), GL_LINEAR);
    glDeleteTextures(1, &other);
    EXPECT_EQ(glGetError(), GL_NO_ERROR);
}

TEST_F(TextureTest, PicturesWithFewerComponentsExpandToRgba) {
    const struct {
        const char* name;
        int components;
        std::vector<unsigned char> file;
        std::vector<unsigned char> rgba;
    } cases[] = {
        {"grey.png", 1, {10, 200}, {10, 10, 10, 255, 200, 200, 200, 255}},
        {"grey_alpha.png", 2, {10, 50, 200, 128}, {10, 10, 10, 50, 200, 200, 200, 128}},
        {"rgb.png", 3, {1, 2, 3, 4, 5, 6}, {1, 2, 3, 255, 4, 5, 6, 255}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Texture texture(WritePicture(c.name, 2, 1, c.components, c.file).c_str());
        glBindTexture(GL_TEXTURE_2D, texture.id);
        EXPECT_EQ(ReadTexels(GL_TEXTURE_2D), c.rgba);
    }
}

TEST_F(TextureTest, OddWidthUploadsUnchanged) {
    const int width = 333, height = 3;
    std::vector<unsigned char> pixels(width * height * 4);
    // 251 does not divide the 1332 bytes of a row, so the rows start with different values, 0, 37
    // and 74, and a shifted row shows.
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<unsigned char>(i * 7 % 251);

    Texture texture(WritePicture("odd.png", width, height, 4, pixels).c_str());

    EXPECT_EQ(texture.width, width);
    EXPECT_EQ(texture.height, height);
    glBindTexture(GL_TEXTURE_2D, texture.id);
    EXPECT_EQ(ReadTexels(GL_TEXTURE_2D), pixels);
    // 4 is GL's initial value; an upload that changes it has to put it back.
    EXPECT_EQ(GetInteger(GL_UNPACK_ALIGNMENT), 4);
}

TEST_F(TextureTest, JpegPicturesDecode) {
    const int width = 16, height = 8;
    std::vector<unsigned char> pixels;
    for (int i = 0; i < width * height; ++i) pixels.insert(pixels.end(), {200, 100, 40});

    Texture texture(WritePicture("solid.jpg", width, height, 3, pixels).c_str());

    EXPECT_EQ(texture.width, width);
    EXPECT_EQ(texture.height, height);
    glBindTexture(GL_TEXTURE_2D, texture.id);
    std::vector<unsigned char> texels = ReadTexels(GL_TEXTURE_2D);
    // An empty read would let the loop below pass without comparing anything.
    ASSERT_EQ(texels.size(), static_cast<size_t>(width * height * 4));
    const int expected[4] = {200, 100, 40, 255};
    // JPEG is lossy, so channels may be off by 3; i % 4 picks red, green, blue or alpha.
    for (size_t i = 0; i < texels.size(); ++i) EXPECT_NEAR(texels[i], expected[i % 4], 3) << "byte " << i;
}

TEST_F(TextureTest, UnloadablePicturesRaiseWithTheQuotedPath) {
    // Four ways to fail: two paths with no file written here, a file that is no picture, and a
    // file without bytes.
    const std::string paths[] = {
        "Data/g.jpg",
        TempPath("missing.png"),
        WriteText("not_a_picture.png", "plain text, not a picture"),
        WriteText("empty.jpg", ""),
    };
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        ExpectRaises([&] { Texture texture(path.c_str()); }, "Could not load texture \"" + path + "\"", "src\\Texture", 21);
    }
}

TEST_F(TextureTest, EmptyTextureHasTheGivenSize) {
    GLuint other;
    glGenTextures(1, &other);
    glBindTexture(GL_TEXTURE_2D, other);

    Texture texture(5, 3);

    EXPECT_EQ(texture.width, 5);
    EXPECT_EQ(texture.height, 3);
    EXPECT_EQ(GetInteger(GL_TEXTURE_BINDING_2D), 0);
    glBindTexture(GL_TEXTURE_2D, texture.id);
    GLint width = 0, height = 0, redBits = 0, alphaBits = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_RED_SIZE, &redBits);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_ALPHA_SIZE, &alphaBits);
    EXPECT_EQ(width, 5);
    EXPECT_EQ(height, 3);
    EXPECT_EQ(redBits, 8);
    EXPECT_EQ(alphaBits, 8);
    EXPECT_EQ(BoundFilter(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER), GL_LINEAR);
    EXPECT_EQ(BoundFilter(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER), GL_LINEAR);
    glDeleteTextures(1, &other);
}

TEST_F(TextureTest, DestructionDeletesTheTextureObject) {
    GLuint id;
    {
        Texture texture(4, 4);
        // Copied out because the object is gone when the name is checked again.
        id = texture.id;
        // True only for a name that has been bound, not merely generated.
        EXPECT_TRUE(glIsTexture(id));
    }
    EXPECT_FALSE(glIsTexture(id));
}

}  // namespace
