/*
 * Converts numbers to text and text to numbers. For output, a value becomes a NumberBuffer of
 * decimal digits, a sign and a scale, where the scale counts the digits before the point: 123.45
 * is "12345" with scale 3, and empty digits mean zero. ParseStandard then decides between
 * FormatStandard and FormatCustom, which may round that buffer in place, so a buffer serves for
 * one formatting call. For input, ReadInteger and ParseFloating do the scanning, and the Parse and
 * TryParse functions differ in how they report a failure.
 */
#include "platform/text/Number.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <vector>

#include "platform/base/Exception.h"
#include "platform/text/Char.h"
#include "platform/text/NumberBuffer.h"

namespace platform {

namespace numfmt {

namespace {

constexpr const char* kBadSpecifier = "Format specifier was invalid.";

char Upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c;
}

// Pads the exponent with zeros to minDigits but does not cut a longer one: 5 with a minimum of 3
// gives "E+005".
void AppendExponent(std::string& out, int exponent, char expChar, int minDigits) {
    out += expChar;
    out += exponent < 0 ? '-' : '+';
    std::string digits = std::to_string(exponent < 0 ? -exponent : exponent);
    if (static_cast<int>(digits.size()) < minDigits)
        out.append(static_cast<size_t>(minDigits) - digits.size(), '0');
    out += digits;
}

std::string Group(const std::string& integerDigits) {
    std::string out;
    const size_t n = integerDigits.size();
    for (size_t i = 0; i < n; ++i) {
        // A comma goes in wherever the digits still to come are a multiple of three, so "1234567"
        // becomes "1,234,567"; the test on i keeps "123" from starting with one.
        if (i > 0 && (n - i) % 3 == 0) out += ',';
        out += integerDigits[i];
    }
    return out;
}

// Digits before the point, filled with zeros when the scale runs past the stored digits: "12" with
// scale 4 gives "1200". A scale of zero or less gives an empty string, which callers must handle.
std::string IntegerPart(const NumberBuffer& n) {
    std::string out;
    for (int k = 0; k < n.scale; ++k)
        out += static_cast<size_t>(k) < n.digits.size() ? n.digits[static_cast<size_t>(k)] : '0';
    return out;
}

// The first `count` digits after the point, zeros where the number has none.
std::string FractionDigits(const NumberBuffer& n, int count) {
    std::string out;
    for (int k = 0; k < count; ++k) {
        // The index is negative while leading zeros of the fraction are due: 0.05 is "5" with
        // scale -1, so two places read indexes -1 and 0 and give "05".
        const int idx = n.scale + k;
        out +=
            idx >= 0 && static_cast<size_t>(idx) < n.digits.size() ? n.digits[static_cast<size_t>(idx)] : '0';
    }
    return out;
}

std::string FormatGeneral(const NumberBuffer& n, int maxDigits, bool suppressScientific) {
    const std::string& d = n.digits;
    int digPos = n.scale;
    bool scientific = false;
    // The scale decides the notation: 0.0001 has scale -3 and stays in plain form, while 0.00001
    // has scale -4 and becomes "1E-05".
    if (!suppressScientific && (digPos > maxDigits || digPos < -3)) {
        digPos = 1;
        scientific = true;
    }
    std::string out;
    size_t i = 0;
    if (digPos > 0) {
        do {
            out += i < d.size() ? d[i++] : '0';
        } while (--digPos > 0);
    } else {
        out += '0';
    }
    if (i < d.size() || digPos < 0) {
        out += '.';
        for (; digPos < 0; ++digPos) out += '0';
        while (i < d.size()) out += d[i++];
    }
    if (scientific) AppendExponent(out, n.scale - 1, 'E', 2);
    return out;
}

// Expects a buffer already rounded to the wanted decimals, since digits beyond them are simply not
// written.
std::string FormatFixed(const NumberBuffer& n, int decimals, bool grouping) {
    std::string out = n.scale > 0 ? IntegerPart(n) : std::string("0");
    if (grouping) out = Group(out);
    if (decimals > 0) {
        out += '.';
        out += FractionDigits(n, decimals);
    }
    return out;
}

std::string FormatScientific(const NumberBuffer& n, int decimals, char expChar) {
    std::string out(1, n.digits.empty() ? '0' : n.digits[0]);
    if (decimals > 0) {
        out += '.';
        for (int k = 1; k <= decimals; ++k)
            out += static_cast<size_t>(k) < n.digits.size() ? n.digits[static_cast<size_t>(k)] : '0';
    }
    // One digit stands before the point, so the exponent is one less than the scale; zero has no
    // digits and gets exponent 0.
    AppendExponent(out, n.digits.empty() ? 0 : n.scale - 1, expChar, 3);
    return out;
}

// Splits a custom pattern at ';' outside quotes and escapes.
std::vector<std::string_view> Sections(std::string_view f) {
    std::vector<std::string_view> out;
    size_t start = 0;
    for (size_t i = 0; i < f.size(); ++i) {
        const char c = f[i];
        if (c == '\\') {
            // Skips the escaped character, so an escaped semicolon does not end a section.
            ++i;
        } else if (c == '\'' || c == '"') {
            const size_t close = f.find(c, i + 1);
            i = close == std::string_view::npos ? f.size() : close;
        } else if (c == ';') {
            out.push_back(f.substr(start, i - start));
            start = i + 1;
        }
    }
    // The last piece is added even when empty, so the result has at least one section and
    // FormatCustom can index the first without a check.
    out.push_back(f.substr(start));
    return out;
}

}  // namespace

// Accepts a letter with up to two digits and returns false for anything else, which callers then
// treat as a custom pattern. On false the two outputs are not set. Whether the letter is a known
// specifier is left to the formatting code.
bool ParseStandard(std::string_view format, char& letter, int& precision) {
    if (format.empty()) {
        letter = 'G';
        precision = -1;
        return true;
    }
    const char c = format[0];
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return false;
    if (format.size() > 3) return false;
    int p = -1;
    for (size_t i = 1; i < format.size(); ++i) {
        if (format[i] < '0' || format[i] > '9') return false;
        // Starting from -1 keeps "F" (no precision) apart from "F0" (precision 0).
        p = (p < 0 ? 0 : p * 10) + (format[i] - '0');
    }
    letter = c;
    precision = p;
    return true;
}

void RoundNumber(NumberBuffer& n, int pos) {
    std::string& d = n.digits;
    int i = 0;
    while (i < pos && static_cast<size_t>(i) < d.size()) ++i;
    if (i == pos && static_cast<size_t>(i) < d.size() && d[static_cast<size_t>(i)] >= '5') {
        while (i > 0 && d[static_cast<size_t>(i) - 1] == '9') --i;
        if (i > 0) {
            ++d[static_cast<size_t>(i) - 1];
        } else {
            // With nothing but nines kept, the carry makes a new leading digit: 9.99 to two digits
            // becomes "1" with the scale raised from 1 to 2, which is 10.
            ++n.scale;
            d[0] = '1';
            i = 1;
        }
    } else {
        while (i > 0 && d[static_cast<size_t>(i) - 1] == '0') --i;
    }
    // A value rounded away to nothing loses its sign as well, so -0.001 under "F2" prints "0.00".
    if (i == 0) {
        n.scale = 0;
        n.negative = false;
    }
    d.resize(static_cast<size_t>(i));
}

void FillFromUnsigned(NumberBuffer& n, uint64_t magnitude) {
    // Zero is stored as empty digits rather than "0", because the formatters test for empty digits
    // to recognise it.
    n.digits = magnitude == 0 ? std::string() : std::to_string(magnitude);
    n.scale = static_cast<int>(n.digits.size());
}

std::string FormatStandard(NumberBuffer& n, char letter, int precision, int gDefault) {
    std::string body;
    switch (Upper(letter)) {
        case 'G': {
            const int p = precision <= 0 ? gDefault : precision;
            // A decimal without a precision skips RoundNumber, which would strip its trailing
            // zeros, and is also kept out of scientific notation.
            const bool keepAll = n.kind == NumberBuffer::Kind::Decimal && precision <= 0;
            if (!keepAll) RoundNumber(n, p);
            body = FormatGeneral(n, p, keepAll);
            break;
        }
        case 'F':
        case 'N': {
            const int p = precision < 0 ? 2 : precision;
            // RoundNumber counts from the first digit, so the scale is added to the decimals:
            // 1234.567 under "F2" has scale 4, is cut to six digits and prints "1234.57".
            RoundNumber(n, n.scale + p);
            body = FormatFixed(n, p, Upper(letter) == 'N');
            break;
        }
        case 'E': {
            const int p = precision < 0 ? 6 : precision;
            RoundNumber(n, p + 1);
            body = FormatScientific(n, p, letter);
            break;
        }
        case 'D': {
            if (n.kind != NumberBuffer::Kind::Integer) throw FormatError(kBadSpecifier);
            // Precision is a minimum digit count here, and the sign is added afterwards: -42 under
            // "D5" gives "-00042".
            body = n.digits.empty() ? std::string("0") : n.digits;
            if (precision > static_cast<int>(body.size()))
                body.insert(0, static_cast<size_t>(precision) - body.size(), '0');
            break;
        }
        default:
            throw FormatError(kBadSpecifier);
    }
    return n.negative && !n.digits.empty() ? "-" + body : body;
}

// Works in two scans over the chosen section. The first counts the digit places, so that the
// number can be rounded and its whole and fraction parts prepared; the second writes literals and
// hands those prepared digits out to the places. Both scans must skip quotes and escapes alike, or
// the counts would not match the places met while writing.
std::string FormatCustom(NumberBuffer& n, std::string_view format) {
    const std::vector<std::string_view> sections = Sections(format);
    size_t section = 0;
    // The third section serves zero and the second serves negative values; when the pattern lacks
    // the section, the first one is used.
    if (n.digits.empty() && sections.size() >= 3)
        section = 2;
    else if (n.negative && !n.digits.empty() && sections.size() >= 2)
        section = 1;
    const std::string_view f = sections[section];

    int intPlaces = 0, firstZero = -1, decPlaces = 0, lastZeroDec = 0;
    bool point = false, grouping = false, percent = false;
    for (size_t i = 0; i < f.size(); ++i) {
        const char c = f[i];
        if (c == '\\') {
            ++i;
        } else if (c == '\'' || c == '"') {
            const size_t close = f.find(c, i + 1);
            i = close == std::string_view::npos ? f.size() : close;
        } else if (c == '0' || c == '#') {
            if (!point) {
                if (c == '0' && firstZero < 0) firstZero = intPlaces;
                ++intPlaces;
            } else {
                ++decPlaces;
                // Fraction places up to the last '0' are required and those after it are optional:
                // "0.0#" prints 2 as "2.0" and 1.25 as "1.25".
                if (c == '0') lastZeroDec = decPlaces;
            }
        } else if (c == '.') {
            point = true;
        } else if (c == ',') {
            if (!point && intPlaces > 0) grouping = true;
        } else if (c == '%') {
            percent = true;
        }
    }
    // Integer places from the first '0' onwards must show a digit: "#,##0" has four places with
    // the zero at index 3, so the minimum is one, while "0##" requires three.
    const int minInt = firstZero < 0 ? 0 : intPlaces - firstZero;
    // Moving the scale by two multiplies by 100. It comes before rounding so that the decimals
    // apply to the percentage: 0.1234 under "0.0%" gives "12.3%".
    if (percent && !n.digits.empty()) n.scale += 2;
    RoundNumber(n, n.scale + decPlaces);

    // A value below one has an empty whole part, so 0.5 prints ".5" under "#.0"; under "0.0" the
    // padding below supplies the zero.
    std::string whole = n.scale > 0 ? IntegerPart(n) : std::string();
    if (static_cast<int>(whole.size()) < minInt)
        whole.insert(0, static_cast<size_t>(minInt) - whole.size(), '0');
    if (grouping) whole = Group(whole);
    std::string fraction = FractionDigits(n, decPlaces);
    while (static_cast<int>(fraction.size()) > lastZeroDec && fraction.back() == '0') fraction.pop_back();

    // A separate negative section brings its own marking, so the minus is added for the first
    // section alone: -5 under "0;(0)" prints "(5)".
    std::string out = n.negative && section == 0 && !n.digits.empty() ? "-" : "";
    int intSeen = 0, decSeen = 0;
    bool inFraction = false;
    const int lenWhole = static_cast<int>(whole.size());
    auto emitWholeIfNoPlaces = [&] {
        // Covers patterns without a place before the point, where no place would write the whole
        // part: 12.5 under ".00" gives "12.50".
        if (intPlaces == 0) out += whole;
    };
    for (size_t i = 0; i < f.size(); ++i) {
        const char c = f[i];
        if (c == '\\') {
            if (i + 1 < f.size()) out += f[++i];
        } else if (c == '\'' || c == '"') {
            const size_t close = f.find(c, i + 1);
            const size_t end = close == std::string_view::npos ? f.size() : close;
            out.append(f.substr(i + 1, end - i - 1));
            i = end;
        } else if (c == '0' || c == '#') {
            if (!inFraction) {
                if (grouping) {
                    // Grouped digits are written together at the first place, and the remaining
                    // integer places add nothing.
                    if (intSeen == 0) out += whole;
                } else if (intSeen == 0) {
                    // The first place also takes the digits that the later places cannot hold:
                    // 12345 under "0-00" has a lead of 5 - 2 = 3, so it writes "123" there and the
                    // result is "123-45".
                    const int lead = lenWhole - (intPlaces - 1);
                    if (lead > 0) out.append(whole, 0, static_cast<size_t>(lead));
                } else {
                    const int idx = lenWhole - intPlaces + intSeen;
                    // A negative index means the number is too short for this place, as with 5 at
                    // the second place of "###".
                    if (idx >= 0) out += whole[static_cast<size_t>(idx)];
                }
                ++intSeen;
            } else {
                if (decSeen < static_cast<int>(fraction.size()))
                    out += fraction[static_cast<size_t>(decSeen)];
                ++decSeen;
            }
        } else if (c == '.') {
            if (!inFraction) {
                emitWholeIfNoPlaces();
                inFraction = true;
                // The point is dropped when the optional places leave no fraction, so 3 under
                // "0.##" prints "3".
                if (!fraction.empty()) out += '.';
            }
        } else if (c == ',') {
            // grouping was applied to the whole part
        } else {
            out += c;
        }
    }
    if (!point) emitWholeIfNoPlaces();
    return out;
}

std::string FormatInteger(uint64_t magnitude, bool negative, int bits, std::string_view format) {
    char letter;
    int precision;
    NumberBuffer n;
    n.kind = NumberBuffer::Kind::Integer;
    n.negative = negative;
    FillFromUnsigned(n, magnitude);
    if (!ParseStandard(format, letter, precision)) return FormatCustom(n, format);
    if (Upper(letter) == 'X') {
        // Hex shows the two's complement pattern at the type's own width: -1 becomes "FF" for 8
        // bits and "FFFFFFFF" for 32. The 64-bit case skips the mask, as shifting by 64 is
        // undefined.
        uint64_t raw = negative ? uint64_t{0} - magnitude : magnitude;
        if (bits < 64) raw &= (uint64_t{1} << bits) - 1;
        static constexpr char kUpper[] = "0123456789ABCDEF";
        static constexpr char kLower[] = "0123456789abcdef";
        const char* table = letter == 'X' ? kUpper : kLower;
        std::string out;
        // Testing after the write gives zero its single digit.
        do {
            out.insert(out.begin(), table[raw & 15]);
            raw >>= 4;
        } while (raw);
        if (precision > static_cast<int>(out.size()))
            out.insert(0, static_cast<size_t>(precision) - out.size(), '0');
        return out;
    }
    // A bare "G" of an integer shows every digit.
    return FormatStandard(n, letter, precision, std::max(1, static_cast<int>(n.digits.size())));
}

// Digits of the nonzero finite |v| rounded to `precision` significant digits, halves away from
// zero, as the runtime takes a double (15) or float (7) before formatting it.
void FillRounded(NumberBuffer& n, double v, int precision) {
    v = std::fabs(v);
    n.digits.clear();
    n.scale = 0;
    if (v == 0.0) return;
    char buf[64];
    // Asks for 24 digits after the point, 25 in total, so d[p] below exists for the precisions of
    // 7, 9, 15 and 17 used here.
    const auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, 24);
    const std::string_view text(buf, static_cast<size_t>(res.ptr - buf));
    const size_t e = text.find('e');
    std::string d;
    for (size_t i = 0; i < e; ++i)
        if (text[i] != '.') d += text[i];
    int exponent = 0;
    // from_chars accepts a minus but not a plus, so a plus is stepped over.
    std::from_chars(text.data() + e + (text[e + 1] == '+' ? 2 : 1), text.data() + text.size(), exponent);
    const size_t p = static_cast<size_t>(precision);
    bool up;
    if (d[p] != '5') {
        up = d[p] > '5';
    } else if (d.find_first_not_of('0', p + 1) != std::string::npos) {
        up = true;
    } else {
        // Looks like a tie at 25 digits: only the exact expansion can tell.
        std::string exact(800, '\0');
        const auto r2 =
            std::to_chars(exact.data(), exact.data() + exact.size(), v, std::chars_format::scientific, 780);
        exact.resize(static_cast<size_t>(r2.ptr - exact.data()));
        std::string digits;
        for (char c : exact) {
            if (c == 'e') break;
            if (c != '.') digits += c;
        }
        up = digits[p] >= '5';
    }
    d.resize(p);
    if (up) {
        size_t i = p;
        while (i > 0 && d[i - 1] == '9') d[--i] = '0';
        if (i == 0) {
            // A carry out of the top digit turns 999 into 100 with the exponent one higher,
            // keeping the digit count.
            d.insert(d.begin(), '1');
            d.pop_back();
            ++exponent;
        } else {
            ++d[i - 1];
        }
    }
    while (!d.empty() && d.back() == '0') d.pop_back();
    n.digits = d;
    // Scientific text has one digit before the point while the buffer counts digits before it,
    // hence the one: 1.2345e3 has scale 4.
    n.scale = exponent + 1;
}

