// A coverage mask: one value in [0, 1] per pixel, the shape that a layer
// paints. Text and shapes are drawn into masks; blurred copies make glows
// and shadows.
#pragma once

#include <vector>

class Mask {
public:
    Mask(int width, int height);

    int Width() const { return width_; }
    int Height() const { return height_; }
    float At(int x, int y) const { return values_[y * width_ + x]; }

    // Adds coverage as a union of shapes: 1 - (1 - old) * (1 - coverage).
    void Add(int x, int y, float coverage);

    // Multiplies the coverage of one pixel by `factor`.
    void Scale(int x, int y, float factor) { values_[y * width_ + x] *= factor; }

    // Soft copy: three box blurs of the given radius, close to a Gaussian.
    Mask Blurred(int radius) const;

private:
    void BoxBlurRows(int radius);
    void Transpose();

    int width_, height_;
    std::vector<float> values_;
};
