/*
 * Merges and blurs coverage values stored row by row, so a pixel is found at y * width + x.
 */
#include "Mask.h"

Mask::Mask(int width, int height) : width_(width), height_(height), values_(width * height, 0.0f) {}

void Mask::Add(int x, int y, float coverage) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_ || coverage <= 0) return;
    if (coverage > 1) coverage = 1;
    float& value = values_[y * width_ + x];
    // Overlaps merge like layers of ink: 0.5 over 0.5 gives 0.75, and the result cannot pass 1.
    value = 1 - (1 - value) * (1 - coverage);
}

// Three box passes come close to a Gaussian. The first transpose turns columns into rows for the
// same blur, and the second restores the layout.
Mask Mask::Blurred(int radius) const {
    Mask result = *this;
    for (int pass = 0; pass < 3; ++pass) result.BoxBlurRows(radius);
    result.Transpose();
    for (int pass = 0; pass < 3; ++pass) result.BoxBlurRows(radius);
    result.Transpose();
    return result;
}

// Running-sum box blur along each row; outside the picture counts as empty.
void Mask::BoxBlurRows(int radius) {
    std::vector<float> row(width_);
    const float scale = 1.0f / (2 * radius + 1);
    for (int y = 0; y < height_; ++y) {
        float* line = &values_[y * width_];
        double sum = 0;
        // Preloads all but the last cell of the first window, so that inside the loop sum covers x
        // - radius to x + radius.
        for (int x = 0; x < radius && x < width_; ++x) sum += line[x];
        for (int x = 0; x < width_; ++x) {
            if (x + radius < width_) sum += line[x + radius];
            if (x - radius - 1 >= 0) sum -= line[x - radius - 1];
            row[x] = static_cast<float>(sum) * scale;
        }
        for (int x = 0; x < width_; ++x) line[x] = row[x];
    }
}

void Mask::Transpose() {
    std::vector<float> swapped(values_.size());
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) swapped[x * height_ + y] = values_[y * width_ + x];
    values_.swap(swapped);
    std::swap(width_, height_);
}
