#pragma once
// .NET's character classes and invariant case mapping, over code points. The classes follow the
// Unicode general categories, as .NET's do; case mapping comes from the C library's UTF-8 tables.

namespace platform::Char {

// Char.IsWhiteSpace: the Unicode separators plus U+0009..U+000D and U+0085.
bool IsWhiteSpace(char32_t c) noexcept;
// Char.IsDigit: any decimal digit (category Nd), not only 0..9.
bool IsDigit(char32_t c) noexcept;
// The value 0..9 of a decimal digit, else -1.
int GetDecimalDigitValue(char32_t c) noexcept;
// The value 0..15 of an ASCII hex digit (either case), else -1.
constexpr int GetHexDigitValue(char32_t c) noexcept {
    if (c >= '0' && c <= '9') return static_cast<int>(c - '0');
    if (c >= 'a' && c <= 'f') return static_cast<int>(c - 'a' + 10);
    if (c >= 'A' && c <= 'F') return static_cast<int>(c - 'A' + 10);
    return -1;
}
bool IsLetter(char32_t c) noexcept;
bool IsLetterOrDigit(char32_t c) noexcept;
bool IsUpper(char32_t c) noexcept;
bool IsLower(char32_t c) noexcept;
bool IsPunctuation(char32_t c) noexcept;
bool IsSymbol(char32_t c) noexcept;
bool IsControl(char32_t c) noexcept;
bool IsSurrogate(char32_t c) noexcept;
bool IsHighSurrogate(char32_t c) noexcept;
bool IsLowSurrogate(char32_t c) noexcept;

// Invariant simple case mapping; characters without a mapping come back unchanged.
char32_t ToUpperInvariant(char32_t c) noexcept;
char32_t ToLowerInvariant(char32_t c) noexcept;

}  // namespace platform::Char
