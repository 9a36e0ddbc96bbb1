// Where each cube face lies in the vertical cross picture, and which
// direction each face pixel looks at.
//
// The cube texture cuts the cross into faces in the order +X, -X, +Y, -Y,
// +Z, -Z and uploads each face with its row 0 first, which is the face's
// t = 0 edge. Directions follow the cube-map face table: on face +X for
// example s runs along -z and t along -y.
#pragma once

#include "Vec3.h"

constexpr int kFaceCount = 6;

struct FaceTile {
    int column;   // in tiles, from the left of the picture
    int row;      // in tiles, from the top of the picture
    bool turned;  // stored turned by 180 degrees
};

// The tile of face f (0 = +X ... 5 = -Z).
FaceTile TileOfFace(int face);

// The direction through the centre of face pixel (row i, column j) of a face
// `size` pixels square.
Vec3 FaceDirection(int face, int i, int j, int size);

// The picture position (row, column) that holds face pixel (i, j).
void PicturePosition(int face, int i, int j, int size, int* pictureRow, int* pictureColumn);
