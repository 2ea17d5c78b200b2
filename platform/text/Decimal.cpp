/*
 * Implements a decimal number as a 96-bit mantissa, a scale and a sign. Sums, products, quotients
 * and parsed text are built as exact or nearly exact magnitudes in a 256-bit Wide, then pass
 * through Normalize, which rounds them back into range or throws. Rounding to a given number of
 * places works on the 128-bit mantissa directly, and the integer conversions build on it.
 * Formatting, and construction from floating point, go through a NumberBuffer of decimal digits.
 */
#include "platform/text/Decimal.h"

#include <array>
#include <cmath>
#include <limits>

#include "platform/text/NumberBuffer.h"

namespace platform {

namespace {

__extension__ typedef unsigned __int128 U128;

constexpr const char* kOverflow = "Value was either too large or too small for a Decimal.";
constexpr int kMaxScale = 28;
// The first magnitude that no longer fits; a stored mantissa stays below it.
const U128 kLimit96 = static_cast<U128>(1) << 96;

// A little-endian 256-bit magnitude: room for a 96-bit by 96-bit product or a mantissa
// raised by 10^28.
struct Wide {
    std::array<uint32_t, 8> w{};

    static Wide From(U128 v) {
        Wide r;
        for (int i = 0; i < 4; ++i) r.w[static_cast<size_t>(i)] = static_cast<uint32_t>(v >> (32 * i));
        return r;
    }
    bool IsZero() const {
        for (uint32_t x : w)
            if (x) return false;
        return true;
    }
    // Words 0 to 2 hold the 96 bits, so every word from 3 up must be zero.
    bool Fits96() const {
        for (size_t i = 3; i < w.size(); ++i)
            if (w[i]) return false;
        return true;
    }
    // Ignores words 4 to 7, so it gives the whole value only when those are zero, as they are once
    // Fits96 holds.
    U128 Low128() const {
        U128 v = 0;
        for (int i = 3; i >= 0; --i) v = (v << 32) | w[static_cast<size_t>(i)];
        return v;
    }
    void MulSmall(uint32_t m) {
        uint64_t carry = 0;
        for (uint32_t& x : w) {
            // The largest product plus the largest carry is still below 2^64, so t cannot
            // overflow.
            const uint64_t t = static_cast<uint64_t>(x) * m + carry;
            x = static_cast<uint32_t>(t);
            carry = t >> 32;
        }
        // A carry out of the top word means the value passed 256 bits. The words have already been
        // changed by then, so the object must not be used after the throw.
        if (carry) throw OverflowError(kOverflow);
    }
    // Long division from the top word down, leaving the quotient in place and returning the
    // remainder. rem stays below d, so each partial quotient fits 32 bits; d must not be zero.
    uint32_t DivSmall(uint32_t d) {
        uint64_t rem = 0;
        for (size_t i = w.size(); i-- > 0;) {
            const uint64_t cur = (rem << 32) | w[i];
            w[i] = static_cast<uint32_t>(cur / d);
            rem = cur % d;
        }
        return static_cast<uint32_t>(rem);
    }
    void AddSmall(uint32_t a) {
        uint64_t carry = a;
        for (size_t i = 0; i < w.size() && carry; ++i) {
            const uint64_t t = static_cast<uint64_t>(w[i]) + carry;
            w[i] = static_cast<uint32_t>(t);
            carry = t >> 32;
        }
    }
    // A carry out of the top word is dropped. AddSigned stays far below that: a 96-bit mantissa
    // times 10^28 needs 190 bits at most.
    void Add(const Wide& b) {
        uint64_t carry = 0;
        for (size_t i = 0; i < w.size(); ++i) {
            const uint64_t t = static_cast<uint64_t>(w[i]) + b.w[i] + carry;
            w[i] = static_cast<uint32_t>(t);
            carry = t >> 32;
        }
    }
    void Sub(const Wide& b) {  // requires *this >= b
        int64_t borrow = 0;
        for (size_t i = 0; i < w.size(); ++i) {
            int64_t t = static_cast<int64_t>(w[i]) - b.w[i] - borrow;
            borrow = t < 0;
            // Borrows 2^32 from the next word. For 2^32 - 1, word 0 goes from -1 to FFFFFFFF and
            // word 1 from 1 to 0.
            if (t < 0) t += int64_t{1} << 32;
            w[i] = static_cast<uint32_t>(t);
        }
    }
    // Starts at the most significant word, so the first difference decides.
    static int Cmp(const Wide& a, const Wide& b) {
        for (size_t i = a.w.size(); i-- > 0;)
            if (a.w[i] != b.w[i]) return a.w[i] < b.w[i] ? -1 : 1;
        return 0;
    }
    // Schoolbook multiplication of the low 128 bits of each operand. The product plus the old word
    // plus the carry peaks at exactly 2^64 - 1, so t holds it.
    static Wide Mul(U128 a, U128 b) {
        const Wide x = From(a), y = From(b);
        Wide r;
        for (size_t i = 0; i < 4; ++i) {
            uint64_t carry = 0;
            for (size_t j = 0; j < 4; ++j) {
                const uint64_t t = static_cast<uint64_t>(x.w[i]) * y.w[j] + r.w[i + j] + carry;
                r.w[i + j] = static_cast<uint32_t>(t);
                carry = t >> 32;
            }
            // Earlier rows have not reached this word yet, so the carry is stored rather than
            // added.
            r.w[i + 4] = static_cast<uint32_t>(carry);
        }
        return r;
    }
    void MulPow10(int n) {
        for (; n > 0; --n) MulSmall(10);
    }
};

}  // namespace

// The friend through which the free helpers here reach Decimal's private fields.
struct DecimalAccess {
    static U128 Mantissa(const Decimal& d) { return (static_cast<U128>(d.hi_) << 64) | d.lo_; }
    // Checks nothing: bits of m above 96 would be cut off, so callers must pass a fitting mantissa
    // and a scale of 0 to 28.
    static Decimal Make(U128 m, int scale, bool negative) {
        Decimal d;
        d.lo_ = static_cast<uint64_t>(m);
        d.hi_ = static_cast<uint32_t>(m >> 64);
        d.scale_ = static_cast<uint8_t>(scale);
        d.negative_ = negative;
        return d;
    }
    // Brings an exact value (magnitude, scale) into 96 bits and scale <= 28, dropping digits
    // with half-to-even rounding; a whole number too large is an overflow.
    static Decimal Normalize(Wide m, int scale, bool negative) {
        // last is the digit dropped most recently, and sticky records whether a nonzero digit was
        // dropped before it. Rounding once at the end from these two avoids rounding twice.
        // Mantissa 25 at scale 29 drops a 5 and stays at the even 2, while 251 at scale 30 drops 1
        // and then 5, so sticky lifts it to 3.
        uint32_t last = 0;
        bool sticky = false;
        bool dropped = false;
        while (!m.Fits96() || scale > kMaxScale) {
            // At scale 0 the next digit to drop would belong to the whole part, so the value is
            // too large.
            if (scale == 0) throw OverflowError(kOverflow);
            if (dropped) sticky = sticky || last != 0;
            last = m.DivSmall(10);
            dropped = true;
            --scale;
        }
        if (dropped && (last > 5 || (last == 5 && (sticky || (m.w[0] & 1))))) {
            m.AddSmall(1);
            // m fitted before the increment, so here it is exactly 2^96. Dropping its last digit
            // gives 7922816251426433759354395034 at one scale less.
            if (!m.Fits96()) {
                if (scale == 0) throw OverflowError(kOverflow);
                m.DivSmall(10);  // 2^96 ends in 6: always rounds up, already counted
                m.AddSmall(1);
                --scale;
            }
        }
        return Make(m.Low128(), scale, negative);
    }
    static Decimal FromBuffer(const numfmt::NumberBuffer& n) {
        // value = 0.digits * 10^scale
        Wide m;
        for (char c : n.digits) {
            m.MulSmall(10);
            m.AddSmall(static_cast<uint32_t>(c - '0'));
        }
        // Digits "125" with buffer scale 1 mean 1.25, giving mantissa 125 and scale 2. Digits "5"
        // with buffer scale 3 mean 500: the result is -2, so the mantissa is multiplied by 100 and
        // the scale becomes 0.
        int scale = static_cast<int>(n.digits.size()) - n.scale;
        if (scale < 0) {
            m.MulPow10(-scale);
            scale = 0;
        }
        return Normalize(m, scale, n.negative);
    }
    // Digits come out lowest first, so each is inserted at the front. Trailing zeros are kept,
    // which is how the scale survives into text: 4.990 gives "4990" with buffer scale 1. Zero
    // leaves the digits empty.
    static numfmt::NumberBuffer ToBuffer(const Decimal& d) {
        numfmt::NumberBuffer n;
        n.kind = numfmt::NumberBuffer::Kind::Decimal;
        n.negative = d.negative_;
        U128 m = Mantissa(d);
        while (m) {
            n.digits.insert(n.digits.begin(), static_cast<char>('0' + static_cast<int>(m % 10)));
            m /= 10;
        }
        n.scale = static_cast<int>(n.digits.size()) - d.scale_;
        return n;
    }
    // Aligns both mantissas to the larger scale, then adds magnitudes for equal signs or subtracts
    // the smaller from the larger, whose sign wins. For 1.5 - 2.25 the mantissas become 150 and
    // 225, b counts as negative, and the result is 75 at scale 2 with b's flipped sign: -0.75.
    static Decimal AddSigned(const Decimal& a, const Decimal& b, bool negateB) {
        const int scale = a.scale_ > b.scale_ ? a.scale_ : b.scale_;
        Wide x = Wide::From(Mantissa(a));
        Wide y = Wide::From(Mantissa(b));
        x.MulPow10(scale - a.scale_);
        y.MulPow10(scale - b.scale_);
        const bool na = a.negative_;
        const bool nb = b.negative_ != negateB;
        if (na == nb) {
            x.Add(y);
            return Normalize(x, scale, na);
        }
        if (Wide::Cmp(x, y) >= 0) {
            x.Sub(y);
            return Normalize(x, scale, na);
        }
        y.Sub(x);
        return Normalize(y, scale, nb);
    }
    static Decimal RoundTo(const Decimal& d, int decimals, int mode) {
        if (decimals < 0 || decimals > kMaxScale)
            throw ArgumentOutOfRangeError("decimals",
                                          "Decimal can only round to between 0 and 28 digits of precision.");
        // Fewer digits than asked for are not padded with zeros.
        if (d.scale_ <= decimals) return d;
        U128 m = Mantissa(d);
        U128 divisor = 1;
        // Removes all surplus digits in one division, so rem is the exact discarded part and can
        // be compared with half the divisor. For 2.345 to two places, q is 234 and rem is 5 of 10:
        // a tie, giving 2.34 in mode 0 and 2.35 in mode 1.
        for (int i = decimals; i < d.scale_; ++i) divisor *= 10;
        U128 q = m / divisor;
        const U128 rem = m % divisor;
        const U128 twice = rem * 2;
        bool up = false;
        switch (mode) {
            case 0:
                up = twice > divisor || (twice == divisor && (q & 1));
                break;  // ToEven
            case 1:
                up = twice >= divisor;
                break;  // AwayFromZero
            case 2:
                up = false;
                break;  // ToZero
            case 3:
                // q is a magnitude already cut toward zero, so only a negative value with a
                // remainder must grow: -1.5 becomes -2. The next case mirrors this for positive
                // values.
                up = d.negative_ && rem != 0;
                break;  // ToNegativeInfinity
            case 4:
                up = !d.negative_ && rem != 0;
                break;  // ToPositiveInfinity
            default:
                throw ArgumentError("mode",
                                    "The value '" + std::to_string(mode) +
                                        "' is not valid for this usage of the type MidpointRounding.");
        }
        if (up) ++q;
        return Make(q, decimals, d.negative_);
    }
};

Decimal::Decimal(double v) {
    // The bound is 2^96 itself, and NaN and the infinities are refused with it, before any digits
    // are produced.
    if (!std::isfinite(v) || std::fabs(v) >= 7.9228162514264338e28) throw OverflowError(kOverflow);
    numfmt::NumberBuffer n;
    numfmt::FillRounded(n, v, 15);
    n.negative = v < 0;
    // At buffer scale -29 the value is below 10^-29, less than half the smallest unit of 10^-28.
    if (n.scale < -kMaxScale) n.digits.clear();  // below 1e-28 rounds to zero
    *this = n.digits.empty() ? Decimal() : DecimalAccess::FromBuffer(n);
}

Decimal::Decimal(float v) {
    if (!std::isfinite(v) || std::fabs(v) >= 7.9228162514264338e28f) throw OverflowError(kOverflow);
    numfmt::NumberBuffer n;
    numfmt::FillRounded(n, static_cast<double>(v), 7);
    n.negative = v < 0;
    if (n.scale < -kMaxScale) n.digits.clear();
    *this = n.digits.empty() ? Decimal() : DecimalAccess::FromBuffer(n);
}

Decimal::Decimal(int32_t lo, int32_t mid, int32_t hi, bool isNegative, uint8_t scale) {
    if (scale > kMaxScale)
        throw ArgumentOutOfRangeError("scale", "Decimal's scale value must be between 0 and 28, inclusive.");
    // The casts to uint32_t prevent sign extension: lo = -1 must supply only FFFFFFFF, not fill
    // the half that belongs to mid.
    lo_ = static_cast<uint64_t>(static_cast<uint32_t>(lo)) |
          (static_cast<uint64_t>(static_cast<uint32_t>(mid)) << 32);
    hi_ = static_cast<uint32_t>(hi);
    scale_ = scale;
    negative_ = isNegative;
}

Decimal Decimal::MaxValue() {
    return DecimalAccess::Make(kLimit96 - 1, 0, false);
}
Decimal Decimal::MinValue() {
    return DecimalAccess::Make(kLimit96 - 1, 0, true);
}

std::string Decimal::ToString(std::string_view format) const {
    numfmt::NumberBuffer n = DecimalAccess::ToBuffer(*this);
    char letter;
    int precision;
    // letter and precision are read only when ParseStandard accepts the format; otherwise the text
    // is used as a custom pattern.
    if (!numfmt::ParseStandard(format, letter, precision)) return numfmt::FormatCustom(n, format);
    return numfmt::FormatStandard(n, letter, precision, 29);
}

bool Decimal::TryParse(std::string_view s, Decimal& result) {
    // Reset first, so every failing path leaves zero in result.
    result = Decimal();
    size_t i = 0, end = s.size();
    auto white = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    while (i < end && white(s[i])) ++i;
    while (end > i && white(s[end - 1])) --end;
    numfmt::NumberBuffer n;
    // The sign must touch the number: in "- 5" the digit loop stops at the space and the parse
    // fails.
    if (i < end && (s[i] == '-' || s[i] == '+')) n.negative = s[i++] == '-';
    bool any = false;
    int whole = 0;
    for (; i < end; ++i) {
        const char c = s[i];
        if (c >= '0' && c <= '9') {
            any = true;
            // Leading zeros of the whole part still count as input through any, but add no digit.
            if (!n.digits.empty() || c != '0') {
                n.digits += c;
                ++whole;
            }
        } else if (c == ',' && any) {
            // A comma is skipped anywhere after the first whole digit, with no check on group
            // size: "1,2,3" reads as 123.
            continue;
        } else {
            break;
        }
    }
    int fraction = 0;
    if (i < end && s[i] == '.') {
        for (++i; i < end && s[i] >= '0' && s[i] <= '9'; ++i) {
            any = true;
            // Zeros are kept here because they carry scale: "0.050" becomes mantissa 50 at scale
            // 3.
            n.digits += s[i];
            ++fraction;
        }
    }
    // Needs at least one digit and no leftover text, so ".5" and "5." pass while "." and "1e5"
    // fail.
    if (!any || i != end) return false;
    // Keep the written scale: the digits read stand for digits / 10^fraction.
    Wide m;
    // Both MulSmall and Normalize can throw on a value that is too large; that becomes a false
    // return. Surplus fraction digits are rounded half to even instead.
    try {
        for (char c : n.digits) {
            m.MulSmall(10);
            m.AddSmall(static_cast<uint32_t>(c - '0'));
        }
        result = DecimalAccess::Normalize(m, fraction, n.negative);
    } catch (const OverflowError&) {
        return false;
    }
    (void)whole;
    return true;
}

// A value out of range also ends as FormatError, since TryParse reports only success or failure.
Decimal Decimal::Parse(std::string_view s) {
    Decimal d;
    if (!TryParse(s, d)) throw FormatError("Input string was not in a correct format.");
    return d;
}

double Decimal::ToDouble() const noexcept {
    const double m = static_cast<double>(DecimalAccess::Mantissa(*this));
    double p = 1;
    // Powers of ten up to 10^22 are exact in a double; beyond that, or with a mantissa over 53
    // bits, there is more rounding than the final division's.
    for (int i = 0; i < scale_; ++i) p *= 10;
    const double v = m / p;
    return negative_ ? -v : v;
}

int64_t Decimal::ToInt64() const {
    const U128 whole = DecimalAccess::Mantissa(Truncate(*this));
    // The negative range reaches one further than the positive. The check follows truncation, so a
    // fraction beyond the last whole value is still accepted.
    const U128 limit = static_cast<U128>(std::numeric_limits<int64_t>::max()) + (negative_ ? 1 : 0);
    if (whole > limit) throw OverflowError("Value was either too large or too small for an Int64.");
    const uint64_t bits = static_cast<uint64_t>(whole);
    // Negating as unsigned lets a magnitude of 2^63 become the minimum int64_t without signed
    // overflow.
    return negative_ ? static_cast<int64_t>(uint64_t{0} - bits) : static_cast<int64_t>(bits);
}

int32_t Decimal::ToInt32() const {
    const U128 whole = DecimalAccess::Mantissa(Truncate(*this));
    const U128 limit = static_cast<U128>(std::numeric_limits<int32_t>::max()) + (negative_ ? 1 : 0);
    if (whole > limit) throw OverflowError("Value was either too large or too small for an Int32.");
    // The 64-bit intermediate lets 2147483648 be negated before narrowing.
    const int64_t v = static_cast<int64_t>(whole);
    return static_cast<int32_t>(negative_ ? -v : v);
}

// Mode 0 sends ties to the even neighbour: 2.5 becomes 2 and 3.5 becomes 4.
Decimal Decimal::Round(const Decimal& d, int decimals) {
    return DecimalAccess::RoundTo(d, decimals, 0);
}
Decimal Decimal::Round(const Decimal& d, int decimals, MidpointRounding mode) {
    return DecimalAccess::RoundTo(d, decimals, static_cast<int>(mode));
}
Decimal Decimal::Truncate(const Decimal& d) {
    return DecimalAccess::RoundTo(d, 0, 2);
}
// Rounds downward, not toward zero: -1.2 becomes -2, where Truncate and Ceiling give -1.
Decimal Decimal::Floor(const Decimal& d) {
    return DecimalAccess::RoundTo(d, 0, 3);
}
Decimal Decimal::Ceiling(const Decimal& d) {
    return DecimalAccess::RoundTo(d, 0, 4);
}

Decimal operator+(const Decimal& a, const Decimal& b) {
    return DecimalAccess::AddSigned(a, b, false);
}
Decimal operator-(const Decimal& a, const Decimal& b) {
    return DecimalAccess::AddSigned(a, b, true);
}

// The product is exact, with up to 192 bits and scale 56, before Normalize trims it. 1.20 * 0.5 is
// 600 at scale 3, so it stays 0.600.
Decimal operator*(const Decimal& a, const Decimal& b) {
    const Wide p = Wide::Mul(DecimalAccess::Mantissa(a), DecimalAccess::Mantissa(b));
    return DecimalAccess::Normalize(p, a.scale_ + b.scale_, a.negative_ != b.negative_);
}

Decimal operator/(const Decimal& a, const Decimal& b) {
    const U128 d = DecimalAccess::Mantissa(b);
    if (d == 0) throw DivideByZeroError("Attempted to divide by zero.");
    const U128 n = DecimalAccess::Mantissa(a);
    const bool negative = a.negative_ != b.negative_;
    // Long division that appends one decimal digit per pass. For 1 / 8, q runs through 0, 1, 12
    // and 125 while r goes 1, 2, 4, 0, ending at scale 3 as 0.125.
    U128 q = n / d;
    U128 r = n % d;
    int scale = a.scale_ - b.scale_;
    // More digits only while the quotient is inexact and they still fit.
    while (r != 0 && scale < kMaxScale) {
        // r is below d, which is below 2^96, so ten times r fits easily in 128 bits.
        const U128 r10 = r * 10;
        const U128 next = q * 10 + r10 / d;
        if (next >= kLimit96) break;
        q = next;
        r = r10 % d;
        ++scale;
    }
    const U128 twice = r * 2;
    if (twice > d || (twice == d && (q & 1))) {
        ++q;
        if (q >= kLimit96) {
            Wide w = Wide::From(q);
            return DecimalAccess::Normalize(w, scale, negative);
        }
    }
    Wide w = Wide::From(q);
    // An exact quotient can end with a negative scale: 50 / 0.25 gives q = 2 at scale -2, which
    // becomes 200 at scale 0.
    if (scale < 0) {
        w.MulPow10(-scale);
        scale = 0;
    }
    return DecimalAccess::Normalize(w, scale, negative);
}

// IsNegative treats a zero with its sign flag set as not negative, so both zeros compare equal.
// Mantissas are aligned first, so 1.0 and 1.00 both become 100, and the order is reversed when
// both values are negative.
int Decimal::Compare(const Decimal& a, const Decimal& b) {
    const bool na = a.IsNegative(), nb = b.IsNegative();
    if (na != nb) return na ? -1 : 1;
    const int scale = a.scale_ > b.scale_ ? a.scale_ : b.scale_;
    Wide x = Wide::From(DecimalAccess::Mantissa(a));
    Wide y = Wide::From(DecimalAccess::Mantissa(b));
    x.MulPow10(scale - a.scale_);
    y.MulPow10(scale - b.scale_);
    const int c = Wide::Cmp(x, y);
    return na ? -c : c;
}

size_t Decimal::GetHashCode() const {
    U128 m = DecimalAccess::Mantissa(*this);
    int scale = scale_;
    // Equal values must hash alike, so trailing zeros are stripped: 1.50 and 1.5 both reduce to 15
    // at scale 1, and any zero ends at scale 0.
    while (scale > 0 && m % 10 == 0) {
        m /= 10;
        --scale;
    }
    // The scale takes bits 56 to 60 and the sign bit 63, so those two never overlap. IsNegative is
    // used instead of the raw flag to match Compare on zeros.
    const uint64_t mix = static_cast<uint64_t>(m) ^ static_cast<uint64_t>(m >> 64) * 0x9E3779B97F4A7C15ull ^
                         static_cast<uint64_t>(scale) << 56 ^ (IsNegative() ? 1ull << 63 : 0);
    return static_cast<size_t>(mix);
}

}  // namespace platform
