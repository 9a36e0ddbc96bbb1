/*
 * Checks how a cube map is cut out of one picture shaped like a vertical cross. WriteCross paints
 * a picture whose pixels name their own tile and position, CubeTexture loads it, and ReadTexels
 * fetches each face so that it can be compared with the tile listed in faceTiles. Other tests
 * cover the filters, the binding left behind and the errors raised for bad input. The inherited
 * fixture supplies the current context and removes the written pictures afterwards.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CubeTexture.h"
#include "ExpectRaises.h"
#include "GLContextFixture.h"

namespace {

class CubeTextureTest : public GLContextFixture {
protected:
    // A vertical cross whose tiles tell themselves apart: red is the tile's
    // code, green and blue the row and column inside the tile (modulo 256).
    // Pixels outside the six tiles, including any margin right of or below
    // the cross, are the marker colour, which no face may contain.
    std::string WriteCross(const std::string& name, int width, int height) {
        // Integer division drops the remainder, which becomes the margin: 1000 x 1335 gives tiles
        // of 333 x 333. The picture must be at least 3 x 4, or the divisions below are by zero.
        int faceWidth = width / 3, faceHeight = height / 4;
        std::vector<unsigned char> pixels(static_cast<size_t>(width) * height * 4);
        for (int r = 0; r < height; ++r) {
            for (int c = 0; c < width; ++c) {
                unsigned char* pixel = &pixels[(static_cast<size_t>(r) * width + c) * 4];
                int code = TileCode(c / faceWidth, r / faceHeight);
                bool inCross = code != 0 && c < 3 * faceWidth && r < 4 * faceHeight;
                // Tile codes run from 50 to 140, so a red of 255 can only come from outside the
                // tiles.
                pixel[0] = inCross ? code : marker;
                pixel[1] = inCross ? (r % faceHeight) & 255 : marker;
                pixel[2] = inCross ? (c % faceWidth) & 255 : marker;
                pixel[3] = 255;
            }
        }
        return WritePicture(name, width, height, 4, pixels);
    }

    static int TileCode(int column, int row) {
        bool middleColumn = column == 1 && row < 4;
        bool middleRow = row == 1 && column < 3;
        // For example the centre tile (1, 1) gets 40 + 30 + 10 = 80 and the bottom one (1, 3) gets
        // 140. The result 0 means no tile, which also covers column 3 and row 4 of a margin.
        return middleColumn || middleRow ? 40 + 30 * row + 10 * column : 0;
    }

    static const unsigned char marker = 255;
};

// Each face's tile, counted from the left and the top of the picture.
const struct {
    GLenum face;
    int column;
    int row;
    bool turned;  // by 180 degrees
} faceTiles[] = {
    {GL_TEXTURE_CUBE_MAP_POSITIVE_X, 2, 1, false},
    {GL_TEXTURE_CUBE_MAP_NEGATIVE_X, 0, 1, false},
    {GL_TEXTURE_CUBE_MAP_POSITIVE_Y, 1, 0, false},
    {GL_TEXTURE_CUBE_MAP_NEGATIVE_Y, 1, 2, false},
    {GL_TEXTURE_CUBE_MAP_POSITIVE_Z, 1, 1, false},
    {GL_TEXTURE_CUBE_MAP_NEGATIVE_Z, 1, 3, true},
};

TEST_F(CubeTextureTest, FacesHoldTheirTilesOfTheCross) {
    const struct {
        int width;
        int height;
        int face;
    } cases[] = {
        {48, 64, 16},
        {1000, 1335, 333},  // the last column and the last three rows are unused
        {1536, 2048, 512},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        // Each case overwrites the same file, since TempPath varies only with the test and the
        // name. PNG is lossless, so the texels can be compared exactly.
        CubeTexture cube(WriteCross("cross.png", c.width, c.height).c_str());

        EXPECT_EQ(cube.width, c.width);
        EXPECT_EQ(cube.height, c.height);
        EXPECT_EQ(GetInteger(GL_TEXTURE_BINDING_CUBE_MAP), 0);
        // ReadTexels reads from the bound texture, and the constructor has just been seen to leave
        // none bound.
        glBindTexture(GL_TEXTURE_CUBE_MAP, cube.id);
        for (const auto& tile : faceTiles) {
            SCOPED_TRACE(testing::Message() << "face 0x" << std::hex << tile.face);
            std::vector<unsigned char> texels = ReadTexels(tile.face);
            // Stops the test on a wrong size, because the loops below index by c.face and would
            // run past a smaller buffer.
            ASSERT_EQ(texels.size(), static_cast<size_t>(c.face) * c.face * 4);
            int wrong = 0;
            for (int i = 0; i < c.face; ++i) {
                for (int j = 0; j < c.face; ++j) {
                    // A turned tile is read backwards on both axes: with 16-pixel faces, texel (0,
                    // 0) must hold the tile's row 15, column 15.
                    int row = tile.turned ? c.face - 1 - i : i;
                    int column = tile.turned ? c.face - 1 - j : j;
                    const unsigned char expected[4] = {static_cast<unsigned char>(TileCode(tile.column, tile.row)),
                                                       static_cast<unsigned char>(row & 255),
                                                       static_cast<unsigned char>(column & 255), 255};
                    const unsigned char* texel = &texels[(static_cast<size_t>(i) * c.face + j) * 4];
                    if (std::equal(expected, expected + 4, texel)) continue;
                    // Only the first mismatch of a face is described; the others are just counted,
                    // which keeps a badly wrong face from flooding the log.
                    if (wrong++ == 0)
                        ADD_FAILURE() << "first wrong texel at row " << i << ", column " << j << ": "
                                      << int(texel[0]) << " " << int(texel[1]) << " " << int(texel[2]);
                }
            }
            EXPECT_EQ(wrong, 0);
        }
        glBindTexture(GL_TEXTURE_CUBE_MAP, 0);
    }
}

TEST_F(CubeTextureTest, UsesLinearFiltersAndLeavesNoCubeMapBound) {
    GLuint other;
    glGenTextures(1, &other);
    // Binding another cube map first makes the later 0 meaningful: the constructor must have reset
    // the binding, not merely left it alone.
    glBindTexture(GL_TEXTURE_CUBE_MAP, other);

    CubeTexture cube(WriteCross("cross.png", 6, 8).c_str());

    EXPECT_EQ(GetInteger(GL_TEXTURE_BINDING_CUBE_MAP), 0);
    glBindTexture(GL_TEXTURE_CUBE_MAP, cube.id);
    GLint minFilter = 0, magFilter = 0;
    glGetTexParameteriv(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MIN_FILTER, &minFilter);
    glGetTexParameteriv(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MAG_FILTER, &magFilter);
    EXPECT_EQ(minFilter, GL_LINEAR);
    EXPECT_EQ(magFilter, GL_LINEAR);
    glDeleteTextures(1, &other);
    EXPECT_EQ(glGetError(), GL_NO_ERROR);
}

TEST_F(CubeTextureTest, UnloadablePictureRaisesWithTheQuotedPath) {
    // The second path names a file that exists but holds plain text, so failing to decode must
    // raise the same message as failing to open.
    std::string paths[] = {"Data/skyboxlol.jpg", WriteText("not_a_picture.jpg", "no picture here")};
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        ExpectRaises([&] { CubeTexture cube(path.c_str()); }, "Could not load texture \"" + path + "\"",
                     "src\\CubeTexture", 9);
    }
}

TEST_F(CubeTextureTest, FaceUploadErrorsRaiseWithTheGluText) {
    // Faces of 10 x 20 pixels are not square, which a cube map refuses.
    std::string oblong = WriteCross("oblong.png", 30, 80);
    ExpectRaises([&] { CubeTexture cube(oblong.c_str()); }, "GL error has occurred: invalid value", "src\\CubeTexture",
                 37);

    // An error an earlier call left behind is the one reported.
    std::string square = WriteCross("square.png", 30, 40);
    // An invalid capability sets the GL error flag, which stays set until glGetError reads it. The
    // 10 x 10 faces are valid, so the upload itself adds no error.
    glEnable(0x1234);
    ExpectRaises([&] { CubeTexture cube(square.c_str()); }, "GL error has occurred: invalid enumerant",
                 "src\\CubeTexture", 37);
    // Reporting the error has also cleared it, so nothing leaks into later checks.
    EXPECT_EQ(glGetError(), GL_NO_ERROR);
}

}  // namespace
