/*
 * Float vectors of two, three and four components, passed by value and converted implicitly
 * between sizes by dropping or zeroing components. Instance methods mostly share their formulas
 * with the static ones, and compound operators are built on the binary ones. Two kinds of equality
 * exist side by side: == allows a small distance, while Equals is exact. The hash and equal_to
 * specialisations at the end use the exact kind, so container lookups do not follow ==.
 */
#pragma once
// The engine's float vectors. Equality is approximate (squared difference below 1e-10);
// normalising a vector of length 1e-5 or less gives zero.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <type_traits>

#include "platform/base/Exception.h"
#include "platform/math/Mathf.h"

namespace platform {

// Vector2 has constructors taking these types by reference, so their names must be known before
// their definitions.
struct Vector3;
struct Vector4;

struct Vector2 {
    // Length at or below which Normalize returns zero; its square is the limit used by ==.
    static constexpr float kEpsilon = 1e-05f;
    // Smallest product of two lengths that Angle will divide by.
    static constexpr float kEpsilonNormalSqrt = 1e-15f;

    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
    // Drops z (and w), as the engine's implicit conversions do.
    constexpr Vector2(const Vector3& v);
    // Only declared here, because the body reads members of a type that is still incomplete; it is
    // defined after Vector4.
    constexpr Vector2(const Vector4& v);

    static constexpr Vector2 zero() { return {0.0f, 0.0f}; }
    static constexpr Vector2 one() { return {1.0f, 1.0f}; }
    static constexpr Vector2 up() { return {0.0f, 1.0f}; }
    static constexpr Vector2 down() { return {0.0f, -1.0f}; }
    static constexpr Vector2 left() { return {-1.0f, 0.0f}; }
    static constexpr Vector2 right() { return {1.0f, 0.0f}; }
    static constexpr Vector2 positiveInfinity() { return {Mathf::Infinity, Mathf::Infinity}; }
    static constexpr Vector2 negativeInfinity() { return {Mathf::NegativeInfinity, Mathf::NegativeInfinity}; }

    // Returns a reference so elements can be assigned; an index outside 0 and 1 throws.
    float& operator[](int i) {
        if (i == 0) return x;
        if (i == 1) return y;
        throw IndexOutOfRangeError("Invalid Vector2 index!");
    }
    // Reuses the checked accessor and returns a copy, so nothing can be written through a const
    // vector.
    float operator[](int i) const { return const_cast<Vector2&>(*this)[i]; }

    void Set(float nx, float ny) {
        x = nx;
        y = ny;
    }

    // Avoids the square root, which is enough when lengths are only compared with each other.
    float sqrMagnitude() const { return x * x + y * y; }
    float magnitude() const { return Mathf::Sqrt(x * x + y * y); }
    // Zero when the length is 1e-5 or less.
    Vector2 normalized() const { return Normalize(*this); }
    void Normalize() { *this = Normalize(*this); }
    static Vector2 Normalize(Vector2 v) {
        const float m = v.magnitude();
        // The test also prevents division by zero, and a NaN length fails it and gives zero.
        return m > kEpsilon ? Vector2{v.x / m, v.y / m} : zero();
    }