namespace {

// Without a precision, to_chars writes the fewest digits that read back to the same value of type
// F. The type therefore matters: 0.1f gives "1", but widened to double it would need many more
// digits. The caller handles zero beforehand.
template <class F>
void FillShortest(NumberBuffer& n, F v) {
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::scientific);
    const std::string_view text(buf, static_cast<size_t>(res.ptr - buf));
    const size_t e = text.find('e');
    n.digits.clear();
    for (size_t i = 0; i < e; ++i)
        if (text[i] != '.') n.digits += text[i];
    int exponent = 0;
    std::from_chars(text.data() + e + (text[e + 1] == '+' ? 2 : 1), text.data() + text.size(), exponent);
    while (!n.digits.empty() && n.digits.back() == '0') n.digits.pop_back();
    n.scale = exponent + 1;
}

template <class F>
std::string FormatFloating(F value, std::string_view format) {
    constexpr bool single = std::is_same_v<F, float>;
    // These values have no digits or exponent to extract, so they return before the format is
    // looked at.
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    constexpr int base = single ? 7 : 15;
    constexpr int wide = single ? 9 : 17;
    NumberBuffer n;
    n.kind = single ? NumberBuffer::Kind::Single : NumberBuffer::Kind::Double;
    n.negative = std::signbit(value);
    char letter;
    int precision;
    if (!ParseStandard(format, letter, precision)) {
        FillRounded(n, value, base);
        return FormatCustom(n, format);
    }
    switch (Upper(letter)) {
        case 'R': {
            if (value == 0) return n.negative ? "-0" : "0";  // round trip keeps the sign of zero
            FillShortest(n, value);
            // The digit limit grows with the shortest text, which can need 17 digits for a double
            // or 9 for a float; with the base limit, 'G' would round them off and break the round
            // trip.
            const int maxDigits = std::max(static_cast<int>(n.digits.size()), base);
            return FormatStandard(n, 'G', maxDigits, base);
        }
        case 'G':
            // A precision above the base starts from the wider digits: 0.1 under "G17" shows
            // "0.10000000000000001", while a plain "G" starts from 15 digits and shows "0.1".
            FillRounded(n, value, precision > base ? wide : base);
            return FormatStandard(n, letter, precision, base);
        case 'D':
        case 'X':
            throw FormatError(kBadSpecifier);
        default:
            // The value is first cut to 7 or 15 digits, so further decimals print as zeros.
            // Unknown letters also come this way and are rejected by FormatStandard.
            FillRounded(n, value, base);
            return FormatStandard(n, letter, precision, base);
    }
}

}  // namespace
}  // namespace numfmt

