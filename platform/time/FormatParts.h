#pragma once
// Internal to the time module: the pieces the DateTime and TimeSpan custom formats share.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/base/Exception.h"

namespace platform::timefmt {

[[noreturn]] inline void BadFormat() {
    throw FormatError("Input string was not in a correct format.");
}

// How many times f[pos] repeats from pos on.
inline int RepeatCount(std::string_view f, size_t pos) {
    size_t end = pos;
    while (end < f.size() && f[end] == f[pos]) ++end;
    return static_cast<int>(end - pos);
}

// Zero-padded to `width` digits; a negative value gets its sign first.
inline void AppendPadded(std::string& out, int64_t value, int width) {
    const std::string digits = std::to_string(value < 0 ? -value : value);
    if (value < 0) out += '-';
    if (static_cast<int>(digits.size()) < width) out.append(static_cast<size_t>(width) - digits.size(), '0');
    out += digits;
}

// The first n (1..7) digits of a seven-digit tick fraction; the "F" form drops trailing zeros.
inline std::string FractionDigits(int64_t fraction, int n, bool trimZeros) {
    if (n > 7) BadFormat();
    std::string digits;
    AppendPadded(digits, fraction, 7);
    digits.resize(static_cast<size_t>(n));
    if (trimZeros)
        while (!digits.empty() && digits.back() == '0') digits.pop_back();
    return digits;
}

// At a quote, backslash or '%': appends the literal text and gives the index after it.
// Elsewhere gives `i` unchanged.
inline size_t AppendLiteral(std::string& out, std::string_view f, size_t i) {
    const char c = f[i];
    if (c == '\'' || c == '"') {
        const size_t close = f.find(c, i + 1);
        if (close == std::string_view::npos) BadFormat();
        out.append(f.substr(i + 1, close - i - 1));
        return close + 1;
    }
    if (c == '\\') {
        if (i + 1 >= f.size()) BadFormat();
        out += f[i + 1];
        return i + 2;
    }
    if (c == '%') {  // makes a one-letter custom format; "%%" is refused
        if (i + 1 >= f.size() || f[i + 1] == '%') BadFormat();
        return i + 1;
    }
    return i;
}

}  // namespace platform::timefmt
