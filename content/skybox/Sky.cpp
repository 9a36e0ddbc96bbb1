/*
 * Builds the colour of one direction from layers that depend on nothing but that direction and
 * constants, so neighbouring cube faces agree where they meet. SkyColor works out how much the
 * direction faces the sun, passes that to the layers that need it, and blends sky and sea at the
 * horizon. Directions must have unit length, because dot products serve as cosines and y as
 * height.
 */
#include "Sky.h"

#include <cmath>

#include "Noise.h"

namespace {

const Vec3 kSun = Normalize({0.45, 0.10, -1.0});
const Vec3 kSunColor = {1.6, 0.62, 0.26};
const Vec3 kNebulaAxis = Normalize({0.55, 0.35, 0.75});  // normal of the nebula's great circle

// How much a direction faces the sun around the vertical axis: 1 towards, 0 away.
double TowardSun(Vec3 d) {
    double flat = std::sqrt(d.x * d.x + d.z * d.z);
    double sunFlat = std::sqrt(kSun.x * kSun.x + kSun.z * kSun.z);
    // Straight up or down has no azimuth; the middle value avoids dividing by zero.
    if (flat < 1e-9) return 0.5;
    return 0.5 + 0.5 * (d.x * kSun.x + d.z * kSun.z) / (flat * sunFlat);
}

Vec3 HorizonColor(double towardSun) {
    Vec3 away = {0.30, 0.10, 0.32};
    Vec3 toward = {1.25, 0.46, 0.20};
    return Mix(away, toward, std::pow(towardSun, 2.5));
}

Vec3 Gradient(Vec3 d, double towardSun) {
    double h = d.y > 0 ? d.y : 0;
    Vec3 upper = {0.09, 0.055, 0.2};
    Vec3 zenith = {0.014, 0.018, 0.065};
    // The upper edge runs from 0.22 away from the sun to 0.52 towards it, so the warm band is
    // taller there.
    double glowHeight = 0.22 + 0.3 * towardSun * towardSun;
    Vec3 sky = Mix(HorizonColor(towardSun), upper, SmoothStep(0.0, glowHeight, std::pow(h, 0.8)));
    return Mix(sky, zenith, SmoothStep(0.3, 1.0, h));
}

Vec3 SunGlow(Vec3 d) {
    double c = Dot(d, kSun);
    double disc = SmoothStep(std::cos(0.024), std::cos(0.018), c);
    // For small angles 1 - c is about half the squared angle, so each term is a round bell; they
    // fall to 1/e at roughly 0.05, 0.18 and 0.59 radians.
    double glow = 1.2 * std::exp(-(1 - c) * 900) + 0.45 * std::exp(-(1 - c) * 60) + 0.12 * std::exp(-(1 - c) * 6);
    return Vec3{3.0, 2.1, 1.3} * disc + kSunColor * glow;
}

// Stars on a jittered grid over the sphere; each lattice cell holds at most one.
double Stars(Vec3 d) {
    const double scale = 150;
    Vec3 p = d * scale;
    int cx = static_cast<int>(std::floor(p.x)), cy = static_cast<int>(std::floor(p.y)),
        cz = static_cast<int>(std::floor(p.z));
    double light = 0;
    // A star's spot of light can cross a cell border, so the neighbouring cells are searched too.
    for (int dz = -1; dz <= 1; ++dz)
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                int x = cx + dx, y = cy + dy, z = cz + dz;
                if (HashUnit(x, y, z) > 0.015) continue;
                Vec3 cell = {x + HashUnit(x, z, y), y + HashUnit(y, x, z), z + HashUnit(z, y, x)};
                if (Length(cell) < 1) continue;
                Vec3 star = Normalize(cell) * scale;
                double distance2 = Dot(p - star, p - star);
                // The sixth power keeps bright stars rare: a hash of 0.5 gives 0.31, one near 1
                // gives almost 4.25.
                double brightness = std::pow(HashUnit(z, x, y + 7), 6) * 4 + 0.25;
                light += brightness * std::exp(-distance2 / 0.09);
            }
    return light;
}