std::string ToString(double value, std::string_view format) {
    return numfmt::FormatFloating(value, format);
}
std::string ToString(float value, std::string_view format) {
    return numfmt::FormatFloating(value, format);
}

// ---- parsing ----

namespace {

constexpr const char* kBadInput = "Input string was not in a correct format.";

bool Has(NumberStyles s, NumberStyles flag) {
    return (static_cast<uint32_t>(s) & static_cast<uint32_t>(flag)) != 0;
}
bool IsNumberWhite(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// Format and overflow stay separate so that the throwing parsers can raise different exceptions.
enum class IntStatus { Ok, Format, Overflow };

// Reads [white][sign]digits[white] into a magnitude; `overflow` when it passes 2^64 - 1.
IntStatus ReadInteger(std::string_view s, NumberStyles style, uint64_t& magnitude, bool& negative) {
    size_t i = 0;
    const size_t n = s.size();
    magnitude = 0;
    negative = false;
    if (Has(style, NumberStyles::AllowLeadingWhite))
        while (i < n && IsNumberWhite(s[i])) ++i;
    // An overflow is noted and the scan goes on, because a bad character later in the text must
    // still be reported as a format error.
    bool overflow = false;
    bool any = false;
    if (Has(style, NumberStyles::AllowHexSpecifier)) {
        for (; i < n; ++i) {
            const char c = s[i];
            const int v = Char::GetHexDigitValue(static_cast<unsigned char>(c));
            if (v < 0) break;
            any = true;
            // If the top four bits are in use, the next shift would lose them; leading zeros leave
            // them clear, so they do not count towards the limit.
            if (magnitude >> 60) overflow = true;
            magnitude = (magnitude << 4) | static_cast<uint64_t>(v);
        }
    } else {
        if (Has(style, NumberStyles::AllowLeadingSign) && i < n && (s[i] == '-' || s[i] == '+'))
            negative = s[i++] == '-';
        for (; i < n; ++i) {
            const char c = s[i];
            if (c >= '0' && c <= '9') {
                any = true;
                const uint64_t d = static_cast<uint64_t>(c - '0');
                // Tested before multiplying, as the product could wrap: 1844674407370955161 still
                // accepts a final 5, which gives the largest uint64_t, but a 6 is an overflow.
                if (magnitude > (std::numeric_limits<uint64_t>::max() - d) / 10)
                    overflow = true;
                else
                    magnitude = magnitude * 10 + d;
            } else if (c == ',' && any && Has(style, NumberStyles::AllowThousands)) {
                // Commas need a digit before them, but their spacing is not checked, so "1,2,3"
                // reads as 123.
                continue;
            } else {
                break;
            }
        }
        if (any && i < n && s[i] == '.' && Has(style, NumberStyles::AllowDecimalPoint)) {
            for (++i; i < n && s[i] >= '0' && s[i] <= '9'; ++i)
                if (s[i] != '0') overflow = true;  // .NET reports a fraction on an integer as overflow
        }
    }
    if (Has(style, NumberStyles::AllowTrailingWhite))
        while (i < n && IsNumberWhite(s[i])) ++i;
    if (!any || i != n) return IntStatus::Format;
    return overflow ? IntStatus::Overflow : IntStatus::Ok;
}

template <class T>
IntStatus ParseIntegerAs(std::string_view s, NumberStyles style, T& result) {
    result = 0;
    uint64_t magnitude;
    bool negative;
    const IntStatus st = ReadInteger(s, style, magnitude, negative);
    if (st != IntStatus::Ok) return st;
    if (Has(style, NumberStyles::AllowHexSpecifier)) {
        // Hex text is the bit pattern of the type.
        if constexpr (sizeof(T) < 8) {
            // Text wider than the type is an overflow: for int32_t "FFFFFFFF" is -1, while
            // "1FFFFFFFF" is refused.
            if (magnitude >> (sizeof(T) * 8)) return IntStatus::Overflow;
        }
        result = static_cast<T>(magnitude);
        return IntStatus::Ok;
    }
    if constexpr (std::is_signed_v<T>) {
        // The negative side reaches one further, so int32_t takes -2147483648 but not 2147483648.
        const uint64_t limit = static_cast<uint64_t>(std::numeric_limits<T>::max()) + (negative ? 1 : 0);
        if (magnitude > limit) return IntStatus::Overflow;
        result = negative ? static_cast<T>(uint64_t{0} - magnitude) : static_cast<T>(magnitude);
    } else {
        // A minus sign on an unsigned type is accepted for zero alone: "-0" parses, "-1"
        // overflows.
        if (negative && magnitude != 0) return IntStatus::Overflow;
        if (magnitude > std::numeric_limits<T>::max()) return IntStatus::Overflow;
        result = static_cast<T>(magnitude);
    }
    return IntStatus::Ok;
}

template <class T>
T ParseIntegerOrThrow(std::string_view s, NumberStyles style, const char* typeName) {
    T result;
    switch (ParseIntegerAs(s, style, result)) {
        case IntStatus::Ok:
            return result;
        case IntStatus::Format:
            throw FormatError(kBadInput);
        case IntStatus::Overflow:
            break;
    }
    throw OverflowError(std::string("Value was either too large or too small for ") +
                        (typeName[0] == 'U' ? "a " : "an ") + typeName + ".");
}

// Folds ASCII letters only, so the result does not depend on the locale.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x + 32);
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y + 32);
        if (x != y) return false;
    }
    return true;
}