    static float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vector2 a, Vector2 b) {
        const float dx = a.x - b.x, dy = a.y - b.y;
        return Mathf::Sqrt(dx * dx + dy * dy);
    }
    static float SqrMagnitude(Vector2 v) { return v.x * v.x + v.y * v.y; }
    // Unsigned angle in degrees; 0 when either vector is (nearly) zero.
    static float Angle(Vector2 from, Vector2 to) {
        // One root of the product of squares gives the product of both lengths: (1, 0) and (0, 2)
        // give the root of 4, which is 2.
        const float d = Mathf::Sqrt(from.sqrMagnitude() * to.sqrMagnitude());
        if (d < kEpsilonNormalSqrt) return 0.0f;
        // Rounding can leave the cosine slightly above 1 for parallel vectors, and acos would then
        // return NaN.
        const float c = Mathf::Clamp(Dot(from, to) / d, -1.0f, 1.0f);
        return Mathf::Acos(c) * 57.29578f;
    }
    // Positive when `to` lies counter-clockwise of `from`.
    static float SignedAngle(Vector2 from, Vector2 to) {
        // The sign comes from the z component of the cross product: from (1, 0) to (0, 1) it is 1,
        // so the result is +90.
        return Angle(from, to) * Mathf::Sign(from.x * to.y - from.y * to.x);
    }
    static Vector2 Lerp(Vector2 a, Vector2 b, float t) {
        // With t held to 0..1 the result stays between a and b; t = 1.5 ends at b.
        t = Mathf::Clamp01(t);
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
    // Extrapolates outside 0..1: going from 0 to 10 with t = 2 gives 20.
    static Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }
    // Steps along the straight line by at most the given distance. From (0, 0) toward (3, 4) with
    // a limit of 2, sq is 25 and d is 5, giving (1.2, 1.6).
    static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta) {
        const float dx = target.x - current.x, dy = target.y - current.y;
        const float sq = dx * dx + dy * dy;
        // Returning the target itself lets repeated calls arrive exactly, and the zero test keeps
        // d from being zero below. The sign check matters because squaring hides it: a limit of
        // -10 must move away, not count as being within reach.
        if (sq == 0.0f || (maxDistanceDelta >= 0.0f && sq <= maxDistanceDelta * maxDistanceDelta)) return target;
        const float d = Mathf::Sqrt(sq);
        return {current.x + dx / d * maxDistanceDelta, current.y + dy / d * maxDistanceDelta};
    }
    static Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    static Vector2 Min(Vector2 a, Vector2 b) { return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y)}; }
    static Vector2 Max(Vector2 a, Vector2 b) { return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y)}; }
    // A quarter turn counter-clockwise that keeps the length: (2, 1) becomes (-1, 2).
    static Vector2 Perpendicular(Vector2 d) { return {-d.y, d.x}; }
    // Subtracts twice the part along the normal, which mirrors correctly only when the normal has
    // unit length. (1, -1) against (0, 1) has f = 2 and gives (1, 1).
    static Vector2 Reflect(Vector2 direction, Vector2 normal) {
        const float f = -2.0f * Dot(normal, direction);
        return {f * normal.x + direction.x, f * normal.y + direction.y};
    }
    static Vector2 ClampMagnitude(Vector2 v, float maxLength) {
        const float sq = v.sqrMagnitude();
        // The root is taken only when shortening is needed. (6, 8) limited to 5 has m = 10 and
        // becomes (3, 4). A zero vector never passes this test, so m is not zero.
        if (sq > maxLength * maxLength) {
            const float m = Mathf::Sqrt(sq);
            return {v.x / m * maxLength, v.y / m * maxLength};
        }
        return v;
    }

    friend Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
    friend Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
    // Works component by component and is not a dot product.
    friend Vector2 operator*(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    friend Vector2 operator/(Vector2 a, Vector2 b) { return {a.x / b.x, a.y / b.y}; }
    friend Vector2 operator-(Vector2 a) { return {-a.x, -a.y}; }
    friend Vector2 operator*(Vector2 a, float d) { return {a.x * d, a.y * d}; }
    friend Vector2 operator*(float d, Vector2 a) { return {a.x * d, a.y * d}; }
    // No check for zero: under IEEE arithmetic the components become infinite or NaN.
    friend Vector2 operator/(Vector2 a, float d) { return {a.x / d, a.y / d}; }
    // Goes through the binary operator, so a change to + carries over to +=.
    Vector2& operator+=(Vector2 b) { return *this = *this + b; }
    Vector2& operator-=(Vector2 b) { return *this = *this - b; }
    Vector2& operator*=(float d) { return *this = *this * d; }
    Vector2& operator/=(float d) { return *this = *this / d; }

    friend bool operator==(Vector2 a, Vector2 b) {
        const float dx = a.x - b.x, dy = a.y - b.y;
        // Compares the squared distance, so no root is needed. This relation is not transitive: a
        // may equal b and b equal c while a differs from c. Equal infinities subtract to NaN, so
        // such vectors are unequal even to themselves.
        return dx * dx + dy * dy < kEpsilon * kEpsilon;
    }
    // Exact component comparison (the engine's Equals, used by hashing).
    bool Equals(Vector2 o) const { return x == o.x && y == o.y; }
};


