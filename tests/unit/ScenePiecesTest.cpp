#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "ScenePieces.h"
#include "Screen.h"
#include "TempFolder.h"

// The scene marches only inside SculptureBounds; every pixel outside it is
// drawn by the program without the march. So no pixel whose ray reaches the
// sphere that bounds the march may lie outside the rectangle. Around it, the
// rows of OpenSkyRows are drawn by the program that has no floor. So every
// pixel there must see the sky, and the range should hold every row whose
// pixels all see it, give or take the margin kept against rounding.

namespace {

// The shipped sculpture's size, read when first asked for, so that a file
// the reader refuses fails the tests that use it rather than the whole program.
const Sobrel::SculptureSize& Sculpture() {
    static const Sobrel::SculptureSize size = Sobrel::SculptureSizeOf(SOURCE_DIR "/Data/Sculpture.glsl");
    return size;
}

float MarchBound(float slashes) { return ::MarchBound(Sculpture(), slashes); }

// Whether the ray the scene shader casts through the centre of pixel (x, y)
// meets the bounding sphere in front of the eye: the shader's own test.
bool RayReachesBound(const Sobrel::Camera& camera, double radius, int x, int y) {
    const double width = sceneWidth, height = sceneHeight;
    const double screenX = (2.0 * (x + 0.5) - width) / height;
    const double screenY = (2.0 * (y + 0.5) - height) / height;
    const double local[3] = {-screenX, screenY, focalLength};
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
PixelRect PixelsReachingBound(const Sobrel::Camera& camera, float slashes) {
    PixelRect rect{sceneWidth, sceneHeight, 0, 0};
    for (int y = 0; y < sceneHeight; ++y) {
        for (int x = 0; x < sceneWidth; ++x) {
            if (!RayReachesBound(camera, MarchBound(slashes), x, y)) continue;
            rect = {std::min(rect.x0, x), std::min(rect.y0, y), std::max(rect.x1, x + 1), std::max(rect.y1, y + 1)};
        }
    }
    return rect;
}


// The height of the ray the scene shaders cast through the centre of pixel
// (x, y), normalised: below 0 it may meet the floor.
double RayHeight(const Sobrel::Camera& camera, int x, int y) {
    const double width = sceneWidth, height = sceneHeight;
    const double local[3] = {-(2.0 * (x + 0.5) - width) / height, (2.0 * (y + 0.5) - height) / height,
                             focalLength};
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
    for (int x = 0; x < sceneWidth; ++x) lowest = std::min(lowest, RayHeight(camera, x, y));
    return lowest;
}

}  // namespace

// The bound holds the sculpture with its slabs slid out either way.
TEST(SculptureBounds, HoldsTheSculptureWithItsSlabsOut) {
    for (float slashes : {0.0f, 0.4f, 1.0f, -0.8f})
        EXPECT_GT(MarchBound(slashes), Sculpture().skinRadius + Sculpture().slabThrow * std::fabs(slashes)) << slashes;
}

// The size is the constants file's own, whatever a maker writes there. A
// value that is not a number (a broken "Slashes" key) takes the whole target.
TEST(SculptureBounds, SizeIsTheConstantsFilesAndNotANumberTakesTheWholeTarget) {
    TempFolder folder;
    const std::string made = folder.Write("Sculpture.glsl", "const float kSkinRadius = 2.5;\nconst float kCoreRadius = 1.0;\n"
                                                            "const float kSlabThrow = 0.75;  // at Slashes 1\n");
    const Sobrel::SculptureSize size = Sobrel::SculptureSizeOf(made.c_str());
    EXPECT_EQ(size.skinRadius, 2.5f);
    EXPECT_EQ(size.slabThrow, 0.75f);

    PixelRect whole = SculptureBounds(Sobrel::CameraOf({200.0f, 12.0f, 0.0f, {0.0f, 0.0f, 0.0f}, 6.0f}),
                                      MarchBound(Sculpture(), std::nanf("")));
    EXPECT_EQ(whole.x1 - whole.x0, sceneWidth);
    EXPECT_EQ(whole.y1 - whole.y0, sceneHeight);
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
        PixelRect bounds = SculptureBounds(camera, MarchBound(c.slashes));
        PixelRect needed = PixelsReachingBound(camera, c.slashes);
        if (c.whole) {
            EXPECT_EQ(bounds.x0, 0);
            EXPECT_EQ(bounds.y0, 0);
            EXPECT_EQ(bounds.x1, sceneWidth);
            EXPECT_EQ(bounds.y1, sceneHeight);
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
        PixelRect bounds = SculptureBounds(Sobrel::CameraOf(c.eye), MarchBound(c.slashes));
        EXPECT_EQ(bounds.x0, 0);
        EXPECT_EQ(bounds.y0, 0);
        EXPECT_EQ(bounds.x1, sceneWidth);
        EXPECT_EQ(bounds.y1, sceneHeight);
    }
}


TEST(OpenSkyRows, HoldEveryRowThatSeesOnlySkyAndNoOther) {
    const struct {
        const char* shot;
        Sobrel::Eye eye;
        int least, most;  // how many rows are open
    } cases[] = {
        {"horizon in the picture", {200.0f, 12.0f, 0.0f, {0.0f, 0.0f, 0.0f}, 6.0f}, 100, 400},
        {"rolled", {200.0f, 12.0f, 10.0f, {0.0f, 0.0f, 0.0f}, 6.0f}, 50, 400},
        {"upside down", {200.0f, 12.0f, 180.0f, {0.0f, 0.0f, 0.0f}, 6.0f}, 100, 400},
        {"looking up", {200.0f, -60.0f, 0.0f, {0.0f, 0.0f, 0.0f}, 6.0f}, sceneHeight, sceneHeight},
        {"looking down", {200.0f, 60.0f, 0.0f, {0.0f, 0.0f, 0.0f}, 6.0f}, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shot);
        Sobrel::Camera camera = Sobrel::CameraOf(c.eye);
        RowRange open = OpenSkyRows(camera);
        EXPECT_GE(open.y1 - open.y0, c.least);
        EXPECT_LE(open.y1 - open.y0, c.most);
        for (int y = open.y0; y < open.y1; ++y) ASSERT_GT(LowestInRow(camera, y), 0.0) << "row " << y;
        // The rows just outside the range have a pixel at or below the
        // horizon, or within the margin of it.
        for (int y : {open.y0 - 1, open.y1}) {
            if (y < 0 || y >= sceneHeight || open.y0 == open.y1) continue;
            EXPECT_LT(LowestInRow(camera, y), 1e-3) << "row " << y;
        }
    }
}

// A broken track makes no row open: the program with the floor draws them all.
TEST(OpenSkyRows, NoneWhenTheCameraIsNotANumber) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    RowRange open = OpenSkyRows(Sobrel::CameraOf({200.0f, nan, 0.0f, {0.0f, 0.0f, 0.0f}, 6.0f}));
    EXPECT_EQ(open.y1 - open.y0, 0);
}

