// Deterministic hashing and smooth value noise: the same input gives the same
// value on every run, so generated data is reproducible byte for byte.
#pragma once

#include <cstdint>

#include "Vec3.h"

// A well-mixed 32-bit hash of up to three integers.
uint32_t Hash(int32_t x, int32_t y = 0, int32_t z = 0);

// Hash mapped to [0, 1).
double HashUnit(int32_t x, int32_t y = 0, int32_t z = 0);

// Smooth value noise in [0, 1] over 3-D space, one lattice cell per unit.
double ValueNoise(Vec3 p);

// Sum of `octaves` noise layers, each twice the frequency and half the
// amplitude of the last, normalised to [0, 1].
double Fbm(Vec3 p, int octaves);
