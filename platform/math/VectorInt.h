/*
 * Whole-number coordinates in two and three dimensions, with component-wise arithmetic in int32_t.
 * Going to the float vectors is implicit, while coming back needs a named choice of floor, ceiling
 * or rounding. Exact equality and the std::hash specialisations at the end work together, so both
 * types can key unordered containers. Results are not checked for overflow, so callers must keep
 * values within range.
 */
#pragma once
// The engine's integer vectors: exact equality, float conversions.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <type_traits>

#include "platform/base/Exception.h"
#include "platform/math/Vectors.h"

namespace platform {

struct Vector2Int {
    int32_t x = 0;
    int32_t y = 0;

    constexpr Vector2Int() = default;
    constexpr Vector2Int(int32_t x_, int32_t y_) : x(x_), y(y_) {}

    static constexpr Vector2Int zero() { return {0, 0}; }
    static constexpr Vector2Int one() { return {1, 1}; }
    static constexpr Vector2Int up() { return {0, 1}; }
    static constexpr Vector2Int down() { return {0, -1}; }
    static constexpr Vector2Int left() { return {-1, 0}; }
    static constexpr Vector2Int right() { return {1, 0}; }

    // Returns a reference, so v[0] = 3 writes x; an index other than 0 or 1 throws with its number
    // in the message.
    int32_t& operator[](int i) {
        if (i == 0) return x;
        if (i == 1) return y;
        throw IndexOutOfRangeError("Invalid Vector2Int index addressed: " + std::to_string(i) + "!");
    }
    // Borrows the checked accessor above and hands back a copy, so the const object is not
    // modified.
    int32_t operator[](int i) const { return const_cast<Vector2Int&>(*this)[i]; }

    void Set(int32_t nx, int32_t ny) {
        x = nx;
        y = ny;
    }
    // The sum is formed in int32_t and must fit there: 46340 squared does, 46341 squared does not.
    int32_t sqrMagnitude() const { return x * x + y * y; }
    // The sum is taken in int32_t before widening, so the range of sqrMagnitude applies here too.
    float magnitude() const { return static_cast<float>(std::sqrt(static_cast<double>(x * x + y * y))); }

    static float Distance(Vector2Int a, Vector2Int b) {
        // Only the differences must fit int32_t; the squares are taken in double.
        const double dx = static_cast<double>(a.x - b.x), dy = static_cast<double>(a.y - b.y);
        return static_cast<float>(std::sqrt(dx * dx + dy * dy));
    }
    static Vector2Int Min(Vector2Int a, Vector2Int b) { return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y)}; }
    static Vector2Int Max(Vector2Int a, Vector2Int b) { return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y)}; }
    static Vector2Int Scale(Vector2Int a, Vector2Int b) { return {a.x * b.x, a.y * b.y}; }
    // The upper bound is applied last and wins when the bounds cross: x = 5 with min 10 and max 3
    // becomes 3.
    void Clamp(Vector2Int min, Vector2Int max) {
        x = Mathf::Min(max.x, Mathf::Max(min.x, x));
        y = Mathf::Min(max.y, Mathf::Max(min.y, y));
    }
    // Floors toward negative infinity, so -1.5 becomes -2, whereas CeilToInt gives -1.
    static Vector2Int FloorToInt(Vector2 v) { return {Mathf::FloorToInt(v.x), Mathf::FloorToInt(v.y)}; }
    static Vector2Int CeilToInt(Vector2 v) { return {Mathf::CeilToInt(v.x), Mathf::CeilToInt(v.y)}; }
    static Vector2Int RoundToInt(Vector2 v) { return {Mathf::RoundToInt(v.x), Mathf::RoundToInt(v.y)}; }

    // Floats hold every integer exactly only up to 16777216 in magnitude; beyond that the
    // conversion may round.
    constexpr operator Vector2() const { return {static_cast<float>(x), static_cast<float>(y)}; }

    friend constexpr Vector2Int operator+(Vector2Int a, Vector2Int b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr Vector2Int operator-(Vector2Int a, Vector2Int b) { return {a.x - b.x, a.y - b.y}; }
    // Multiplies matching components, as Scale does, and is not a dot product: (2, 3) * (4, 5) is
    // (8, 15).
    friend constexpr Vector2Int operator*(Vector2Int a, Vector2Int b) { return {a.x * b.x, a.y * b.y}; }
    friend constexpr Vector2Int operator-(Vector2Int a) { return {-a.x, -a.y}; }
    friend constexpr Vector2Int operator*(Vector2Int a, int32_t b) { return {a.x * b, a.y * b}; }
    friend constexpr Vector2Int operator*(int32_t b, Vector2Int a) { return {a.x * b, a.y * b}; }
    // Integer division truncates toward zero, so (-3, 3) / 2 is (-1, 1), unlike flooring. b must
    // not be zero.
    friend constexpr Vector2Int operator/(Vector2Int a, int32_t b) { return {a.x / b, a.y / b}; }
    Vector2Int& operator+=(Vector2Int b) { return *this = *this + b; }
    Vector2Int& operator-=(Vector2Int b) { return *this = *this - b; }
    // Compares exactly, which keeps it in step with the hash below: equal vectors give equal
    // hashes.
    friend constexpr bool operator==(Vector2Int a, Vector2Int b) { return a.x == b.x && a.y == b.y; }
};

struct Vector3Int {
    int32_t x = 0;
    int32_t y = 0;
    int32_t z = 0;

