/*
 * Lets UTF-8 text be addressed by UTF-16 code units, as C# strings are. DecodeAt and AppendUtf8
 * are the two primitives: the first reads one code point and advances, the second writes one.
 * Searches, substrings and comparisons convert the whole text to UTF-16, work on unit indices and
 * convert back where text is returned, so each call costs time in proportion to the text. Length,
 * ByteOffset and UnitIndex count units while decoding and build no copy.
 */
#include "platform/text/Utf16.h"

#include <algorithm>

#include "platform/base/Exception.h"

namespace platform::utf16 {

namespace {
constexpr char32_t kReplacement = 0xFFFD;

// Code points from U+10000 up take a surrogate pair in UTF-16.
int Units(char32_t cp) noexcept {
    return cp >= 0x10000 ? 2 : 1;
}
}  // namespace

// Needs `pos` < s.size(), as the first byte is read unchecked. It advances `pos` by at least one,
// which is what ends the callers' loops. On malformed input it consumes a single byte and returns
// U+FFFD, so a cut-off E2 82 at the end of the text yields two replacements.
char32_t DecodeAt(std::string_view s, size_t& pos) noexcept {
    const auto b0 = static_cast<unsigned char>(s[pos]);
    if (b0 < 0x80) {
        ++pos;
        return b0;
    }
    int extra;
    char32_t cp;
    // The smallest code point that needs this sequence length, used below to reject overlong
    // forms.
    char32_t min;
    if ((b0 & 0xE0) == 0xC0) {
        extra = 1, cp = b0 & 0x1F, min = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        extra = 2, cp = b0 & 0x0F, min = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        extra = 3, cp = b0 & 0x07, min = 0x10000;
    } else {
        // A stray continuation byte, or a lead byte from 0xF8 up.
        ++pos;
        return kReplacement;
    }
    if (pos + static_cast<size_t>(extra) >= s.size()) {
        ++pos;
        return kReplacement;
    }
    for (int i = 1; i <= extra; ++i) {
        const auto b = static_cast<unsigned char>(s[pos + static_cast<size_t>(i)]);
        if ((b & 0xC0) != 0x80) {
            ++pos;
            return kReplacement;
        }
        // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
        cp = (cp << 6) | (b & 0x3F);
    }
    // Only known once all bits are gathered: C0 80 decodes to 0, below its minimum of 0x80, and ED
    // A0 80 to the surrogate 0xD800.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++pos;
        return kReplacement;
    }
    pos += static_cast<size_t>(extra) + 1;
    return cp;
}

void AppendUtf8(std::string& out, char32_t cp) {
    // Surrogates have no UTF-8 form, so the output stays well formed whatever value comes in.
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kReplacement;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::u16string ToUtf16(std::string_view s) {
    std::u16string out;
    out.reserve(s.size());
    for (size_t pos = 0; pos < s.size();) {
        const char32_t cp = DecodeAt(s, pos);
        if (cp >= 0x10000) {
            // The 20 bits left after the subtraction split into two halves: U+1F600 leaves 0xF600,
            // giving 0xD800 + 0x3D and 0xDC00 + 0x200, the pair D83D DE00.
            const char32_t v = cp - 0x10000;
            out += static_cast<char16_t>(0xD800 + (v >> 10));
            out += static_cast<char16_t>(0xDC00 + (v & 0x3FF));
        } else {
            out += static_cast<char16_t>(cp);
        }
    }
    return out;
}

std::string ToUtf8(std::u16string_view s) {
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        const char16_t u = s[i];
        // A high surrogate joins only with a low one right after it; the extra increment then
        // skips that second half.
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) {
            AppendUtf8(out, 0x10000 + ((static_cast<char32_t>(u) - 0xD800) << 10) + (s[i + 1] - 0xDC00));
            ++i;
        } else {
            AppendUtf8(out, u);  // a lone surrogate becomes U+FFFD
        }
    }
    return out;
}

int Length(std::string_view s) noexcept {
    int n = 0;
    for (size_t pos = 0; pos < s.size();) n += Units(DecodeAt(s, pos));
    return n;
}

// May return one half of a surrogate pair, since the index counts units and not characters.
char16_t CharAt(std::string_view s, int index) {
    if (index < 0) throw IndexOutOfRangeError("Index was outside the bounds of the array.");
    const std::u16string u = ToUtf16(s);
    if (static_cast<size_t>(index) >= u.size())
        throw IndexOutOfRangeError("Index was outside the bounds of the array.");
    return u[static_cast<size_t>(index)];
}