Vec3 Nebula(Vec3 d) {
    double band = Dot(d, kNebulaAxis);
    // On the great circle band is 0 and the mask 1; at a band of one third it has dropped to about
    // 0.37.
    double mask = std::exp(-band * band * 9);
    Vec3 warp = {Fbm(d * 2.0 + Vec3{3.1, 0, 0}, 4), Fbm(d * 2.0 + Vec3{0, 7.7, 0}, 4), 0};
    double cloud = Fbm(d * 3.5 + warp * 1.8, 6);
    double dust = SmoothStep(0.48, 0.7, Fbm(d * 6.0 + Vec3{11, 5, 2}, 5));
    double hue = Fbm(d * 1.5 + Vec3{-4, 2, 9}, 3);
    Vec3 color = Mix(Vec3{0.10, 0.30, 0.55}, Vec3{0.55, 0.12, 0.42}, SmoothStep(0.35, 0.65, hue));
    double density = mask * SmoothStep(0.35, 0.8, cloud) * (1 - 0.75 * dust);
    return color * (density * 0.9);
}

// Thin cloud layer seen in perspective: dense near the horizon, gone overhead.
Vec3 Clouds(Vec3 d, Vec3 sky, double towardSun) {
    double h = d.y;
    if (h <= 0) return sky;
    // Projects the direction onto a flat layer; the 0.06 limits the stretch at the horizon to
    // about 17 instead of infinity.
    Vec3 plane = {d.x / (h + 0.06), 0, d.z / (h + 0.06)};
    double shape = Fbm(Vec3{plane.x * 0.9, plane.z * 0.9, 0.5} + Vec3{plane.z * 0.3, 0, 0}, 5);
    // Far clouds fade into the horizon haze.
    double density = SmoothStep(0.5, 0.78, shape) * SmoothStep(0.45, 0.08, h) * SmoothStep(0.01, 0.07, h);
    double sunLight = std::pow(towardSun, 3) * (0.5 + 0.5 * std::exp(-(1 - Dot(d, kSun)) * 20));
    Vec3 shadowSide = {0.05, 0.025, 0.07};
    Vec3 cloud = shadowSide + kSunColor * (0.9 * sunLight) + Vec3{0.12, 0.04, 0.14} * (1 - towardSun);
    return Mix(sky, cloud, density * 0.85);
}

// The sea mirrors the sky, strongly at grazing angles; waves break the sun's
// reflection into a narrow path of glints below it.
Vec3 Sea(Vec3 d, double towardSun) {
    // In the horizon blend d.y can be just above 0, which makes depth slightly negative; the
    // 0.0012 and 0.01 in the divisors below keep them positive.
    double depth = -d.y;
    Vec3 mirrored = {d.x, depth, d.z};
    // Reflection falls from 0.64 at the horizon to 0.04 straight down.
    double fresnel = 0.04 + 0.6 * std::pow(1 - depth, 8);
    Vec3 deep = {0.004, 0.007, 0.018};
    Vec3 sea = deep + Gradient(mirrored, towardSun) * fresnel;
    double azimuth = std::atan2(d.x * kSun.z - d.z * kSun.x, d.x * kSun.x + d.z * kSun.z);
    double path = std::exp(-azimuth * azimuth / (0.0012 + 0.02 * depth)) * std::exp(-depth * 4);
    double waves = Fbm(Vec3{d.x / (depth + 0.01) * 2, d.z / (depth + 0.01) * 12, 3.3}, 4);
    double glint = path * SmoothStep(0.5, 0.72, waves);
    return sea + kSunColor * (glint * 1.8 + path * 0.12);
}

}  // namespace

Vec3 SkyColor(Vec3 d) {
    double towardSun = TowardSun(d);
    Vec3 above = Gradient(d, towardSun);
    double night = SmoothStep(0.05, 0.45, d.y) * (1 - std::pow(towardSun, 4) * 0.7);
    above = above + Nebula(d) * night + Vec3{0.9, 0.9, 1.0} * (Stars(d) * night);
    // Clouds come after the stars to hide them, and the sun's glow comes last so that clouds do
    // not dim it.
    above = Clouds(d, above, towardSun);
    above = above + SunGlow(d);
    // A soft edge of about one face pixel keeps the horizon free of stair steps.
    double skyWeight = SmoothStep(-0.003, 0.003, d.y);
    if (skyWeight <= 0) return Sea(d, towardSun);
    // Returning here also keeps Sea from being called higher up, where its divisors could reach
    // zero.
    if (skyWeight >= 1) return above;
    return Mix(Sea(d, towardSun), above, skyWeight);
}
