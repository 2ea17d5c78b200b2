/*
 * Escapes text for URLs and reverses it, one byte at a time; neither direction decodes UTF-8, so a
 * multi-byte character becomes one escape per byte.
 */
#include "platform/text/Url.h"

#include "platform/text/Char.h"

namespace platform::Url {

namespace {}  // namespace

std::string Escape(std::string_view s) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(s.size());
    for (char ch : s) {
        // Unsigned, so the shift below yields an index from 0 to 15: 0xE9 gives 14 and 9, "%E9".
        const auto c = static_cast<unsigned char>(ch);
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
            c == '_' || c == '.') {
            out += ch;
        } else if (c == ' ') {
            out += '+';
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

std::string Unescape(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '+') {
            out += ' ';
        } else if (s[i] == '%' && i + 2 < s.size() && Char::GetHexDigitValue(s[i + 1]) >= 0 &&
                   Char::GetHexDigitValue(s[i + 2]) >= 0) {
            // "%2B" gives 2 * 16 + 11 = 43, a "+" that stays one because the loop skips both
            // digits.
            out +=
                static_cast<char>(Char::GetHexDigitValue(s[i + 1]) * 16 + Char::GetHexDigitValue(s[i + 2]));
            i += 2;
        } else {
            out += s[i];
        }
    }
    return out;
}

}  // namespace platform::Url
