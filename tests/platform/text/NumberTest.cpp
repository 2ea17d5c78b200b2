/*
 * Pins down how numbers turn into text and back, mostly with tables of input, format and expected
 * result. Formatting first cuts a floating-point value to a fixed count of significant digits, 15
 * for double and 7 for float, and then applies the specifier; R instead gives the shortest text
 * that parses back. Parsing comes in two forms: Try functions report failure by their return
 * value, the others throw.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/base/Exception.h"
#include "platform/math/Numerics.h"
#include "platform/text/Number.h"

using namespace platform;

namespace {

// Shared by the two tables of doubles. The expected text is exact, including the sign and the
// width of the exponent.
struct DoubleCase {
    double value;
    const char* format;
    const char* expected;
};

// The order of the two roundings shows in the results: 1000000000000025 has 16 digits, becomes
// 1.00000000000003E+15 at 15, and so F0 prints 1000000000000030 although the value is a whole
// number.
TEST(NumberFormat, DoublesTakeFifteenDigitsThenRoundHalvesAway) {
    // With no specifier, exponents start at 1E+15 and at 1E-05. In custom patterns # drops a
    // leading zero, a trailing point prints nothing, and % multiplies by 100, so 0.256 becomes
    // 25.6 and then 26%. A second section after the semicolon serves negatives and replaces the
    // minus sign: -5 prints as y5.0.
    const DoubleCase cases[] = {
        {2.5, "F0", "3"},
        {3.5, "F0", "4"},
        {-2.5, "F0", "-3"},
        {0.5, "F0", "1"},
        {0.125, "F2", "0.13"},
        {1.005, "F2", "1.01"},   // 1.00499999999999989... is 1.00500000000000 at 15 digits
        {-0.001, "F2", "0.00"},  // a zero result has no sign
        {1234.5678, "F2", "1234.57"},
        {5.0, "F", "5.00"},
        {1e20, "F0", "100000000000000000000"},
        {0.1 + 0.2, "", "0.3"},
        {1000000000000005.0, "", "1.00000000000001E+15"},  // exact ties at the 16th digit go away from zero
        {1000000000000025.0, "", "1.00000000000003E+15"},
        {1000000000000025.0, "F0", "1000000000000030"},
        {1.0 / 3.0, "", "0.333333333333333"},
        {1.5, "G", "1.5"},
        {1e15, "", "1E+15"},
        {1e14, "", "100000000000000"},
        {0.0001, "", "0.0001"},
        {0.00001, "", "1E-05"},
        {123456789012345678.0, "", "1.23456789012346E+17"},
        {-0.0, "", "0"},
        {std::numeric_limits<double>::max(), "", "1.79769313486232E+308"},
        {std::numeric_limits<double>::denorm_min(), "", "4.94065645841247E-324"},
        {0.1, "G17", "0.10000000000000001"},
        {12345.678, "E2", "1.23E+004"},
        {1234567.891, "N2", "1,234,567.89"},
        {std::nan(""), "F2", "NaN"},
        {-std::numeric_limits<double>::infinity(), "", "-Infinity"},
        {1.5, "0.00", "1.50"},
        {2.25, "0.0", "2.3"},
        {2.5, "0.", "3"},
        {59.5, "0.", "60"},
        {4.25, "0.000", "4.250"},
        {-0.4, "0", "0"},
        {0.5, "#.##", ".5"},
        {1.0, "0.##", "1"},
        {-1.25, "0.0", "-1.3"},
        {0.256, "0%", "26%"},
        {5.0, "x0.0;y0.0", "x5.0"},
        {-5.0, "x0.0;y0.0", "y5.0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ToString(c.value, c.format), c.expected) << c.value << " " << c.format;
}

TEST(NumberFormat, FixedFormatRoundsHalvesAwayUnlikeMathRound) {
    const struct {
        double value;
        const char* f0;
        double mathRound;
    } cases[] = {{0.5, "1", 0.0}, {1.5, "2", 2.0}, {2.5, "3", 2.0}, {3.5, "4", 4.0}, {-2.5, "-3", -2.0}};
    // The two rules differ when the even neighbour is the one nearer zero: 2.5 prints as 3 but
    // RoundHalfEven gives 2. At 1.5 and 3.5 both agree.
    for (const auto& c : cases) {
        EXPECT_EQ(ToString(c.value, "F0"), c.f0) << c.value;
        EXPECT_EQ(RoundHalfEven(c.value), c.mathRound) << c.value;
    }
}

TEST(NumberFormat, FloatsTakeSevenDigits) {
    const struct {
        float value;
        const char* format;
        const char* expected;
    } cases[] = {
        {0.1f, "", "0.1"},
        {1.1f, "", "1.1"},
        {16777216.0f, "", "1.677722E+07"},
        {std::numeric_limits<float>::max(), "", "3.402823E+38"},
        {1.005f, "F2", "1.01"},
        {2.5f, "F0", "3"},
        {-2.0f, "F2", "-2.00"},
        {0.333333343f, "", "0.3333333"},
        {12345675.0f, "", "1.234568E+07"},
        {12345665.0f, "F0", "12345670"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ToString(c.value, c.format), c.expected) << c.value << " " << c.format;
}

TEST(NumberFormat, RoundTripIsShortestAndParsesBack) {
    // R keeps the sign of negative zero, which the default format drops, and uses as many digits
    // as needed: 17 for 0.1 + 0.2, one for the smallest denormal.
    const DoubleCase doubles[] = {
        {0.1 + 0.2, "R", "0.30000000000000004"},
        {1e15, "R", "1E+15"},
        {123456789012345678.0, "R", "1.2345678901234568E+17"},
        {std::numeric_limits<double>::max(), "R", "1.7976931348623157E+308"},
        {std::numeric_limits<double>::denorm_min(), "R", "5E-324"},
        {std::numeric_limits<double>::min(), "R", "2.2250738585072014E-308"},
        {-0.0, "R", "-0"},
        {100.0, "R", "100"},
    };
    for (const auto& c : doubles) {
        const std::string text = ToString(c.value, c.format);
        EXPECT_EQ(text, c.expected);
        const double back = ParseDouble(text);
        EXPECT_EQ(back, c.value) << text;
        // -0.0 == 0.0 holds, so a lost sign would pass the comparison above.
        EXPECT_EQ(std::signbit(back), std::signbit(c.value)) << text;
    }
    const struct {
        float value;
        const char* expected;
    } floats[] = {
        {std::numeric_limits<float>::max(), "3.4028235E+38"},
        {std::numeric_limits<float>::denorm_min(), "1E-45"},
        {std::numeric_limits<float>::min(), "1.1754944E-38"},
        {16777216.0f, "16777216"},
        {0.1f, "0.1"},
        {1.0e8f, "1E+08"},
    };
    for (const auto& c : floats) {
        // The float overload looks for the shortest text that is unique among floats, not doubles,
        // so it has to be read back with ParseSingle. 16777216 stays plain here, though the
        // seven-digit default needs an exponent.
        const std::string text = ToString(c.value, "R");
        EXPECT_EQ(text, c.expected);
        EXPECT_EQ(ParseSingle(text), c.value) << text;
    }
}

TEST(NumberFormat, Integers) {
    EXPECT_EQ(ToString(-3, "D2"), "-03");
    EXPECT_EQ(ToString(-30, "D2"), "-30");
    EXPECT_EQ(ToString(5, "D3"), "005");
    EXPECT_EQ(ToString(0, "D2"), "00");
    // The smallest value has no positive counterpart in its own type, so negating it there before
    // printing the digits would overflow.
    EXPECT_EQ(ToString(std::numeric_limits<int32_t>::min()), "-2147483648");
    EXPECT_EQ(ToString(std::numeric_limits<int64_t>::min()), "-9223372036854775808");
    EXPECT_EQ(ToString(std::numeric_limits<uint64_t>::max()), "18446744073709551615");
    // Hex shows the two's complement bits at the width of the type: 8 digits for a 32-bit -1, 16
    // for a 64-bit one.
    EXPECT_EQ(ToString(-1, "X"), "FFFFFFFF");
    EXPECT_EQ(ToString(int64_t{-1}, "x"), "ffffffffffffffff");
    EXPECT_EQ(ToString(255, "x4"), "00ff");
    EXPECT_EQ(ToString(5, "F2"), "5.00");
    // G3 keeps three significant digits, too few for a five-digit number, so it turns to an
    // exponent of at least two digits; E2 on a double writes three.
    EXPECT_EQ(ToString(12345, "G3"), "1.23E+04");
    EXPECT_EQ(ToString(7, "0.0"), "7.0");
    EXPECT_EQ(ToString(5, "00"), "05");
    EXPECT_EQ(ToString(true), "True");
    EXPECT_EQ(ToString(false), "False");
}

TEST(NumberFormat, BadSpecifiersThrow) {
    // D and X belong to integers and R to floating point, so each is rejected on the other kind; Q
    // is unknown to both.
    EXPECT_THROW(ToString(1.5, "D2"), FormatError);
    EXPECT_THROW(ToString(1.5f, "X"), FormatError);
    EXPECT_THROW(ToString(5, "Q"), FormatError);
    EXPECT_THROW(ToString(5, "R"), FormatError);
}

TEST(NumberParse, Integers) {
    const struct {
        const char* text;
        bool ok;
        int32_t value;
    } cases[] = {
        {" 42 ", true, 42},
        {"+7", true, 7},
        {"-0", true, 0},
        {"2147483647", true, 2147483647},
        {"-2147483648", true, std::numeric_limits<int32_t>::min()},
        {"2147483648", false, 0},
        {"-2147483649", false, 0},
        {"99999999999999999999", false, 0},
        {"12a", false, 0},
        {"", false, 0},
        {" ", false, 0},
        {"1 2", false, 0},
        {"1,000", false, 0},
        {"1.0", false, 0},
        {"--1", false, 0},
        {"\t\n5\r", true, 5},
    };
    for (const auto& c : cases) {
        // Starting from 99 proves that a failed parse overwrites the output with 0 and does not
        // leave the old value.
        int32_t v = 99;
        EXPECT_EQ(TryParseInt32(c.text, v), c.ok) << c.text;
        EXPECT_EQ(v, c.value) << c.text;
    }
    EXPECT_THROW(ParseInt32("2147483648"), OverflowError);
    EXPECT_THROW(ParseInt32("x"), FormatError);
    // A negative number for an unsigned type counts as out of range, not as malformed text.
    EXPECT_THROW(ParseUInt32("-1"), OverflowError);
    EXPECT_EQ(ParseInt64("-9223372036854775808"), std::numeric_limits<int64_t>::min());
    EXPECT_EQ(ParseUInt64("18446744073709551615"), std::numeric_limits<uint64_t>::max());
    EXPECT_THROW(ParseUInt64("18446744073709551616"), OverflowError);
    EXPECT_EQ(ParseInt32("1,000", NumberStyles::Number), 1000);
    EXPECT_EQ(ParseInt32("ff", NumberStyles::HexNumber), 255);
    // Hex digits are read as a bit pattern, so eight F digits give -1 and do not overflow.
    EXPECT_EQ(ParseInt32("FFFFFFFF", NumberStyles::HexNumber), -1);
}

TEST(NumberParse, FloatingPoint) {
    const struct {
        const char* text;
        bool ok;
        double value;
    } cases[] = {
        {"1.5", true, 1.5},
        {" -2.5e3 ", true, -2500.0},
        {".5", true, 0.5},
        {"5.", true, 5.0},
        {"1,000.5", true, 1000.5},
        {"+1E-2", true, 0.01},
        {"abc", false, 0},
        {"1.5.2", false, 0},
        {"", false, 0},
        {"0x10", false, 0},
        {"1e", false, 0},
        {",5", false, 0},
        {"1e400", true, std::numeric_limits<double>::infinity()},
        {"-1e400", true, -std::numeric_limits<double>::infinity()},
        {"1e-400", true, 0.0},
        {"Infinity", true, std::numeric_limits<double>::infinity()},
        {"-infinity", true, -std::numeric_limits<double>::infinity()},
    };
    for (const auto& c : cases) {
        double v = 99;
        EXPECT_EQ(TryParseDouble(c.text, v), c.ok) << c.text;
        EXPECT_EQ(v, c.value) << c.text;
    }
    // NaN is tested apart from the table because it does not equal itself, so EXPECT_EQ would
    // fail.
    double nan = 0;
    EXPECT_TRUE(TryParseDouble("NaN", nan));
    EXPECT_TRUE(std::isnan(nan));
    EXPECT_THROW(ParseDouble("1,5.x"), FormatError);
    // Without the thousands style a comma stops the number.
    float f = 1;
    EXPECT_FALSE(TryParseSingle("2,5", f, NumberStyles::Float));
    EXPECT_EQ(f, 0.0f);
}

TEST(NumberParse, FloatIsReadStraightToSinglePrecision) {
    // Just above the midpoint between 1 and the next float: through double it would tie and
    // round to 1.
    EXPECT_EQ(ParseSingle("1.00000005960464477539062500001"), 1.00000011920928955078125f);
    EXPECT_EQ(ParseSingle("0.1"), 0.1f);
    EXPECT_EQ(ParseSingle("3.4028235e38"), std::numeric_limits<float>::max());
    EXPECT_EQ(ParseSingle("1e39"), std::numeric_limits<float>::infinity());
}

TEST(NumberParse, Booleans) {
    const struct {
        const char* text;
        bool ok;
        bool value;
    } cases[] = {{"true", true, true},  {" FALSE ", true, false}, {"True", true, true},
                 {"yes", false, false}, {"", false, false},       {"1", false, false}};
    for (const auto& c : cases) {
        // Starts as true so that the failing rows, which expect false, show that the output was
        // reset.
        bool v = true;
        EXPECT_EQ(TryParseBool(c.text, v), c.ok) << c.text;
        EXPECT_EQ(v, c.value) << c.text;
    }
    EXPECT_THROW(ParseBool("yes"), FormatError);
}

}  // namespace
