/*
 * Builds rotations from angles, axes and directions, reads them back as angles, and blends them.
 * Angles are degrees at the interface and radians inside. The builders take half angles or matrix
 * entries, work mostly in double and narrow through FromDouble, and those that divide by a derived
 * length finish in Normalize. RotateTowards rests on Angle for the distance and on SlerpUnclamped
 * for the step.
 */
#include "platform/math/Quaternion.h"

#include <cmath>

#include "platform/base/Exception.h"

namespace platform {

namespace {
constexpr double kDegToRad = 3.14159265358979323846 / 180.0;

Quaternion FromDouble(double x, double y, double z, double w) {
    return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z), static_cast<float>(w)};
}

// Degrees into [0, 360), after rounding to float, with no negative zero.
float PositiveDegrees(double radians) {
    // fmod keeps the sign of its first argument, so -90 stays -90 until the next line makes it
    // 270.
    double d = std::fmod(radians / kDegToRad, 360.0);
    if (d < 0.0) d += 360.0;
    float f = static_cast<float>(d);
    // A tiny negative such as -1e-9 becomes 359.999999999 above and rounds to 360.0f, which would
    // fall outside the half-open range.
    if (f >= 360.0f) f = 0.0f;
    return f + 0.0f;
}
}  // namespace

float& Quaternion::operator[](int i) {
    switch (i) {
        case 0: return x;
        case 1: return y;
        case 2: return z;
        case 3: return w;
        default: throw IndexOutOfRangeError("Invalid Quaternion index!");
    }
}

Quaternion Quaternion::Euler(float ex, float ey, float ez) {
    // A quaternion holds the sine and cosine of half the turn. Euler(0, 90, 0) has hy at 45
    // degrees and gives (0, 0.7071, 0, 0.7071).
    const double hx = ex * kDegToRad * 0.5, hy = ey * kDegToRad * 0.5, hz = ez * kDegToRad * 0.5;
    const double sx = std::sin(hx), cx = std::cos(hx);
    const double sy = std::sin(hy), cy = std::cos(hy);
    const double sz = std::sin(hz), cz = std::cos(hz);
    // qy * qx * qz
    return FromDouble(cy * sx * cz + sy * cx * sz, sy * cx * cz - cy * sx * sz, cy * cx * sz - sy * sx * cz,
                      cy * cx * cz + sy * sx * sz);
}

// Normalises a double copy, then reads the angles from the few matrix entries it needs. Since asin
// covers only -90 to 90, Euler(100, 0, 0) reads back as (80, 180, 180), the same rotation in other
// numbers. A zero quaternion skips the division and reads as zero angles.
Vector3 Quaternion::eulerAngles() const {
    double qx = x, qy = y, qz = z, qw = w;
    const double n = std::sqrt(qx * qx + qy * qy + qz * qz + qw * qw);
    if (n > 0.0) qx /= n, qy /= n, qz /= n, qw /= n;
    const double m12 = 2.0 * (qy * qz - qw * qx);
    // -m12 is the sine of the x angle; rounding can push it just past 1, where asin returns NaN.
    const double sx = -m12 < -1.0 ? -1.0 : (-m12 > 1.0 ? 1.0 : -m12);
    const double ax = std::asin(sx);
    double ay, az;
    // Near vertical the cosine of x fades to zero, and with it both arguments of each atan2 below,
    // so y and z can no longer be told apart.
    if (std::fabs(sx) < 0.9999999) {
        const double m02 = 2.0 * (qx * qz + qw * qy), m22 = 1.0 - 2.0 * (qx * qx + qy * qy);
        const double m10 = 2.0 * (qx * qy + qw * qz), m11 = 1.0 - 2.0 * (qx * qx + qz * qz);
        ay = std::atan2(m02, m22);
        az = std::atan2(m10, m11);
    } else {
        // Looking straight up or down: z folds into y.
        const double m20 = 2.0 * (qx * qz - qw * qy), m00 = 1.0 - 2.0 * (qy * qy + qz * qz);
        // With z taken as 0, m20 is -sin y and m00 is cos y.
        ay = std::atan2(-m20, m00);
        az = 0.0;
    }
    return {PositiveDegrees(ax), PositiveDegrees(ay), PositiveDegrees(az)};
}

Quaternion Quaternion::AngleAxis(float angle, Vector3 axis) {
    const double len = std::sqrt(static_cast<double>(axis.x) * axis.x + static_cast<double>(axis.y) * axis.y +
                                 static_cast<double>(axis.z) * axis.z);
    if (len < 1e-6) return identity();
    const double h = angle * kDegToRad * 0.5;
    // Dividing by the length here lets callers pass an axis of other than unit length.
    const double s = std::sin(h) / len;
    return FromDouble(axis.x * s, axis.y * s, axis.z * s, std::cos(h));
}

void Quaternion::ToAngleAxis(float& angle, Vector3& axis) const {
    const Quaternion q = Normalize(*this);
    // Keeps rounding error out of acos. The angle comes out between 0 and 360, since acos spans
    // half a turn and is doubled.
    const double qw = q.w < -1.0f ? -1.0 : (q.w > 1.0f ? 1.0 : q.w);
    angle = static_cast<float>(2.0 * std::acos(qw) / kDegToRad);
    const double s = std::sqrt(1.0 - qw * qw);
    // s is the sine of the half angle; near zero there is no axis to recover, so x stands in.
    if (s < 1e-6) axis = Vector3::right();
    else axis = {static_cast<float>(q.x / s), static_cast<float>(q.y / s), static_cast<float>(q.z / s)};
}