template <class F>
bool ParseFloating(std::string_view s, NumberStyles style, F& result) {
    result = 0;
    size_t i = 0, n = s.size();
    if (Has(style, NumberStyles::AllowLeadingWhite))
        while (i < n && IsNumberWhite(s[i])) ++i;
    if (Has(style, NumberStyles::AllowTrailingWhite))
        while (n > i && IsNumberWhite(s[n - 1])) --n;
    std::string_view body = s.substr(i, n - i);
    bool negative = false;
    if (Has(style, NumberStyles::AllowLeadingSign) && !body.empty() && (body[0] == '-' || body[0] == '+')) {
        negative = body[0] == '-';
        body.remove_prefix(1);
    }
    // These words are accepted after an optional sign whatever the other style flags say; the sign
    // has no effect on NaN.
    if (EqualsIgnoreCase(body, "Infinity")) {
        result = negative ? -std::numeric_limits<F>::infinity() : std::numeric_limits<F>::infinity();
        return true;
    }
    if (EqualsIgnoreCase(body, "NaN")) {
        result = std::numeric_limits<F>::quiet_NaN();
        return true;
    }
    // Collects the number in the form from_chars reads, without sign or commas. The counters
    // beside it record the decimal size of the value, which is needed if from_chars reports it out
    // of range.
    std::string clean;
    size_t k = 0;
    bool any = false;
    int leadingPlaces = 0;  // decimal places before the point, from the first nonzero digit
    bool seenNonZero = false;
    int zerosAfterPoint = 0;
    for (; k < body.size(); ++k) {
        const char c = body[k];
        if (c >= '0' && c <= '9') {
            any = true;
            clean += c;
            if (c != '0') seenNonZero = true;
            if (seenNonZero) ++leadingPlaces;
        } else if (c == ',' && any && Has(style, NumberStyles::AllowThousands)) {
            continue;
        } else {
            break;
        }
    }
    if (k < body.size() && body[k] == '.' && Has(style, NumberStyles::AllowDecimalPoint)) {
        clean += '.';
        for (++k; k < body.size() && body[k] >= '0' && body[k] <= '9'; ++k) {
            any = true;
            clean += body[k];
            if (!seenNonZero) {
                if (body[k] == '0')
                    ++zerosAfterPoint;
                else
                    seenNonZero = true;
            }
        }
    }
    if (!any) return false;
    long long exponent = 0;
    if (k < body.size() && (body[k] == 'e' || body[k] == 'E') && Has(style, NumberStyles::AllowExponent)) {
        size_t j = k + 1;
        bool expNegative = false;
        if (j < body.size() && (body[j] == '-' || body[j] == '+')) expNegative = body[j++] == '-';
        const size_t digitsStart = j;
        for (; j < body.size() && body[j] >= '0' && body[j] <= '9'; ++j)
            if (exponent < 1000000000) exponent = exponent * 10 + (body[j] - '0');
        // An 'e' without digits is not consumed, so text such as "1e+" fails the leftover check
        // below.
        if (j > digitsStart) {
            if (expNegative) exponent = -exponent;
            clean += 'e';
            clean += std::to_string(exponent);
            k = j;
        }
    }
    if (k != body.size()) return false;
    F value{};
    const auto r = std::from_chars(clean.data(), clean.data() + clean.size(), value);
    // The same error covers too large and too small, so the decimal size decides: "1e400" gives 1
    // + 400 and becomes infinity, "1e-400" gives 1 - 400 and becomes zero. Neither counts as a
    // failed parse.
    if (r.ec == std::errc::result_out_of_range) {
        const long long magnitude =
            seenNonZero ? (leadingPlaces > 0 ? leadingPlaces : -zerosAfterPoint) + exponent : -1;
        value = magnitude > 0 ? std::numeric_limits<F>::infinity() : F(0);
    } else if (r.ec != std::errc() || r.ptr != clean.data() + clean.size()) {
        return false;
    }
    // Applying the sign last lets "-0" produce negative zero.
    result = negative ? -value : value;
    return true;
}

}  // namespace

