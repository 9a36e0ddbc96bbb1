/*
 * Gives each face pixel both the direction it shows and its place in the cross, so that a caller
 * can colour it by the one and store it by the other.
 */
#include "CubeCross.h"

FaceTile TileOfFace(int face) {
    static const FaceTile tiles[kFaceCount] = {
        {2, 1, false},  // +X
        {0, 1, false},  // -X
        {1, 0, false},  // +Y
        {1, 2, false},  // -Y
        {1, 1, false},  // +Z
        {1, 3, true},   // -Z, the bottom tile, upside down
    };
    // There is no range check: face must be 0 to 5.
    return tiles[face];
}

Vec3 FaceDirection(int face, int i, int j, int size) {
    // Pixel centres map inside -1 to 1: with size 2, columns 0 and 1 give -0.5 and 0.5.
    double sc = 2.0 * (j + 0.5) / size - 1.0;
    double tc = 2.0 * (i + 0.5) / size - 1.0;
    switch (face) {
        case 0: return Normalize({1, -tc, -sc});
        case 1: return Normalize({-1, -tc, sc});
        case 2: return Normalize({sc, 1, tc});
        case 3: return Normalize({sc, -1, -tc});
        case 4: return Normalize({sc, -tc, 1});
        default: return Normalize({-sc, -tc, -1});
    }
}

void PicturePosition(int face, int i, int j, int size, int* pictureRow, int* pictureColumn) {
    FaceTile tile = TileOfFace(face);
    // With size 512, pixel (0, 0) of face 5 lands at row 2047, column 1023.
    if (tile.turned) {
        i = size - 1 - i;
        j = size - 1 - j;
    }
    *pictureRow = tile.row * size + i;
    *pictureColumn = tile.column * size + j;
}
