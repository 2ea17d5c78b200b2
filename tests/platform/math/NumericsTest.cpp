/*
 * Pins down the exact results of rounding, truncation, checked conversion, wrapping arithmetic and
 * the Mathf helpers. Tables concentrate on halves, range limits, NaN and infinity, where a plain
 * C++ cast or signed operation can be undefined or round another way. Nearly all comparisons are
 * exact, since a result that is merely close would hide the wrong rule.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "platform/math/Mathf.h"
#include "platform/math/Numerics.h"

using namespace platform;

namespace {
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr int32_t kMin32 = std::numeric_limits<int32_t>::min();
constexpr int64_t kMin64 = std::numeric_limits<int64_t>::min();

// One input with its result under both tie rules, so that the two functions are checked side by
// side.
struct RoundCase {
    double x;
    double halfEven;
    double halfAway;
};
}  // namespace

TEST(Numerics, RoundingToWholeNumbers) {
    // 0.49999999999999994 is the largest double below 0.5; adding 0.5 and taking the floor would
    // wrongly give 1. 4503599627370495.5 is the last double with a half, since from 2^52 on
    // doubles have no fraction.
    const RoundCase cases[] = {
        {0.5, 0.0, 1.0},   {1.5, 2.0, 2.0},   {2.5, 2.0, 3.0},     {-0.5, -0.0, -1.0},
        {-1.5, -2.0, -2.0}, {-2.5, -2.0, -3.0}, {2.4, 2.0, 2.0},     {-2.6, -3.0, -3.0},
        {0.49999999999999994, 0.0, 0.0},    {4503599627370495.5, 4503599627370496.0, 4503599627370496.0},
        {1e300, 1e300, 1e300}, {kInf, kInf, kInf},
    };
    for (const RoundCase& c : cases) {
        EXPECT_EQ(RoundHalfEven(c.x), c.halfEven) << c.x;
        EXPECT_EQ(RoundHalfAway(c.x), c.halfAway) << c.x;
    }
    // EXPECT_EQ treats -0.0 and 0.0 as equal, so the sign needs this separate check.
    EXPECT_TRUE(std::signbit(RoundHalfEven(-0.4)));
    // NaN compares unequal to itself and so cannot go in the table.
    EXPECT_TRUE(std::isnan(RoundHalfEven(kNaN)));
    EXPECT_TRUE(std::isnan(RoundHalfAway(kNaN)));
}

TEST(Numerics, RoundingToDigits) {
    struct Case {
        double x;
        int digits;
        MidpointRounding mode;
        double expected;
    };
    // The value is scaled, rounded to a whole number and scaled back: 1.25 gives 12.5, which goes
    // to 12 or 13 by mode. The last input is already whole and too large to scale without loss, so
    // it must come back unchanged.
    const Case cases[] = {
        {1.25, 1, MidpointRounding::ToEven, 1.2},
        {1.35, 1, MidpointRounding::ToEven, 1.4},
        {1.25, 1, MidpointRounding::AwayFromZero, 1.3},
        {-1.25, 1, MidpointRounding::AwayFromZero, -1.3},
        // 1.005 * 100 is just below 100.5 in binary, so it rounds down whatever the mode.
        {1.005, 2, MidpointRounding::AwayFromZero, 1.0},
        {2.71828, 3, MidpointRounding::ToZero, 2.718},
        {-2.71828, 3, MidpointRounding::ToZero, -2.718},
        {-2.71828, 2, MidpointRounding::ToNegativeInfinity, -2.72},
        {2.71828, 2, MidpointRounding::ToPositiveInfinity, 2.72},
        {12345678901234567.0, 2, MidpointRounding::ToEven, 12345678901234567.0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Round(c.x, c.digits, c.mode), c.expected) << c.x << " digits " << c.digits;
    EXPECT_EQ(Round(2.5f, 0), 2.0f);
    EXPECT_EQ(Round(0.125f, 2, MidpointRounding::AwayFromZero), 0.13f);
    // Digits may run from 0 to 15 for double and 0 to 6 for float.
    EXPECT_THROW(Round(1.0, 16), ArgumentOutOfRangeError);
    EXPECT_THROW(Round(1.0, -1), ArgumentOutOfRangeError);
    EXPECT_THROW(Round(1.0f, 7), ArgumentOutOfRangeError);
}

TEST(Numerics, TruncationGivesTheMinimumForNaNAndOutOfRange) {
    struct Case {
        double x;
        int32_t expected;
    };
    // The fraction is dropped before the range matters: 2147483647.9 still fits, while
    // 2147483648.0 does not. The minimum is also a proper result, as for -2147483648.9, so it does
    // not by itself prove bad input.
    const Case cases[] = {
        {2.9, 2},         {-2.9, -2},       {2147483647.9, 2147483647}, {-2147483648.9, kMin32},
        {2147483648.0, kMin32}, {-2147483649.0, kMin32}, {kNaN, kMin32},  {kInf, kMin32}, {-kInf, kMin32},
    };
    for (const Case& c : cases) EXPECT_EQ(TruncToInt32(c.x), c.expected) << c.x;
    EXPECT_EQ(TruncToInt64(-2.9), -2);
    // The literal 2^53 + 1 has no double of its own and is already 2^53 before the call.
    EXPECT_EQ(TruncToInt64(9007199254740993.0), 9007199254740992);
    // 2^63 is about 9.22e18, so this is just out of range.
    EXPECT_EQ(TruncToInt64(9.3e18), kMin64);
    EXPECT_EQ(TruncToInt64(kNaN), kMin64);
    EXPECT_EQ(TruncToInt64(-9223372036854775808.0), kMin64);
}

TEST(Numerics, ConvertRoundsHalvesToEvenAndRefusesOverflow) {
    struct Case {
        double x;
        int32_t expected;
    };
    // Rounding comes before the range check. -2147483648.5 ties to the even -2147483648 and fits,
    // while 2147483647.5 ties up to 2147483648 and must throw.
    const Case cases[] = {
        {2.5, 2}, {3.5, 4}, {-2.5, -2}, {-3.5, -4}, {2.6, 3}, {-2.6, -3}, {0.49, 0},
        {2147483647.4, 2147483647}, {-2147483648.5, kMin32},
    };
    for (const Case& c : cases) EXPECT_EQ(ConvertToInt32(c.x), c.expected) << c.x;
    for (double bad : {2147483647.5, -2147483648.6, kNaN, kInf})
        EXPECT_THROW(ConvertToInt32(bad), OverflowError) << bad;
    EXPECT_EQ(ConvertToInt64(2.5), 2);
    EXPECT_THROW(ConvertToInt64(9.3e18), OverflowError);
}

// Signed overflow is undefined in C++, so code that relies on wrapping needs these helpers. 65536
// * 65536 is 2^32, whose low 32 bits are 0, and the negated minimum wraps back to itself.
TEST(Numerics, UncheckedArithmeticKeepsTheLow32Bits) {
    EXPECT_EQ(WrapToInt32(int64_t{2147483648}), kMin32);
    EXPECT_EQ(WrapToInt32(int64_t{-1}), -1);
    EXPECT_EQ(WrapToInt32(uint64_t{0xFFFFFFFF00000007}), 7);
    EXPECT_EQ(Low32(uint64_t{0x1'0000'0005}), 5u);
    EXPECT_EQ(WrapAdd(int32_t{2147483647}, int32_t{1}), kMin32);
    EXPECT_EQ(WrapSub(kMin32, int32_t{1}), 2147483647);
    EXPECT_EQ(WrapMul(int32_t{65536}, int32_t{65536}), 0);
    EXPECT_EQ(WrapNeg(kMin32), kMin32);
    EXPECT_EQ(WrapAdd(std::numeric_limits<int64_t>::max(), int64_t{1}), kMin64);
}

TEST(Mathf, EngineRoundingAndIntConversions) {
    struct Case {
        float x;
        int32_t round, floor, ceil;
    };
    // Halves go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4. NaN and values beyond int32
    // give the minimum in all three conversions.
    const Case cases[] = {
        {2.5f, 2, 2, 3}, {3.5f, 4, 3, 4}, {-2.5f, -2, -3, -2}, {-0.5f, 0, -1, 0}, {0.4999f, 0, 0, 1},
        {std::numeric_limits<float>::quiet_NaN(), kMin32, kMin32, kMin32}, {3e9f, kMin32, kMin32, kMin32},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Mathf::RoundToInt(c.x), c.round) << c.x;
        EXPECT_EQ(Mathf::FloorToInt(c.x), c.floor) << c.x;
        EXPECT_EQ(Mathf::CeilToInt(c.x), c.ceil) << c.x;
    }
    EXPECT_EQ(Mathf::Round(-2.5f), -2.0f);
    // The minimum has no positive counterpart in 32 bits, so Abs throws here instead of wrapping.
    EXPECT_THROW(Mathf::Abs(kMin32), OverflowError);
}

TEST(Mathf, ScalarRules) {
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-3.0f), -1.0f);
    EXPECT_EQ(Mathf::Lerp(0.0f, 10.0f, 2.0f), 10.0f);
    EXPECT_EQ(Mathf::Lerp(0.0f, 10.0f, -1.0f), 0.0f);
    EXPECT_EQ(Mathf::LerpUnclamped(0.0f, 10.0f, 2.0f), 20.0f);
    // Equal ends would mean dividing by zero; the answer is 0 whatever the value.
    EXPECT_EQ(Mathf::InverseLerp(2.0f, 2.0f, 5.0f), 0.0f);
    EXPECT_EQ(Mathf::InverseLerp(0.0f, 10.0f, 15.0f), 1.0f);
    // The ends may be in falling order: (2.5 - 10) / (0 - 10) = 0.75.
    EXPECT_EQ(Mathf::InverseLerp(10.0f, 0.0f, 2.5f), 0.75f);
    EXPECT_EQ(Mathf::Repeat(7.0f, 3.0f), 1.0f);
    // Unlike fmod, which would give -1, the result stays within 0 and the length.
    EXPECT_EQ(Mathf::Repeat(-1.0f, 3.0f), 2.0f);
    EXPECT_EQ(Mathf::PingPong(3.0f, 2.0f), 1.0f);
    // The short way round: 340 degrees forward is 20 back. Exactly 180 stays positive.
    EXPECT_EQ(Mathf::DeltaAngle(10.0f, 350.0f), -20.0f);
    EXPECT_EQ(Mathf::DeltaAngle(0.0f, 180.0f), 180.0f);
    EXPECT_EQ(Mathf::MoveTowards(0.0f, 10.0f, 3.0f), 3.0f);
    // The step is cut short at the target, so it never overshoots.
    EXPECT_EQ(Mathf::MoveTowards(9.0f, 10.0f, 3.0f), 10.0f);
    EXPECT_EQ(Mathf::MoveTowards(0.0f, -10.0f, 3.0f), -3.0f);
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0000001f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.00001f));
    // Near zero the tolerance is a small multiple of Epsilon, and the comparison is strict: 7
    // passes and 8 does not.
    EXPECT_TRUE(Mathf::Approximately(0.0f, Mathf::Epsilon * 7.0f));
    EXPECT_FALSE(Mathf::Approximately(0.0f, Mathf::Epsilon * 8.0f));
    EXPECT_EQ(Mathf::Rad2Deg, 57.29578f);
    EXPECT_EQ(Mathf::Max({1.0f, 7.0f, -3.0f}), 7.0f);
    EXPECT_EQ(Mathf::Min({4, 2, 9}), 2);
    // An empty list gives 0 and does not throw.
    EXPECT_EQ(Mathf::Max(std::initializer_list<float>{}), 0.0f);
    // The double-precision path rounds once; sinf may differ in the last place on other hosts.
    EXPECT_EQ(Mathf::Sin(1.0f), static_cast<float>(std::sin(static_cast<double>(1.0f))));
}