// Three-component counterpart of Vector2 with the same thresholds. It adds the cross product and
// projections that the rotation code and other spatial work build on, and has no component-wise *
// or / between vectors; Scale does the multiplying.
struct Vector3 {
    static constexpr float kEpsilon = 1e-05f;
    static constexpr float kEpsilonNormalSqrt = 1e-15f;

    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    // z keeps the 0 from its member initialiser.
    constexpr Vector3(float x_, float y_) : x(x_), y(y_) {}
    // z = 0, as the engine's implicit conversion does.
    constexpr Vector3(Vector2 v) : x(v.x), y(v.y) {}
    // Drops w without dividing by it.
    constexpr Vector3(const Vector4& v);

    static constexpr Vector3 zero() { return {0.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 one() { return {1.0f, 1.0f, 1.0f}; }
    static constexpr Vector3 up() { return {0.0f, 1.0f, 0.0f}; }
    static constexpr Vector3 down() { return {0.0f, -1.0f, 0.0f}; }
    static constexpr Vector3 left() { return {-1.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 right() { return {1.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 forward() { return {0.0f, 0.0f, 1.0f}; }
    static constexpr Vector3 back() { return {0.0f, 0.0f, -1.0f}; }
    static constexpr Vector3 positiveInfinity() { return {Mathf::Infinity, Mathf::Infinity, Mathf::Infinity}; }
    static constexpr Vector3 negativeInfinity() {
        return {Mathf::NegativeInfinity, Mathf::NegativeInfinity, Mathf::NegativeInfinity};
    }

    // Hands out a writable reference for 0 to 2 and throws for anything else.
    float& operator[](int i) {
        if (i == 0) return x;
        if (i == 1) return y;
        if (i == 2) return z;
        throw IndexOutOfRangeError("Invalid Vector3 index!");
    }
    float operator[](int i) const { return const_cast<Vector3&>(*this)[i]; }

    void Set(float nx, float ny, float nz) {
        x = nx;
        y = ny;
        z = nz;
    }

    float sqrMagnitude() const { return x * x + y * y + z * z; }
    float magnitude() const { return Mathf::Sqrt(x * x + y * y + z * z); }
    // Zero when the length is 1e-5 or less.
    Vector3 normalized() const { return Normalize(*this); }
    void Normalize() { *this = Normalize(*this); }
    // Divides by the length only above the threshold: (0, 3, 4) becomes (0, 0.6, 0.8). Callers can
    // detect a vector without direction by testing the result for zero, as LookRotation does.
    static Vector3 Normalize(Vector3 v) {
        const float m = Magnitude(v);
        return m > kEpsilon ? v / m : zero();
    }

    static float Magnitude(Vector3 v) { return Mathf::Sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }
    static float SqrMagnitude(Vector3 v) { return v.x * v.x + v.y * v.y + v.z * v.z; }
    static float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // The result is at right angles to both inputs, and zero when they are parallel. right()
    // crossed with up() is forward(); swapping the arguments flips the sign.
    static Vector3 Cross(Vector3 a, Vector3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float Distance(Vector3 a, Vector3 b) {
        const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
        return Mathf::Sqrt(dx * dx + dy * dy + dz * dz);
    }
    // Unsigned angle in degrees; 0 when either vector is (nearly) zero.
    static float Angle(Vector3 from, Vector3 to) {
        // Multiplies the squared lengths before a single root, so neither input has to be
        // normalised.
        const float d = Mathf::Sqrt(from.sqrMagnitude() * to.sqrMagnitude());
        if (d < kEpsilonNormalSqrt) return 0.0f;
        // Keeps rounding error from taking the cosine outside the range of acos.
        const float c = Mathf::Clamp(Dot(from, to) / d, -1.0f, 1.0f);
        return Mathf::Acos(c) * 57.29578f;
    }
    // The size comes from Angle and the sign from which side of the plane the cross product
    // points, measured against `axis`. The length of `axis` has no bearing on the size. From
    // forward to right about up, cy is 1 and the result is +90.
    static float SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
        const float a = Angle(from, to);
        const float cx = from.y * to.z - from.z * to.y;
        const float cy = from.z * to.x - from.x * to.z;
        const float cz = from.x * to.y - from.y * to.x;
        return a * Mathf::Sign(axis.x * cx + axis.y * cy + axis.z * cz);
    }
    static Vector3 Lerp(Vector3 a, Vector3 b, float t) {
        // Holds the result to the segment from a to b.
        t = Mathf::Clamp01(t);
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
    }
    static Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
    }
    // Follows the same plan as the two-component version: a step of limited length that ends
    // exactly on the target.
    static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta) {
        const float dx = target.x - current.x, dy = target.y - current.y, dz = target.z - current.z;
        const float sq = dx * dx + dy * dy + dz * dz;
        // The first test keeps d from being zero; the sign test lets a negative limit move away
        // from the target instead of snapping to it.
        if (sq == 0.0f || (maxDistanceDelta >= 0.0f && sq <= maxDistanceDelta * maxDistanceDelta)) return target;
        const float d = Mathf::Sqrt(sq);
        return {current.x + dx / d * maxDistanceDelta, current.y + dy / d * maxDistanceDelta,
                current.z + dz / d * maxDistanceDelta};
    }
    static Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    // Changes this vector in place, whereas the static overload returns a new one.
    void Scale(Vector3 s) { *this = Scale(*this, s); }
    static Vector3 Min(Vector3 a, Vector3 b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z)};
    }
    static Vector3 Max(Vector3 a, Vector3 b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z)};
    }
    // Gives the part of v along `onNormal`. Dividing by the squared length means the direction
    // need not be of unit length: (3, 4, 0) onto (2, 0, 0) has sq = 4 and d = 6, giving (3, 0, 0).
    static Vector3 Project(Vector3 v, Vector3 onNormal) {
        const float sq = Dot(onNormal, onNormal);
        // A direction this close to zero has no line to project on, and dividing by sq would blow
        // up.
        if (sq < Mathf::Epsilon) return zero();
        const float d = Dot(v, onNormal);
        return {onNormal.x * d / sq, onNormal.y * d / sq, onNormal.z * d / sq};
    }
    // Removes the part along the normal and keeps the rest, so (3, 4, 0) with normal (2, 0, 0)
    // leaves (0, 4, 0).
    static Vector3 ProjectOnPlane(Vector3 v, Vector3 planeNormal) {
        const float sq = Dot(planeNormal, planeNormal);
        // With no usable normal nothing is removed. Project returns zero in that case, so the two
        // parts still add up to v.
        if (sq < Mathf::Epsilon) return v;
        const float d = Dot(v, planeNormal);
        return {v.x - planeNormal.x * d / sq, v.y - planeNormal.y * d / sq, v.z - planeNormal.z * d / sq};
    }
    // Expects a unit normal; a longer or shorter one scales the correction by its squared length.
    static Vector3 Reflect(Vector3 direction, Vector3 normal) {
        const float f = -2.0f * Dot(normal, direction);
        return {f * normal.x + direction.x, f * normal.y + direction.y, f * normal.z + direction.z};
    }
    static Vector3 ClampMagnitude(Vector3 v, float maxLength) {
        const float sq = v.sqrMagnitude();
        // Vectors within the limit are returned unchanged, without a root or any rounding.
        if (sq > maxLength * maxLength) {
            const float m = Mathf::Sqrt(sq);
            return {v.x / m * maxLength, v.y / m * maxLength, v.z / m * maxLength};
        }
        return v;
    }

