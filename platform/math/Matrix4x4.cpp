/*
 * Builds, combines, inverts and applies 4x4 transforms for column vectors, with translation in the
 * last column. Element access by index or by row and column goes through one table of member
 * pointers, and the row, column, transpose and product code is written on top of it. Determinant
 * and inverse share a single elimination routine that works in double and is narrowed to float at
 * the end. The builders for rotation, scale and translation leave the bottom row at 0, 0, 0, 1,
 * which the affine multiplications rely on.
 */
#include "platform/math/Matrix4x4.h"

#include <cmath>
#include <utility>

#include "platform/base/Exception.h"

namespace platform {

Matrix4x4::Matrix4x4(Vector4 c0, Vector4 c1, Vector4 c2, Vector4 c3) {
    SetColumn(0, c0);
    SetColumn(1, c1);
    SetColumn(2, c2);
    SetColumn(3, c3);
}

Matrix4x4 Matrix4x4::identity() {
    Matrix4x4 m;
    m.m00 = m.m11 = m.m22 = m.m33 = 1.0f;
    return m;
}

namespace {
// Entry row + column * 4 is the cell at that row and column, so index 4 is m01. Both indexing
// operators depend on this order.
constexpr float Matrix4x4::*kCells[16] = {
    &Matrix4x4::m00, &Matrix4x4::m10, &Matrix4x4::m20, &Matrix4x4::m30, &Matrix4x4::m01, &Matrix4x4::m11,
    &Matrix4x4::m21, &Matrix4x4::m31, &Matrix4x4::m02, &Matrix4x4::m12, &Matrix4x4::m22, &Matrix4x4::m32,
    &Matrix4x4::m03, &Matrix4x4::m13, &Matrix4x4::m23, &Matrix4x4::m33,
};

// Gauss-Jordan elimination with partial pivoting on [m | I], in double. Returns the
// determinant; `a`'s right half then holds the inverse when the determinant is not zero.
double Eliminate(const Matrix4x4& m, double (&a)[4][8]) {
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            a[r][c] = m(r, c);
            a[r][c + 4] = r == c ? 1.0 : 0.0;
        }
    double det = 1.0;
    for (int c = 0; c < 4; ++c) {
        int pivot = c;
        for (int r = c + 1; r < 4; ++r)
            if (std::fabs(a[r][c]) > std::fabs(a[pivot][c])) pivot = r;
        // No usable pivot is left in this column, so the matrix is singular. The right half is
        // only partly worked at this point and must not be read.
        if (a[pivot][c] == 0.0) return 0.0;
        if (pivot != c) {
            for (int k = 0; k < 8; ++k) std::swap(a[c][k], a[pivot][k]);
            // Each row swap flips the determinant's sign. With m00 = 0, m01 = 2, m10 = 3, m11 = 0
            // and the rest identity, one swap and the pivots 3 and 2 give -6.
            det = -det;
        }
        // Copied out because the division below changes a[c][c] itself. The determinant has to
        // take the pivot before the row is scaled to 1.
        const double p = a[c][c];
        det *= p;
        for (int k = 0; k < 8; ++k) a[c][k] /= p;
        for (int r = 0; r < 4; ++r) {
            // Clears rows above the pivot as well as below it, so the left half ends as the
            // identity and no back substitution is needed.
            if (r == c || a[r][c] == 0.0) continue;
            // Saved first, since the loop overwrites a[r][c] when k reaches c.
            const double f = a[r][c];
            for (int k = 0; k < 8; ++k) a[r][k] -= f * a[c][k];
        }
    }
    return det;
}
}  // namespace

float& Matrix4x4::operator[](int index) {
    if (index < 0 || index >= 16) throw IndexOutOfRangeError("Invalid matrix index!");
    return this->*kCells[index];
}

float& Matrix4x4::operator()(int row, int column) {
    // Row and column are checked separately because a bad pair can still form a valid index: row
    // 5, column 0 would land on m11.
    if (row < 0 || row >= 4 || column < 0 || column >= 4) throw IndexOutOfRangeError("Invalid matrix index!");
    return this->*kCells[row + column * 4];
}

Vector4 Matrix4x4::GetColumn(int index) const {
    const Matrix4x4& m = *this;
    return {m(0, index), m(1, index), m(2, index), m(3, index)};
}

Vector4 Matrix4x4::GetRow(int index) const {
    const Matrix4x4& m = *this;
    return {m(index, 0), m(index, 1), m(index, 2), m(index, 3)};
}

void Matrix4x4::SetColumn(int index, Vector4 c) {
    for (int r = 0; r < 4; ++r) (*this)(r, index) = c[r];
}

void Matrix4x4::SetRow(int index, Vector4 row) {
    for (int c = 0; c < 4; ++c) (*this)(index, c) = row[c];
}

