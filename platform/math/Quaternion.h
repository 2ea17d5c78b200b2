/*
 * Holds a rotation as four floats and offers ways to build, combine, compare and apply it. Small
 * members forward to the static functions, so the rules for clamping, thresholds and zero input
 * sit in one place each. Multiplying two quaternions chains them; multiplying a quaternion by a
 * vector turns the vector.
 */
#pragma once
// The engine's rotation. Euler angles are degrees applied z, then x, then y; read back, each
// lies in [0, 360). Rotations compose in double and round to float.

#include <type_traits>

#include "platform/math/Vectors.h"

namespace platform {

struct Quaternion {
    // Slack on the dot product, used by both == and Angle.
    static constexpr float kEpsilon = 1e-06f;

    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    // The default value is all zeros, which is not a rotation; identity() has w = 1, and Normalize
    // turns the zero value into it.
    float w = 0.0f;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static constexpr Quaternion identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }

    float& operator[](int i);
    // Reuses the checked accessor; the cast is harmless to constness because the element is
    // returned by value.
    float operator[](int i) const { return const_cast<Quaternion&>(*this)[i]; }
    void Set(float nx, float ny, float nz, float nw) { *this = {nx, ny, nz, nw}; }

    static Quaternion Euler(float ex, float ey, float ez);
    static Quaternion Euler(Vector3 e) { return Euler(e.x, e.y, e.z); }
    Vector3 eulerAngles() const;
    void set_eulerAngles(Vector3 e) { *this = Euler(e); }

    // `angle` in degrees about `axis`; identity for a zero axis.
    static Quaternion AngleAxis(float angle, Vector3 axis);
    void ToAngleAxis(float& angle, Vector3& axis) const;
    static Quaternion FromToRotation(Vector3 fromDirection, Vector3 toDirection);
    static Quaternion LookRotation(Vector3 forward, Vector3 upwards = Vector3::up());

    // For unit quaternions this is the cosine of half the angle between them. A result of -1 means
    // the same rotation with opposite signs.
    static float Dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    // Degrees between two rotations.
    static float Angle(Quaternion a, Quaternion b);
    static Quaternion Inverse(Quaternion q);
    static Quaternion Normalize(Quaternion q);
    Quaternion normalized() const { return Normalize(*this); }
    void Normalize() { *this = Normalize(*this); }

    // t is limited to 0..1 here, so 1.5 ends at b; the unclamped form would carry on past it.
    static Quaternion Slerp(Quaternion a, Quaternion b, float t) { return SlerpUnclamped(a, b, Mathf::Clamp01(t)); }
    static Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t);
    static Quaternion Lerp(Quaternion a, Quaternion b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
    static Quaternion LerpUnclamped(Quaternion a, Quaternion b, float t);
    static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta);

    // l * r applies r first and then l, so swapping the factors generally changes the result.
    friend Quaternion operator*(Quaternion l, Quaternion r) {
        return {l.w * r.x + l.x * r.w + l.y * r.z - l.z * r.y, l.w * r.y + l.y * r.w + l.z * r.x - l.x * r.z,
                l.w * r.z + l.z * r.w + l.x * r.y - l.y * r.x, l.w * r.w - l.x * r.x - l.y * r.y - l.z * r.z};
    }
    // Rotates a point.
    friend Vector3 operator*(Quaternion q, Vector3 p) {
        // Expands the rotation matrix from products of the components, which is a pure rotation
        // only for a unit q; no normalising is done here. For (0, 0.7071, 0, 0.7071), yy and wy
        // are both 1, so (0, 0, 1) turns into (1, 0, 0).
        const float x2 = q.x * 2.0f, y2 = q.y * 2.0f, z2 = q.z * 2.0f;
        const float xx = q.x * x2, yy = q.y * y2, zz = q.z * z2;
        const float xy = q.x * y2, xz = q.x * z2, yz = q.y * z2;
        const float wx = q.w * x2, wy = q.w * y2, wz = q.w * z2;
        return {(1.0f - (yy + zz)) * p.x + (xy - wz) * p.y + (xz + wy) * p.z,
                (xy + wz) * p.x + (1.0f - (xx + zz)) * p.y + (yz - wx) * p.z,
                (xz - wy) * p.x + (yz + wx) * p.y + (1.0f - (xx + yy)) * p.z};
    }
    // Equal when the rotations are within the engine's dot tolerance.
    friend bool operator==(Quaternion a, Quaternion b) { return Dot(a, b) > 1.0f - kEpsilon; }
    // Exact comparison without tolerance. q and -q differ here, and also under ==, because their
    // dot is -1.
    bool Equals(Quaternion o) const { return x == o.x && y == o.y && z == o.z && w == o.w; }
};

static_assert(std::is_trivially_copyable_v<Quaternion>);

}  // namespace platform
