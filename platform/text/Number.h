#pragma once
// Numbers to text and back with .NET's rules in the invariant culture (point, no grouping).
// Doubles are first taken to 15 significant digits and floats to 7 (halves away from zero),
// then formatted: "G"/default, "R" (shortest round trip), "Fn", "Dn" (integers), "En", "Nn",
// "Xn" (integers) and custom patterns such as "0", "0.0", "00", "#.##". Never printf.

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

namespace platform {

std::string ToString(double value, std::string_view format = {});
std::string ToString(float value, std::string_view format = {});
inline std::string ToString(bool value) {
    return value ? "True" : "False";
}

namespace numfmt {
std::string FormatInteger(uint64_t magnitude, bool negative, int bits, std::string_view format);
}  // namespace numfmt

template <class T>
concept IntegerNumber =
    std::integral<T> && !std::same_as<T, bool> && !std::same_as<T, char> && !std::same_as<T, char8_t> &&
    !std::same_as<T, char16_t> && !std::same_as<T, char32_t> && !std::same_as<T, wchar_t>;

template <IntegerNumber T>
std::string ToString(T value, std::string_view format = {}) {
    if constexpr (std::is_signed_v<T>) {
        const bool negative = value < 0;
        const uint64_t bits = static_cast<uint64_t>(static_cast<int64_t>(value));
        const uint64_t magnitude = negative ? uint64_t{0} - bits : bits;
        return numfmt::FormatInteger(magnitude, negative, static_cast<int>(sizeof(T) * 8), format);
    } else {
        return numfmt::FormatInteger(static_cast<uint64_t>(value), false, static_cast<int>(sizeof(T) * 8),
                                     format);
    }
}

// NumberStyles of .NET, the parts the layer reads.
enum class NumberStyles : uint32_t {
    None = 0,
    AllowLeadingWhite = 1,
    AllowTrailingWhite = 2,
    AllowLeadingSign = 4,
    AllowDecimalPoint = 32,
    AllowThousands = 64,
    AllowExponent = 128,
    AllowHexSpecifier = 512,
    Integer = 7,
    HexNumber = 515,
    Number = 111,
    Float = 167,
    FloatAndThousands = 231,  // the default of double.Parse and float.Parse
};
constexpr NumberStyles operator|(NumberStyles a, NumberStyles b) {
    return static_cast<NumberStyles>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}

// int.Parse and friends: [white][sign]digits[white]. Bad text throws FormatError, a value out
// of the type's range OverflowError; the Try forms return false and set the result to 0.
int32_t ParseInt32(std::string_view s, NumberStyles style = NumberStyles::Integer);
int64_t ParseInt64(std::string_view s, NumberStyles style = NumberStyles::Integer);
uint32_t ParseUInt32(std::string_view s, NumberStyles style = NumberStyles::Integer);
uint64_t ParseUInt64(std::string_view s, NumberStyles style = NumberStyles::Integer);
bool TryParseInt32(std::string_view s, int32_t& result, NumberStyles style = NumberStyles::Integer);
bool TryParseInt64(std::string_view s, int64_t& result, NumberStyles style = NumberStyles::Integer);
bool TryParseUInt32(std::string_view s, uint32_t& result, NumberStyles style = NumberStyles::Integer);
bool TryParseUInt64(std::string_view s, uint64_t& result, NumberStyles style = NumberStyles::Integer);

// double.Parse / float.Parse, invariant; a float is read straight to single precision (never
// through double). Magnitudes beyond the range read as infinity. "Infinity", "-Infinity" and
// "NaN" are accepted in any case.
double ParseDouble(std::string_view s, NumberStyles style = NumberStyles::FloatAndThousands);
float ParseSingle(std::string_view s, NumberStyles style = NumberStyles::FloatAndThousands);
bool TryParseDouble(std::string_view s, double& result, NumberStyles style = NumberStyles::FloatAndThousands);
bool TryParseSingle(std::string_view s, float& result, NumberStyles style = NumberStyles::FloatAndThousands);

// bool.Parse: "True" or "False" in any case, surrounding white space allowed.
bool ParseBool(std::string_view s);
bool TryParseBool(std::string_view s, bool& result);

}  // namespace platform
