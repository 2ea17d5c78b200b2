#pragma once
// Text is UTF-8 everywhere; where the game counts, indexes or compares C# chars, these helpers
// work in UTF-16 code units. A surrogate pair counts two units; a split pair or an invalid
// UTF-8 byte turns into U+FFFD on the way back, as .NET's encoder does.

#include <cstdint>
#include <string>
#include <string_view>

namespace platform::utf16 {

// Decodes one code point at `pos` and moves `pos` past it; invalid bytes give U+FFFD, one byte each.
char32_t DecodeAt(std::string_view s, size_t& pos) noexcept;
void AppendUtf8(std::string& out, char32_t cp);

std::u16string ToUtf16(std::string_view s);
std::string ToUtf8(std::u16string_view s);

// Length in UTF-16 code units (C#'s string.Length).
int Length(std::string_view s) noexcept;
// The code unit at `index`; out of range throws IndexOutOfRangeError.
char16_t CharAt(std::string_view s, int index);

// C#'s Substring by code units; bad ranges throw ArgumentOutOfRangeError.
std::string Substring(std::string_view s, int startIndex);
std::string Substring(std::string_view s, int startIndex, int length);

// Ordinal search; the result is a code-unit index, or -1.
int IndexOf(std::string_view s, std::string_view value, int startIndex = 0);
int IndexOf(std::string_view s, char16_t c, int startIndex = 0);
int LastIndexOf(std::string_view s, std::string_view value);
int LastIndexOf(std::string_view s, char16_t c);

// Conversions between code-unit indices and byte offsets of the UTF-8 text.
size_t ByteOffset(std::string_view s, int unitIndex);
int UnitIndex(std::string_view s, size_t byteOffset);

// string.CompareOrdinal: by UTF-16 code units (so U+E000..U+FFFF sort after supplementary
// characters, unlike a byte compare). Negative, zero or positive.
int CompareOrdinal(std::string_view a, std::string_view b);

}  // namespace platform::utf16
