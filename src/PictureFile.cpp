/*
 * Decodes a picture with stb_image on construction and frees it on destruction.
 */
#include "PictureFile.h"

#include <stb_image.h>

PictureFile::PictureFile(const Oru::String& path) : pixels(nullptr), width(0), height(0) {
    int components;
    // The 4 asks for RGBA whatever channels the file has.
    if (path.GetData()) pixels = stbi_load(path.GetData(), &width, &height, &components, 4);
}

PictureFile::~PictureFile() {
    stbi_image_free(pixels);
}

Oru::String CouldNotLoadTextureMessage(const Oru::String& path) {
    return Oru::String("Could not load texture \"") + path + "\"";
}
