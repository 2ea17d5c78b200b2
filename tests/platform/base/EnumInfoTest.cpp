/*
 * Checks the conversion between enum values and text, for plain enums and for flags, along with
 * the listing of members and the flag operators. The demo enums are registered by macro next to
 * their declarations, and EnumInfo then works from the registered names. Their values are chosen
 * for the edge cases: a shared value, a negative one, a combined flag, a missing zero and a top
 * bit. Parsing is tested through both Parse, which throws, and TryParse, which reports false.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/EnumInfo.h"
#include "platform/base/Exception.h"

using platform::EnumInfo;

namespace demo {
// Alias repeats Coin's value, so a number no longer points to a single name, and Back is negative
// to test signed parsing and the sort order.
enum class Sound : int32_t { None = 0, Click = 1, Coin = 5, Alias = 5, Pop = 12, Back = -1 };
PLATFORM_ENUM(Sound, None, Click, Coin, Alias, Pop, Back)

enum class Side : uint8_t { None = 0, Left = 1, Right = 2, Top = 4, Horizontal = 3 };
// Horizontal is Left and Right together, so a value holding both bits has two possible spellings.
PLATFORM_FLAGS_ENUM(Side, None, Left, Right, Top, Horizontal)

enum class Bits : uint32_t { One = 1, Two = 2, Big = 0x80000000u };
// Has no member for zero, and Big uses the highest bit of the underlying type.
PLATFORM_FLAGS_ENUM(Bits, One, Two, Big)

// Enumerator names that a macro's own locals could clash with.
enum class Awkward { table, bits, v, E };
PLATFORM_ENUM(Awkward, table, bits, v, E)

struct Window {
    enum class Mode { Hidden, Shown = 4 };
    // Registered inside the struct, where a nested enum needs its own form of the macro.
    PLATFORM_NESTED_ENUM(Mode, Hidden, Shown)
};
}  // namespace demo

using demo::Bits;
using demo::Side;
using demo::Sound;

// Flags text prefers the combined name: 7 is Horizontal (3) plus Top (4). If any bit is left
// without a name the whole value becomes a number, so 9, which is Left plus an unnamed 8, gives 9
// and not a partial list. Zero is a name only where the enum declares one.
TEST(EnumInfo, ToStringOfPlainAndFlagsValues) {
    struct Case {
        std::string actual;
        std::string expected;
    };
    const Case cases[] = {
        {EnumInfo<Sound>::ToString(Sound::Click), "Click"},
        {EnumInfo<Sound>::ToString(Sound::Back), "Back"},
        {EnumInfo<Sound>::ToString(static_cast<Sound>(7)), "7"},
        {EnumInfo<Sound>::ToString(static_cast<Sound>(-9)), "-9"},
        {EnumInfo<Side>::ToString(Side::None), "None"},
        {EnumInfo<Side>::ToString(Side::Left | Side::Top), "Left, Top"},
        {EnumInfo<Side>::ToString(Side::Left | Side::Right), "Horizontal"},
        {EnumInfo<Side>::ToString(Side::Left | Side::Right | Side::Top), "Horizontal, Top"},
        {EnumInfo<Side>::ToString(static_cast<Side>(8)), "8"},
        {EnumInfo<Side>::ToString(static_cast<Side>(9)), "9"},
        {EnumInfo<Bits>::ToString(static_cast<Bits>(0)), "0"},
        {EnumInfo<Bits>::ToString(Bits::Big | Bits::One), "One, Big"},
        {EnumInfo<demo::Window::Mode>::ToString(demo::Window::Mode::Shown), "Shown"},
        {platform::ToString(Side::Right), "Right"},
        {platform::ToString(demo::Awkward::E), "E"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.actual, c.expected);
}

// Numbers need not match a member: 6 splits into Right and Top, while 8 and 255 are accepted
// because they fit in the uint8_t underneath. Blanks around a name or number are ignored.
TEST(EnumInfo, ParseAcceptsNamesListsAndNumbers) {
    struct Case {
        const char* text;
        bool ignoreCase;
        Side expected;
    };
    const Case cases[] = {
        {"Left", false, Side::Left},
        {"  Right \t", false, Side::Right},
        {"top", true, Side::Top},
        {"Left, Top", false, Side::Left | Side::Top},
        {"Left,Right", false, Side::Horizontal},
        {" 6 ", false, Side::Right | Side::Top},
        {"+8", false, static_cast<Side>(8)},
        {"255", false, static_cast<Side>(255)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EnumInfo<Side>::Parse(c.text, c.ignoreCase), c.expected) << c.text;
        Side out = Side::None;
        EXPECT_TRUE(EnumInfo<Side>::TryParse(c.text, out, c.ignoreCase)) << c.text;
        EXPECT_EQ(out, c.expected) << c.text;
    }
    EXPECT_EQ(EnumInfo<Sound>::Parse("-1"), Sound::Back);
    // Both names parse to 5, so the results compare equal.
    EXPECT_EQ(EnumInfo<Sound>::Parse("Alias"), Sound::Coin);
}

TEST(EnumInfo, ParseFailures) {
    struct Case {
        const char* text;
        bool ignoreCase;
        const char* message;  // empty: an overflow
    };
    // A list fails as a whole if one entry is empty or unknown, and the message quotes the full
    // text. 256 and -1 are well-formed numbers outside 0 to 255, hence an overflow and not an
    // unknown name.
    const Case cases[] = {
        {"", false, "Must specify valid information for parsing in the string."},
        {"   ", false, "Must specify valid information for parsing in the string."},
        {"top", false, "Requested value 'top' was not found."},
        {"Left,,Top", false, "Requested value 'Left,,Top' was not found."},
        {"Left, Up", true, "Requested value 'Left, Up' was not found."},
        {"1a", false, "Requested value '1a' was not found."},
        {"256", false, ""},
        {"-1", false, ""},
    };
    for (const Case& c : cases) {
        // Starts at a value other than None, so the check below proves that a failed TryParse
        // resets it.
        Side out = Side::Top;
        EXPECT_FALSE(EnumInfo<Side>::TryParse(c.text, out, c.ignoreCase)) << c.text;
        EXPECT_EQ(out, Side::None) << c.text;
        if (*c.message == '\0') {
            EXPECT_THROW(EnumInfo<Side>::Parse(c.text, c.ignoreCase), platform::OverflowError) << c.text;
            continue;
        }
        try {
            EnumInfo<Side>::Parse(c.text, c.ignoreCase);
            // Reached only when Parse returns without throwing, which would otherwise pass
            // unnoticed.
            ADD_FAILURE() << c.text;
        } catch (const platform::ArgumentError& e) {
            EXPECT_EQ(e.Message(), c.message);
        }
    }
    // One more than the largest int32_t.
    EXPECT_THROW(EnumInfo<Sound>::Parse("2147483648"), platform::OverflowError);
}

TEST(EnumInfo, ValuesOrderedAsUnsignedWithEveryName) {
    // Back is -1, which read as unsigned is the largest value and so comes last. Coin and Alias
    // are both listed although they are equal.
    EXPECT_EQ(EnumInfo<Sound>::GetValues(),
              (std::vector<Sound>{Sound::None, Sound::Click, Sound::Coin, Sound::Alias, Sound::Pop, Sound::Back}));
    EXPECT_EQ(EnumInfo<Sound>::GetNames(), (std::vector<std::string>{"None", "Click", "Coin", "Alias", "Pop", "Back"}));
    // Horizontal is declared last but sorts before Top, as 3 comes before 4.
    EXPECT_EQ(EnumInfo<Side>::GetNames(),
              (std::vector<std::string>{"None", "Left", "Right", "Horizontal", "Top"}));
    EXPECT_EQ(EnumInfo<Sound>::Declared().back().second, "Back");
    EXPECT_TRUE(EnumInfo<Sound>::IsDefined(Sound::Pop));
    EXPECT_FALSE(EnumInfo<Sound>::IsDefined(static_cast<Sound>(2)));
    // A combination counts as defined only if it has a member of its own; Left with Top is 5,
    // which has none.
    EXPECT_FALSE(EnumInfo<Side>::IsDefined(Side::Left | Side::Top));
    EXPECT_FALSE(EnumInfo<Sound>::IsFlags());
    EXPECT_TRUE(EnumInfo<Side>::IsFlags());
}

TEST(EnumInfo, FlagOperators) {
    Side s = Side::Left;
    s |= Side::Top;
    EXPECT_TRUE(platform::HasFlag(s, Side::Top));
    EXPECT_TRUE(platform::HasFlag(s, Side::None));
    // All bits of the flag must be present: s is 5, and 5 & 3 leaves 1, not 3. By the same rule
    // None is contained in every value.
    EXPECT_FALSE(platform::HasFlag(s, Side::Horizontal));
    s &= ~Side::Left;
    EXPECT_EQ(s, Side::Top);
    EXPECT_EQ(s ^ Side::Top, Side::None);
}
