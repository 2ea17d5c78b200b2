#pragma once
// C#'s decimal: a 96-bit whole number and a scale 0..28 (value = mantissa / 10^scale) with a
// sign. Arithmetic keeps .NET's scales (sum: the larger; product: the sum; quotient: the
// smallest that is exact, else 28 digits of precision) and rounds what does not fit half to
// even. Text keeps the scale: 4.990m prints "4.990".

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/base/Exception.h"
#include "platform/text/Number.h"

namespace platform {

enum class MidpointRounding;  // defined with the maths helpers: ToEven 0, AwayFromZero 1, ToZero 2,
                              // ToNegativeInfinity 3, ToPositiveInfinity 4

class Decimal {
public:
    constexpr Decimal() = default;
    template <IntegerNumber T>
    Decimal(T v) {
        if constexpr (std::is_signed_v<T>) {
            negative_ = v < 0;
            const uint64_t bits = static_cast<uint64_t>(static_cast<int64_t>(v));
            lo_ = negative_ ? uint64_t{0} - bits : bits;
        } else {
            lo_ = static_cast<uint64_t>(v);
        }
    }
    // The double taken to 15 significant digits (a float to 7), trailing zeros dropped; out of
    // range throws OverflowError.
    explicit Decimal(double v);
    explicit Decimal(float v);
    // .NET's (lo, mid, hi, isNegative, scale) constructor.
    Decimal(int32_t lo, int32_t mid, int32_t hi, bool isNegative, uint8_t scale);

    static Decimal Zero() { return Decimal(); }
    static Decimal One() { return Decimal(1); }
    static Decimal MinusOne() { return Decimal(-1); }
    static Decimal MaxValue();
    static Decimal MinValue();

    int Scale() const noexcept { return scale_; }
    bool IsNegative() const noexcept { return negative_ && !IsZero(); }
    bool IsZero() const noexcept { return lo_ == 0 && hi_ == 0; }

    // "G"/default keeps every digit and the scale; "Fn", "Nn", "En", custom patterns round half
    // away from zero as the runtime's formatter does.
    std::string ToString(std::string_view format = {}) const;
    // Invariant decimal.Parse (white space, sign, point, group commas); scale as written.
    static Decimal Parse(std::string_view s);
    static bool TryParse(std::string_view s, Decimal& result);

    double ToDouble() const noexcept;
    float ToSingle() const noexcept { return static_cast<float>(ToDouble()); }
    // Toward zero; out of range throws OverflowError.
    int32_t ToInt32() const;
    int64_t ToInt64() const;

    // Math.Round(d, decimals, mode); the scale drops to `decimals` only when it was larger.
    static Decimal Round(const Decimal& d, int decimals = 0);
    static Decimal Round(const Decimal& d, int decimals, MidpointRounding mode);
    static Decimal Round(const Decimal& d, MidpointRounding mode) { return Round(d, 0, mode); }
    static Decimal Truncate(const Decimal& d);
    static Decimal Floor(const Decimal& d);
    static Decimal Ceiling(const Decimal& d);

    friend Decimal operator+(const Decimal& a, const Decimal& b);
    friend Decimal operator-(const Decimal& a, const Decimal& b);
    friend Decimal operator*(const Decimal& a, const Decimal& b);
    friend Decimal operator/(const Decimal& a, const Decimal& b);
    Decimal operator-() const {
        Decimal r = *this;
        r.negative_ = !negative_;
        return r;
    }
    Decimal& operator+=(const Decimal& b) { return *this = *this + b; }
    Decimal& operator-=(const Decimal& b) { return *this = *this - b; }
    Decimal& operator*=(const Decimal& b) { return *this = *this * b; }
    Decimal& operator/=(const Decimal& b) { return *this = *this / b; }

    // By value: 1.0m equals 1.00m.
    static int Compare(const Decimal& a, const Decimal& b);
    friend bool operator==(const Decimal& a, const Decimal& b) { return Compare(a, b) == 0; }
    friend auto operator<=>(const Decimal& a, const Decimal& b) { return Compare(a, b) <=> 0; }
    size_t GetHashCode() const;

private:
    friend struct DecimalAccess;
    uint64_t lo_ = 0;  // low 64 bits of the mantissa
    uint32_t hi_ = 0;  // high 32 bits
    uint8_t scale_ = 0;
    bool negative_ = false;
};

}  // namespace platform