// Whatever the bounds and the open rows, the pieces cover every pixel of
// the target exactly once, and only the open rows take the program without
// the floor.
TEST(ScenePieces, CoverTheTargetOnce) {
    const struct {
        PixelRect bounds;
        RowRange open;
    } cases[] = {
        {{300, 100, 600, 400}, {0, 200}},    {{300, 100, 600, 400}, {120, 380}},
        {{0, 0, 960, 540}, {0, 540}},        {{400, 300, 400, 300}, {250, 540}},
        {{100, 50, 200, 150}, {0, 0}},       {{0, 200, 960, 540}, {0, 540}},
    };
    for (const auto& c : cases) {
        const ScenePieces pieces = PiecesOf(c.bounds, c.open);
        std::vector<int> drawn(sceneWidth * sceneHeight, 0);
        auto mark = [&](const PixelRect& r, bool openSky) {
            for (int y = r.y0; y < r.y1; ++y)
                for (int x = r.x0; x < r.x1; ++x) {
                    ++drawn[y * sceneWidth + x];
                    const bool inside = x >= c.bounds.x0 && x < c.bounds.x1 && y >= c.bounds.y0 && y < c.bounds.y1;
                    if (openSky) {
                        EXPECT_TRUE(!inside && y >= c.open.y0 && y < c.open.y1) << x << ", " << y;
                    }
                }
        };
        mark(pieces.inside, false);
        for (const PixelRect& r : pieces.openSky) mark(r, true);
        for (const PixelRect& r : pieces.skyAndFloor) mark(r, false);
        EXPECT_EQ(std::count(drawn.begin(), drawn.end(), 1), static_cast<long>(drawn.size()));
    }
}
