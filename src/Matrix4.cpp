/*
 * Builds and combines 4 x 4 transforms for column vectors, with the translation in column 3.
 * Rotate and Translate multiply their matrix on the right by the new transform, so the newest step
 * acts on a point first.
 */
#include "Matrix4.h"

#include <cmath>

namespace {

// pi / 180 as the nearest single-precision value (bit pattern 0x3C8EFA35).
const float degreesToRadians = 0.017453292f;

}  // namespace

Matrix4 Matrix4::Identity() {
    Matrix4 result{};
    for (int i = 0; i < 4; ++i) result.At(i, i) = 1.0f;
    return result;
}

// The angle is in degrees. The axis may have any length except zero, which would make the division
// below yield infinity.
Matrix4 Matrix4::Rotate(const Matrix4& m, float angle, const Vector3& axis) {
    float radians = angle * degreesToRadians;
    float cosine = static_cast<float>(std::cos(static_cast<double>(radians)));
    float sine = static_cast<float>(std::sin(static_cast<double>(radians)));

    float squared = axis.x * axis.x + axis.y * axis.y + axis.z * axis.z;
    float inverseLength = 1.0f / static_cast<float>(std::sqrt(static_cast<double>(squared)));
    float x = axis.x * inverseLength, y = axis.y * inverseLength, z = axis.z * inverseLength;
    float t = 1.0f - cosine;

    // The axis-angle rotation matrix. For 90 degrees about +Z, t is 1 and column 0 comes to about
    // (0, 1, 0), so +X turns to +Y.
    const float r[3][3] = {  // r[column][row]
        {t * x * x + cosine, t * x * y + sine * z, t * x * z - sine * y},
        {t * y * x - sine * z, t * y * y + cosine, t * y * z + sine * x},
        {t * z * x + sine * y, t * z * y - sine * x, t * z * z + cosine},
    };

    // Starting from a copy keeps column 3, which a rotation leaves unchanged.
    Matrix4 result = m;
    for (int column = 0; column < 3; ++column)
        for (int row = 0; row < 4; ++row)
            result.At(row, column) =
                m.At(row, 0) * r[column][0] + m.At(row, 1) * r[column][1] + m.At(row, 2) * r[column][2];
    return result;
}

// Only column 3 changes: the offset is taken along the axes of m, so earlier rotation and scale
// affect it.
Matrix4 Matrix4::Translate(const Matrix4& m, const Vector3& v) {
    Matrix4 result = m;
    for (int row = 0; row < 4; ++row)
        result.At(row, 3) = m.At(row, 0) * v.x + m.At(row, 1) * v.y + m.At(row, 2) * v.z + m.At(row, 3);
    return result;
}

// Gives a * b, which applies b first and then a.
Matrix4 Matrix4::Multiply(const Matrix4& a, const Matrix4& b) {
    Matrix4 result{};
    for (int column = 0; column < 4; ++column)
        for (int row = 0; row < 4; ++row) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k) sum += a.At(row, k) * b.At(k, column);
            result.At(row, column) = sum;
        }
    return result;
}
