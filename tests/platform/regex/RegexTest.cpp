/*
 * Runs the regular expression class over tables of patterns, inputs and expected results: matches
 * and groups, replacements, splits, options, positions and errors. Text is UTF-8, so positions and
 * lengths count bytes, with a second pair of numbers in UTF-16 units as .NET would count them. The
 * expected results follow .NET's rules for group numbers, empty matches and splitting, except
 * where a comment names a gap. A pattern is compiled by the constructor, so a bad one fails there
 * and not at the first search.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/base/Exception.h"
#include "platform/regex/Regex.h"

using platform::Regex;
using platform::RegexOptions;

// The patterns the game uses, with what it relies on.
TEST(Regex, GamePatternsFindWhatTheGameReads) {
    struct Case {
        const char* pattern;
        const char* input;
        const char* match;  // nullptr: no match
    };
    // The lookahead checks for Element or Spawner without taking it into the match, so WoodElement
    // gives Wood. The lazy (.*?) stops at the next comma, so the match is ,Old, and not everything
    // up to the last comma.
    const Case cases[] = {
        {"^.*(?=Element|Spawner)", "WoodElement", "Wood"},
        {"^.*(?=Element|Spawner)", "FireElementSpawner", "FireElement"},  // greedy: the longest beginning
        {"^.*(?=Element|Spawner)", "Chest", nullptr},
        {"\\@[a-zA-Z0-9_]+", "ChMoveTo(@target_1, 2)", "@target_1"},
        {"\\@[a-zA-Z0-9_]+", "ChMoveTo(@, 2)", nullptr},
        {"\\((?<x>-?\\d+)\\,\\s*(?<y>-?\\d+)\\)", "(3, 4)", "(3, 4)"},
        {"\\((?<x>-?\\d+)\\,\\s*(?<y>-?\\d+)\\)", "cell (-1,-22) and (5,6)", "(-1,-22)"},
        {"\\((?<x>-?\\d+)\\,\\s*(?<y>-?\\d+)\\)", "(3;4)", nullptr},
        {"\\((?<min>\\d*\\.?\\d+)\\,(?<max>\\d*\\.?\\d+)\\)", "(0.5,2)", "(0.5,2)"},
        {"\\((?<min>\\d*\\.?\\d+)\\,(?<max>\\d*\\.?\\d+)\\)", "(-1,2)", nullptr},  // negatives do not match
        {"\\((?<min>\\d+)\\,(?<max>\\d+)\\)", "(1,10)", "(1,10)"},
        {"\\((?<min>\\d+)\\,(?<max>\\d+)\\)", "(1.5,10)", nullptr},
        {"(,)(.*?)(,)", "Play,Old,Run,End", ",Old,"},
        {"[^\\w\\d]", "abc", nullptr},
        {"[^\\w\\d]", "ab-c", "-"},
    };
    for (const Case& c : cases) {
        const auto m = Regex(c.pattern).Match(c.input);
        EXPECT_EQ(m.Success, c.match != nullptr) << c.pattern << " on " << c.input;
        if (c.match) {
            EXPECT_EQ(m.Value, c.match) << c.pattern << " on " << c.input;
        }
    }

    const auto cell = Regex("\\((?<x>-?\\d+)\\,\\s*(?<y>-?\\d+)\\)").Match("cell (-1,-22)");
    EXPECT_EQ(cell.Groups("x").Value, "-1");
    EXPECT_EQ(cell.Groups("y").Value, "-22");
    // The match starts after the five bytes of "cell ".
    EXPECT_EQ(cell.Index, 5u);
    // Asking for a group the pattern does not have gives a failed group and no exception.
    EXPECT_FALSE(cell.Groups("z").Success);

    // The static forms take the input first and the pattern second, the reverse of constructing a
    // Regex and then matching.
    const auto range = Regex::Match("(0.25,3)", "\\((?<min>\\d*\\.?\\d+)\\,(?<max>\\d*\\.?\\d+)\\)");
    EXPECT_EQ(range.Groups("min").Value, "0.25");
    // With no unnamed groups, named ones are numbered from left to right, so max is group 2.
    EXPECT_EQ(range.Groups(2).Value, "3");
}

TEST(Regex, GameReplacements) {
    // A count of -1 replaces every match; a positive count stops after that many.
    struct Case {
        const char* pattern;
        const char* input;
        const char* replacement;
        int count;
        const char* result;
    };
    // The first pattern matches between characters and takes none, so the space is inserted. Its
    // lookbehind needs a character in front, which keeps "ABC" from getting a leading space. In
    // the $1Rex$3 row the count matters: without it ",Mid," would be replaced too.
    const Case cases[] = {
        {"(?<=.)(?=[A-Z])", "HighlightSlots", " ", -1, "Highlight Slots"},
        {"(?<=.)(?=[A-Z])", "ABC", " ", -1, "A B C"},
        {"^Action", "ActionWaitNextMove", "", -1, "WaitNextMove"},
        {"^Action", "MyAction", "", -1, "MyAction"},
        {"(,)(.*?)(,)", "Play,Old,Run,Mid,End", "$1Rex$3", 1, "Play,Rex,Run,Mid,End"},
        {"[^\\w\\d]", "Ab c-1_\xc3\xa9!", "", -1, "Abc1_\xc3\xa9"},
    };
    for (const Case& c : cases) EXPECT_EQ(Regex(c.pattern).Replace(c.input, c.replacement, c.count), c.result) << c.pattern;
}

TEST(Regex, ReplacementForms) {
    // On <abc1> the match is abc1, with word = abc and the digit 1; the angle brackets lie outside
    // it and stay in every result.
    const Regex re("(?<word>[a-z]+)(\\d)");
    struct Case {
        const char* replacement;
        const char* result;
    };
    // Unnamed groups come first in .NET's numbering: $1 is the digit, $2 the named word.
    const Case cases[] = {
        {"$2", "<abc>"},        {"${word}", "<abc>"},      {"$1$2", "<1abc>"},     {"$$1", "<$1>"},
        {"$&!", "<abc1!>"},     {"$9", "<$9>"},            {"$10", "<10>"},         {"${nope}", "<${nope}>"},
        {"[$`|$']", "<[<|>]>"}, {"$+", "<abc>"},           {"$_", "<<abc1>>"},     {"${1}x", "<1x>"},
        {"$", "<$>"},
    };
    // A reference to a group that does not exist stays as literal text, as with $9 and ${nope}.
    // $10 falls back to group 1 followed by a 0. $_ inserts the whole input, hence the doubled
    // brackets.
    for (const Case& c : cases) EXPECT_EQ(re.Replace("<abc1>", c.replacement), c.result) << c.replacement;
    EXPECT_EQ(Regex("a").Replace("aaaa", "b", 2), "bbaa");
    // x* matches the empty text at positions 0, 1, 2 and 3, so four dashes go in, one of them
    // after the last character.
    EXPECT_EQ(Regex("x*").Replace("abc", "-"), "-a-b-c-");
}

TEST(Regex, MatchesAndSplitFollowDotNet) {
    std::vector<std::string> values;
    for (const auto& m : Regex("a*").Matches("baaa")) values.push_back(m.Value);
    // The empty match at 0 moves the search on by one character, then "aaa" is found, and one more
    // empty match follows at the end.
    EXPECT_EQ(values, (std::vector<std::string>{"", "aaa", ""}));

    struct Case {
        const char* pattern;
        const char* input;
        std::vector<std::string> pieces;
    };
    // Text captured by a group is put between the pieces. Empty input still gives one empty piece,
    // and an empty pattern splits at both ends as well as between the characters.
    const Case cases[] = {
        {",", "a,b,,c", {"a", "b", "", "c"}},
        {"(\\d)", "a1b2c", {"a", "1", "b", "2", "c"}},
        {";", "", {""}},
        {"", "ab", {"", "a", "b", ""}},
    };
    for (const Case& c : cases) EXPECT_EQ(Regex::Split(c.input, c.pattern), c.pieces) << c.pattern;
}

TEST(Regex, PositionsInBytesAndUtf16Units) {
    const auto m = Regex("\\(\\d,\\d\\)").Match("\xc3\xa9\xf0\x9f\x98\x80(1,2)");
    ASSERT_TRUE(m.Success);
    // The é takes two bytes and the emoji four, so the match starts at byte 6.
    EXPECT_EQ(m.Index, 6u);
    EXPECT_EQ(m.Utf16Index, 3u);  // é is one unit, the emoji two
    EXPECT_EQ(m.Length, 5u);
    EXPECT_EQ(m.Utf16Length, 5u);
    const auto emoji = Regex(".").Match("\xf0\x9f\x98\x80");
    // The dot takes a whole code point, not a single byte of it.
    EXPECT_EQ(emoji.Length, 4u);
    EXPECT_EQ(emoji.Utf16Length, 2u);
    // A broken byte counts as the one replacement character it reads as.
    EXPECT_EQ(Regex("b").Match("\xff\x80" "b").Utf16Index, 2u);
}

TEST(Regex, OptionsAndUnicode) {
    EXPECT_TRUE(Regex("abc", RegexOptions::IgnoreCase).IsMatch("xABCx"));
    EXPECT_TRUE(Regex("\xc3\xa9", RegexOptions::IgnoreCase).IsMatch("\xc3\x89"));  // é and É
    EXPECT_FALSE(Regex("^b").IsMatch("a\nb"));
    // Multiline lets ^ and $ match at each line break, here around the middle line.
    EXPECT_TRUE(Regex("^b$", RegexOptions::Multiline).IsMatch("a\nb\nc"));
    EXPECT_FALSE(Regex("a.b").IsMatch("a\nb"));
    EXPECT_TRUE(Regex("a.b", RegexOptions::Singleline | RegexOptions::IgnoreCase).IsMatch("A\nb"));
    EXPECT_TRUE(Regex("^\\d$").IsMatch("\xd9\xa3"));  // Arabic-Indic three is a digit, as in .NET
    EXPECT_TRUE(Regex("^\\w+$").IsMatch("\xd0\x96\xd1\x83\xd0\xba"));
    // The documented gap: a combining accent is a word character in .NET, not here.
    EXPECT_EQ(Regex("\\w+").Match("e\xcc\x81").Value, "e");
    // Text that is not valid UTF-8 is searched, its broken bytes never match.
    EXPECT_EQ(Regex("b+").Match("a\xff" "bb").Value, "bb");
}

TEST(Regex, InvalidPatternsAndMisuseThrow) {
    for (const char* bad : {"(", "(?<x>a", "[a-", "a{2,1}", "a**"}) {
        // The exception is caught by hand because its parameter name and message are checked too.
        try {
            Regex r(bad);
            ADD_FAILURE() << bad;
        } catch (const platform::ArgumentError& e) {
            EXPECT_EQ(e.ParamName(), "pattern");
            EXPECT_NE(e.Message().find("Invalid pattern"), std::string::npos);
        }
    }
    // The start position 4 lies beyond the end of a three-byte input.
    EXPECT_THROW(Regex("a").Match("abc", 4), platform::ArgumentOutOfRangeError);
    EXPECT_THROW(Regex("a", static_cast<RegexOptions>(64)), platform::ArgumentOutOfRangeError);
}
