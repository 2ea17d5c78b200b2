/*
 * Checks a signed duration counted in 100 ns ticks: how fractional amounts are rounded into it,
 * how parts and totals are read back, and how it is written as text. The tests are tables of
 * inputs and expected results with no shared state, and they include the smallest and largest
 * spans, where negation, addition and printing are most likely to overflow.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/base/Exception.h"
#include "platform/text/Format.h"
#include "platform/time/TimeSpan.h"

using namespace platform;

namespace {

constexpr int64_t kMs = TimeSpan::TicksPerMillisecond;

// Rounding is symmetric around zero: 0.0015 s is 1.5 ms and gives 2, -0.0015 s gives -2. It also
// hides the error of a float widened to double, so 0.1f seconds is exactly 100 ms.
TEST(TimeSpan, FromDoubleRoundsToTheMillisecondHalvesAway) {
    const struct {
        TimeSpan span;
        int64_t ticks;
    } cases[] = {
        {TimeSpan::FromSeconds(0.0015), 2 * kMs},
        {TimeSpan::FromSeconds(-0.0015), -2 * kMs},
        {TimeSpan::FromMilliseconds(2.5), 3 * kMs},
        {TimeSpan::FromMilliseconds(0.4999), 0},
        {TimeSpan::FromMilliseconds(-0.5), -1 * kMs},
        {TimeSpan::FromSeconds(0.0001), 0},
        {TimeSpan::FromMinutes(0.5), 30000 * kMs},
        {TimeSpan::FromHours(29), 29 * TimeSpan::TicksPerHour},
        {TimeSpan::FromDays(1.5), 36 * TimeSpan::TicksPerHour},
        {TimeSpan::FromSeconds(static_cast<double>(0.1f)), 100 * kMs},  // 0.100000001490116 s
    };
    for (const auto& c : cases) EXPECT_EQ(c.span.Ticks(), c.ticks);
    // Not-a-number and too large are told apart by their error types.
    EXPECT_THROW(TimeSpan::FromSeconds(std::nan("")), ArgumentError);
    EXPECT_THROW(TimeSpan::FromDays(1e300), OverflowError);
}

TEST(TimeSpan, ComponentsTruncateTowardZeroAndTotals) {
    const TimeSpan negative = -TimeSpan(0, 5, 30);
    // Every part carries the sign of the whole: minus five and a half minutes reads as -5 minutes
    // and -30 seconds, not as -6 and +30.
    EXPECT_EQ(negative.Minutes(), -5);
    EXPECT_EQ(negative.Seconds(), -30);
    EXPECT_EQ(negative.Hours(), 0);
    const TimeSpan dayAndHalf = -TimeSpan::FromDays(1.5);
    EXPECT_EQ(dayAndHalf.Days(), -1);
    EXPECT_EQ(dayAndHalf.Hours(), -12);
    const TimeSpan t(1, 2, 3, 4, 567);
    EXPECT_EQ(t.Days(), 1);
    EXPECT_EQ(t.Hours(), 2);
    EXPECT_EQ(t.Minutes(), 3);
    EXPECT_EQ(t.Seconds(), 4);
    EXPECT_EQ(t.Milliseconds(), 567);
    EXPECT_EQ(TimeSpan(0, 90, 0).TotalHours(), 1.5);
    EXPECT_EQ(TimeSpan(24, 0, 0).TotalHours(), 24.0);
    EXPECT_DOUBLE_EQ(TimeSpan(0, 59, 5).TotalMinutes(), 59.0 + 5.0 / 60.0);
    // The largest tick count divided by 10000 is 922337203685477.58; the total expected here is
    // without the fraction.
    EXPECT_EQ(TimeSpan::MaxValue().TotalMilliseconds(), 922337203685477.0);
    EXPECT_THROW(TimeSpan::MaxValue() + TimeSpan(1), OverflowError);
    // The lowest 64-bit number has no positive counterpart, so negating it must throw.
    EXPECT_THROW(TimeSpan::MinValue().Negate(), OverflowError);
    EXPECT_EQ(TimeSpan(-5).Duration(), TimeSpan(5));
    EXPECT_LT(TimeSpan(1), TimeSpan(2));
}

TEST(TimeSpan, ConstantAndGeneralForms) {
    // The default form shows days and fraction only when they are not zero, the fraction then with
    // seven digits; "G" shows both regardless. Custom patterns print the parts of the span, so 29
    // hours gives 05 for hh, and they write no sign: minus 5:30 comes out as "05:30".
    const struct {
        TimeSpan span;
        const char* format;
        const char* expected;
    } cases[] = {
        {TimeSpan(1, 5, 0, 0), "", "1.05:00:00"},
        {TimeSpan::FromHours(29), "c", "1.05:00:00"},
        {TimeSpan(), "", "00:00:00"},
        {-TimeSpan(0, 5, 30), "", "-00:05:30"},
        {-TimeSpan(1, 2, 3, 4, 5), "", "-1.02:03:04.0050000"},
        {TimeSpan(10, 0, 0, 0), "c", "10.00:00:00"},
        {TimeSpan(1), "", "00:00:00.0000001"},
        {TimeSpan::MaxValue(), "", "10675199.02:48:05.4775807"},
        {TimeSpan::MinValue(), "", "-10675199.02:48:05.4775808"},
        {TimeSpan(0, 1, 2, 3, 400), "g", "1:02:03.4"},
        {TimeSpan(1, 12, 0, 0), "g", "1:12:00:00"},
        {-TimeSpan(0, 0, 5), "g", "-0:00:05"},
        {TimeSpan(0, 1, 2, 3), "G", "0:01:02:03.0000000"},
        {TimeSpan::FromHours(29), "hh\\:mm\\:ss", "05:00:00"},
        {TimeSpan::FromHours(29), "%h", "5"},
        {TimeSpan::FromHours(29), "dd\\.hh", "01.05"},
        {-TimeSpan(0, 5, 30), "mm':'ss", "05:30"},
        {TimeSpan(0, 0, 0, 1, 230), "s\\.fff", "1.230"},
        {TimeSpan(0, 0, 0, 1, 230), "s\\.FFF", "1.23"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.span.ToString(c.format), c.expected) << c.format;
    // Rejected in turn: a literal colon neither escaped nor quoted, too many h, an unknown letter,
    // eight f where a tick allows seven digits, an unclosed quote, and a backslash with nothing
    // after it.
    for (const char* bad : {"hh:mm", "hhh", "x", "ffffffff", "'open", "\\"})
        EXPECT_THROW(TimeSpan(1).ToString(bad), FormatError) << bad;
    EXPECT_EQ(Format("{0}|{0:hh}", TimeSpan(3, 4, 5)), "03:04:05|03");
}

}  // namespace
