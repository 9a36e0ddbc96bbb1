/*
 * Turns each shape into a signed distance function and hands it, with a bounding box, to Cover,
 * which adds the coverage of the pixels in that box to the mask. Calls accumulate as a union, so a
 * shape does not erase what was drawn before. Coordinates are in pixels with y downwards, and
 * pixel (x, y) has its centre at (x + 0.5, y + 0.5).
 */
#include "Shapes.h"

#include <algorithm>
#include <cmath>

namespace {

const double kPi = 3.14159265358979323846;

// Covers each pixel of a bounding box by how far its centre lies inside a
// shape, given the shape's signed distance (negative inside).
template <typename Distance>
void Cover(Mask& mask, double left, double top, double right, double bottom, Distance distance) {
    // The box grows by a pixel because the soft edge reaches half a pixel beyond the shape. A box
    // wholly outside the mask leaves the loops empty.
    int x0 = std::max(0, static_cast<int>(std::floor(left)) - 1);
    int y0 = std::max(0, static_cast<int>(std::floor(top)) - 1);
    int x1 = std::min(mask.Width() - 1, static_cast<int>(std::ceil(right)) + 1);
    int y1 = std::min(mask.Height() - 1, static_cast<int>(std::ceil(bottom)) + 1);
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            // An edge through the centre gives 0.5; a distance of 0.2 gives 0.3, and 0.5 or more
            // gives nothing.
            double coverage = 0.5 - distance(Point{x + 0.5, y + 0.5});
            mask.Add(x, y, static_cast<float>(std::clamp(coverage, 0.0, 1.0)));
        }
}

double SegmentDistance(Point p, Point a, Point b) {
    double dx = b.x - a.x, dy = b.y - a.y;
    double length2 = dx * dx + dy * dy;
    // Place of the nearest point along the segment, held to its ends: for a = (0, 0), b = (10, 0),
    // p = (13, 4) it is 1.3 cut to 1, so the distance is 5. A segment of no length counts as the
    // point a.
    double t = length2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / length2, 0.0, 1.0) : 0.0;
    return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

}  // namespace

void DrawLine(Mask& mask, Point from, Point to, double width) {
    DrawPolyline(mask, {from, to}, width);
}

void DrawPolyline(Mask& mask, const std::vector<Point>& points, double width) {
    if (points.empty()) return;
    double half = width / 2;
    Point low = points[0], high = points[0];
    for (const Point& p : points) {
        low = {std::min(low.x, p.x), std::min(low.y, p.y)};
        high = {std::max(high.x, p.x), std::max(high.y, p.y)};
    }
    // The distance to the nearest segment, so that joints are covered once.
    Cover(mask, low.x - half, low.y - half, high.x + half, high.y + half, [&](Point p) {
        // Starting from the first point lets a single point draw a round dot.
        double nearest = SegmentDistance(p, points[0], points[0]);
        for (size_t i = 1; i < points.size(); ++i)
            nearest = std::min(nearest, SegmentDistance(p, points[i - 1], points[i]));
        return nearest - half;
    });
}

void DrawRing(Mask& mask, Point centre, double radius, double width) {
    double reach = radius + width;
    Cover(mask, centre.x - reach, centre.y - reach, centre.x + reach, centre.y + reach, [&](Point p) {
        return std::fabs(std::hypot(p.x - centre.x, p.y - centre.y) - radius) - width / 2;
    });
}

void DrawArc(Mask& mask, Point centre, double radius, double width, double fromDegrees, double toDegrees) {
    double reach = radius + width;
    double from = fromDegrees * kPi / 180, to = toDegrees * kPi / 180;
    Point a = {centre.x + radius * std::cos(from), centre.y - radius * std::sin(from)};
    Point b = {centre.x + radius * std::cos(to), centre.y - radius * std::sin(to)};
    Cover(mask, centre.x - reach, centre.y - reach, centre.x + reach, centre.y + reach, [&](Point p) {
        // Flipping y makes angles grow counter-clockwise. Adding full turns lets an arc cross 180
        // degrees: from 170 to 190, a pixel at -175 becomes 185 and lies inside.
        double angle = std::atan2(centre.y - p.y, p.x - centre.x);
        while (angle < from) angle += 2 * kPi;
        if (angle <= to) return std::fabs(std::hypot(p.x - centre.x, p.y - centre.y) - radius) - width / 2;
        // Past the ends the arc has round caps.
        return std::min(std::hypot(p.x - a.x, p.y - a.y), std::hypot(p.x - b.x, p.y - b.y)) - width / 2;
    });
}

void FillCircle(Mask& mask, Point centre, double radius) {
    Cover(mask, centre.x - radius, centre.y - radius, centre.x + radius, centre.y + radius,
          [&](Point p) { return std::hypot(p.x - centre.x, p.y - centre.y) - radius; });
}

void FillRectangle(Mask& mask, Point topLeft, Point bottomRight) {
    Cover(mask, topLeft.x, topLeft.y, bottomRight.x, bottomRight.y, [&](Point p) {
        // Whole-number edges stay sharp: with a left edge at 2, the centre 2.5 gives -0.5, full
        // coverage, and 1.5 gives 0.5, none.
        double dx = std::max(topLeft.x - p.x, p.x - bottomRight.x);
        double dy = std::max(topLeft.y - p.y, p.y - bottomRight.y);
        return std::max(dx, dy);
    });
}
