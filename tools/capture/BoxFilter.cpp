/*
 * Averages square blocks of pixels in integer arithmetic, walking the source rows from top to
 * bottom and holding the sums of only one output row at a time.
 */
#include "BoxFilter.h"

#include <algorithm>
#include <cstddef>

// Row by row of the shrunk picture: the factor rows it covers are summed
// into one row of totals, then each total is divided.
void ShrinkByBoxFilter(const std::vector<unsigned char>& rgb, int width, int height, int factor,
                       std::vector<unsigned char>& shrunk) {
    const int shrunkWidth = width / factor, shrunkHeight = height / factor;
    const unsigned count = static_cast<unsigned>(factor * factor);
    const size_t rowBytes = static_cast<size_t>(width) * 3, shrunkRowBytes = static_cast<size_t>(shrunkWidth) * 3;
    shrunk.resize(shrunkRowBytes * shrunkHeight);
    std::vector<unsigned> totals(shrunkRowBytes);
    for (int y = 0; y < shrunkHeight; ++y) {
        // The totals are reused for each output row, so the sums of the row above must be cleared
        // first.
        std::fill(totals.begin(), totals.end(), 0u);
        for (int row = y * factor; row < (y + 1) * factor; ++row) {
            const unsigned char* pixel = rgb.data() + row * rowBytes;
            for (size_t column = 0; column < shrunkRowBytes; column += 3)
                for (int i = 0; i < factor; ++i, pixel += 3) {
                    totals[column] += pixel[0];
                    totals[column + 1] += pixel[1];
                    totals[column + 2] += pixel[2];
                }
        }
        unsigned char* out = shrunk.data() + y * shrunkRowBytes;
        // Adding half the count makes the truncating division round to nearest: with factor 2, a
        // sum of 10 gives (10 + 2) / 4 = 3. A full block of 255 gives 1022 / 4 = 255, so the
        // result still fits a byte.
        for (size_t i = 0; i < shrunkRowBytes; ++i) out[i] = static_cast<unsigned char>((totals[i] + count / 2) / count);
    }
}
