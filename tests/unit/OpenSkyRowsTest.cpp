#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "Sobrel.h"

// Around the sculpture's bounds, the rows of Sobrel::OpenSkyRows are drawn by
// the program that has no floor. So every pixel there must see the sky, and
// the range should hold every row whose pixels all see it, give or take the
// margin kept against rounding.

namespace {

// The height of the ray the scene shaders cast through the centre of pixel
// (x, y), normalised: below 0 it may meet the floor.
double RayHeight(const Sobrel::Camera& camera, int x, int y) {
    const double width = Sobrel::targetWidth, height = Sobrel::targetHeight;
    const double local[3] = {-(2.0 * (x + 0.5) - width) / height, (2.0 * (y + 0.5) - height) / height,
                             Sobrel::focalLength};
    double ray[3], length2 = 0.0;
    for (int row = 0; row < 3; ++row) {
        ray[row] = 0.0;
        for (int column = 0; column < 3; ++column) ray[row] += camera.viewRotation.At(row, column) * local[column];
        length2 += ray[row] * ray[row];
    }
    return ray[1] / std::sqrt(length2);
}

// The lowest ray of a row.
double LowestInRow(const Sobrel::Camera& camera, int y) {
    double lowest = 1.0;
    for (int x = 0; x < Sobrel::targetWidth; ++x) lowest = std::min(lowest, RayHeight(camera, x, y));
    return lowest;
}

}  // namespace

TEST(OpenSkyRows, HoldEveryRowThatSeesOnlySkyAndNoOther) {
    const struct {
        const char* shot;
        Sobrel::Eye eye;
        int least, most;  // how many rows are open
    } cases[] = {
        {"horizon in the picture", {200.0f, 12.0f, 0.0f, {0.0f, 0.0f, 0.0f}, 6.0f}, 100, 400},
        {"rolled", {200.0f, 12.0f, 10.0f, {0.0f, 0.0f, 0.0f}, 6.0f}, 50, 400},
        {"upside down", {200.0f, 12.0f, 180.0f, {0.0f, 0.0f, 0.0f}, 6.0f}, 100, 400},
        {"looking up", {200.0f, -60.0f, 0.0f, {0.0f, 0.0f, 0.0f}, 6.0f}, Sobrel::targetHeight, Sobrel::targetHeight},
        {"looking down", {200.0f, 60.0f, 0.0f, {0.0f, 0.0f, 0.0f}, 6.0f}, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shot);
        Sobrel::Camera camera = Sobrel::CameraOf(c.eye);
        Sobrel::RowRange open = Sobrel::OpenSkyRows(camera);
        EXPECT_GE(open.y1 - open.y0, c.least);
        EXPECT_LE(open.y1 - open.y0, c.most);
        for (int y = open.y0; y < open.y1; ++y) ASSERT_GT(LowestInRow(camera, y), 0.0) << "row " << y;
        // The rows just outside the range have a pixel at or below the
        // horizon, or within the margin of it.
        for (int y : {open.y0 - 1, open.y1}) {
            if (y < 0 || y >= Sobrel::targetHeight || open.y0 == open.y1) continue;
            EXPECT_LT(LowestInRow(camera, y), 1e-3) << "row " << y;
        }
    }
}

// A broken track makes no row open: the program with the floor draws them all.
TEST(OpenSkyRows, NoneWhenTheCameraIsNotANumber) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    Sobrel::RowRange open = Sobrel::OpenSkyRows(Sobrel::CameraOf({200.0f, nan, 0.0f, {0.0f, 0.0f, 0.0f}, 6.0f}));
    EXPECT_EQ(open.y1 - open.y0, 0);
}
