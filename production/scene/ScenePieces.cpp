#include "ScenePieces.h"

#include <algorithm>
#include <cmath>

#include "Screen.h"

namespace {

// The range of slopes a / z over a sphere whose centre lies at a across and
// z ahead of the eye: the two planes through the eye that touch the sphere.
// False when the sphere reaches the plane of the eye or behind it, or when
// a value is not a number (from a broken track).
bool SlopesOfSphere(float a, float z, float radius, float& low, float& high) {
    float depth2 = z * z - radius * radius;
    if (!(z > 0.0f) || !(depth2 > 1e-3f)) return false;
    float spread = radius * std::sqrt(a * a + depth2);
    low = (a * z - spread) / depth2;
    high = (a * z + spread) / depth2;
    return std::isfinite(low) && std::isfinite(high);
}

}  // namespace

float MarchBound(const Sobrel::SculptureSize& sculpture, float slashes) {
    return sculpture.skinRadius + sculpture.slabThrow * std::fabs(slashes) + Sobrel::marchMargin;
}

// The ray through a place is the camera's ray there turned into the world
// (Sobrel::RayThrough). So a sphere's centre is taken into the camera's
// frame, its slopes across and up give its extent on the screen, where
// column and row undo the place's measure, and one pixel more on each side
// covers any rounding.
PixelRect SculptureBounds(const Sobrel::Camera& camera, float marchBound) {
    const int width = Frame().sceneWidth, height = Frame().sceneHeight;
    const PixelRect whole = {0, 0, width, height};
    const Matrix4& turn = camera.viewRotation;
    const float eye[3] = {camera.view.At(0, 3), camera.view.At(1, 3), camera.view.At(2, 3)};
    float centre[3];
    for (int axis = 0; axis < 3; ++axis)
        centre[axis] = -(turn.At(0, axis) * eye[0] + turn.At(1, axis) * eye[1] + turn.At(2, axis) * eye[2]);

    float lowX, highX, lowY, highY;
    if (!SlopesOfSphere(centre[0], centre[2], marchBound, lowX, highX) ||
        !SlopesOfSphere(centre[1], centre[2], marchBound, lowY, highY))
        return whole;

    const float halfHeight = 0.5f * height;
    auto column = [&](float slope) { return 0.5f * width - focalLength * slope * halfHeight; };
    auto row = [&](float slope) { return halfHeight + focalLength * slope * halfHeight; };
    auto clampTo = [](float pixel, int size) {
        return static_cast<int>(std::min(std::max(pixel, 0.0f), static_cast<float>(size)));
    };
    return {clampTo(std::floor(column(highX)) - 1.0f, width), clampTo(std::floor(row(lowY)) - 1.0f, height),
            clampTo(std::ceil(column(lowX)) + 1.0f, width), clampTo(std::ceil(row(highY)) + 1.0f, height)};
}

// The height of a pixel's ray, before it is normalised, is linear across the
// screen: over a row it is lowest at one of the two end pixels, and the rows
// whose two ends both point up make one range.
RowRange OpenSkyRows(const Sobrel::Camera& camera) {
    const float margin = 1e-3f;  // rays are at most 2.8 long here: a normalised height above 3e-4
    auto height = [&](float x, float y) { return Sobrel::RayThrough(camera, x, y).y; };
    const int width = Frame().sceneWidth, rows = Frame().sceneHeight;
    RowRange open = {0, 0};
    for (int row = 0; row < rows; ++row) {
        const float y = row + 0.5f;
        if (!(height(0.5f, y) > margin && height(width - 0.5f, y) > margin)) continue;
        if (open.y0 == open.y1) open.y0 = row;
        open.y1 = row + 1;
    }
    return open;
}

ScenePieces PiecesOf(const PixelRect& bounds, const RowRange& open) {
    const int width = Frame().sceneWidth, height = Frame().sceneHeight;
    const PixelRect around[] = {
        {0, 0, width, bounds.y0},
        {0, bounds.y1, width, height},
        {0, bounds.y0, bounds.x0, bounds.y1},
        {bounds.x1, bounds.y0, width, bounds.y1},
    };
    ScenePieces pieces = {bounds, {}, {}};
    for (int i = 0; i < 4; ++i) {
        const PixelRect& r = around[i];
        pieces.openSky[i] = {r.x0, std::max(r.y0, open.y0), r.x1, std::min(r.y1, open.y1)};
        pieces.skyAndFloor[2 * i] = {r.x0, r.y0, r.x1, std::min(r.y1, open.y0)};
        pieces.skyAndFloor[2 * i + 1] = {r.x0, std::max(r.y0, open.y1), r.x1, r.y1};
    }
    return pieces;
}