// Finds the shortest turn between two directions of whatever length. A zero vector gives a dot and
// cross of zero, and the last line then normalises to identity.
Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
    const Vector3 f = from.normalized(), t = to.normalized();
    const double d = Vector3::Dot(f, t);
    if (d >= 1.0 - 1e-7) return identity();
    if (d <= -1.0 + 1e-7) {
        // Opposite: turn half a circle about any axis at right angles to `from`.
        Vector3 axis = Vector3::Cross(Vector3::right(), f);
        // The first cross product vanishes when `from` lies along x; AngleAxis would then return
        // identity instead of a half turn.
        if (axis.sqrMagnitude() < 1e-12f) axis = Vector3::Cross(Vector3::up(), f);
        return AngleAxis(180.0f, axis);
    }
    const Vector3 c = Vector3::Cross(f, t);
    // s is twice the cosine of the half angle, so c / s has the sine as its length. At 90 degrees
    // d is 0, s is 1.414 and w is 0.7071. The branch above keeps s away from zero.
    const double s = std::sqrt((1.0 + d) * 2.0);
    return Normalize(FromDouble(c.x / s, c.y / s, c.z / s, s * 0.5));
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 upwards) {
    const Vector3 f = forward.normalized();
    if (f.sqrMagnitude() == 0.0f) return identity();
    Vector3 r = Vector3::Cross(upwards, f).normalized();
    // No right axis exists when `upwards` is zero or parallel to `forward`, so the shortest turn
    // from +z is used and roll is left to it.
    if (r.sqrMagnitude() == 0.0f) return FromToRotation(Vector3::forward(), f);
    const Vector3 u = Vector3::Cross(f, r);
    // Columns r, u, f form the rotation matrix.
    const double m00 = r.x, m01 = u.x, m02 = f.x, m10 = r.y, m11 = u.y, m12 = f.y, m20 = r.z, m21 = u.z, m22 = f.z;
    const double trace = m00 + m11 + m22;
    // Each branch divides by four times a component known to be at least about a half, which keeps
    // the division accurate. Here that component is w.
    if (trace > 0.0) {
        const double s = std::sqrt(trace + 1.0) * 2.0;
        return Normalize(FromDouble((m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25 * s));
    }
    if (m00 > m11 && m00 > m22) {
        const double s = std::sqrt(1.0 + m00 - m11 - m22) * 2.0;
        return Normalize(FromDouble(0.25 * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s));
    }
    // Looking along -z with y up gives m00 = -1, m11 = 1, m22 = -1, so s is 4 and the result is
    // (0, 1, 0, 0), a half turn about y.
    if (m11 > m22) {
        const double s = std::sqrt(1.0 + m11 - m00 - m22) * 2.0;
        return Normalize(FromDouble((m01 + m10) / s, 0.25 * s, (m12 + m21) / s, (m02 - m20) / s));
    }
    const double s = std::sqrt(1.0 + m22 - m00 - m11) * 2.0;
    return Normalize(FromDouble((m02 + m20) / s, (m12 + m21) / s, 0.25 * s, (m10 - m01) / s));
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    // q and -q are the same rotation, hence the absolute value; the upper bound keeps acos in
    // range.
    const float d = Mathf::Min(Mathf::Abs(Dot(a, b)), 1.0f);
    // Rotations closer than roughly 0.16 degrees report exactly 0, which RotateTowards tests for
    // before dividing.
    return d > 1.0f - kEpsilon ? 0.0f : Mathf::Acos(d) * 2.0f * Mathf::Rad2Deg;
}

// Negates the vector part and divides by the squared length, so it also inverts quaternions that
// are not of unit length. Zero is returned unchanged.
Quaternion Quaternion::Inverse(Quaternion q) {
    const float n = Dot(q, q);
    if (n == 0.0f) return q;
    return {-q.x / n, -q.y / n, -q.z / n, q.w / n};
}

Quaternion Quaternion::Normalize(Quaternion q) {
    const float m = Mathf::Sqrt(Dot(q, q));
    if (m < Mathf::Epsilon) return identity();
    return {q.x / m, q.y / m, q.z / m, q.w / m};
}

Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t) {
    double d = Dot(a, b);
    double bx = b.x, by = b.y, bz = b.z, bw = b.w;
    // Negating b keeps its rotation but takes the shorter arc.
    if (d < 0.0) d = -d, bx = -bx, by = -by, bz = -bz, bw = -bw;
    double wa, wb;
    // Below about 1.8 degrees of arc the sine nears zero, so plain linear weights are used; this
    // also catches a d slightly above 1, where acos would give NaN.
    if (d > 0.9995) {
        wa = 1.0 - t;
        wb = t;
    } else {
        const double theta = std::acos(d);
        const double s = std::sin(theta);
        wa = std::sin((1.0 - t) * theta) / s;
        wb = std::sin(t * theta) / s;
    }
    return Normalize(FromDouble(wa * a.x + wb * bx, wa * a.y + wb * by, wa * a.z + wb * bz, wa * a.w + wb * bw));
}

Quaternion Quaternion::LerpUnclamped(Quaternion a, Quaternion b, float t) {
    const float sign = Dot(a, b) < 0.0f ? -1.0f : 1.0f;
    const float u = 1.0f - t, v = t * sign;
    return Normalize({u * a.x + v * b.x, u * a.y + v * b.y, u * a.z + v * b.z, u * a.w + v * b.w});
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta) {
    const float angle = Angle(from, to);
    if (angle == 0.0f) return to;
    // With 90 degrees to go and a limit of 30, t is 1/3. The cap at 1 prevents overshoot, while a
    // negative limit turns away from `to`.
    return SlerpUnclamped(from, to, Mathf::Min(1.0f, maxDegreesDelta / angle));
}

}  // namespace platform
