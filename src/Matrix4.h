#pragma once

// Single-precision camera math: a three-component vector and a 4 x 4 matrix
// stored column by column (element at row i, column j is m[4 * j + i]), the
// layout glUniformMatrix4fv takes without transposing.

struct Vector3 {
    float x, y, z;
};

struct Matrix4 {
    float m[16];

    float& At(int row, int column) { return m[4 * column + row]; }
    float At(int row, int column) const { return m[4 * column + row]; }

    static Matrix4 Identity();
    // m x R, where R turns by angle degrees counterclockwise about axis.
    static Matrix4 Rotate(const Matrix4& m, float angle, const Vector3& axis);
    // m x T, where T moves by v.
    static Matrix4 Translate(const Matrix4& m, const Vector3& v);
    static Matrix4 Multiply(const Matrix4& a, const Matrix4& b);
};
