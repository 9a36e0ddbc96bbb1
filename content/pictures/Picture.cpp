/*
 * Keeps layers as premultiplied floats, so that painting is plain sums and rounding to bytes
 * happens once, at the end. Rgba divides the alpha back out, and both savers go through it. Paint
 * order matters, as later layers cover earlier ones.
 */
#include "Picture.h"

#include <cmath>

#include "stb_image_write.h"

namespace {

uint8_t ToByte(float value) {
    // Clamps while still a long, since the cast to uint8_t would wrap 256 to 0.
    long byte = std::lround(value * 255.0f);
    return static_cast<uint8_t>(byte < 0 ? 0 : (byte > 255 ? 255 : byte));
}

}  // namespace

Picture::Picture(int width, int height) : width_(width), height_(height), premultiplied_(width * height * 4, 0.0f) {}

void Picture::Paint(const Mask& mask, Color color, float opacity) {
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            // At does not check its range, so the mask must be at least as large as the picture.
            float alpha = mask.At(x, y) * opacity;
            if (alpha <= 0) continue;
            float* pixel = &premultiplied_[(y * width_ + x) * 4];
            // White at half coverage over an empty pixel stores 0.5 in all four channels; Rgba
            // turns that into 255, 255, 255, 128.
            pixel[0] = color.r * alpha + pixel[0] * (1 - alpha);
            pixel[1] = color.g * alpha + pixel[1] * (1 - alpha);
            pixel[2] = color.b * alpha + pixel[2] * (1 - alpha);
            pixel[3] = alpha + pixel[3] * (1 - alpha);
        }
}

std::vector<uint8_t> Picture::Rgba(Color clear) const {
    std::vector<uint8_t> bytes(premultiplied_.size());
    for (size_t i = 0; i < premultiplied_.size(); i += 4) {
        float alpha = premultiplied_[i + 3];
        bool empty = alpha < 1e-6f;
        bytes[i + 0] = ToByte(empty ? clear.r : premultiplied_[i + 0] / alpha);
        bytes[i + 1] = ToByte(empty ? clear.g : premultiplied_[i + 1] / alpha);
        bytes[i + 2] = ToByte(empty ? clear.b : premultiplied_[i + 2] / alpha);
        bytes[i + 3] = ToByte(alpha);
    }
    return bytes;
}

bool Picture::SavePng(const std::string& path, Color clear) const {
    std::vector<uint8_t> bytes = Rgba(clear);
    return stbi_write_png(path.c_str(), width_, height_, 4, bytes.data(), width_ * 4) != 0;
}

bool Picture::SaveJpeg(const std::string& path, int quality) const {
    // The JPEG writer ignores the fourth channel, so unpainted pixels come out black.
    std::vector<uint8_t> bytes = Rgba({0, 0, 0});
    return stbi_write_jpg(path.c_str(), width_, height_, 4, bytes.data(), quality) != 0;
}
