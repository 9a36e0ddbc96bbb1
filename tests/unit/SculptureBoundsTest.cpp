#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "ShaderConstants.h"
#include "Sobrel.h"

// The scene marches only inside Sobrel::SculptureBounds; every pixel outside
// it is drawn by the program without the march. So no pixel whose ray
// reaches the sphere that bounds the march may lie outside the rectangle.

namespace {

std::string ReadText(const std::string& path) {
    std::ostringstream text;
    text << std::ifstream(path).rdbuf();
    return text.str();
}

// The bounding sphere's radius as Sobrel.vert works it out for the march.
double BoundRadius(float slashes) { return Sobrel::skinRadius + 0.3 * std::fabs(slashes) + 0.02; }

// Whether the ray the scene shader casts through the centre of pixel (x, y)
// meets the bounding sphere in front of the eye: the shader's own test.
bool RayReachesBound(const Sobrel::Camera& camera, double radius, int x, int y) {
    const double width = Sobrel::targetWidth, height = Sobrel::targetHeight;
    const double screenX = (2.0 * (x + 0.5) - width) / height;
    const double screenY = (2.0 * (y + 0.5) - height) / height;
    const double local[3] = {-screenX, screenY, Sobrel::focalLength};
    double ray[3], origin[3], length2 = 0.0;
    for (int row = 0; row < 3; ++row) {
        ray[row] = 0.0;
        for (int column = 0; column < 3; ++column) ray[row] += camera.viewRotation.At(row, column) * local[column];
        length2 += ray[row] * ray[row];
        origin[row] = camera.view.At(row, 3);
    }
    double b = 0.0, c = -radius * radius;
    for (int axis = 0; axis < 3; ++axis) {
        b += origin[axis] * ray[axis] / std::sqrt(length2);
        c += origin[axis] * origin[axis];
    }
    double h = b * b - c;
    return h >= 0.0 && -b + std::sqrt(h) >= 0.0;
}

// The smallest rectangle that holds every pixel whose ray reaches the
// bound; empty (x0 >= x1) when there is none.
Sobrel::PixelRect PixelsReachingBound(const Sobrel::Camera& camera, float slashes) {
    Sobrel::PixelRect rect{Sobrel::targetWidth, Sobrel::targetHeight, 0, 0};
    for (int y = 0; y < Sobrel::targetHeight; ++y) {
        for (int x = 0; x < Sobrel::targetWidth; ++x) {
            if (!RayReachesBound(camera, BoundRadius(slashes), x, y)) continue;
            rect = {std::min(rect.x0, x), std::min(rect.y0, y), std::max(rect.x1, x + 1), std::max(rect.y1, y + 1)};
        }
    }
    return rect;
}

}  // namespace

// The constants and the bound's radius are those of the shaders.
TEST(SculptureBounds, TakesTheShadersCameraAndBound) {
    const std::string frag = SOURCE_DIR "/Data/Sobrel.frag", vert = SOURCE_DIR "/Data/Sobrel.vert";
    EXPECT_EQ(ShaderConstant(vert, "kFocalLength"), std::vector<float>{Sobrel::focalLength});
    EXPECT_EQ(ShaderConstant(frag, "kSkinRadius"), std::vector<float>{Sobrel::skinRadius});
    EXPECT_EQ(ShaderConstant(vert, "kSkinRadius"), std::vector<float>{Sobrel::skinRadius});
    EXPECT_NE(ReadText(vert).find("kSkinRadius + 0.3 * abs(Slashes) + 0.02"), std::string::npos)
        << "Sobrel.vert bounds the march differently from BoundRadius and Sobrel::SculptureBounds";
}