    constexpr Vector3Int() = default;
    // z may be left out, which places a two-dimensional cell on the z = 0 layer.
    constexpr Vector3Int(int32_t x_, int32_t y_, int32_t z_ = 0) : x(x_), y(y_), z(z_) {}

    static constexpr Vector3Int zero() { return {0, 0, 0}; }
    static constexpr Vector3Int one() { return {1, 1, 1}; }
    static constexpr Vector3Int up() { return {0, 1, 0}; }
    static constexpr Vector3Int down() { return {0, -1, 0}; }
    static constexpr Vector3Int left() { return {-1, 0, 0}; }
    static constexpr Vector3Int right() { return {1, 0, 0}; }
    static constexpr Vector3Int forward() { return {0, 0, 1}; }
    static constexpr Vector3Int back() { return {0, 0, -1}; }

    // Same contract as the two-component version, with 2 reaching z.
    int32_t& operator[](int i) {
        if (i == 0) return x;
        if (i == 1) return y;
        if (i == 2) return z;
        throw IndexOutOfRangeError("Invalid Vector3Int index addressed: " + std::to_string(i) + "!");
    }
    int32_t operator[](int i) const { return const_cast<Vector3Int&>(*this)[i]; }

    void Set(int32_t nx, int32_t ny, int32_t nz) {
        x = nx;
        y = ny;
        z = nz;
    }
    // All three squares and their sum must fit int32_t.
    int32_t sqrMagnitude() const { return x * x + y * y + z * z; }
    float magnitude() const { return static_cast<float>(std::sqrt(static_cast<double>(x * x + y * y + z * z))); }

    // Goes through magnitude, so the squared differences are summed in int32_t and must fit there,
    // a tighter range than in Vector2Int::Distance.
    static float Distance(Vector3Int a, Vector3Int b) { return (a - b).magnitude(); }
    static Vector3Int Min(Vector3Int a, Vector3Int b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z)};
    }
    static Vector3Int Max(Vector3Int a, Vector3Int b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z)};
    }
    static Vector3Int Scale(Vector3Int a, Vector3Int b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    // Each component is floored separately: (-0.2, 1.7, 3.0) lands in cell (-1, 1, 3).
    static Vector3Int FloorToInt(Vector3 v) {
        return {Mathf::FloorToInt(v.x), Mathf::FloorToInt(v.y), Mathf::FloorToInt(v.z)};
    }
    static Vector3Int CeilToInt(Vector3 v) { return {Mathf::CeilToInt(v.x), Mathf::CeilToInt(v.y), Mathf::CeilToInt(v.z)}; }
    static Vector3Int RoundToInt(Vector3 v) {
        return {Mathf::RoundToInt(v.x), Mathf::RoundToInt(v.y), Mathf::RoundToInt(v.z)};
    }

    constexpr operator Vector3() const { return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)}; }
    // Explicit because z is lost, while the widening to Vector3 keeps all three components.
    explicit constexpr operator Vector2Int() const { return {x, y}; }

    friend constexpr Vector3Int operator+(Vector3Int a, Vector3Int b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend constexpr Vector3Int operator-(Vector3Int a, Vector3Int b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend constexpr Vector3Int operator*(Vector3Int a, Vector3Int b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    friend constexpr Vector3Int operator-(Vector3Int a) { return {-a.x, -a.y, -a.z}; }
    friend constexpr Vector3Int operator*(Vector3Int a, int32_t b) { return {a.x * b, a.y * b, a.z * b}; }
    friend constexpr Vector3Int operator*(int32_t b, Vector3Int a) { return {a.x * b, a.y * b, a.z * b}; }
    // Truncates toward zero in each component; b must not be zero.
    friend constexpr Vector3Int operator/(Vector3Int a, int32_t b) { return {a.x / b, a.y / b, a.z / b}; }
    Vector3Int& operator+=(Vector3Int b) { return *this = *this + b; }
    Vector3Int& operator-=(Vector3Int b) { return *this = *this - b; }
    friend constexpr bool operator==(Vector3Int a, Vector3Int b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
};

// Stops the build if a member is added that would prevent copying these types as raw bytes.
static_assert(std::is_trivially_copyable_v<Vector2Int>);
static_assert(std::is_trivially_copyable_v<Vector3Int>);

}  // namespace platform

// Integer vectors key dictionaries (board cells); the mix follows the engine's hash.
template <>
struct std::hash<platform::Vector2Int> {
    size_t operator()(const platform::Vector2Int& v) const noexcept {
        // (1, 2) gives 1 ^ 8 = 9. Distinct cells may collide, as (4, 0) and (0, 1) both give 4,
        // and equality then separates them. The step through uint32_t stops a negative result from
        // being sign-extended into a wider size_t.
        return static_cast<size_t>(static_cast<uint32_t>(v.x ^ (v.y << 2)));
    }
};
template <>
struct std::hash<platform::Vector3Int> {
    size_t operator()(const platform::Vector3Int& v) const noexcept {
        // The paired shifts spread y and z over different bits: small z values land in the top
        // four bits, small y values start at bit 4. (1, 2, 3) gives 1 ^ 32 ^ 0x30000000. Right
        // shifts of negative components fill with the sign bit, so changing the types to unsigned
        // would change the hashes.
        return static_cast<size_t>(static_cast<uint32_t>(v.x ^ (v.y << 4) ^ (v.y >> 28) ^ (v.z >> 4) ^ (v.z << 28)));
    }
};
