/*
 * Supplies scalar helpers for clamping, interpolation, angles, rounding and powers of two. Most
 * are small pure functions built on one another: the angle helpers wrap through Repeat, and the
 * interpolators limit t through Clamp01. Conversions to int go through TruncToInt32, so NaN and
 * out-of-range input yield the minimum int instead of undefined behaviour. Angles passed to the
 * angle helpers are in degrees, while the trigonometric functions take and return radians.
 */
#pragma once
// The engine's float maths. Transcendental functions run in double and round to float, as the
// engine's own do, so results match it bit for bit.

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <type_traits>

#include "platform/math/Numerics.h"

namespace platform::Mathf {

inline constexpr float PI = 3.14159274f;
inline constexpr float Infinity = std::numeric_limits<float>::infinity();
inline constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();
inline constexpr float Deg2Rad = 0.0174532924f;
inline constexpr float Rad2Deg = 57.29578f;
// The smallest positive float (a denormal).
inline constexpr float Epsilon = 1.401298e-45f;

inline float Sin(float f) { return static_cast<float>(std::sin(static_cast<double>(f))); }
inline float Cos(float f) { return static_cast<float>(std::cos(static_cast<double>(f))); }
inline float Tan(float f) { return static_cast<float>(std::tan(static_cast<double>(f))); }
inline float Asin(float f) { return static_cast<float>(std::asin(static_cast<double>(f))); }
inline float Acos(float f) { return static_cast<float>(std::acos(static_cast<double>(f))); }
inline float Atan(float f) { return static_cast<float>(std::atan(static_cast<double>(f))); }
inline float Atan2(float y, float x) {
    return static_cast<float>(std::atan2(static_cast<double>(y), static_cast<double>(x)));
}
inline float Sqrt(float f) { return static_cast<float>(std::sqrt(static_cast<double>(f))); }
inline float Pow(float f, float p) { return static_cast<float>(std::pow(static_cast<double>(f), static_cast<double>(p))); }
inline float Exp(float p) { return static_cast<float>(std::exp(static_cast<double>(p))); }
inline float Log(float f) { return static_cast<float>(std::log(static_cast<double>(f))); }
inline float Log(float f, float p) {
    // Both logarithms and the division stay in double, so rounding to float happens once, at the
    // end.
    return static_cast<float>(std::log(static_cast<double>(f)) / std::log(static_cast<double>(p)));
}
inline float Log10(float f) { return static_cast<float>(std::log10(static_cast<double>(f))); }
inline float Abs(float f) { return std::fabs(f); }
// Math.Abs(int): the minimum value has no positive counterpart.
inline int32_t Abs(int32_t v) {
    // The check must come before the negation, since negating this value overflows a signed int,
    // which is undefined in C++.
    if (v == std::numeric_limits<int32_t>::min())
        throw OverflowError("Negating the minimum value of a twos complement number is invalid.");
    return v < 0 ? -v : v;
}

// The second argument wins when the comparison fails, so argument order matters with NaN: Min(NaN,
// 1) is 1, but Min(1, NaN) is NaN. Max behaves the same way.
inline float Min(float a, float b) { return a < b ? a : b; }
inline float Max(float a, float b) { return a > b ? a : b; }
inline int32_t Min(int32_t a, int32_t b) { return a < b ? a : b; }
inline int32_t Max(int32_t a, int32_t b) { return a > b ? a : b; }
// The params forms: 0 for an empty list.
template <class T>
    requires std::is_same_v<T, float> || std::is_same_v<T, int32_t>
T Min(std::initializer_list<T> values) {
    // Returns before the dereference below, which needs at least one element.
    if (values.size() == 0) return 0;
    T m = *values.begin();
    for (T v : values)
        if (v < m) m = v;
    return m;
}
template <class T>
    requires std::is_same_v<T, float> || std::is_same_v<T, int32_t>
T Max(std::initializer_list<T> values) {
    if (values.size() == 0) return 0;
    T m = *values.begin();
    for (T v : values)
        if (v > m) m = v;
    return m;
}

inline float Floor(float f) { return static_cast<float>(std::floor(static_cast<double>(f))); }
inline float Ceil(float f) { return static_cast<float>(std::ceil(static_cast<double>(f))); }
// Halves to the even neighbour.
inline float Round(float f) { return static_cast<float>(RoundHalfEven(static_cast<double>(f))); }
// Floors before converting, because the conversion alone cuts toward zero: -1.5 gives -2 here, not
// -1.
inline int32_t FloorToInt(float f) { return TruncToInt32(std::floor(static_cast<double>(f))); }
inline int32_t CeilToInt(float f) { return TruncToInt32(std::ceil(static_cast<double>(f))); }
// 2.5 gives 2 and 3.5 gives 4.
inline int32_t RoundToInt(float f) { return TruncToInt32(RoundHalfEven(static_cast<double>(f))); }

// 1 for zero and positive values, -1 for negative ones.
inline float Sign(float f) { return f >= 0.0f ? 1.0f : -1.0f; }

// Both comparisons are false for NaN, so NaN comes back unchanged. If min is above max, a value
// below min still gives min, as that test runs first.
inline float Clamp(float value, float min, float max) {
    if (value < min) return min;
    if (value > max) return max;
    return value;
}
inline int32_t Clamp(int32_t value, int32_t min, int32_t max) {
    if (value < min) return min;
    if (value > max) return max;
    return value;
}
inline float Clamp01(float value) {
    if (value < 0.0f) return 0.0f;
    if (value > 1.0f) return 1.0f;
    return value;
}

inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
// 0 when a equals b.
inline float InverseLerp(float a, float b, float value) { return a != b ? Clamp01((value - a) / (b - a)) : 0.0f; }

// t wrapped into [0, length].
inline float Repeat(float t, float length) { return Clamp(t - Floor(t / length) * length, 0.0f, length); }
inline float PingPong(float t, float length) {
    // One full cycle is up and down, hence twice the length. With length 3 and t = 4 the wrapped
    // value is 4 and the result 3 - |4 - 3| = 2, on the way back down.
    t = Repeat(t, length * 2.0f);
    return length - Abs(t - length);
}
// Shortest difference between two angles in degrees, in (-180, 180].
inline float DeltaAngle(float current, float target) {
    // From 350 to 10 the raw difference -340 wraps to 20. From 10 to 350 it is 340, which the next
    // line turns into -20.
    float d = Repeat(target - current, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    return d;
}
inline float LerpAngle(float a, float b, float t) {
    float d = Repeat(b - a, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    // The result is not wrapped back into one turn: halfway from 350 to 10 is 360, not 0.
    return a + d * Clamp01(t);
}
inline float MoveTowards(float current, float target, float maxDelta) {
    // Landing exactly on the target here prevents overshooting. A negative maxDelta fails this
    // test and moves away from the target: 5 towards 10 by -2 gives 3.
    if (Abs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}
inline float MoveTowardsAngle(float current, float target, float maxDelta) {
    const float d = DeltaAngle(current, target);
    // Within reach, the caller's own target is returned. Otherwise the step aims at current + d,
    // the equivalent angle on the short way round: 350 towards 10 by 5 aims at 370 and gives 355.
    if (-maxDelta < d && d < maxDelta) return target;
    return MoveTowards(current, current + d, maxDelta);
}
inline float SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    // The curve 3t² - 2t³ is flat at both ends: t = 0.25 becomes 0.15625, so going from 0 to 10
    // gives 1.5625.
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
}

// Equal within a relative 1e-6, or within 8 denormal steps near zero.
inline bool Approximately(float a, float b) {
    // The comparison is strict, so the Epsilon term is what makes two zeros count as equal.
    return Abs(b - a) < Max(1e-06f * Max(Abs(a), Abs(b)), Epsilon * 8.0f);
}

// A power of two has a single bit set, which value - 1 clears: 8 & 7 is 0, while 12 & 11 is 8. The
// sign test rules out zero and the minimum int.
inline bool IsPowerOfTwo(int32_t value) { return value > 0 && (value & (value - 1)) == 0; }
inline int32_t NextPowerOfTwo(int32_t value) {
    // Subtracting one first keeps exact powers unchanged: 8 becomes 7, then 8 again. For 5, the
    // shifts smear 4 into 7, and adding one gives 8. Zero wraps to all ones and back to 0, which
    // is why the work is unsigned.
    uint32_t v = static_cast<uint32_t>(value) - 1u;
    v |= v >> 1;
    v |= v >> 2;
    v |= v >> 4;
    v |= v >> 8;
    v |= v >> 16;
    return static_cast<int32_t>(v + 1u);
}

}  // namespace platform::Mathf
