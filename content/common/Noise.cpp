/*
 * Turns integer lattice points into repeatable pseudo-random values and blends them into smooth
 * 3-D noise. Fbm layers ValueNoise, which reads the eight corners of a cell through HashUnit. No
 * state is kept between calls.
 */
#include "Noise.h"

#include <cmath>

uint32_t Hash(int32_t x, int32_t y, int32_t z) {
    // Unsigned products wrap on overflow, and a different factor per axis makes the order of the
    // coordinates matter.
    uint32_t h = static_cast<uint32_t>(x) * 0x8da6b343u ^ static_cast<uint32_t>(y) * 0xd8163841u ^
                 static_cast<uint32_t>(z) * 0xcb1ab31fu;
    h ^= h >> 16;
    h *= 0x7feb352du;
    h ^= h >> 15;
    h *= 0x846ca68bu;
    h ^= h >> 16;
    return h;
}

double HashUnit(int32_t x, int32_t y, int32_t z) {
    return Hash(x, y, z) / 4294967296.0;
}

double ValueNoise(Vec3 p) {
    // Rounding down, not toward zero, keeps the cells even across zero: -0.25 falls in cell -1 at
    // fraction 0.75.
    double fx = std::floor(p.x), fy = std::floor(p.y), fz = std::floor(p.z);
    auto ix = static_cast<int32_t>(fx), iy = static_cast<int32_t>(fy), iz = static_cast<int32_t>(fz);
    auto fade = [](double t) { return t * t * t * (t * (t * 6 - 15) + 10); };
    double u = fade(p.x - fx), v = fade(p.y - fy), w = fade(p.z - fz);
    auto lerp = [](double a, double b, double t) { return a + (b - a) * t; };
    auto corner = [&](int dx, int dy, int dz) { return HashUnit(ix + dx, iy + dy, iz + dz); };
    double x00 = lerp(corner(0, 0, 0), corner(1, 0, 0), u);
    double x10 = lerp(corner(0, 1, 0), corner(1, 1, 0), u);
    double x01 = lerp(corner(0, 0, 1), corner(1, 0, 1), u);
    double x11 = lerp(corner(0, 1, 1), corner(1, 1, 1), u);
    return lerp(lerp(x00, x10, v), lerp(x01, x11, v), w);
}

double Fbm(Vec3 p, int octaves) {
    double sum = 0, amplitude = 0.5, total = 0;
    for (int i = 0; i < octaves; ++i) {
        sum += amplitude * ValueNoise(p);
        // Needs at least one octave. Three add up to 0.875, and dividing by that restores the full
        // range.
        total += amplitude;
        // A rotation-like shuffle between octaves hides the lattice axes.
        p = Vec3{p.y * 1.6 + p.z * 1.2, p.z * 1.6 - p.x * 1.2, p.x * 1.6 + p.y * 1.2} + Vec3{1.7, 9.2, 4.1};
        amplitude *= 0.5;
    }
    return sum / total;
}
