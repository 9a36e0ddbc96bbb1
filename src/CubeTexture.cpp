/*
 * Builds an OpenGL cube map from a single picture. The constructor loads the picture, then
 * CopyTile cuts out one face at a time into a shared buffer, which is uploaded before the next
 * face overwrites it. The order of faceTiles must match the consecutive cube-map targets, because
 * one index selects both.
 */
#include "CubeTexture.h"

#include <oru/Exception.h>

#include <cstddef>
#include <cstring>
#include <vector>

#include "GlError.h"
#include "PictureFile.h"

namespace {

// A face's place in the picture, counted in whole tiles.
struct Tile {
    int column;
    int row;
    bool turned;  // by 180 degrees: the tile's bottom-right pixel is the face's top-left
};

// The tile of each face, in the order of the cube-map targets from +X.
const Tile faceTiles[6] = {
    {2, 1, false},  // GL_TEXTURE_CUBE_MAP_POSITIVE_X
    {0, 1, false},  // GL_TEXTURE_CUBE_MAP_NEGATIVE_X
    {1, 0, false},  // GL_TEXTURE_CUBE_MAP_POSITIVE_Y
    {1, 2, false},  // GL_TEXTURE_CUBE_MAP_NEGATIVE_Y
    {1, 1, false},  // GL_TEXTURE_CUBE_MAP_POSITIVE_Z
    {1, 3, true},   // GL_TEXTURE_CUBE_MAP_NEGATIVE_Z
};

const size_t pixelSize = 4;  // RGBA bytes

// Copies one tile of the picture into face, which holds faceWidth x faceHeight pixels.
void CopyTile(const PictureFile& picture, const Tile& tile, int faceWidth, int faceHeight, unsigned char* face) {
    for (int i = 0; i < faceHeight; ++i) {
        for (int j = 0; j < faceWidth; ++j) {
            // A turned tile is read backwards along both axes. With 100 x 100 faces, pixel (0, 0)
            // of -Z comes from picture row 3*100 + 99 = 399 and column 1*100 + 99 = 199.
            int row = tile.turned ? faceHeight - 1 - i : i;
            int column = tile.turned ? faceWidth - 1 - j : j;
            size_t pictureRow = static_cast<size_t>(tile.row) * faceHeight + row;
            size_t pictureColumn = static_cast<size_t>(tile.column) * faceWidth + column;
            // Rows advance by the picture's full width, so columns left over when it is not a
            // multiple of three do not skew the face.
            const unsigned char* source = picture.pixels + (pictureRow * picture.width + pictureColumn) * pixelSize;
            std::memcpy(face + (static_cast<size_t>(i) * faceWidth + j) * pixelSize, source, pixelSize);
        }
    }
}

}  // namespace

CubeTexture::CubeTexture(const Oru::String& path) {
    PictureFile picture(path);
    if (!picture.pixels) throw Oru::Exception(CouldNotLoadTextureMessage(path), "src\\CubeTexture", 9);
    width = picture.width;
    height = picture.height;

    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_CUBE_MAP, id);

    int faceWidth = width / 3;
    int faceHeight = height / 4;
    std::vector<unsigned char> face(static_cast<size_t>(faceWidth) * faceHeight * pixelSize);
    for (int f = 0; f < 6; ++f) {
        CopyTile(picture, faceTiles[f], faceWidth, faceHeight, face.data());
        glTexImage2D(GL_TEXTURE_CUBE_MAP_POSITIVE_X + f, 0, GL_RGBA, faceWidth, faceHeight, 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, face.data());
        // glGetError also returns errors left by earlier calls, so one of those can surface at the
        // first face.
        GLenum error = glGetError();
        if (error != GL_NO_ERROR) throw Oru::Exception(GlErrorMessage(error), "src\\CubeTexture", 37);
    }

    // Only level 0 is uploaded. The default minifying filter expects mipmaps, and without this
    // change the texture would be incomplete.
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glBindTexture(GL_TEXTURE_CUBE_MAP, 0);
}
