// An RGBA picture built up from painted layers, written with straight
// (not premultiplied) alpha, as the overlays are blended.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Mask.h"

struct Color {
    float r, g, b;
};

class Picture {
public:
    Picture(int width, int height);

    int Width() const { return width_; }
    int Height() const { return height_; }

    // Paints `color` over the picture where the mask covers it, scaled by
    // `opacity` (the "over" operator).
    void Paint(const Mask& mask, Color color, float opacity = 1.0f);

    // 8-bit RGBA with straight alpha. Fully transparent pixels take the
    // colour `clear`, so that filtering at shape edges does not darken them.
    std::vector<uint8_t> Rgba(Color clear) const;

    // Returns false when the file cannot be written.
    bool SavePng(const std::string& path, Color clear) const;
    bool SaveJpeg(const std::string& path, int quality) const;

private:
    int width_, height_;
    std::vector<float> premultiplied_;  // r, g, b, a per pixel
};
