/*
 * Checks a parameter whose value lives in a text with a prefix for its kind ($f, $b, $c or $p), a
 * colon and the value. A getter that meets another kind's prefix answers with its default, while a
 * matching prefix with an unparsable value throws. The table test runs one text through five
 * getters at once, and the tests after it cover the failures, the setters, float precision, the
 * starting text and equality. The setters also fill older fields beside the text, but reading and
 * comparing go by the text.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "board/data/LevelParameter.h"
#include "platform/base/Exception.h"

using game::ItemColor;
using game::LevelParameter;
using platform::Vector2Int;

namespace {

// Assigns Text directly instead of using a setter, so the older copies are not filled and a getter
// has only the text to work from.
LevelParameter WithText(const std::string& text) {
    LevelParameter p("key");
    p.Text = text;
    return p;
}

// What every typed getter reads from one text.
struct ReadCase {
    const char* text;
    float number;
    int32_t integer;
    bool truth;
    ItemColor color;
    Vector2Int coord;
};

class ParameterReads : public ::testing::TestWithParam<ReadCase> {};

// Every row checks all five getters, so it proves both what the text means to its own kind and
// that the other kinds ignore it. Int has no prefix of its own: it reads the $f text and rounds
// it.
TEST_P(ParameterReads, EachKindReadsItsPrefixOnly) {
    const ReadCase& c = GetParam();
    const LevelParameter p = WithText(c.text);
    EXPECT_EQ(p.FloatVal(), c.number);
    EXPECT_EQ(p.Int(), c.integer);
    EXPECT_EQ(p.Bool(), c.truth);
    EXPECT_EQ(p.Color(), c.color);
    EXPECT_EQ(p.Coord(), c.coord);
}

// Only 1 counts as true: "$b:2" parses but reads as false, whereas "$b:yes" in the next test
// throws. The empty text and "SimpleChip" carry no prefix, so each getter falls back to its
// default.
INSTANTIATE_TEST_SUITE_P(
    Texts, ParameterReads,
    ::testing::Values(
        ReadCase{"", 0.0f, 0, false, ItemColor::Unknown, {0, 0}},
        ReadCase{"$f:1", 1.0f, 1, false, ItemColor::Unknown, {0, 0}},
        ReadCase{"$f:0.5", 0.5f, 0, false, ItemColor::Unknown, {0, 0}},
        // Integers round half to even.
        ReadCase{"$f:2.5", 2.5f, 2, false, ItemColor::Unknown, {0, 0}},
        ReadCase{"$f:3.5", 3.5f, 4, false, ItemColor::Unknown, {0, 0}},
        ReadCase{"$f:-2.5", -2.5f, -2, false, ItemColor::Unknown, {0, 0}},
        ReadCase{"$f:2.6", 2.6f, 3, false, ItemColor::Unknown, {0, 0}},
        // The value ends at a second ":".
        ReadCase{"$f:7:extra", 7.0f, 7, false, ItemColor::Unknown, {0, 0}},
        ReadCase{"$b:1", 0.0f, 0, true, ItemColor::Unknown, {0, 0}},
        ReadCase{"$b:2", 0.0f, 0, false, ItemColor::Unknown, {0, 0}},
        ReadCase{"$b:0", 0.0f, 0, false, ItemColor::Unknown, {0, 0}},
        ReadCase{"$c:3", 0.0f, 0, false, ItemColor::Yellow, {0, 0}},
        ReadCase{"$c:102", 0.0f, 0, false, ItemColor::Universal, {0, 0}},
        // Numbers outside the enumeration pass through unchanged.
        ReadCase{"$c:55", 0.0f, 0, false, static_cast<ItemColor>(55), {0, 0}},
        ReadCase{"$p:4,7", 0.0f, 0, false, ItemColor::Unknown, {4, 7}},
        ReadCase{"$p:-3,12", 0.0f, 0, false, ItemColor::Unknown, {-3, 12}},
        ReadCase{"SimpleChip", 0.0f, 0, false, ItemColor::Unknown, {0, 0}}));

TEST(LevelParameter, TextWithAPrefixThatDoesNotParseThrowsFormatErrorAndStaysUnchanged) {
    struct Case {
        const char* text;
        const char* kind;
    };
    // A bare prefix such as "$f" or "$c" already commits the text to its kind, so the absent value
    // is an error and not a default. "$p:4" lacks its second number, and 99999999999 does not fit
    // in 32 bits.
    for (const Case& c : {Case{"$p:4", "coord"}, Case{"$f:abc", "float"}, Case{"$c", "color"}, Case{"$b:yes", "bool"},
                          Case{"$f", "float"}, Case{"$p:a,b", "coord"}, Case{"$c:99999999999", "color"}}) {
        LevelParameter p = WithText(c.text);
        const std::string kind = c.kind;
        EXPECT_THROW(
            {
                if (kind == "coord") (void)p.Coord();
                if (kind == "float") (void)p.FloatVal();
                if (kind == "color") (void)p.Color();
                if (kind == "bool") (void)p.Bool();
            },
            platform::FormatError)
            << c.text;
        EXPECT_EQ(p.Text, c.text);
        // IsReadable gives the same verdict without an exception.
        EXPECT_FALSE(p.IsReadable()) << c.text;
    }
}

TEST(LevelParameter, SettersWriteTheEncodingAndTheOlderCopies) {
    LevelParameter p("value");
    p.set_Int(7);
    EXPECT_EQ(p.Text, "$f:7");
    EXPECT_EQ(p.Float, 7.0f);

    p.set_FloatVal(0.1f);
    EXPECT_EQ(p.FloatVal(), 0.1f);  // the text reads back as the same float

    p.set_Bool(true);
    EXPECT_EQ(p.Text, "$b:1");
    EXPECT_EQ(p.Float, 0.1f);  // the truth setter leaves the older fields alone

    p.set_Color(ItemColor::Universal);
    EXPECT_EQ(p.Text, "$c:102");
    EXPECT_EQ(p.ItemColor, ItemColor::Universal);

    p.set_Coord({4, -7});
    EXPECT_EQ(p.Text, "$p:4,-7");
    EXPECT_EQ(p.Coordinate, Vector2Int(4, -7));
    EXPECT_EQ(p.Coord(), Vector2Int(4, -7));
}

TEST(LevelParameter, FloatTextsReadBackBitForBit) {
    // The sign is compared separately because -0.0f == 0.0f holds. 1e-38f is subnormal,
    // 3.4028235e38f is the largest finite float, and the literal 16777217.0f is already rounded to
    // 16777216 before the setter sees it.
    for (float v : {0.0f, -0.0f, 1.0f / 3.0f, 1e-38f, 3.4028235e38f, 1e20f, -123.456f, 16777217.0f}) {
        LevelParameter p("v");
        p.set_FloatVal(v);
        EXPECT_EQ(std::signbit(p.FloatVal()), std::signbit(v)) << p.Text;
        EXPECT_EQ(p.FloatVal(), v) << p.Text;
    }
}

TEST(LevelParameter, OnlyCanBeMovedStartsAsOne) {
    // The key passed to the constructor decides the starting text: this one begins with a number
    // that reads as 1, while "Other" begins empty and reads as 0.
    const LevelParameter canBeMoved("CanBeMoved");
    EXPECT_EQ(canBeMoved.FloatVal(), 1.0f);
    // Read as a truth value the number text does not start with "$b".
    EXPECT_FALSE(canBeMoved.Bool());
    const LevelParameter other("Other");
    EXPECT_EQ(other.FloatVal(), 0.0f);
    EXPECT_FALSE(other.Bool());
    EXPECT_TRUE(other.Text.empty());
}

TEST(LevelParameter, EqualityIgnoresTheOlderFields) {
    LevelParameter a("k"), b("k");
    a.set_FloatVal(1.0f);
    // Only the text is written here, so b has no matching older Float; the two are equal through
    // name and text alone.
    b.Text = "$f:1";
    EXPECT_TRUE(a.Equals(b));
    // Names are compared with case, so "K" differs from "k".
    b.name = "K";
    EXPECT_FALSE(a.Equals(b));
    LevelParameter clone = a.Clone();
    // Equals would not notice a lost older field, so the clone's copy of Float is checked on its
    // own.
    EXPECT_EQ(clone.Float, 1.0f);
    EXPECT_TRUE(clone.Equals(a));
}

}  // namespace