int32_t ParseInt32(std::string_view s, NumberStyles style) {
    return ParseIntegerOrThrow<int32_t>(s, style, "Int32");
}
int64_t ParseInt64(std::string_view s, NumberStyles style) {
    return ParseIntegerOrThrow<int64_t>(s, style, "Int64");
}
uint32_t ParseUInt32(std::string_view s, NumberStyles style) {
    return ParseIntegerOrThrow<uint32_t>(s, style, "UInt32");
}
uint64_t ParseUInt64(std::string_view s, NumberStyles style) {
    return ParseIntegerOrThrow<uint64_t>(s, style, "UInt64");
}
// On failure the comma expression zeroes the result and yields false; the other integer versions
// work the same way.
bool TryParseInt32(std::string_view s, int32_t& result, NumberStyles style) {
    return ParseIntegerAs(s, style, result) == IntStatus::Ok || (result = 0, false);
}
bool TryParseInt64(std::string_view s, int64_t& result, NumberStyles style) {
    return ParseIntegerAs(s, style, result) == IntStatus::Ok || (result = 0, false);
}
bool TryParseUInt32(std::string_view s, uint32_t& result, NumberStyles style) {
    return ParseIntegerAs(s, style, result) == IntStatus::Ok || (result = 0, false);
}
bool TryParseUInt64(std::string_view s, uint64_t& result, NumberStyles style) {
    return ParseIntegerAs(s, style, result) == IntStatus::Ok || (result = 0, false);
}

