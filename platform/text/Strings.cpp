/*
 * Trimming, splitting, searching, case mapping and comparison of UTF-8 text. Substring search,
 * prefix tests and joining work on raw bytes, while trimming, case mapping, SplitAny and the
 * white-space test step through whole characters with utf16::DecodeAt. Trims and splits cut views
 * into the input and copy them into owned strings at the end. Malformed bytes decode to U+FFFD, so
 * operations that re-encode text replace them, whereas those that copy slices keep them as they
 * were.
 */
#include "platform/text/Strings.h"

#include <algorithm>

#include "platform/base/Exception.h"
#include "platform/text/Char.h"
#include "platform/text/Utf16.h"

namespace platform::Strings {

namespace {

std::u32string Decode(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    for (size_t pos = 0; pos < s.size();) out += utf16::DecodeAt(s, pos);
    return out;
}

// The result is a view into `s`, so callers copy it before the text goes away. If every character
// is trimmed, `b` reaches the end and the backward scan has nothing left to do.
template <class Pred>
std::string_view TrimBy(std::string_view s, bool start, bool end, Pred isTrimmed) {
    size_t b = 0;
    if (start) {
        while (b < s.size()) {
            size_t next = b;
            if (!isTrimmed(utf16::DecodeAt(s, next))) break;
            b = next;
        }
    }
    size_t e = s.size();
    if (end) {
        while (e > b) {
            size_t lead = e - 1;
            while (lead > b && (static_cast<unsigned char>(s[lead]) & 0xC0) == 0x80) --lead;
            // DecodeAt only reads forward, so the step above backs over continuation bytes
            // (10xxxxxx) to the lead byte first. It decodes through the copy `p` because `e` must
            // move to the start of the character, not past it.
            size_t p = lead;
            if (!isTrimmed(utf16::DecodeAt(s, p))) break;
            e = lead;
        }
    }
    return s.substr(b, e - b);
}

// Matches whole code points; comparing bytes could cut a character that merely shares a byte with
// the set. An empty set matches nothing.
struct AnyOf {
    std::u32string set;
    bool operator()(char32_t c) const { return set.find(c) != std::u32string::npos; }
};

// Maps one code point to one code point, but the byte length may change, so the reserve is just a
// first estimate.
std::string MapCase(std::string_view s, char32_t (*map)(char32_t) noexcept) {
    std::string out;
    out.reserve(s.size());
    for (size_t pos = 0; pos < s.size();) utf16::AppendUtf8(out, map(utf16::DecodeAt(s, pos)));
    return out;
}

bool IsAscii(std::string_view s) noexcept {
    for (const char c : s)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

void Push(std::vector<std::string>& parts, std::string_view piece, bool removeEmpty) {
    if (!removeEmpty || !piece.empty()) parts.emplace_back(piece);
}

}  // namespace

std::string Trim(std::string_view s) {
    return std::string(TrimBy(s, true, true, Char::IsWhiteSpace));
}
std::string TrimStart(std::string_view s) {
    return std::string(TrimBy(s, true, false, Char::IsWhiteSpace));
}
std::string TrimEnd(std::string_view s) {
    return std::string(TrimBy(s, false, true, Char::IsWhiteSpace));
}
std::string Trim(std::string_view s, std::string_view chars) {
    return std::string(TrimBy(s, true, true, AnyOf{Decode(chars)}));
}
std::string TrimStart(std::string_view s, std::string_view chars) {
    return std::string(TrimBy(s, true, false, AnyOf{Decode(chars)}));
}
std::string TrimEnd(std::string_view s, std::string_view chars) {
    return std::string(TrimBy(s, false, true, AnyOf{Decode(chars)}));
}

std::vector<std::string> Split(std::string_view s, char separator, bool removeEmpty) {
    return Split(s, std::string_view(&separator, 1), removeEmpty);
}

// Scans left to right without overlap: "a,,b" at "," gives "a", "" and "b", or "a" and "b" with
// `removeEmpty`. An empty `s` gives one empty entry, or none with `removeEmpty`.
std::vector<std::string> Split(std::string_view s, std::string_view separator, bool removeEmpty) {
    std::vector<std::string> parts;
    if (separator.empty()) {
        Push(parts, s, removeEmpty);
        return parts;
    }
    size_t from = 0;
    for (size_t at; (at = s.find(separator, from)) != std::string_view::npos; from = at + separator.size())
        Push(parts, s.substr(from, at - from), removeEmpty);
    // The tail after the last separator is an entry too, so "a," ends with an empty one unless
    // those are removed.
    Push(parts, s.substr(from), removeEmpty);
    return parts;
}

std::vector<std::string> SplitAny(std::string_view s, std::string_view separators, bool removeEmpty) {
    const AnyOf isSeparator{Decode(separators)};
    std::vector<std::string> parts;
    size_t from = 0;
    for (size_t pos = 0; pos < s.size();) {
        // `at` keeps the start of the character because DecodeAt moves `pos` past it; the piece
        // ends at `at` and the next one begins at `pos`, whatever the separator's byte length.
        const size_t at = pos;
        if (isSeparator(utf16::DecodeAt(s, pos))) {
            Push(parts, s.substr(from, at - from), removeEmpty);
            from = pos;
        }
    }
    Push(parts, s.substr(from), removeEmpty);
    return parts;
}

std::string Join(std::string_view separator, const std::vector<std::string>& parts) {
    std::string out;
    for (size_t i = 0; i < parts.size(); ++i) {
        if (i) out += separator;
        out += parts[i];
    }
    return out;
}

bool StartsWith(std::string_view s, std::string_view prefix) noexcept {
    return s.substr(0, prefix.size()) == prefix;
}
bool EndsWith(std::string_view s, std::string_view suffix) noexcept {
    return s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}
bool Contains(std::string_view s, std::string_view value) noexcept {
    return s.find(value) != std::string_view::npos;
}

std::string Replace(std::string_view s, std::string_view oldValue, std::string_view newValue) {
    // An empty search text would match at `from` without advancing it, and the loop below would
    // not end.
    if (oldValue.empty()) throw ArgumentError("oldValue", "String cannot be of zero length.");
    std::string out;
    size_t from = 0;
    // The search resumes after the match in the input, so inserted text is not searched again:
    // replacing "aa" with "a" in "aaaa" gives "aa".
    for (size_t at; (at = s.find(oldValue, from)) != std::string_view::npos; from = at + oldValue.size()) {
        out.append(s.substr(from, at - from));
        out.append(newValue);
    }
    out.append(s.substr(from));
    return out;
}

bool IsNullOrWhiteSpace(std::string_view s) noexcept {
    for (size_t pos = 0; pos < s.size();)
        if (!Char::IsWhiteSpace(utf16::DecodeAt(s, pos))) return false;
    return true;
}

std::string ToUpperInvariant(std::string_view s) {
    return MapCase(s, Char::ToUpperInvariant);
}
std::string ToLowerInvariant(std::string_view s) {
    return MapCase(s, Char::ToLowerInvariant);
}

// The sign gives the order and zero means equal; the size of the result carries no promise, as it
// is a difference of units or of lengths.
int CompareOrdinalIgnoreCase(std::string_view a, std::string_view b) {
    // ASCII on both sides, the common case of names and keys: one byte is one unit and keeps to
    // ASCII in upper case, so the texts compare in place.
    if (IsAscii(a) && IsAscii(b)) {
        const size_t n = std::min(a.size(), b.size());
        for (size_t i = 0; i < n; ++i) {
            const char32_t ua = Char::ToUpperInvariant(static_cast<unsigned char>(a[i]));
            const char32_t ub = Char::ToUpperInvariant(static_cast<unsigned char>(b[i]));
            if (ua != ub) return static_cast<int>(ua) - static_cast<int>(ub);
        }
        return static_cast<int>(a.size()) - static_cast<int>(b.size());
    }
    // Beyond ASCII, byte order and UTF-16 unit order can disagree, so the upper-cased texts go
    // through the unit comparison.
    return utf16::CompareOrdinal(ToUpperInvariant(a), ToUpperInvariant(b));
}

bool EqualsOrdinalIgnoreCase(std::string_view a, std::string_view b) {
    return CompareOrdinalIgnoreCase(a, b) == 0;
}

// Lower-casing matters for the order: "_" (95) sorts before "a" (97) here, but after it in
// CompareOrdinalIgnoreCase, where "A" is 65.
int Compare(std::string_view a, std::string_view b) {
    const std::u32string ua = Decode(a);
    const std::u32string ub = Decode(b);
    const size_t n = std::min(ua.size(), ub.size());
    for (size_t i = 0; i < n; ++i) {
        const char32_t la = Char::ToLowerInvariant(ua[i]);
        const char32_t lb = Char::ToLowerInvariant(ub[i]);
        if (la != lb) return la < lb ? -1 : 1;
    }
    // Length is decided before case, so "A" sorts before "ab" although its first letter is upper
    // case.
    if (ua.size() != ub.size()) return ua.size() < ub.size() ? -1 : 1;
    for (size_t i = 0; i < n; ++i) {
        if (ua[i] == ub[i]) continue;
        // A character counts as lower case when lower-casing leaves it unchanged. For "a" against
        // "A" this gives true and false, hence -1.
        const bool lowerA = Char::ToLowerInvariant(ua[i]) == ua[i];
        const bool lowerB = Char::ToLowerInvariant(ub[i]) == ub[i];
        if (lowerA != lowerB) return lowerA ? -1 : 1;
        return ua[i] < ub[i] ? -1 : 1;
    }
    return 0;
}

std::string PadLeft(std::string_view s, int totalWidth, char32_t pad) {
    if (totalWidth < 0) throw ArgumentOutOfRangeError("totalWidth", "Non-negative number required.");
    std::string out;
    // The width is measured in UTF-16 units, not bytes; text already at or over `totalWidth` comes
    // back without padding.
    for (int n = utf16::Length(s); n < totalWidth; ++n) utf16::AppendUtf8(out, pad);
    out.append(s);
    return out;
}

std::string PadRight(std::string_view s, int totalWidth, char32_t pad) {
    if (totalWidth < 0) throw ArgumentOutOfRangeError("totalWidth", "Non-negative number required.");
    std::string out(s);
    for (int n = utf16::Length(s); n < totalWidth; ++n) utf16::AppendUtf8(out, pad);
    return out;
}

}  // namespace platform::Strings
