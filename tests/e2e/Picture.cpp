#include "Picture.h"

#include <stb_image.h>
#include <stb_image_write.h>

Picture Picture::Load(const std::string& path) {
    Picture picture;
    int components = 0;
    unsigned char* pixels = stbi_load(path.c_str(), &picture.width, &picture.height, &components, 3);
    if (!pixels) return Picture();
    picture.rgb.assign(pixels, pixels + static_cast<size_t>(picture.width) * picture.height * 3);
    stbi_image_free(pixels);
    return picture;
}

bool Picture::Save(const std::string& path) const {
    return stbi_write_png(path.c_str(), width, height, 3, rgb.data(), width * 3) != 0;
}