// Throws for malformed text only, as a value too large for the type comes back as infinity.
double ParseDouble(std::string_view s, NumberStyles style) {
    double v;
    if (!ParseFloating(s, style, v)) throw FormatError(kBadInput);
    return v;
}
// Reads straight into a float, which avoids rounding twice by way of a double.
float ParseSingle(std::string_view s, NumberStyles style) {
    float v;
    if (!ParseFloating(s, style, v)) throw FormatError(kBadInput);
    return v;
}
bool TryParseDouble(std::string_view s, double& result, NumberStyles style) {
    return ParseFloating(s, style, result) || (result = 0, false);
}
bool TryParseSingle(std::string_view s, float& result, NumberStyles style) {
    return ParseFloating(s, style, result) || (result = 0, false);
}

bool TryParseBool(std::string_view s, bool& result) {
    // Null characters are trimmed from both ends along with white space.
    auto trimmed = [](char c) { return IsNumberWhite(c) || c == '\0' || c == ' '; };
    while (!s.empty() && trimmed(s.front())) s.remove_prefix(1);
    while (!s.empty() && trimmed(s.back())) s.remove_suffix(1);
    // Set before the comparisons, so both "False" and unrecognised text leave false; the return
    // value tells them apart.
    result = false;
    if (EqualsIgnoreCase(s, "True")) return result = true;
    return EqualsIgnoreCase(s, "False");
}

bool ParseBool(std::string_view s) {
    bool v;
    if (!TryParseBool(s, v)) throw FormatError("String was not recognized as a valid Boolean.");
    return v;
}

}  // namespace platform
