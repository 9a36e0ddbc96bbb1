/*
 * Checks Matrix4's rotation, translation and product, bit for bit where the arithmetic is exact
 * and within a small tolerance where rounding enters. Elements are stored column by column, so a
 * translation sits in elements 12 to 14 of the flat arrays, while At takes the row first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "Matrix4.h"
#include "MatrixChecks.h"

namespace {

const float k = cosineOfNinety;

}  // namespace

TEST(Matrix4, DegreesToRadiansFactorIsTheNearestFloat) {
    float factor = 0.017453292f;
    uint32_t bits;
    // Copying the bytes reads the float's bit pattern without breaking the aliasing rules.
    std::memcpy(&bits, &factor, sizeof bits);
    EXPECT_EQ(bits, 0x3C8EFA35u);
}

TEST(Matrix4, IdentityAndZeroRotationsAndTranslations) {
    Matrix4 r = Matrix4::Identity();
    r = Matrix4::Rotate(r, 0.0f, {0, 1, 0});
    r = Matrix4::Rotate(r, 0.0f, {1, 0, 0});
    r = Matrix4::Rotate(r, 0.0f, {0, 0, 1});
    Matrix4 t = Matrix4::Translate(Matrix4::Identity(), {0, 0, 0});
    ExpectBitwise(r, identityElements);
    ExpectBitwise(Matrix4::Multiply(r, t), identityElements);
}

TEST(Matrix4, DistanceMovesTheViewBackAlongZ) {
    Matrix4 t = Matrix4::Translate(Matrix4::Identity(), {0, 0, -5.0f});
    ExpectBitwise(Matrix4::Multiply(Matrix4::Identity(), t), {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, -5, 1});
}

TEST(Matrix4, YawOfNinetyCarriesXOntoMinusZ) {
    Matrix4 r = Matrix4::Rotate(Matrix4::Identity(), 90.0f, {0, 1, 0});
    // In single precision the cosine of 90 degrees is a tiny negative number and not 0, so the
    // expected matrices carry k in its place.
    EXPECT_LT(k, -4.3e-8f);
    EXPECT_GT(k, -4.4e-8f);
    // (1, 1) is (1 - k) + k in single precision, one step below 1; the rest is exact.
    EXPECT_NEAR(r.At(1, 1), 1.0f, 6e-8f);
    // The one inexact element has been checked above; setting it to 1 lets the bitwise comparison
    // cover the others.
    r.At(1, 1) = 1.0f;
    ExpectBitwise(r, {k, 0, -1, 0, 0, 1, 0, 0, 1, 0, k, 0, 0, 0, 0, 1});

    // The translation applies first, then the turn, so the last column is the rotated x axis: (k,
    // 0, -1).
    Matrix4 view = Matrix4::Multiply(r, Matrix4::Translate(Matrix4::Identity(), {1, 0, 0}));
    EXPECT_EQ(view.At(0, 3), k);
    EXPECT_EQ(view.At(1, 3), 0.0f);
    EXPECT_EQ(view.At(2, 3), -1.0f);
    EXPECT_EQ(view.At(3, 3), 1.0f);
}

TEST(Matrix4, RotationIsRightHandedAndNormalisesTheAxis) {
    // A quarter turn about +z takes +x to +y, whatever the axis length.
    Matrix4 r = Matrix4::Rotate(Matrix4::Identity(), 90.0f, {0, 0, 3.0f});
    EXPECT_NEAR(r.At(1, 0), 1.0f, 1e-7f);
    EXPECT_NEAR(r.At(0, 1), -1.0f, 1e-7f);
}

TEST(Matrix4, FullTurnReturnsOnlyApproximately) {
    Matrix4 start = Matrix4::Rotate(Matrix4::Identity(), 30.0f, {1, 0, 0});
    Matrix4 turned = Matrix4::Rotate(start, 360.0f, {0, 1, 0});
    bool exact = true;
    for (int i = 0; i < 16; ++i) {
        EXPECT_NEAR(turned.m[i], start.m[i], 1e-6f);
        exact = exact && turned.m[i] == start.m[i];
    }
    // The sine and cosine of a full turn are rounded too, so code that turns a matrix repeatedly
    // must not expect to return to the same bits.
    EXPECT_FALSE(exact);
}

TEST(Matrix4, MultiplyIsRowTimesColumn) {
    Matrix4 a{}, b{};
    for (int i = 0; i < 16; ++i) {
        a.m[i] = static_cast<float>(i + 1);
        b.m[i] = static_cast<float>(16 - i);
    }
    Matrix4 p = Matrix4::Multiply(a, b);
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column) {
            float sum = 0;
            // The elements are whole numbers from 1 to 16, so these sums are exact in a float and
            // can be compared with EXPECT_EQ.
            for (int k2 = 0; k2 < 4; ++k2) sum += a.At(row, k2) * b.At(k2, column);
            EXPECT_EQ(p.At(row, column), sum);
        }
    // Row 0 of a is 1, 5, 9, 13 and column 0 of b is 16, 15, 14, 13, giving 16 + 75 + 126 + 169 =
    // 386.
    EXPECT_EQ(p.At(0, 0), 1 * 16 + 5 * 15 + 9 * 14 + 13 * 13);
}
