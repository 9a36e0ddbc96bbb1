#pragma once

#include <oru/String.h>

// A picture file decoded by stb_image into RGBA bytes, rows from the top of
// the picture down. The pixels are freed when the object goes, also when an
// upload fails on the way.
class PictureFile {
public:
    // pixels is null when the file cannot be opened or decoded.
    explicit PictureFile(const Oru::String& path);
    ~PictureFile();

    PictureFile(const PictureFile&) = delete;
    PictureFile& operator=(const PictureFile&) = delete;

    unsigned char* pixels;
    int width;
    int height;
};

// "Could not load texture " and the path in double quotes.
Oru::String CouldNotLoadTextureMessage(const Oru::String& path);
