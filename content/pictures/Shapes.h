// Anti-aliased shapes drawn into a mask from their distance to each pixel
// centre: a pixel is covered by the part of a one-pixel box that the shape
// overlaps, which keeps thin lines smooth at any angle.
#pragma once

#include <vector>

#include "Mask.h"

struct Point {
    double x, y;
};

// A straight stroke with round ends.
void DrawLine(Mask& mask, Point from, Point to, double width);

// Connected strokes through the points.
void DrawPolyline(Mask& mask, const std::vector<Point>& points, double width);

// A circle outline, or its arc between two angles in degrees (0 = right,
// counter-clockwise on screen).
void DrawRing(Mask& mask, Point centre, double radius, double width);
void DrawArc(Mask& mask, Point centre, double radius, double width, double fromDegrees, double toDegrees);

void FillCircle(Mask& mask, Point centre, double radius);
void FillRectangle(Mask& mask, Point topLeft, Point bottomRight);
