/*
 * Pins calendar arithmetic, text forms, packed forms and zone conversion against a clock that
 * moves only when a test tells it to. A time is a tick count of 100 ns units from the start of
 * year 1, plus a kind saying whether it is UTC, local or unspecified. Clock and zone are static
 * state, so tests that depend on an offset set the zone first, and the fixture restores the
 * defaults around each test.
 */
#include "platform/time/Fwd.h"

#include <gtest/gtest.h>

#include "platform/base/Exception.h"
#include "platform/base/StaticState.h"
#include "platform/text/Format.h"
#include "platform/time/DateTime.h"
#include "platform/time/WallClock.h"

using namespace platform;

namespace {

constexpr int64_t kMs = TimeSpan::TicksPerMillisecond;
constexpr int64_t kHour = TimeSpan::TicksPerHour;

// Resets on both sides of a test: before, so that it starts from the default clock and zone, and
// after, so that a zone it set does not reach other tests in the same program.
class DateTimeTest : public ::testing::Test {
protected:
    void SetUp() override { StaticRegistry::ResetAll(); }
    void TearDown() override { StaticRegistry::ResetAll(); }
};

TEST_F(DateTimeTest, CalendarFieldsAndValidation) {
    const DateTime d(2024, 2, 29, 13, 45, 30, 123);
    EXPECT_EQ(d.Year(), 2024);
    EXPECT_EQ(d.Month(), 2);
    EXPECT_EQ(d.Day(), 29);
    EXPECT_EQ(d.Hour(), 13);
    EXPECT_EQ(d.Minute(), 45);
    EXPECT_EQ(d.Second(), 30);
    EXPECT_EQ(d.Millisecond(), 123);
    EXPECT_EQ(d.DayOfWeek(), DayOfWeek::Thursday);
    // 31 days of January plus 29 makes day 60; the count starts at 1.
    EXPECT_EQ(d.DayOfYear(), 60);
    EXPECT_EQ(d.Date(), DateTime(2024, 2, 29));
    EXPECT_EQ(d.TimeOfDay(), TimeSpan(0, 13, 45, 30, 123));
    EXPECT_EQ(DateTime(9999, 12, 31, 23, 59, 59).Year(), 9999);
    EXPECT_EQ(DateTime(1, 1, 1).Ticks(), 0);
    EXPECT_EQ(DateTime(1970, 1, 1).Ticks(), DateTime::UnixEpochTicks);
    EXPECT_THROW(DateTime(2023, 2, 29), ArgumentOutOfRangeError);
    EXPECT_THROW(DateTime(2024, 1, 1, 24, 0, 0), ArgumentOutOfRangeError);
    EXPECT_THROW(DateTime(int64_t{-1}), ArgumentOutOfRangeError);
    // 1900 divides by 100 but not by 400 and is no leap year; 2000 divides by 400 and is one.
    EXPECT_EQ(DateTime::DaysInMonth(1900, 2), 28);
    EXPECT_EQ(DateTime::DaysInMonth(2000, 2), 29);
}

// Fractional amounts become whole milliseconds before they are added: 0.0015 s is 1.5 ms and gives
// 2, -0.5 ms gives -1, 0.49 ms gives 0. The same rounding absorbs the floating-point error of a
// third of a day, which lands on exactly 8 hours. AddTicks takes whole ticks and is not rounded,
// so 7 stays 7.
TEST_F(DateTimeTest, AddRoundsToTheMillisecondHalvesAway) {
    const DateTime base(2024, 1, 1);
    const struct {
        DateTime value;
        int64_t delta;
    } cases[] = {
        {base.AddSeconds(0.0015), 2 * kMs},
        {base.AddMilliseconds(0.5), 1 * kMs},
        {base.AddMilliseconds(-0.5), -1 * kMs},
        {base.AddMilliseconds(0.49), 0},
        {base.AddDays(1.0 / 3.0), 8 * kHour},
        {base.AddHours(-1.5), -90 * 60000 * kMs},
        {base.AddMinutes(0.00001), 1 * kMs},  // 0.6 ms
        {base.AddTicks(7), 7},
    };
    for (const auto& c : cases) EXPECT_EQ(c.value.Ticks() - base.Ticks(), c.delta);
    // Leaving the range from year 1 to year 9999 throws at either end instead of wrapping or
    // clamping.
    EXPECT_THROW(DateTime::MaxValue().AddSeconds(1), ArgumentOutOfRangeError);
    EXPECT_THROW(DateTime::MinValue().AddTicks(-1), ArgumentOutOfRangeError);
    EXPECT_THROW(base.AddDays(1e10), ArgumentOutOfRangeError);
    // A day the target month lacks is pulled back to that month's last day: 31 January plus one
    // month is 29 February 2024, and 31 March minus 13 months is 28 February 2023.
    EXPECT_EQ(DateTime(2024, 1, 31).AddMonths(1), DateTime(2024, 2, 29));
    EXPECT_EQ(DateTime(2024, 3, 31).AddMonths(-13), DateTime(2023, 2, 28));
    EXPECT_EQ(DateTime(2024, 2, 29).AddYears(1), DateTime(2025, 2, 28));
    EXPECT_EQ((DateTime(2024, 1, 2) - DateTime(2024, 1, 1)).TotalHours(), 24.0);
}

// Equality and order look at ticks alone, with no conversion between zones. An EXPECT_EQ on two
// times therefore says nothing about their kind, which is why other tests assert Kind()
// separately.
TEST_F(DateTimeTest, ComparisonIgnoresKind) {
    const int64_t t = DateTime(2024, 5, 1).Ticks();
    EXPECT_EQ(DateTime(t, DateTimeKind::Utc), DateTime(t, DateTimeKind::Local));
    EXPECT_LT(DateTime(t, DateTimeKind::Local), DateTime(t + 1, DateTimeKind::Utc));
    EXPECT_EQ(DateTime::SpecifyKind(DateTime(t), DateTimeKind::Utc).Kind(), DateTimeKind::Utc);
}

TEST_F(DateTimeTest, Formats) {
    const DateTime d(2024, 3, 5, 7, 8, 9, DateTimeKind::Utc);
    // A single letter names a standard format and anything longer is a custom pattern, so "d" is
    // the short date while "%d" is the day number, 5. An empty format acts as "G". FFF drops
    // trailing zeros, and the point before it too when nothing is left, where fff keeps ".000".
    const struct {
        const char* format;
        const char* expected;
    } cases[] = {
        {"", "03/05/2024 07:08:09"},
        {"G", "03/05/2024 07:08:09"},
        {"yyyy-MM-dd HH:mm:ss", "2024-03-05 07:08:09"},
        {"dd/MM/yyyy HH:mm:ss", "05/03/2024 07:08:09"},
        {"o", "2024-03-05T07:08:09.0000000Z"},
        {"s", "2024-03-05T07:08:09"},
        {"u", "2024-03-05 07:08:09Z"},
        {"d", "03/05/2024"},
        {"D", "Tuesday, 05 March 2024"},
        {"ddd, dd MMM yyyy", "Tue, 05 Mar 2024"},
        {"h:mm tt", "7:08 AM"},
        {"%d", "5"},
        {"d/M/yy", "5/3/24"},
        {"HH:mm:ss.fff", "07:08:09.000"},
        {"HH:mm:ss.FFF", "07:08:09"},
        {"'at' HH\\h", "at 07h"},
        {"%K", "Z"},
    };
    for (const auto& c : cases) EXPECT_EQ(d.ToString(c.format), c.expected) << c.format;
    EXPECT_EQ(DateTime(2024, 3, 5, 19, 0, 0).ToString("hh tt"), "07 PM");
    EXPECT_THROW(d.ToString("Q"), FormatError);
    EXPECT_THROW(d.ToString("K"), FormatError);  // one letter is always a standard format
    // The text after the colon in a placeholder is handed on as the value's own format.
    EXPECT_EQ(Format("{0:yyyy}/{1}", d, 1), "2024/1");
}

TEST_F(DateTimeTest, ParseExactIsStrict) {
    const char* kFormat = "dd/MM/yyyy HH:mm:ss";
    const DateTime d = DateTime::ParseExact("05/03/2024 07:08:09", kFormat);
    EXPECT_EQ(d, DateTime(2024, 3, 5, 7, 8, 9));
    EXPECT_EQ(d.Kind(), DateTimeKind::Unspecified);
    EXPECT_EQ(DateTime::ParseExact("29/02/2024 23:59:59", kFormat), DateTime(2024, 2, 29, 23, 59, 59));
    // Each string departs from the pattern in one way: a missing leading zero, stray space at
    // either end, a day or month that does not exist, another separator, no text, a short year,
    // hour 24, or absent seconds.
    const char* bad[] = {"5/03/2024 07:08:09",
                         "05/03/2024 7:08:09",
                         "05/03/2024 07:08:09 ",
                         " 05/03/2024 07:08:09",
                         "31/02/2024 00:00:00",
                         "05-03-2024 07:08:09",
                         "",
                         "05/13/2024 00:00:00",
                         "05/03/24 07:08:09",
                         "05/03/2024 24:00:00",
                         "05/03/2024 07:08"};
    for (const char* s : bad) {
        // Starts at a value other than MinValue, so the check after the call proves that a failed
        // parse overwrites the output.
        DateTime out(2024, 1, 1);
        EXPECT_FALSE(DateTime::TryParseExact(s, kFormat, out)) << s;
        EXPECT_EQ(out, DateTime::MinValue()) << s;
    }
    EXPECT_THROW(DateTime::ParseExact("nope", kFormat), FormatError);
    EXPECT_EQ(DateTime::ParseExact("Tue, 05 Mar 2024 07:08 PM", "ddd, dd MMM yyyy hh:mm tt"),
              DateTime(2024, 3, 5, 19, 8, 0));
    DateTime wrongDay;
    EXPECT_FALSE(
        DateTime::TryParseExact("Wed, 05 Mar 2024", "ddd, dd MMM yyyy", wrongDay));  // the 5th is a Tuesday
    // Only a time: the date is today's.
    WallClock::SetZone(TimeZoneRule::Fixed(TimeSpan(3, 0, 0)));
    // 22:00 UTC on 30 June is already 01:00 on 1 July at +3, so the date filled in must be the
    // local one.
    WallClock::Set(DateTime(2026, 6, 30, 22, 0, 0, DateTimeKind::Utc));
    EXPECT_EQ(DateTime::ParseExact("10:15", "HH:mm"), DateTime(2026, 7, 1, 10, 15, 0));
}

// The low 62 bits hold ticks and the top two the kind: bit 62 for UTC, bit 63 for local, neither
// for unspecified. The ticks of year 9999, about 3.2e18, stay below 2^62, about 4.6e18, so they
// never run into the flags. Local times are stored as their UTC ticks: t + 3 h at offset +3 packs
// as t.
TEST_F(DateTimeTest, BinaryFormRoundTripsEveryKind) {
    WallClock::SetZone(TimeZoneRule::Fixed(TimeSpan(3, 0, 0)));
    const int64_t t = DateTime(2024, 1, 1).Ticks();
    const struct {
        DateTime value;
        uint64_t packed;
    } cases[] = {
        {DateTime(t, DateTimeKind::Unspecified), static_cast<uint64_t>(t)},
        {DateTime(t, DateTimeKind::Utc), static_cast<uint64_t>(t) | (uint64_t{1} << 62)},
        {DateTime(t + 3 * kHour, DateTimeKind::Local), static_cast<uint64_t>(t) | (uint64_t{1} << 63)},
        // UTC one hour before the calendar's start: stored just below 2^62.
        {DateTime(2 * kHour, DateTimeKind::Local),
         static_cast<uint64_t>((int64_t{1} << 62) - kHour) | (uint64_t{1} << 63)},
        {DateTime(1970, 1, 1, 0, 0, 0, DateTimeKind::Utc),
         static_cast<uint64_t>(DateTime::UnixEpochTicks) | (uint64_t{1} << 62)},
        {DateTime::MaxValue(), static_cast<uint64_t>(DateTime::MaxTicks)},
    };
    for (const auto& c : cases) {
        const int64_t packed = c.value.ToBinary();
        // Compared as unsigned because bit 63 makes the packed form of a local time a negative
        // number.
        EXPECT_EQ(static_cast<uint64_t>(packed), c.packed) << c.value.ToString("o");
        const DateTime back = DateTime::FromBinary(packed);
        EXPECT_EQ(back.Ticks(), c.value.Ticks());
        EXPECT_EQ(back.Kind(), c.value.Kind());
    }
    // A local time keeps its instant when read under another zone.
    const int64_t packed = DateTime(2024, 1, 1, 12, 0, 0, DateTimeKind::Local).ToBinary();
    // Noon at +3 was packed as 09:00 UTC; read back at +5 it becomes 14:00.
    WallClock::SetZone(TimeZoneRule::Fixed(TimeSpan(5, 0, 0)));
    EXPECT_EQ(DateTime::FromBinary(packed), DateTime(2024, 1, 1, 14, 0, 0));
    EXPECT_THROW(DateTime::FromBinary(DateTime::MaxTicks + 1), ArgumentError);
}

// File times count ticks from the start of 1601 in UTC, so 02:00 local at +2 and 00:00 UTC on the
// same day give one number. Times before that start have no file time, and negative file times are
// refused.
TEST_F(DateTimeTest, FileAndUnixTimes) {
    WallClock::SetZone(TimeZoneRule::Fixed(TimeSpan(2, 0, 0)));
    const int64_t utcMidnight = DateTime(2024, 1, 1).Ticks() - DateTime::FileTimeEpochTicks;
    EXPECT_EQ(DateTime(2024, 1, 1, 2, 0, 0, DateTimeKind::Local).ToFileTime(), utcMidnight);
    EXPECT_EQ(DateTime(2024, 1, 1, 2, 0, 0).ToFileTime(), utcMidnight);  // unspecified counts as local
    EXPECT_EQ(DateTime(2024, 1, 1, 0, 0, 0, DateTimeKind::Utc).ToFileTimeUtc(), utcMidnight);
    const DateTime local = DateTime::FromFileTime(utcMidnight);
    EXPECT_EQ(local, DateTime(2024, 1, 1, 2, 0, 0));
    EXPECT_EQ(local.Kind(), DateTimeKind::Local);
    EXPECT_EQ(DateTime::FromFileTimeUtc(0), DateTime(1601, 1, 1));
    EXPECT_THROW(DateTime::FromFileTime(-1), ArgumentOutOfRangeError);
    EXPECT_THROW(DateTime(1600, 12, 31, 0, 0, 0, DateTimeKind::Utc).ToFileTimeUtc(), ArgumentOutOfRangeError);

    EXPECT_EQ(DateTime::FromUnixTimeMilliseconds(0), DateTime::UnixEpoch());
    EXPECT_EQ(DateTime::FromUnixTimeMilliseconds(0).Kind(), DateTimeKind::Utc);
    // The last value is the final millisecond of year 9999; one more is refused below.
    for (int64_t ms : {int64_t{0}, int64_t{1700000000123}, int64_t{-1}, int64_t{253402300799999}})
        EXPECT_EQ(DateTime::FromUnixTimeMilliseconds(ms).ToUnixTimeMilliseconds(), ms);
    // 5000 ticks are half a millisecond, so this lies at -0.5 ms and goes down to -1, not toward
    // zero. The nanosecond form does the same: -1 ns becomes one whole tick before the epoch.
    EXPECT_EQ(DateTime(DateTime::UnixEpochTicks - 5000).ToUnixTimeMilliseconds(), -1);
    EXPECT_EQ(DateTime::FromUnixTimeSeconds(1700000000).ToUnixTimeMilliseconds(), 1700000000000);
    EXPECT_THROW(DateTime::FromUnixTimeMilliseconds(253402300800000), ArgumentOutOfRangeError);
    // Nanoseconds come back exact here because the value is a multiple of 100, the length of a
    // tick.
    const int64_t uploadNs = int64_t{1700000000123} * 1000000;
    EXPECT_EQ(DateTime::FromUnixTimeNanoseconds(uploadNs), DateTime::FromUnixTimeMilliseconds(1700000000123));
    EXPECT_EQ(DateTime::FromUnixTimeNanoseconds(uploadNs).ToUnixTimeNanoseconds(), uploadNs);
    EXPECT_EQ(DateTime::FromUnixTimeNanoseconds(-1).Ticks(), DateTime::UnixEpochTicks - 1);
}

// Change points are given in UTC: the offset goes from 0 to +1 h at 01:00 UTC on 31 March and back
// at 01:00 UTC on 27 October.
TEST_F(DateTimeTest, ScriptedDaylightSaving) {
    const int64_t springUtc = DateTime(2024, 3, 31, 1, 0, 0).Ticks();
    const int64_t autumnUtc = DateTime(2024, 10, 27, 1, 0, 0).Ticks();
    WallClock::SetZone(
        TimeZoneRule::WithChanges(TimeSpan(), {{springUtc, TimeSpan(1, 0, 0)}, {autumnUtc, TimeSpan()}}));
    const auto toLocal = [](int y, int mo, int d, int h, int mi) {
        return DateTime(y, mo, d, h, mi, 0, DateTimeKind::Utc).ToLocalTime();
    };
    const auto toUtc = [](int y, int mo, int d, int h, int mi) {
        return DateTime(y, mo, d, h, mi, 0, DateTimeKind::Local).ToUniversalTime();
    };
    EXPECT_EQ(toLocal(2024, 3, 31, 0, 59), DateTime(2024, 3, 31, 0, 59, 0));
    // One minute later than the line above, yet local time moves from 00:59 to 02:00; the hour
    // from 01:00 is skipped.
    EXPECT_EQ(toLocal(2024, 3, 31, 1, 0), DateTime(2024, 3, 31, 2, 0, 0));
    // 00:30 UTC at +1 and 01:30 UTC at 0 both read 01:30 local, so this hour occurs twice and
    // converting back has to pick one.
    EXPECT_EQ(toLocal(2024, 10, 27, 0, 30), DateTime(2024, 10, 27, 1, 30, 0));
    EXPECT_EQ(toLocal(2024, 10, 27, 1, 30), DateTime(2024, 10, 27, 1, 30, 0));
    EXPECT_EQ(toUtc(2024, 7, 1, 12, 0), DateTime(2024, 7, 1, 11, 0, 0));
    EXPECT_EQ(toUtc(2024, 3, 31, 1, 30), DateTime(2024, 3, 31, 1, 30, 0));    // skipped hour: offset before
    EXPECT_EQ(toUtc(2024, 10, 27, 1, 30), DateTime(2024, 10, 27, 1, 30, 0));  // repeated hour: standard time
    EXPECT_EQ(toUtc(2024, 7, 1, 12, 0).Kind(), DateTimeKind::Utc);
    // The changes must be listed in rising order of time; a later one placed first is rejected.
    EXPECT_THROW(TimeZoneRule::WithChanges(TimeSpan(), {{autumnUtc, TimeSpan()}, {springUtc, TimeSpan()}}),
                 ArgumentError);
}

TEST_F(DateTimeTest, WallClockIsVirtual) {
    EXPECT_EQ(DateTime::UtcNow(), DateTime(2025, 1, 1, 0, 0, 0));
    EXPECT_EQ(DateTime::UtcNow().Kind(), DateTimeKind::Utc);
    WallClock::SetZone(TimeZoneRule::Fixed(TimeSpan(-5, 0, 0)));
    EXPECT_EQ(DateTime::Now(), DateTime(2024, 12, 31, 19, 0, 0));
    EXPECT_EQ(DateTime::Now().Kind(), DateTimeKind::Local);
    EXPECT_EQ(DateTime::Today(), DateTime(2024, 12, 31));

    const DateTime start = DateTime::UtcNow();
    // One sixtieth of a second is 166666.67 ticks. Dropping the fraction at each of 60 steps would
    // lose about 40 ticks, so the tolerance of one tick holds only if the remainder is carried
    // from step to step.
    for (int i = 0; i < 60; ++i) WallClock::Advance(1.0 / 60.0);
    EXPECT_NEAR(static_cast<double>((DateTime::UtcNow() - start).Ticks()), 1e7, 1.0);
    WallClock::Advance(0.25);
    WallClock::Advance(0.25);
    EXPECT_NEAR(static_cast<double>((DateTime::UtcNow() - start).Ticks()), 1.5e7, 1.0);
    EXPECT_THROW(WallClock::Advance(-0.1), ArgumentOutOfRangeError);

    // The clock accepts a local time and converts it: 09:00 at -5 is 14:00 UTC.
    WallClock::Set(DateTime(2026, 6, 1, 9, 0, 0, DateTimeKind::Local));
    EXPECT_EQ(DateTime::UtcNow(), DateTime(2026, 6, 1, 14, 0, 0));
    // Jump may go backwards, which Advance refuses.
    WallClock::Jump(-TimeSpan(1, 0, 0, 0));
    EXPECT_EQ(DateTime::Now(), DateTime(2026, 5, 31, 9, 0, 0));

    StaticRegistry::ResetAll();
    EXPECT_EQ(DateTime::Now(), DateTime(2025, 1, 1, 0, 0, 0));  // back to the default start and UTC
}

}  // namespace