    friend Vector3 operator+(Vector3 a, Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend Vector3 operator-(Vector3 a, Vector3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend Vector3 operator-(Vector3 a) { return {-a.x, -a.y, -a.z}; }
    friend Vector3 operator*(Vector3 a, float d) { return {a.x * d, a.y * d, a.z * d}; }
    friend Vector3 operator*(float d, Vector3 a) { return {a.x * d, a.y * d, a.z * d}; }
    friend Vector3 operator/(Vector3 a, float d) { return {a.x / d, a.y / d, a.z / d}; }
    Vector3& operator+=(Vector3 b) { return *this = *this + b; }
    Vector3& operator-=(Vector3 b) { return *this = *this - b; }
    Vector3& operator*=(float d) { return *this = *this * d; }
    Vector3& operator/=(float d) { return *this = *this / d; }

    // Tolerant like Vector2's: true when the points lie less than about 1e-5 apart. Use Equals
    // where exactness matters.
    friend bool operator==(Vector3 a, Vector3 b) {
        const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
        return dx * dx + dy * dy + dz * dz < kEpsilon * kEpsilon;
    }
    // Exact comparison, which equal_to below relies on. 0 equals -0, while a NaN component makes
    // the vector unequal to itself.
    bool Equals(Vector3 o) const { return x == o.x && y == o.y && z == o.z; }
};

// Four components treated alike: w takes part in lengths, dot products, normalising and equality,
// with no special meaning for points or directions.
struct Vector4 {
    static constexpr float kEpsilon = 1e-05f;

    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    constexpr Vector4() = default;
    constexpr Vector4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    constexpr Vector4(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    constexpr Vector4(float x_, float y_) : x(x_), y(y_) {}
    // w stays 0 here, as do z and w in the Vector2 conversion below, so code that needs w = 1 must
    // set it.
    constexpr Vector4(Vector3 v) : x(v.x), y(v.y), z(v.z) {}
    constexpr Vector4(Vector2 v) : x(v.x), y(v.y) {}

    static constexpr Vector4 zero() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
    static constexpr Vector4 one() { return {1.0f, 1.0f, 1.0f, 1.0f}; }

    // Valid indices run from 0 to 3; others throw instead of reading past the members.
    float& operator[](int i) {
        if (i == 0) return x;
        if (i == 1) return y;
        if (i == 2) return z;
        if (i == 3) return w;
        throw IndexOutOfRangeError("Invalid Vector4 index!");
    }
    float operator[](int i) const { return const_cast<Vector4&>(*this)[i]; }

    void Set(float nx, float ny, float nz, float nw) {
        x = nx;
        y = ny;
        z = nz;
        w = nw;
    }

    static float Dot(Vector4 a, Vector4 b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    float sqrMagnitude() const { return Dot(*this, *this); }
    float magnitude() const { return Mathf::Sqrt(Dot(*this, *this)); }
    Vector4 normalized() const { return Normalize(*this); }
    void Normalize() { *this = Normalize(*this); }
    // The length includes w, so scaling changes all four components together.
    static Vector4 Normalize(Vector4 v) {
        const float m = v.magnitude();
        return m > kEpsilon ? v / m : zero();
    }
    static float Distance(Vector4 a, Vector4 b) { return (a - b).magnitude(); }
    static Vector4 Lerp(Vector4 a, Vector4 b, float t) {
        t = Mathf::Clamp01(t);
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
    }
    // t is used as given, so values below 0 or above 1 run past the ends.
    static Vector4 LerpUnclamped(Vector4 a, Vector4 b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
    }
    static Vector4 MoveTowards(Vector4 current, Vector4 target, float maxDistanceDelta) {
        const Vector4 d = target - current;
        const float sq = d.sqrMagnitude();
        // Also covers sq = 0, which would otherwise divide by zero on the next line.
        if (sq == 0.0f || (maxDistanceDelta >= 0.0f && sq <= maxDistanceDelta * maxDistanceDelta)) return target;
        // Evaluated left to right: d divided by its length is a unit step, which is then scaled by
        // the limit.
        return current + d / Mathf::Sqrt(sq) * maxDistanceDelta;
    }
    static Vector4 Scale(Vector4 a, Vector4 b) { return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w}; }
    static Vector4 Min(Vector4 a, Vector4 b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z), Mathf::Min(a.w, b.w)};
    }
    static Vector4 Max(Vector4 a, Vector4 b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z), Mathf::Max(a.w, b.w)};
    }

    friend Vector4 operator+(Vector4 a, Vector4 b) { return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w}; }
    friend Vector4 operator-(Vector4 a, Vector4 b) { return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w}; }
    friend Vector4 operator-(Vector4 a) { return {-a.x, -a.y, -a.z, -a.w}; }
    friend Vector4 operator*(Vector4 a, float d) { return {a.x * d, a.y * d, a.z * d, a.w * d}; }
    friend Vector4 operator*(float d, Vector4 a) { return {a.x * d, a.y * d, a.z * d, a.w * d}; }
    friend Vector4 operator/(Vector4 a, float d) { return {a.x / d, a.y / d, a.z / d, a.w / d}; }
    Vector4& operator+=(Vector4 b) { return *this = *this + b; }
    Vector4& operator-=(Vector4 b) { return *this = *this - b; }
    Vector4& operator*=(float d) { return *this = *this * d; }
    Vector4& operator/=(float d) { return *this = *this / d; }

    // The tolerance applies to the distance over all four components, so small differences add up.
    friend bool operator==(Vector4 a, Vector4 b) {
        const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z, dw = a.w - b.w;
        return dx * dx + dy * dy + dz * dz + dw * dw < kEpsilon * kEpsilon;
    }
    bool Equals(Vector4 o) const { return x == o.x && y == o.y && z == o.z && w == o.w; }
};

