/*
 * Converts floats and integers to and from text without regard to the user's locale for digits and
 * white space. The parsers trim the text, take the sign off by hand and check what remains to its
 * last character. They write `out` just before returning true, so a failed parse leaves the
 * caller's value as it was.
 */
#include "board/data/InvariantNumbers.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace game::InvariantNumbers {
namespace {

// A fixed list, because std::isspace depends on the current C locale.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
    return s;
}

}  // namespace

std::string FormatFloat(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    // to_chars adds no terminating zero, so the string is built from the range; on an error the
    // range is empty.
    std::string s(buf, ec == std::errc{} ? end : buf);
    for (char& c : s)
        if (c == 'e') c = 'E';
    return s;
}

bool TryParseFloat(std::string_view text, float& out) {
    std::string_view s = Trim(text);
    if (s.empty()) return false;
    bool negative = false;
    // std::from_chars rejects a leading plus, so the sign is removed here and a minus is put back
    // into `plain`.
    if (s.front() == '+' || s.front() == '-') {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    if (s == "Infinity" || s == "\u221E") {
        out = negative ? -std::numeric_limits<float>::infinity() : std::numeric_limits<float>::infinity();
        return true;
    }
    if (s == "NaN") {
        out = std::numeric_limits<float>::quiet_NaN();
        return true;
    }
    // Group separators may stand only among the digits before the decimal point.
    std::string plain;
    plain.reserve(s.size() + 1);
    if (negative) plain.push_back('-');
    bool seenDigit = false, inInteger = true;
    for (char c : s) {
        // "1,234.5" becomes "1234.5". In ",5" or "1.2,3" the comma is kept, the number parser
        // stops at it, and the text is refused.
        if (c == ',' && inInteger && seenDigit) continue;
        if (c == '.' || c == 'e' || c == 'E') inInteger = false;
        if (c >= '0' && c <= '9') seenDigit = true;
        plain.push_back(c);
    }
    float v = 0.0f;
    const char* first = plain.data();
    const char* last = plain.data() + plain.size();
    auto [ptr, ec] = std::from_chars(first, last, v, std::chars_format::general);
    // Trailing text such as "12abc" fails here. A lone "+" leaves `plain` empty and passes this
    // test, but is refused below by its error code.
    if (ptr != last) return false;
    // One code covers both too large and too small, so the wider double range tells them apart:
    // 1e50 becomes infinity, 1e-60 zero.
    if (ec == std::errc::result_out_of_range) {
        // Overflow reads as infinity and underflow as zero, as the runtime does.
        v = std::fabs(std::strtod(plain.c_str(), nullptr)) > 1.0 ? std::numeric_limits<float>::infinity() : 0.0f;
        if (negative) v = -v;
    } else if (ec != std::errc{}) {
        return false;
    }
    out = v;
    return true;
}

bool TryParseInt32(std::string_view text, int32_t& out) {
    std::string_view s = Trim(text);
    if (s.empty()) return false;
    bool negative = false;
    if (s.front() == '+' || s.front() == '-') {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    if (s.empty()) return false;
    int64_t v = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
        // Checked after each digit, so the 64-bit value cannot overflow however long the text is.
        // The extra 1 admits 2147483648, which is valid with a minus; the range test below refuses
        // it without one.
        if (v > static_cast<int64_t>(std::numeric_limits<int32_t>::max()) + 1) return false;
    }
    if (negative) v = -v;
    if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) return false;
    out = static_cast<int32_t>(v);
    return true;
}

}  // namespace game::InvariantNumbers