std::string Substring(std::string_view s, int startIndex) {
    const std::u16string u = ToUtf16(s);
    if (startIndex < 0) throw ArgumentOutOfRangeError("startIndex", "StartIndex cannot be less than zero.");
    // An index equal to the length is allowed and gives an empty string.
    if (static_cast<size_t>(startIndex) > u.size())
        throw ArgumentOutOfRangeError("startIndex", "startIndex cannot be larger than length of string.");
    // A cut through the middle of a surrogate pair leaves a lone half, which ToUtf8 turns into
    // U+FFFD.
    return ToUtf8(std::u16string_view(u).substr(static_cast<size_t>(startIndex)));
}

std::string Substring(std::string_view s, int startIndex, int length) {
    const std::u16string u = ToUtf16(s);
    if (startIndex < 0) throw ArgumentOutOfRangeError("startIndex", "StartIndex cannot be less than zero.");
    if (static_cast<size_t>(startIndex) > u.size())
        throw ArgumentOutOfRangeError("startIndex", "startIndex cannot be larger than length of string.");
    if (length < 0) throw ArgumentOutOfRangeError("length", "Length cannot be less than zero.");
    // Both values are known to be non-negative here, and adding them as size_t avoids the int
    // overflow that a start of 1 with the largest int would cause.
    if (static_cast<size_t>(startIndex) + static_cast<size_t>(length) > u.size())
        throw ArgumentOutOfRangeError("length",
                                      "Index and length must refer to a location within the string.");
    return ToUtf8(
        std::u16string_view(u).substr(static_cast<size_t>(startIndex), static_cast<size_t>(length)));
}

int IndexOf(std::string_view s, std::string_view value, int startIndex) {
    const std::u16string u = ToUtf16(s);
    if (startIndex < 0 || static_cast<size_t>(startIndex) > u.size())
        throw ArgumentOutOfRangeError(
            "startIndex",
            "Index was out of range. Must be non-negative and less than the size of the collection.");
    // `startIndex` may equal the length; an empty `value` is then found there, and in general at
    // `startIndex` itself.
    const size_t at = u.find(ToUtf16(value), static_cast<size_t>(startIndex));
    return at == std::u16string::npos ? -1 : static_cast<int>(at);
}

int IndexOf(std::string_view s, char16_t c, int startIndex) {
    const std::u16string u = ToUtf16(s);
    if (startIndex < 0 || static_cast<size_t>(startIndex) > u.size())
        throw ArgumentOutOfRangeError(
            "startIndex",
            "Index was out of range. Must be non-negative and less than the size of the collection.");
    const size_t at = u.find(c, static_cast<size_t>(startIndex));
    return at == std::u16string::npos ? -1 : static_cast<int>(at);
}

int LastIndexOf(std::string_view s, std::string_view value) {
    const std::u16string u = ToUtf16(s);
    // An empty `value` matches at the end, so the result is the length in units.
    const size_t at = u.rfind(ToUtf16(value));
    return at == std::u16string::npos ? -1 : static_cast<int>(at);
}

int LastIndexOf(std::string_view s, char16_t c) {
    const std::u16string u = ToUtf16(s);
    const size_t at = u.rfind(c);
    return at == std::u16string::npos ? -1 : static_cast<int>(at);
}

// An index inside a surrogate pair yields the offset after the whole character, as both units are
// counted in one step. An index equal to the length gives s.size().
size_t ByteOffset(std::string_view s, int unitIndex) {
    if (unitIndex < 0) throw ArgumentOutOfRangeError("unitIndex");
    int units = 0;
    size_t pos = 0;
    while (pos < s.size() && units < unitIndex) {
        units += Units(DecodeAt(s, pos));
    }
    if (units < unitIndex) throw ArgumentOutOfRangeError("unitIndex");
    return pos;
}

int UnitIndex(std::string_view s, size_t byteOffset) {
    if (byteOffset > s.size()) throw ArgumentOutOfRangeError("byteOffset");
    int units = 0;
    // An offset inside a multi-byte character counts that character in full: offset 1 in a text
    // starting with a two-byte character gives 1.
    for (size_t pos = 0; pos < byteOffset;) units += Units(DecodeAt(s, pos));
    return units;
}

// Units are compared rather than code points: U+10000 starts with 0xD800 and so sorts before
// U+FFFD, the reverse of code point order. When one text is a prefix of the other, the shorter
// sorts first.
int CompareOrdinal(std::string_view a, std::string_view b) {
    const std::u16string ua = ToUtf16(a);
    const std::u16string ub = ToUtf16(b);
    const size_t n = std::min(ua.size(), ub.size());
    for (size_t i = 0; i < n; ++i)
        if (ua[i] != ub[i]) return static_cast<int>(ua[i]) - static_cast<int>(ub[i]);
    return static_cast<int>(ua.size()) - static_cast<int>(ub.size());
}

}  // namespace platform::utf16
