#pragma once

#include <gtest/gtest.h>

#include <cmath>

#include "Matrix4.h"

// The single-precision cosine of the single-precision radians of 90 degrees:
// what the camera math leaves where an exact quarter turn has 0.
const float cosineOfNinety = static_cast<float>(std::cos(static_cast<double>(90.0f * 0.017453292f)));

const float identityElements[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

// Every element of the column-major matrix, bit for bit.
inline void ExpectBitwise(const Matrix4& actual, const float (&expected)[16]) {
    for (int i = 0; i < 16; ++i) EXPECT_EQ(actual.m[i], expected[i]) << "element " << i;
}
