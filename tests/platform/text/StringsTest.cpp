/*
 * Checks text that is held as UTF-8 bytes but measured, indexed and ordered in UTF-16 code units.
 * The first tests pin that translation on a string mixing one-, two- and four-byte characters,
 * then come splitting, trimming, padding, case mapping and the comparison flavours, and last the
 * classes of single characters. The tests share only one emoji constant and change no state, so
 * none depends on another having run.
 */
#include <gtest/gtest.h>

#include "platform/base/Exception.h"
#include "platform/text/Char.h"
#include "platform/text/Strings.h"
#include "platform/text/Utf16.h"

using namespace platform;

namespace {

const char* const kEmoji = "\xF0\x9F\x98\x80";  // U+1F600, a surrogate pair in UTF-16

TEST(Utf16, LengthsAndIndicesCountCodeUnits) {
    // Layout that the indices below rest on: a is unit 0 and byte 0, the emoji units 1-2 and bytes
    // 1-4, b unit 3 and byte 5, é unit 4 and bytes 6-7. That makes 5 units in 8 bytes.
    const std::string mixed = std::string("a") + kEmoji + "b\xC3\xA9";  // a 😀 b é
    const struct {
        std::string text;
        int length;
    } cases[] = {{"", 0}, {"abc", 3}, {"\xC3\xA9", 1}, {kEmoji, 2}, {mixed, 5}, {"\xE2\x82\xAC", 1}};
    for (const auto& c : cases) EXPECT_EQ(utf16::Length(c.text), c.length) << c.text;

    EXPECT_EQ(utf16::Substring(mixed, 1, 2), kEmoji);
    EXPECT_EQ(utf16::Substring(mixed, 3), "b\xC3\xA9");
    EXPECT_EQ(utf16::Substring(mixed, 1, 1), "\xEF\xBF\xBD");  // half a pair cannot be written
    EXPECT_EQ(utf16::IndexOf(mixed, "b"), 3);
    EXPECT_EQ(utf16::IndexOf(mixed, u'\u00E9'), 4);
    EXPECT_EQ(utf16::IndexOf(mixed, "z"), -1);
    EXPECT_EQ(utf16::LastIndexOf("abab", "ab"), 2);
    // The high half of U+1F600: 0x1F600 - 0x10000 = 0xF600, whose top ten bits are 0x3D, added to
    // 0xD800.
    EXPECT_EQ(utf16::CharAt(mixed, 1), 0xD83D);
    EXPECT_EQ(utf16::ByteOffset(mixed, 3), 5u);
    EXPECT_EQ(utf16::UnitIndex(mixed, 5), 3);
    // Start 4 plus length 2 would end at unit 6 of 5; the range is refused, not shortened.
    EXPECT_THROW(utf16::Substring(mixed, 4, 2), ArgumentOutOfRangeError);
    EXPECT_THROW(utf16::Substring(mixed, -1), ArgumentOutOfRangeError);
    EXPECT_THROW(utf16::CharAt(mixed, 5), IndexOutOfRangeError);
    EXPECT_EQ(utf16::ToUtf8(utf16::ToUtf16(mixed)), mixed);
    // The literal is in two pieces because a hex escape swallows every hex digit after it, and a
    // is one.
    EXPECT_EQ(utf16::ToUtf16("\xFF"
                             "a"),
              u"\uFFFDa");  // a stray byte is replaced
}

// A byte compare would see EF against F0 and answer less; by units it is 0xFF61 against 0xD83D,
// hence greater. Only the sign is checked, so the size of the result is left open.
TEST(Utf16, OrdinalCompareIsByCodeUnitsNotBytes) {
    // U+FF61 is one unit above the surrogates; its UTF-8 bytes sort below the emoji's.
    EXPECT_GT(utf16::CompareOrdinal("\xEF\xBD\xA1", kEmoji), 0);
    EXPECT_LT(utf16::CompareOrdinal("a", "b"), 0);
    EXPECT_LT(utf16::CompareOrdinal("ab", "abc"), 0);
    EXPECT_EQ(utf16::CompareOrdinal("x", "x"), 0);
}

TEST(Strings, SplitTrimReplace) {
    // Without the third argument empty pieces stay, so n separators give n + 1 pieces: three
    // commas, four strings. Empty input therefore yields one empty string, not an empty list.
    EXPECT_EQ(Strings::Split("a,,b,", ','), (std::vector<std::string>{"a", "", "b", ""}));
    EXPECT_EQ(Strings::Split("", ','), (std::vector<std::string>{""}));
    EXPECT_EQ(Strings::Split("a,,b,", ',', true), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(Strings::Split("1::2::", "::"), (std::vector<std::string>{"1", "2", ""}));
    EXPECT_EQ(Strings::SplitAny("a;b,c", ";,"), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(Strings::Trim("\xC2\xA0 x y \xE3\x80\x80\t"), "x y");
    EXPECT_EQ(Strings::Trim("\xE2\x80\x8Bx"), "\xE2\x80\x8Bx");  // zero-width space is not white space
    EXPECT_EQ(Strings::TrimStart("  x "), "x ");
    EXPECT_EQ(Strings::TrimEnd("  x "), "  x");
    // The second argument is a set of characters, not a fixed prefix or suffix, so both layers of
    // brackets go.
    EXPECT_EQ(Strings::Trim("((1, 2))", "()"), "1, 2");
    EXPECT_EQ(Strings::Replace("%xx% and %xx%", "%xx%", "5"), "5 and 5");
    EXPECT_THROW(Strings::Replace("a", "", "b"), ArgumentError);
    EXPECT_EQ(Strings::PadLeft("7", 3, U'0'), "007");
    // The width counts UTF-16 units: the emoji already fills two of three, which leaves room for
    // one space.
    EXPECT_EQ(Strings::PadRight(kEmoji, 3), std::string(kEmoji) + " ");
    EXPECT_TRUE(Strings::IsNullOrWhiteSpace(" \t\xC2\xA0"));
    EXPECT_FALSE(Strings::IsNullOrWhiteSpace(" x"));
}

TEST(Strings, CaseMappingAndComparisons) {
    EXPECT_EQ(Strings::ToUpperInvariant("\xC3\xA9"
                                        "a1"),
              "\xC3\x89"
              "A1");
    EXPECT_EQ(Strings::ToLowerInvariant("\xC3\x84RGER"), "\xC3\xA4rger");
    EXPECT_TRUE(Strings::EqualsOrdinalIgnoreCase("\xC3\x84rger", "\xC3\xA4RGER"));
    // Folding maps one character to one character, so ß does not expand to SS and the strings
    // differ.
    EXPECT_FALSE(
        Strings::EqualsOrdinalIgnoreCase("stra\xC3\x9F"
                                         "e",
                                         "STRASSE"));
    // Letters decide first and case only breaks ties, lower case before upper: "a" < "B" but "a" <
    // "A". Digits are compared one by one, so "item10" precedes "item2". Results must be exactly
    // -1, 0 or 1.
    const struct {
        const char* a;
        const char* b;
        int expected;
    } culture[] = {{"a", "B", -1},   {"B", "a", 1},           {"a", "A", -1}, {"A", "a", 1},
                   {"ab", "Ab", -1}, {"apple", "Apple2", -1}, {"x", "x", 0},  {"item10", "item2", -1}};
    for (const auto& c : culture) EXPECT_EQ(Strings::Compare(c.a, c.b), c.expected) << c.a << " " << c.b;
    // Ordinal in upper case: '[' sorts after 'A' though before 'a'; ASCII-only texts and
    // others keep to one order.
    const struct {
        const char* a;
        const char* b;
        int sign;
    } ordinal[] = {{"Success", "success", 0}, {"[", "a", 1},          {"ab", "ABC", -1},
                   {"abd", "ABC", 1},         {"\xC3\xA4", "z", 1},  {"z", "\xC3\xA4", -1},
                   {"", "", 0},               {"\xC3\xA4x", "\xC3\x84X", 0}};
    for (const auto& c : ordinal) {
        const int got = Strings::CompareOrdinalIgnoreCase(c.a, c.b);
        // Reduces the result to its sign, since this comparison may return a number of any size.
        // The next check holds equality to the same answer as ordering.
        EXPECT_EQ((got > 0) - (got < 0), c.sign) << c.a << " " << c.b;
        EXPECT_EQ(Strings::EqualsOrdinalIgnoreCase(c.a, c.b), c.sign == 0) << c.a << " " << c.b;
    }
}

// The classes follow Unicode categories, not ASCII ranges, so digits of other scripts count and
// carry a value, while + and $ are symbols although ! and _ are punctuation.
TEST(CharClasses, FollowDotNetCategories) {
    EXPECT_TRUE(Char::IsDigit(U'\u0663'));
    EXPECT_EQ(Char::GetDecimalDigitValue(U'\u0663'), 3);
    EXPECT_EQ(Char::GetDecimalDigitValue(U'\uFF17'), 7);
    EXPECT_EQ(Char::GetDecimalDigitValue(U'x'), -1);
    EXPECT_FALSE(Char::IsDigit(U'\u00B2'));  // superscript two is not a decimal digit
    EXPECT_TRUE(Char::IsWhiteSpace(U'\u00A0'));
    EXPECT_TRUE(Char::IsWhiteSpace(U'\u2028'));
    EXPECT_FALSE(Char::IsWhiteSpace(U'\u200B'));
    EXPECT_TRUE(Char::IsPunctuation(U'!'));
    EXPECT_TRUE(Char::IsPunctuation(U'_'));
    EXPECT_FALSE(Char::IsPunctuation(U'+'));
    EXPECT_TRUE(Char::IsSymbol(U'+'));
    EXPECT_TRUE(Char::IsSymbol(U'$'));
    EXPECT_TRUE(Char::IsSymbol(U'\u20AC'));
    EXPECT_TRUE(Char::IsPunctuation(U'\u00BF'));
    EXPECT_TRUE(Char::IsLetter(U'\u00DF'));
    EXPECT_TRUE(Char::IsLetter(U'\u0416'));
    EXPECT_FALSE(Char::IsLetter(U'\u0663'));
    EXPECT_TRUE(Char::IsLetter(U'\u0915'));   // Devanagari ka
    EXPECT_FALSE(Char::IsLetter(U'\u093E'));  // a spacing vowel sign is a mark
    EXPECT_FALSE(Char::IsLetter(U'\u0301'));  // combining acute
    EXPECT_TRUE(Char::IsLetter(U'\u01C5'));   // title case: a letter, neither upper nor lower
    EXPECT_FALSE(Char::IsUpper(U'\u01C5'));
    EXPECT_FALSE(Char::IsLower(U'\u01C5'));
    EXPECT_TRUE(Char::IsPunctuation(U'\u00A7'));
    EXPECT_TRUE(Char::IsSymbol(U'\u00A9'));
    EXPECT_TRUE(Char::IsSymbol(U'\u2190'));
    EXPECT_TRUE(Char::IsSymbol(U'\U0001F600'));
    EXPECT_TRUE(Char::IsPunctuation(U'\u3001'));
    EXPECT_TRUE(Char::IsUpper(U'\u00C9'));
    EXPECT_TRUE(Char::IsLower(U'\u00E9'));
    EXPECT_EQ(Char::ToUpperInvariant(U'\u00E9'), U'\u00C9');
    EXPECT_EQ(Char::ToLowerInvariant(U'\u0416'), U'\u0436');
}

}  // namespace