// Every ray that reaches the bound lies inside the rectangle, which is at
// most two pixels wider on each side than those rays need, unless it had to
// give up and take the whole target because the eye is at or in the sphere.
TEST(SculptureBounds, HoldsEveryPixelWhoseRayReachesTheBoundAndLittleMore) {
    const struct {
        const char* shot;
        Sobrel::Eye eye;
        float slashes;
        bool whole;
    } cases[] = {
        {"orbit", {200.0f, 12.0f, 0.0f, {0.0f, 0.0f, 0.0f}, 6.0f}, 0.0f, false},
        {"from above, rolled", {35.0f, 60.0f, 25.0f, {0.0f, 0.0f, 0.0f}, 4.5f}, 0.0f, false},
        {"close, slabs open", {150.0f, -8.0f, 0.0f, {0.0f, 0.0f, 0.0f}, 2.4f}, 1.0f, false},
        {"slabs thrown the other way", {300.0f, 20.0f, 0.0f, {0.0f, 0.0f, 0.0f}, 5.0f}, -0.8f, false},
        {"off to the side", {180.0f, 10.0f, 0.0f, {2.5f, 1.0f, 0.0f}, 5.0f}, 0.0f, false},
        {"beside the picture", {180.0f, 0.0f, 0.0f, {9.0f, 0.0f, 0.0f}, 5.0f}, 0.0f, false},
        {"eye inside the bound", {90.0f, 0.0f, 0.0f, {0.0f, 0.0f, 0.0f}, 1.0f}, 0.0f, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shot);
        Sobrel::Camera camera = Sobrel::CameraOf(c.eye);
        Sobrel::PixelRect bounds = Sobrel::SculptureBounds(camera, c.slashes);
        Sobrel::PixelRect needed = PixelsReachingBound(camera, c.slashes);
        if (c.whole) {
            EXPECT_EQ(bounds.x0, 0);
            EXPECT_EQ(bounds.y0, 0);
            EXPECT_EQ(bounds.x1, Sobrel::targetWidth);
            EXPECT_EQ(bounds.y1, Sobrel::targetHeight);
            continue;
        }
        if (needed.x0 >= needed.x1) {
            EXPECT_TRUE(bounds.x0 >= bounds.x1 || bounds.y0 >= bounds.y1) << "no ray reaches the bound";
            continue;
        }
        EXPECT_LE(bounds.x0, needed.x0);
        EXPECT_LE(bounds.y0, needed.y0);
        EXPECT_GE(bounds.x1, needed.x1);
        EXPECT_GE(bounds.y1, needed.y1);
        EXPECT_GE(bounds.x0, needed.x0 - 2);
        EXPECT_GE(bounds.y0, needed.y0 - 2);
        EXPECT_LE(bounds.x1, needed.x1 + 2);
        EXPECT_LE(bounds.y1, needed.y1 + 2);
    }
}

// A broken track can give values that are not numbers: the march then runs
// over the whole target, as before the bounds, instead of over a rectangle
// made of undefined numbers.
TEST(SculptureBounds, ValuesThatAreNotNumbersTakeTheWholeTarget) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float infinity = std::numeric_limits<float>::infinity();
    const struct {
        Sobrel::Eye eye;
        float slashes;
    } cases[] = {
        {{200.0f, 12.0f, 0.0f, {0.0f, 0.0f, 0.0f}, 6.0f}, nan},
        {{200.0f, 12.0f, 0.0f, {0.0f, 0.0f, 0.0f}, 6.0f}, infinity},
        {{nan, 12.0f, 0.0f, {0.0f, 0.0f, 0.0f}, 6.0f}, 0.0f},
        {{200.0f, 12.0f, 0.0f, {0.0f, nan, 0.0f}, 6.0f}, 0.0f},
        {{200.0f, 12.0f, 0.0f, {0.0f, 0.0f, 0.0f}, nan}, 0.0f},
        {{200.0f, 12.0f, 0.0f, {0.0f, 0.0f, 0.0f}, infinity}, 0.0f},
    };
    for (const auto& c : cases) {
        Sobrel::PixelRect bounds = Sobrel::SculptureBounds(Sobrel::CameraOf(c.eye), c.slashes);
        EXPECT_EQ(bounds.x0, 0);
        EXPECT_EQ(bounds.y0, 0);
        EXPECT_EQ(bounds.x1, Sobrel::targetWidth);
        EXPECT_EQ(bounds.y1, Sobrel::targetHeight);
    }
}