// Expects a unit quaternion; another length would not give a pure rotation. A quarter turn about z
// has z = w ≈ 0.7071, so zz and wz are about 1: m00 and m11 become 0, m10 1 and m01 -1, which
// sends the x axis to y.
Matrix4x4 Matrix4x4::Rotate(Quaternion q) {
    const float x = q.x * 2.0f, y = q.y * 2.0f, z = q.z * 2.0f;
    const float xx = q.x * x, yy = q.y * y, zz = q.z * z;
    const float xy = q.x * y, xz = q.x * z, yz = q.y * z;
    const float wx = q.w * x, wy = q.w * y, wz = q.w * z;
    Matrix4x4 m;
    m.m00 = 1.0f - (yy + zz);
    m.m10 = xy + wz;
    m.m20 = xz - wy;
    m.m01 = xy - wz;
    m.m11 = 1.0f - (xx + zz);
    m.m21 = yz + wx;
    m.m02 = xz + wy;
    m.m12 = yz - wx;
    m.m22 = 1.0f - (xx + yy);
    m.m33 = 1.0f;
    return m;
}

Matrix4x4 Matrix4x4::Translate(Vector3 v) {
    Matrix4x4 m = identity();
    m.m03 = v.x;
    m.m13 = v.y;
    m.m23 = v.z;
    return m;
}

Matrix4x4 Matrix4x4::Scale(Vector3 v) {
    Matrix4x4 m;
    m.m00 = v.x;
    m.m11 = v.y;
    m.m22 = v.z;
    m.m33 = 1.0f;
    return m;
}

Matrix4x4 Matrix4x4::TRS(Vector3 position, Quaternion rotation, Vector3 scale) {
    // Same result as Translate * Rotate * Scale without the two products. Scaling each column of
    // the rotation means a point is scaled first, then rotated, then moved.
    Matrix4x4 m = Rotate(rotation);
    for (int r = 0; r < 3; ++r) {
        m(r, 0) *= scale.x;
        m(r, 1) *= scale.y;
        m(r, 2) *= scale.z;
    }
    m.m03 = position.x;
    m.m13 = position.y;
    m.m23 = position.z;
    return m;
}

Matrix4x4 Matrix4x4::transpose() const {
    Matrix4x4 t;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) t(r, c) = (*this)(c, r);
    return t;
}

float Matrix4x4::determinant() const {
    double a[4][8];
    return static_cast<float>(Eliminate(*this, a));
}

Matrix4x4 Matrix4x4::inverse() const {
    double a[4][8];
    // Tested in double, so a determinant too small for a float, which determinant() would report
    // as 0, can still be inverted.
    if (Eliminate(*this, a) == 0.0) return zero();
    Matrix4x4 inv;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) inv(r, c) = static_cast<float>(a[r][c + 4]);
    return inv;
}

// Exact test, unlike ==, so an identity with rounding error in a cell fails it.
bool Matrix4x4::isIdentity() const {
    const Matrix4x4& m = *this;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            if (m(r, c) != (r == c ? 1.0f : 0.0f)) return false;
    return true;
}

Vector3 Matrix4x4::lossyScale() const {
    // These are the lengths of the three basis columns, so signs are lost: a scale of -2 comes
    // back as 2.
    return {Vector3(m00, m10, m20).magnitude(), Vector3(m01, m11, m21).magnitude(), Vector3(m02, m12, m22).magnitude()};
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
    Vector3 r(m00 * p.x + m01 * p.y + m02 * p.z + m03, m10 * p.x + m11 * p.y + m12 * p.z + m13,
              m20 * p.x + m21 * p.y + m22 * p.z + m23);
    // The divisor is the bottom row applied to (p, 1). For an affine matrix it is 1, and
    // MultiplyPoint3x4 gives the same point without the division.
    const float w = 1.0f / (m30 * p.x + m31 * p.y + m32 * p.z + m33);
    return r * w;
}

Vector3 Matrix4x4::MultiplyPoint3x4(Vector3 p) const {
    return {m00 * p.x + m01 * p.y + m02 * p.z + m03, m10 * p.x + m11 * p.y + m12 * p.z + m13,
            m20 * p.x + m21 * p.y + m22 * p.z + m23};
}

Vector3 Matrix4x4::MultiplyVector(Vector3 v) const {
    return {m00 * v.x + m01 * v.y + m02 * v.z, m10 * v.x + m11 * v.y + m12 * v.z, m20 * v.x + m21 * v.y + m22 * v.z};
}

// Applied to a vector, a * b acts as b first and then a, so swapping the operands changes the
// transform.
Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
    Matrix4x4 r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            r(i, j) = a(i, 0) * b(0, j) + a(i, 1) * b(1, j) + a(i, 2) * b(2, j) + a(i, 3) * b(3, j);
    return r;
}

Vector4 operator*(const Matrix4x4& m, Vector4 v) {
    return {m.m00 * v.x + m.m01 * v.y + m.m02 * v.z + m.m03 * v.w, m.m10 * v.x + m.m11 * v.y + m.m12 * v.z + m.m13 * v.w,
            m.m20 * v.x + m.m21 * v.y + m.m22 * v.z + m.m23 * v.w, m.m30 * v.x + m.m31 * v.y + m.m32 * v.z + m.m33 * v.w};
}

bool operator==(const Matrix4x4& a, const Matrix4x4& b) {
    for (int c = 0; c < 4; ++c)
        if (!(a.GetColumn(c) == b.GetColumn(c))) return false;
    return true;
}

}  // namespace platform
