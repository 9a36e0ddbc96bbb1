#pragma once

#include "Texture.h"

// A cube map made from one picture holding the six faces as a vertical
// cross, three tiles wide and four high:
//
//          +Y
//      -X  +Z  +X
//          -Y
//          -Z   (stored upside down)
//
// width and height are those of the whole picture, not of a face.
class CubeTexture : public Texture {
public:
    explicit CubeTexture(const Oru::String& path);
};
