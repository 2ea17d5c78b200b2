/*
 * Classifies single code points and maps their case. White space, control and surrogate tests are
 * fixed comparisons, letter, case, punctuation and symbol tests search sorted range tables, and a
 * digit is measured from the zero that starts its run. Where a function has an ASCII branch, it
 * answers before any table or locale is consulted. Both case mappers share one locale handle.
 */
#include "platform/text/Char.h"

#include <algorithm>
#include <cwctype>
#include <iterator>
#include <locale.h>

namespace platform::Char {

namespace {

// The C library's UTF-8 tables, opened once; never the process locale.
locale_t Utf8() noexcept {
    // Initialised once, even with several threads calling. The handle stays null if neither name
    // opens, so callers must test it.
    static const locale_t loc = [] {
        locale_t l = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
        if (!l) l = newlocale(LC_CTYPE_MASK, "C.utf8", static_cast<locale_t>(nullptr));
        return l;
    }();
    return loc;
}

struct Range {
    char32_t lo, hi;
};

// The table must be sorted and free of overlaps. upper_bound finds the first range starting after
// c, so only the one before it can hold c. With {41..5A, 61..7A} and c = 5B, that is 41..5A, whose
// end is too low.
bool InRanges(const Range* begin, const Range* end, char32_t c) noexcept {
    const Range* it = std::upper_bound(begin, end, c, [](char32_t v, const Range& r) { return v < r.lo; });
    return it != begin && c <= (it - 1)->hi;
}

// Category ranges generated into the build tree: kLetters (L*), kUpper (Lu), kLower (Ll),
// kPunctuation (P*), kSymbols (S*) and kDigitZeros, the first code point of every run of ten
// decimal digits (Nd).
#include "platform/text/UnicodeCategories.inc"

}  // namespace

bool IsWhiteSpace(char32_t c) noexcept {
    if (c < 0x80) return c == 0x20 || (c >= 0x09 && c <= 0x0D);
    return c == 0x85 || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) || c == 0x2028 ||
           c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

int GetDecimalDigitValue(char32_t c) noexcept {
    if (c < 0x80) return c >= '0' && c <= '9' ? static_cast<int>(c - '0') : -1;
    // U+0663 finds the zero U+0660 and gives 3.
    const char32_t* it = std::upper_bound(std::begin(kDigitZeros), std::end(kDigitZeros), c);
    if (it == std::begin(kDigitZeros)) return -1;
    const char32_t zero = *(it - 1);
    // The unsigned subtraction cannot wrap, because the search guarantees zero <= c.
    return c - zero < 10 ? static_cast<int>(c - zero) : -1;
}

bool IsDigit(char32_t c) noexcept {
    return GetDecimalDigitValue(c) >= 0;
}

bool IsLetter(char32_t c) noexcept {
    if (c < 0x80) return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    return InRanges(std::begin(kLetters), std::end(kLetters), c);
}

bool IsLetterOrDigit(char32_t c) noexcept {
    return IsLetter(c) || IsDigit(c);
}

bool IsUpper(char32_t c) noexcept {
    if (c < 0x80) return c >= 'A' && c <= 'Z';
    return InRanges(std::begin(kUpper), std::end(kUpper), c);
}

bool IsLower(char32_t c) noexcept {
    if (c < 0x80) return c >= 'a' && c <= 'z';
    return InRanges(std::begin(kLower), std::end(kLower), c);
}

bool IsPunctuation(char32_t c) noexcept {
    return InRanges(std::begin(kPunctuation), std::end(kPunctuation), c);
}
bool IsSymbol(char32_t c) noexcept {
    return InRanges(std::begin(kSymbols), std::end(kSymbols), c);
}
bool IsControl(char32_t c) noexcept {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}
bool IsSurrogate(char32_t c) noexcept {
    return c >= 0xD800 && c <= 0xDFFF;
}
bool IsHighSurrogate(char32_t c) noexcept {
    return c >= 0xD800 && c <= 0xDBFF;
}
bool IsLowSurrogate(char32_t c) noexcept {
    return c >= 0xDC00 && c <= 0xDFFF;
}

char32_t ToUpperInvariant(char32_t c) noexcept {
    if (c < 0x80) return c >= 'a' && c <= 'z' ? c - 32 : c;
    // Without a locale the character comes back unchanged.
    return Utf8() ? static_cast<char32_t>(towupper_l(static_cast<wint_t>(c), Utf8())) : c;
}

char32_t ToLowerInvariant(char32_t c) noexcept {
    if (c < 0x80) return c >= 'A' && c <= 'Z' ? c + 32 : c;
    return Utf8() ? static_cast<char32_t>(towlower_l(static_cast<wint_t>(c), Utf8())) : c;
}

}  // namespace platform::Char
