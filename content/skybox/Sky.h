// The sky as a function of direction: a dusk gradient with a low sun, lit
// clouds near the horizon, a band of nebula with stars above, and a dark
// sea below that mirrors the sun.
#pragma once

#include "Vec3.h"

// Linear, unbounded colour seen along the unit vector `direction` (y up).
Vec3 SkyColor(Vec3 direction);
