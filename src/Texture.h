#pragma once

#include <oru/String.h>

#include "OpenGL.h"

#include "OwningContext.h"

// A two-dimensional RGBA texture, 8 bits per channel, with linear filters.
// Row 0 of the picture is at texture coordinate t = 0, so t = 0 is its top.
class Texture {
public:
    // Decodes a picture file (JPEG, PNG and the other formats stb_image reads).
    explicit Texture(const Oru::String& path);
    // An empty texture of the given size; its contents are undefined.
    Texture(int width, int height);
    ~Texture();

    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    GLuint id;
    int width;
    int height;

protected:
    // No texture object yet; a derived class makes its own.
    Texture();

private:
    OwningContext owner;
};
