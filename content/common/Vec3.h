// A small three-component vector for the generators' colour and direction math.
#pragma once

#include <cmath>

struct Vec3 {
    double x = 0, y = 0, z = 0;
};

inline Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
// Multiplies component by component; Dot gives the scalar product.
inline Vec3 operator*(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
inline Vec3 operator*(Vec3 a, double s) { return {a.x * s, a.y * s, a.z * s}; }
inline Vec3 operator*(double s, Vec3 a) { return a * s; }
inline double Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline double Length(Vec3 a) { return std::sqrt(Dot(a, a)); }
// Needs a nonzero vector, because it divides by the length.
inline Vec3 Normalize(Vec3 a) { return a * (1.0 / Length(a)); }
inline Vec3 Cross(Vec3 a, Vec3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
// t is not clamped: 1.5 goes past b by half the distance.
inline Vec3 Mix(Vec3 a, Vec3 b, double t) { return a + (b - a) * t; }

inline double Clamp01(double v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }
// The edges must differ. With edge0 above edge1 the curve falls: edges 1 and 0 turn 0.25 into t =
// 0.75, which returns about 0.84.
inline double SmoothStep(double edge0, double edge1, double v) {
    double t = Clamp01((v - edge0) / (edge1 - edge0));
    return t * t * (3 - 2 * t);
}
