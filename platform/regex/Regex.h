#pragma once
// Regular expressions with .NET meaning over PCRE2 (UTF-8, Unicode properties): named groups
// (?<name>...), look-around, lazy and greedy repeats, groups numbered as .NET numbers them
// (unnamed groups first, then named ones), "$1"/"${name}" replacements, Split with captures.
//
// One gap remains: PCRE2 10.42's Unicode \w is letters, all numbers and "_", where .NET's is
// letters, decimal digits, non-spacing marks and connector punctuation; so a combining accent
// or "‿" is a word character only in .NET, and "²" or "½" only here. Look-behind must have a
// bounded length here ((?<=.) is fine, (?<=a+) is an invalid pattern).
//
// Positions: Index and Length count bytes of the UTF-8 text; Utf16Index and Utf16Length count
// UTF-16 code units, as the game's own text positions do.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class RegexOptions : uint32_t {
    None = 0,
    IgnoreCase = 1,
    Multiline = 2,
    Singleline = 16,
    IgnorePatternWhitespace = 32,
    CultureInvariant = 512,  // accepted; matching is culture-free anyway
};
constexpr RegexOptions operator|(RegexOptions a, RegexOptions b) {
    return static_cast<RegexOptions>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}

struct Group {
    bool Success = false;
    std::string Name;  // the group's number as text when it has no name
    std::string Value;
    size_t Index = 0;
    size_t Length = 0;
    size_t Utf16Index = 0;
    size_t Utf16Length = 0;
};

class Match : public Group {
public:
    // Group 0 is the whole match. A number or name that is no group gives a failed group.
    const Group& Groups(size_t number) const;
    const Group& Groups(std::string_view name) const;
    size_t GroupCount() const noexcept { return groups_.size(); }

private:
    friend class Regex;
    std::vector<Group> groups_;
};

class Regex {
public:
    // An invalid pattern throws ArgumentError naming "pattern", with PCRE2's message and offset.
    explicit Regex(std::string_view pattern, RegexOptions options = RegexOptions::None);
    Regex(const Regex&);
    Regex(Regex&&) noexcept;
    Regex& operator=(const Regex&);
    Regex& operator=(Regex&&) noexcept;
    ~Regex();

    const std::string& Pattern() const noexcept { return pattern_; }

    bool IsMatch(std::string_view input) const;
    // The first match at or after byte `startAt`; a failed match when there is none.
    platform::Match Match(std::string_view input, size_t startAt = 0) const;
    // Every match left to right; after an empty match the search moves on by one character.
    std::vector<platform::Match> Matches(std::string_view input) const;
    // Replaces the first `count` matches (all when negative). In the replacement, $n and ${name}
    // stand for groups, $$ for "$", $& for the match, $` and $' for the text before and after
    // it, $+ for the last group and $_ for the input; a "$" that names no group is kept as text.
    std::string Replace(std::string_view input, std::string_view replacement, int count = -1) const;
    // The pieces between matches, with the text of every successful group after its piece.
    std::vector<std::string> Split(std::string_view input) const;

    static bool IsMatch(std::string_view input, std::string_view pattern, RegexOptions options = RegexOptions::None);
    static platform::Match Match(std::string_view input, std::string_view pattern, RegexOptions options = RegexOptions::None);
    static std::string Replace(std::string_view input, std::string_view pattern, std::string_view replacement,
                               RegexOptions options = RegexOptions::None);
    static std::vector<std::string> Split(std::string_view input, std::string_view pattern, RegexOptions options = RegexOptions::None);

private:
    struct Impl;
    bool Find(std::string_view input, size_t startAt, platform::Match& out) const;
    std::string pattern_;
    std::shared_ptr<const Impl> impl_;  // the compiled pattern is immutable and shared by copies
};

}  // namespace platform
