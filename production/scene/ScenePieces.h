#pragma once

#include "Pass.h"
#include "Sobrel.h"

// The split of the scene target into pieces, each drawn by the lightest of
// the scene's programs that shows it right: the march runs only where rays
// may reach the sculpture, and the floor only where rays may point down.
// Pure functions of the camera and the tracks' values.

// The rows y0 <= y < y1 of the scene target; empty when y0 == y1.
struct RowRange {
    int y0, y1;
};

// The rectangles that each scene program draws; together they cover the
// target once. The full program draws inside the bounds; around them, the
// one without the floor draws the open rows, the one with the floor the
// rest. Empty rectangles draw nothing.
struct ScenePieces {
    PixelRect inside;
    PixelRect openSky[4];
    PixelRect skyAndFloor[8];
};

// The radius of the sphere about the origin that bounds the sculpture's
// march: the skin's, plus how far "Slashes" slides the slabs out, plus a
// margin. The scene shaders take it as "MarchBound".
float MarchBound(const Sobrel::SculptureSize& sculpture, float slashes);

// The pixels whose rays may reach the sphere of radius marchBound about the
// origin: the ray of every other pixel misses it, so the scene there is only
// sky and floor. The whole target when a value is not a number.
PixelRect SculptureBounds(const Sobrel::Camera& camera, float marchBound);

// The rows in which the ray of every pixel points above the horizon, by a
// little more than rounding could take back, so that no pixel there sees
// the floor.
RowRange OpenSkyRows(const Sobrel::Camera& camera);

ScenePieces PiecesOf(const PixelRect& bounds, const RowRange& open);