// These bodies must follow the definitions of Vector3 and Vector4, whose members they read; being
// constexpr, they have to stay in the header.
constexpr Vector2::Vector2(const Vector3& v) : x(v.x), y(v.y) {}
constexpr Vector2::Vector2(const Vector4& v) : x(v.x), y(v.y) {}
constexpr Vector3::Vector3(const Vector4& v) : x(v.x), y(v.y), z(v.z) {}

// Guards the plain layout: a custom copy constructor or a virtual method would stop the build
// here.
static_assert(std::is_trivially_copyable_v<Vector3>);
static_assert(std::is_trivially_copyable_v<Vector4>);
static_assert(std::is_trivially_copyable_v<Vector2>);

}  // namespace platform

// Dictionary keys compare exactly, as .NET's Equals does, not with the tolerance of ==.
namespace platform::detail {
inline size_t FloatHash(float f) noexcept {
    if (f == 0.0f) return 0;  // 0 and -0 are equal keys
    // Takes the raw bits, so floats that differ in the last place hash differently, in line with
    // exact equality.
    return std::bit_cast<uint32_t>(f);
}
}  // namespace platform::detail

template <>
struct std::hash<platform::Vector2> {
    size_t operator()(platform::Vector2 v) const noexcept {
        using platform::detail::FloatHash;
        // The shift makes order count. Without it (1, 2) and (2, 1) would collide, and each vector
        // with equal components would hash to 0.
        return FloatHash(v.x) ^ (FloatHash(v.y) << 2);
    }
};
template <>
struct std::hash<platform::Vector3> {
    size_t operator()(platform::Vector3 v) const noexcept {
        using platform::detail::FloatHash;
        // y and z are shifted in opposite directions, so swapping components generally changes the
        // hash.
        return FloatHash(v.x) ^ (FloatHash(v.y) << 2) ^ (FloatHash(v.z) >> 2);
    }
};
// Without this, std::equal_to would use the tolerant ==, and two keys could count as equal while
// having different hashes, which unordered containers do not allow.
template <>
struct std::equal_to<platform::Vector2> {
    bool operator()(platform::Vector2 a, platform::Vector2 b) const noexcept { return a.Equals(b); }
};
// Same pairing for three components: this must stay as exact as the hash above, so change both
// together.
template <>
struct std::equal_to<platform::Vector3> {
    bool operator()(platform::Vector3 a, platform::Vector3 b) const noexcept { return a.Equals(b); }
};
