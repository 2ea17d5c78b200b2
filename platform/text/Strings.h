#pragma once
// C#'s string operations over UTF-8 text. Searches are ordinal and return byte offsets (use
// utf16:: for code-unit indices); "culture" comparison is the one fixed collation of the game.

#include <string>
#include <string_view>
#include <vector>

namespace platform::Strings {

// Trim() trims .NET white space; the forms with `chars` trim any of those characters (code points).
std::string Trim(std::string_view s);
std::string TrimStart(std::string_view s);
std::string TrimEnd(std::string_view s);
std::string Trim(std::string_view s, std::string_view chars);
std::string TrimStart(std::string_view s, std::string_view chars);
std::string TrimEnd(std::string_view s, std::string_view chars);

// string.Split: empty entries are kept unless asked otherwise. `SplitAny` splits at any of the
// characters of `separators`; an empty `separator` string never splits.
std::vector<std::string> Split(std::string_view s, char separator, bool removeEmpty = false);
std::vector<std::string> Split(std::string_view s, std::string_view separator, bool removeEmpty = false);
std::vector<std::string> SplitAny(std::string_view s, std::string_view separators, bool removeEmpty = false);
std::string Join(std::string_view separator, const std::vector<std::string>& parts);

bool StartsWith(std::string_view s, std::string_view prefix) noexcept;
bool EndsWith(std::string_view s, std::string_view suffix) noexcept;
bool Contains(std::string_view s, std::string_view value) noexcept;
// Replaces every occurrence, left to right; an empty `oldValue` throws ArgumentError.
std::string Replace(std::string_view s, std::string_view oldValue, std::string_view newValue);
bool IsNullOrWhiteSpace(std::string_view s) noexcept;

std::string ToUpperInvariant(std::string_view s);
std::string ToLowerInvariant(std::string_view s);

// StringComparison.OrdinalIgnoreCase: code units after invariant upper-casing.
bool EqualsOrdinalIgnoreCase(std::string_view a, std::string_view b);
int CompareOrdinalIgnoreCase(std::string_view a, std::string_view b);
// The culture comparison: lower-cased code points first, then at the first case difference
// the lower-case letter sorts first, then ordinal. Returns -1, 0 or 1.
int Compare(std::string_view a, std::string_view b);

// PadLeft/PadRight to `totalWidth` UTF-16 units.
std::string PadLeft(std::string_view s, int totalWidth, char32_t pad = U' ');
std::string PadRight(std::string_view s, int totalWidth, char32_t pad = U' ');

}  // namespace platform::Strings
