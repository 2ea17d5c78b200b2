/*
 * Checks Decimal through its text form, because comparing values would hide the scale: 1.0 equals
 * 1.00 but prints differently. Inputs are parsed by D, put through arithmetic, rounding or
 * conversion, and compared as strings; the limits are checked through the exceptions they raise.
 */
#include <gtest/gtest.h>

#include "platform/base/Exception.h"
#include "platform/math/Numerics.h"
#include "platform/text/Decimal.h"
#include "platform/text/Format.h"

using namespace platform;

namespace {

Decimal D(const char* s) {
    return Decimal::Parse(s);
}

// Trailing zeros survive parsing, while spaces, a plus sign and group commas do not. The longest
// value is 2^96 - 1, the largest that fits, so adding one to it makes TryParse fail.
TEST(DecimalValue, TextKeepsTheScale) {
    const struct {
        const char* text;
        const char* expected;
    } cases[] = {{"4.990", "4.990"}, {"4.99", "4.99"},
                 {"-1.50", "-1.50"}, {"0.00", "0.00"},
                 {" +12 ", "12"},    {"1,000.5", "1000.5"},
                 {".5", "0.5"},      {"79228162514264337593543950335", "79228162514264337593543950335"}};
    for (const auto& c : cases) EXPECT_EQ(D(c.text).ToString(), c.expected) << c.text;
    Decimal out;
    EXPECT_FALSE(Decimal::TryParse("79228162514264337593543950336", out));
    EXPECT_FALSE(Decimal::TryParse("1e5", out));
    EXPECT_THROW(D("x"), FormatError);
}

TEST(DecimalValue, ArithmeticScales) {
    // Sums take the larger scale and products add the scales: 1.5 * 2.00 has 1 + 2 = 3 decimals.
    // Past 28 decimals a product is rounded with ties to even, so 1.5e-28 and 2.5e-28 both give
    // 2e-28.
    const struct {
        Decimal value;
        const char* expected;
    } cases[] = {
        {D("1.10") + D("2.205"), "3.305"},
        {D("5.00") - D("5"), "0.00"},
        {D("1.5") - D("2.25"), "-0.75"},
        {D("1.5") * D("2.00"), "3.000"},
        {D("10") / D("4"), "2.5"},
        {D("1.00") / D("2"), "0.50"},
        {D("1") / D("0.01"), "100"},
        {D("1") / D("3"), "0.3333333333333333333333333333"},
        {D("2") / D("3"), "0.6666666666666666666666666667"},
        {D("100000") / D("3"), "33333.333333333333333333333333"},
        {D("0.0000000000000001") * D("0.0000000000000001"), "0.0000000000000000000000000000"},
        {D("0.00000000000001") * D("0.000000000000015"), "0.0000000000000000000000000002"},
        {D("0.00000000000001") * D("0.000000000000025"), "0.0000000000000000000000000002"},
        {-D("3.0"), "-3.0"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.value.ToString(), c.expected);
    EXPECT_THROW(Decimal::MaxValue() + Decimal(1), OverflowError);
    EXPECT_THROW(Decimal::MaxValue() * D("1.1"), OverflowError);
    EXPECT_THROW(D("1") / D("0.0"), DivideByZeroError);
    // The exact half ends in 167.5, which no longer fits with its decimal; the tie goes to the
    // even 168.
    EXPECT_EQ((Decimal::MaxValue() * D("0.5")).ToString(), "39614081257132168796771975168");
}

TEST(DecimalValue, RoundingModesAndFormats) {
    // Without a mode, ties go to the even digit: 2.345 gives 2.34 and 2.355 gives 2.36. Rounding
    // 1.2 to two places adds no zero.
    const struct {
        Decimal value;
        const char* expected;
    } cases[] = {
        {Decimal::Round(D("2.345"), 2), "2.34"},
        {Decimal::Round(D("2.355"), 2), "2.36"},
        {Decimal::Round(D("2.345"), 2, MidpointRounding::AwayFromZero), "2.35"},
        {Decimal::Round(D("1.2"), 2), "1.2"},
        {Decimal::Round(D("-2.5"), MidpointRounding::ToNegativeInfinity), "-3"},
        {Decimal::Round(D("-2.5"), MidpointRounding::ToZero), "-2"},
        {Decimal::Round(D("2.1"), MidpointRounding::ToPositiveInfinity), "3"},
        {Decimal::Truncate(D("-7.9")), "-7"},
        {Decimal::Floor(D("-7.1")), "-8"},
        {Decimal::Ceiling(D("7.1")), "8"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.value.ToString(), c.expected);
    EXPECT_THROW(Decimal::Round(D("1"), 29), ArgumentOutOfRangeError);

    EXPECT_EQ(D("2.345").ToString("F2"), "2.35");  // the formatter rounds halves away
    EXPECT_EQ(D("1").ToString("F2"), "1.00");
    EXPECT_EQ(D("-0.001").ToString("F2"), "0.00");
    EXPECT_EQ(D("1234.5").ToString("0.00"), "1234.50");
    EXPECT_EQ(Format("{0:F2} {1}", D("4.999"), "USD"), "5.00 USD");
    EXPECT_EQ(Format("{0}", D("4.990")), "4.990");
    EXPECT_THROW(D("1").ToString("R"), FormatError);
}

TEST(DecimalValue, ConversionsAndEquality) {
    // A double is taken at 15 significant digits, so 0.1 arrives without its binary tail. 1e-30
    // lies below the last decimal place and becomes 0, whereas 1e29 is above the maximum and
    // throws.
    EXPECT_EQ(Decimal(0.1).ToString(), "0.1");
    EXPECT_EQ(Decimal(4.99).ToString(), "4.99");
    EXPECT_EQ(Decimal(1.0 / 3.0).ToString(), "0.333333333333333");
    EXPECT_EQ(Decimal(0.1f).ToString(), "0.1");
    EXPECT_EQ(Decimal(1e-30).ToString(), "0");
    EXPECT_EQ(Decimal(-250.0).ToString(), "-250");
    EXPECT_THROW(Decimal(1e29), OverflowError);
    EXPECT_EQ(Decimal(int64_t{-42}).ToString(), "-42");
    EXPECT_EQ(D("4.99").ToDouble(), 4.99);
    EXPECT_EQ(D("-7.9").ToInt32(), -7);
    EXPECT_THROW(D("2147483648").ToInt32(), OverflowError);
    EXPECT_EQ(Decimal(1, 0, 0, false, 2).ToString(), "0.01");
    EXPECT_TRUE(D("1.0") == D("1.00"));
    // Values that compare equal must hash alike, so the hash cannot depend on the scale.
    EXPECT_EQ(D("1.0").GetHashCode(), D("1.00").GetHashCode());
    EXPECT_TRUE(D("-0.5") < D("0.25"));
    EXPECT_TRUE(D("-0.5") > D("-0.75"));
    EXPECT_TRUE(D("0.00") == D("-0"));
}

}  // namespace
