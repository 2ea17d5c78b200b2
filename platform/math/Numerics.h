#pragma once
// .NET number conversions and roundings the game's arithmetic depends on. Never use bare
// std::round (halves away) or a plain cast where C# code rounds or converts.

#include <cmath>
#include <cstdint>
#include <limits>
#include <type_traits>

#include "platform/base/Exception.h"

namespace platform {

enum class MidpointRounding { ToEven = 0, AwayFromZero = 1, ToZero = 2, ToNegativeInfinity = 3, ToPositiveInfinity = 4 };

// Math.Round(x): to the nearest whole number, halves to the even neighbour; keeps the sign of zero.
inline double RoundHalfEven(double x) {
    if (!std::isfinite(x)) return x;
    const double fl = std::floor(x);
    const double diff = x - fl;  // exact for every finite double
    double r;
    if (diff > 0.5) r = fl + 1.0;
    else if (diff < 0.5) r = fl;
    else r = std::fmod(fl, 2.0) == 0.0 ? fl : fl + 1.0;
    return r == 0.0 ? std::copysign(0.0, x) : r;
}

// Math.Round(x, MidpointRounding.AwayFromZero).
inline double RoundHalfAway(double x) {
    if (!std::isfinite(x)) return x;
    double whole;
    const double fraction = std::modf(x, &whole);
    if (std::fabs(fraction) >= 0.5) whole += fraction > 0 ? 1.0 : -1.0;
    return whole;
}

inline double RoundWith(double x, MidpointRounding mode) {
    switch (mode) {
        case MidpointRounding::ToEven: return RoundHalfEven(x);
        case MidpointRounding::AwayFromZero: return RoundHalfAway(x);
        case MidpointRounding::ToZero: return std::trunc(x);
        case MidpointRounding::ToNegativeInfinity: return std::floor(x);
        case MidpointRounding::ToPositiveInfinity: return std::ceil(x);
    }
    throw ArgumentError("mode", "The value '" + std::to_string(static_cast<int>(mode)) +
                                    "' is not valid for this usage of the type MidpointRounding.");
}

// Math.Round(x, digits, mode): scales by 10^digits (0..15), rounds, scales back; values of
// 1e16 or more are already whole and come back unchanged.
inline double Round(double x, int digits, MidpointRounding mode = MidpointRounding::ToEven) {
    static constexpr double kPower10[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                          1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    if (digits < 0 || digits > 15)
        throw ArgumentOutOfRangeError("digits", "Rounding digits must be between 0 and 15, inclusive.");
    if (std::fabs(x) < 1e16) {
        const double p = kPower10[digits];
        x = RoundWith(x * p, mode) / p;
    }
    return x;
}

// MathF.Round(x, digits, mode): the same in single precision, 0..6 digits, limit 1e8.
inline float Round(float x, int digits, MidpointRounding mode = MidpointRounding::ToEven) {
    static constexpr float kPower10[] = {1e0f, 1e1f, 1e2f, 1e3f, 1e4f, 1e5f, 1e6f};
    if (digits < 0 || digits > 6)
        throw ArgumentOutOfRangeError("digits", "Rounding digits must be between 0 and 6, inclusive.");
    if (std::fabs(x) < 1e8f) {
        const float p = kPower10[digits];
        x = static_cast<float>(RoundWith(static_cast<double>(x * p), mode)) / p;
    }
    return x;
}

// C#'s (int)x on x86/x64: truncates toward zero; NaN or out of range gives int.MinValue.
inline int32_t TruncToInt32(double x) {
    if (x > -2147483649.0 && x < 2147483648.0) return static_cast<int32_t>(x);
    return std::numeric_limits<int32_t>::min();
}

// C#'s (long)x: NaN or out of range gives long.MinValue.
inline int64_t TruncToInt64(double x) {
    if (x >= -9223372036854775808.0 && x < 9223372036854775808.0) return static_cast<int64_t>(x);
    return std::numeric_limits<int64_t>::min();
}

// Convert.ToInt32(double): halves to even; NaN or out of range throws OverflowError.
inline int32_t ConvertToInt32(double x) {
    if (x >= 0) {
        if (x < 2147483647.5) {
            int32_t r = static_cast<int32_t>(x);
            const double dif = x - r;
            if (dif > 0.5 || (dif == 0.5 && (r & 1) != 0)) ++r;
            return r;
        }
    } else if (x >= -2147483648.5) {
        int32_t r = static_cast<int32_t>(x);
        const double dif = x - r;
        if (dif < -0.5 || (dif == -0.5 && (r & 1) != 0)) --r;
        return r;
    }
    throw OverflowError("Value was either too large or too small for an Int32.");
}

// Convert.ToInt64(double): halves to even; NaN or out of range throws OverflowError.
inline int64_t ConvertToInt64(double x) {
    const double r = RoundHalfEven(x);
    if (!(r >= -9223372036854775808.0 && r < 9223372036854775808.0))
        throw OverflowError("Value was either too large or too small for an Int64.");
    return static_cast<int64_t>(r);
}

// unchecked((int)v) and unchecked arithmetic: the low 32 bits, two's complement.
inline constexpr int32_t WrapToInt32(int64_t v) noexcept { return static_cast<int32_t>(static_cast<uint32_t>(v)); }
inline constexpr int32_t WrapToInt32(uint64_t v) noexcept { return static_cast<int32_t>(static_cast<uint32_t>(v)); }
inline constexpr uint32_t Low32(uint64_t v) noexcept { return static_cast<uint32_t>(v); }
inline constexpr uint32_t Low32(int64_t v) noexcept { return static_cast<uint32_t>(v); }

// Two's-complement arithmetic of C#'s unchecked context, for int32_t and int64_t.
template <class T, class = std::enable_if_t<std::is_same_v<T, int32_t> || std::is_same_v<T, int64_t>>>
constexpr T WrapAdd(T a, T b) noexcept {
    using U = std::make_unsigned_t<T>;
    return static_cast<T>(static_cast<U>(a) + static_cast<U>(b));
}
template <class T, class = std::enable_if_t<std::is_same_v<T, int32_t> || std::is_same_v<T, int64_t>>>
constexpr T WrapSub(T a, T b) noexcept {
    using U = std::make_unsigned_t<T>;
    return static_cast<T>(static_cast<U>(a) - static_cast<U>(b));
}
template <class T, class = std::enable_if_t<std::is_same_v<T, int32_t> || std::is_same_v<T, int64_t>>>
constexpr T WrapMul(T a, T b) noexcept {
    using U = std::make_unsigned_t<T>;
    return static_cast<T>(static_cast<U>(a) * static_cast<U>(b));
}
template <class T, class = std::enable_if_t<std::is_same_v<T, int32_t> || std::is_same_v<T, int64_t>>>
constexpr T WrapNeg(T a) noexcept {
    using U = std::make_unsigned_t<T>;
    return static_cast<T>(U{0} - static_cast<U>(a));
}

}  // namespace platform
