#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "BoxFilter.h"

// The capture's supersampling: a frame drawn at factor times its size,
// shrunk by the box filter.

namespace {

const unsigned char inside[3] = {250, 40, 10};
const unsigned char outside[3] = {5, 60, 200};

// A hard-edged disc, each pixel either inside or outside, on a picture of
// size x size; the disc's centre and radius are in shares of the size.
std::vector<unsigned char> Disc(int size) {
    std::vector<unsigned char> rgb(static_cast<size_t>(size) * size * 3);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const double dx = (x + 0.5) / size - 0.45, dy = (y + 0.5) / size - 0.55;
            const unsigned char* colour = std::hypot(dx, dy) < 0.3 ? inside : outside;
            for (int c = 0; c < 3; ++c) rgb[(static_cast<size_t>(y) * size + x) * 3 + c] = colour[c];
        }
    return rgb;
}

bool Is(const unsigned char* pixel, const unsigned char* colour) {
    return pixel[0] == colour[0] && pixel[1] == colour[1] && pixel[2] == colour[2];
}

}  // namespace

// Each pixel of the shrunk disc is the rounded mean of the square it
// covers: exactly one colour or the other where the square is flat, a blend
// of the two on the edge, where every blended pixel lies.
TEST(BoxFilter, BlendsTheEdgeOfAShapeAndKeepsFlatAreasExact) {
    const int size = 60;
    for (int factor : {2, 3, 4}) {
        SCOPED_TRACE("factor " + std::to_string(factor));
        const std::vector<unsigned char> drawn = Disc(size * factor);
        std::vector<unsigned char> shrunk;
        ShrinkByBoxFilter(drawn, size * factor, size * factor, factor, shrunk);
        ASSERT_EQ(shrunk.size(), static_cast<size_t>(size) * size * 3);

        int flat = 0, blended = 0;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                int covered[3] = {};
                for (int dy = 0; dy < factor; ++dy)
                    for (int dx = 0; dx < factor; ++dx) {
                        const size_t at = (static_cast<size_t>(y * factor + dy) * size * factor + x * factor + dx) * 3;
                        for (int c = 0; c < 3; ++c) covered[c] += drawn[at + c];
                    }
                const unsigned char* pixel = &shrunk[(static_cast<size_t>(y) * size + x) * 3];
                const int count = factor * factor;
                for (int c = 0; c < 3; ++c) ASSERT_EQ(pixel[c], (covered[c] + count / 2) / count) << x << ", " << y;
                const unsigned char* corner = &drawn[(static_cast<size_t>(y * factor) * size * factor + x * factor) * 3];
                const bool square = covered[0] == corner[0] * count && covered[2] == corner[2] * count;
                if (square) {
                    EXPECT_TRUE(Is(pixel, inside) || Is(pixel, outside)) << x << ", " << y;
                    ++flat;
                } else {
                    EXPECT_FALSE(Is(pixel, inside) || Is(pixel, outside)) << x << ", " << y;
                    for (int c = 0; c < 3; ++c) {
                        EXPECT_GT(pixel[c], std::min(inside[c], outside[c])) << x << ", " << y;
                        EXPECT_LT(pixel[c], std::max(inside[c], outside[c])) << x << ", " << y;
                    }
                    ++blended;
                }
            }
        // The disc's rim is about 2 pi 18 = 113 pixels long; some of the
        // pixels it crosses have every sample on one side.
        EXPECT_GT(blended, 50);
        EXPECT_LT(blended, 230);
        EXPECT_EQ(flat + blended, size * size);
    }
}
