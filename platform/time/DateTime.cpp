/*
 * Represents a moment as a count of 100-nanosecond ticks from the start of year 1, plus a kind
 * that says whether it is UTC, local or unspecified. Calendar parts are worked out from the ticks
 * on demand by DateParts, and DateToTicks goes the other way. Arithmetic checks its range before
 * it builds a new value, while conversions between local and UTC ask the WallClock zone for the
 * offset. ToString and TryParseExact share the pattern table in StandardPattern, each walking the
 * pattern one run of equal letters at a time.
 */
#include "platform/time/DateTime.h"

#include <cmath>

#include "platform/base/Exception.h"
#include "platform/time/FormatParts.h"
#include "platform/time/WallClock.h"

namespace platform {

namespace {

// Entry m is the number of days before month m + 1, so month m has days[m] - days[m - 1] days. The
// thirteenth entry makes this work for December and stops the month search in DateParts.
constexpr int kDaysToMonth365[13] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};
constexpr int kDaysToMonth366[13] = {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366};
constexpr const char* kDayNames[7] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                      "Thursday", "Friday", "Saturday"};
constexpr const char* kDayAbbrev[7] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr const char* kMonthNames[12] = {"January",   "February", "March",    "April",
                                         "May",       "June",     "July",     "August",
                                         "September", "October",  "November", "December"};
constexpr const char* kMonthAbbrev[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
constexpr const char* kUnrepresentable =
    "The added or subtracted value results in an un-representable DateTime.";
constexpr const char* kBadBinary =
    "The binary data must result in a DateTime value between DateTime.MinValue and DateTime.MaxValue.";
constexpr const char* kBadFileTime = "Not a valid Win32 FileTime.";
// In the binary form the low 62 bits hold ticks and the top two hold the kind. Bit 63 alone marks
// a local time.
constexpr int64_t kTicksCeiling = int64_t{1} << 62;
constexpr uint64_t kTicksMask = (uint64_t{1} << 62) - 1;
constexpr uint64_t kLocalMask = uint64_t{1} << 63;
// Multiplied by the ticks in a millisecond, this bound still fits in int64_t, so AddScaled can't
// overflow once its check has passed.
constexpr int64_t kMaxMillis = int64_t{3652059} * 86400000;  // days to year 10000

int64_t DateToTicks(int year, int month, int day) {
    if (year >= 1 && year <= 9999 && month >= 1 && month <= 12) {
        const int* days = DateTime::IsLeapYear(year) ? kDaysToMonth366 : kDaysToMonth365;
        if (day >= 1 && day <= days[month] - days[month - 1]) {
            const int64_t y = year - 1;
            // Counts whole days before the date, with one leap day per 4 years, less one per 100,
            // plus one per 400. For 1 January 1970, y is 1969: 718685 + 492 - 19 + 4 = 719162
            // days.
            const int64_t n = y * 365 + y / 4 - y / 100 + y / 400 + days[month - 1] + day - 1;
            return n * TimeSpan::TicksPerDay;
        }
    }
    throw ArgumentOutOfRangeError("",
                                  "Year, Month, and Day parameters describe an un-representable DateTime.");
}

int64_t TimeToTicks(int hour, int minute, int second) {
    // Second 60 is refused, so leap seconds have no representation here.
    if (hour >= 0 && hour < 24 && minute >= 0 && minute < 60 && second >= 0 && second < 60)
        return TimeSpan(hour, minute, second).Ticks();
    throw ArgumentOutOfRangeError(
        "", "Hour, Minute, and Second parameters describe an un-representable DateTime.");
}

using timefmt::AppendPadded;
using timefmt::RepeatCount;

// The custom pattern behind a one-letter standard format, or nothing when it is custom.
std::string_view StandardPattern(char f) {
    // An unknown letter returns an empty view, which ToString turns into a FormatError and
    // TryParseExact into false. The views point at string literals, so they stay valid after the
    // call.
    switch (f) {
        case 'd':
            return "MM/dd/yyyy";
        case 'D':
            return "dddd, dd MMMM yyyy";
        case 'f':
            return "dddd, dd MMMM yyyy HH:mm";
        case 'F':
        case 'U':
            return "dddd, dd MMMM yyyy HH:mm:ss";
        case 'g':
            return "MM/dd/yyyy HH:mm";
        case 'G':
            return "MM/dd/yyyy HH:mm:ss";
        case 'm':
        case 'M':
            return "MMMM dd";
        case 'o':
        case 'O':
            return "yyyy'-'MM'-'dd'T'HH':'mm':'ss'.'fffffffK";
        case 'r':
        case 'R':
            return "ddd, dd MMM yyyy HH':'mm':'ss 'GMT'";
        case 's':
            return "yyyy'-'MM'-'dd'T'HH':'mm':'ss";
        case 't':
            return "HH:mm";
        case 'T':
            return "HH:mm:ss";
        case 'u':
            return "yyyy'-'MM'-'dd HH':'mm':'ss'Z'";
        case 'y':
        case 'Y':
            return "yyyy MMMM";
        default:
            return {};
    }
}

void AppendOffset(std::string& out, TimeSpan offset, int n) {
    // The sign is taken from the total minutes before they are made positive, so hours and minutes
    // both print without a sign. An offset of -210 minutes gives "-3" for n = 1, "-03" for n = 2
    // and "-03:30" for n = 3 or more.
    int64_t minutes = offset.Ticks() / TimeSpan::TicksPerMinute;
    out += minutes < 0 ? '-' : '+';
    if (minutes < 0) minutes = -minutes;
    if (n == 1) {
        out += std::to_string(minutes / 60);
    } else {
        AppendPadded(out, minutes / 60, 2);
        if (n >= 3) {
            out += ':';
            AppendPadded(out, minutes % 60, 2);
        }
    }
}

std::string FormatCustom(const DateTime& d, std::string_view f) {
    std::string out;
    const int year = d.Year(), month = d.Month(), day = d.Day();
    const int64_t fraction = d.Ticks() % TimeSpan::TicksPerSecond;
    for (size_t i = 0; i < f.size();) {
        // AppendLiteral reports the position after any literal it handled; an unchanged position
        // means that f[i] starts a run of pattern letters.
        const size_t next = timefmt::AppendLiteral(out, f, i);
        if (next != i) {
            i = next;
            continue;
        }
        const char c = f[i];
        const int n = RepeatCount(f, i);
        switch (c) {
            case 'd':
                if (n <= 2)
                    AppendPadded(out, day, n);
                else
                    out += (n == 3 ? kDayAbbrev : kDayNames)[static_cast<int>(d.DayOfWeek())];
                break;
            case 'M':
                if (n <= 2)
                    AppendPadded(out, month, n);
                else
                    out += (n == 3 ? kMonthAbbrev : kMonthNames)[month - 1];
                break;
            case 'y':
                // One or two letters print only the last two digits of the year, so 2005 gives "5"
                // for "y" and "05" for "yy". Longer runs pad the full year to the run's length.
                if (n <= 2)
                    AppendPadded(out, year % 100, n);
                else
                    AppendPadded(out, year, n);
                break;
            case 'H':
                AppendPadded(out, d.Hour(), n > 2 ? 2 : n);
                break;
            case 'h': {
                // Hours 0 and 12 both show as 12, and 13 shows as 1.
                const int h12 = d.Hour() % 12 == 0 ? 12 : d.Hour() % 12;
                AppendPadded(out, h12, n > 2 ? 2 : n);
                break;
            }
            case 'm':
                AppendPadded(out, d.Minute(), n > 2 ? 2 : n);
                break;
            case 's':
                AppendPadded(out, d.Second(), n > 2 ? 2 : n);
                break;
            case 'f':
            case 'F': {
                const std::string digits = timefmt::FractionDigits(fraction, n, c == 'F');
                // An empty "F" fraction also drops a point written just before it.
                if (digits.empty() && c == 'F' && !out.empty() && out.back() == '.') out.pop_back();
                out += digits;
                break;
            }
            case 't': {
                const char* designator = d.Hour() < 12 ? "AM" : "PM";
                out += n == 1 ? std::string(1, designator[0]) : std::string(designator);
                break;
            }
            case 'g':
                out += "A.D.";
                break;
            case 'z': {
                // An unspecified time is given the local zone's offset here, whereas 'K' below
                // writes nothing for it.
                const TimeSpan offset =
                    d.Kind() == DateTimeKind::Utc ? TimeSpan() : WallClock::Zone().OffsetAtLocal(d.Ticks());
                AppendOffset(out, offset, n);
                break;
            }
            case 'K':
                if (d.Kind() == DateTimeKind::Utc)
                    out += 'Z';
                else if (d.Kind() == DateTimeKind::Local)
                    AppendOffset(out, WallClock::Zone().OffsetAtLocal(d.Ticks()), 3);
                break;
            case ':':
                out.append(static_cast<size_t>(n), ':');
                break;
            case '/':
                out.append(static_cast<size_t>(n), '/');
                break;
            default:
                out.append(static_cast<size_t>(n), c);
                break;
        }
        i += static_cast<size_t>(n);
    }
    return out;
}

bool ReadDigits(std::string_view s, size_t& pos, int minDigits, int maxDigits, int& value) {
    int count = 0;
    value = 0;
    // Reads greedily and never gives a digit back: with the pattern "Hmm", the text "930" gives
    // hour 93 and leaves one digit for the minutes, so the parse fails. On failure pos may already
    // have moved, so callers must give up rather than try again.
    while (count < maxDigits && pos < s.size() && s[pos] >= '0' && s[pos] <= '9') {
        value = value * 10 + (s[pos++] - '0');
        ++count;
    }
    return count >= minDigits;
}

bool ReadName(std::string_view s, size_t& pos, const char* const* names, int count, int& index) {
    for (int i = 0; i < count; ++i) {
        const std::string_view name = names[i];
        // The subtraction is unsigned and needs pos to be no greater than s.size(), which the
        // parser keeps true by checking the text before each advance.
        if (s.size() - pos < name.size()) continue;
        bool same = true;
        for (size_t k = 0; k < name.size() && same; ++k) {
            char a = s[pos + k], b = name[k];
            // Only ASCII letters are folded to lower case, so "MON" and "mon" both match "Mon"
            // without depending on a locale.
            if (a >= 'A' && a <= 'Z') a = static_cast<char>(a + 32);
            if (b >= 'A' && b <= 'Z') b = static_cast<char>(b + 32);
            same = a == b;
        }
        if (same) {
            pos += name.size();
            index = i;
            return true;
        }
    }
    return false;
}

}  // namespace

DateTime::DateTime(int64_t ticks, DateTimeKind kind) : ticks_(ticks), kind_(kind) {
    // The public way in from raw ticks, so a value outside 0 to MaxTicks is stopped here,
    // including ones computed by the conversions below.
    if (ticks < 0 || ticks > MaxTicks)
        throw ArgumentOutOfRangeError(
            "ticks", "Ticks must be between DateTime.MinValue.Ticks and DateTime.MaxValue.Ticks.");
}

DateTime::DateTime(int year, int month, int day, DateTimeKind kind)
    : ticks_(DateToTicks(year, month, day)), kind_(kind) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind)
    : ticks_(DateToTicks(year, month, day) + TimeToTicks(hour, minute, second)), kind_(kind) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
                   DateTimeKind kind)
    : DateTime(year, month, day, hour, minute, second, kind) {
    // Runs after the delegated constructor, so a bad date or time is reported before a bad
    // millisecond. At most 999 ms are added to a whole second, so the value stays within that
    // second.
    if (millisecond < 0 || millisecond >= 1000)
        throw ArgumentOutOfRangeError("millisecond", "Valid values are between 0 and 999, inclusive.");
    ticks_ += millisecond * TimeSpan::TicksPerMillisecond;
}

DateTime DateTime::Now() {
    return WallClock::Now();
}
DateTime DateTime::UtcNow() {
    return WallClock::UtcNow();
}
DateTime DateTime::Today() {
    return WallClock::Now().Date();
}

bool DateTime::IsLeapYear(int year) {
    if (year < 1 || year > 9999) throw ArgumentOutOfRangeError("year", "Year must be between 1 and 9999.");
    // So 2000 and 2024 are leap years, while 1900 is not.
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

int DateTime::DaysInMonth(int year, int month) {
    if (month < 1 || month > 12)
        throw ArgumentOutOfRangeError("month", "Month must be between one and twelve.");
    const int* days = IsLeapYear(year) ? kDaysToMonth366 : kDaysToMonth365;
    return days[month] - days[month - 1];
}

void DateTime::DateParts(int& year, int& month, int& day) const {
    // Peels off blocks of 400, 100, 4 and 1 years, which hold 146097, 36524, 1461 and 365 days.
    // The value n always holds the days left within the current block, so the order of the steps
    // matters.
    int n = static_cast<int>(ticks_ / TimeSpan::TicksPerDay);
    const int y400 = n / 146097;
    n -= y400 * 146097;
    int y100 = n / 36524;
    // The last day of a 400-year block divides to 4 because the final century is one day longer.
    // For 31 December 2000, n is 146096 = 4 * 36524, and without the cap the date would land in
    // the next block.
    if (y100 == 4) y100 = 3;
    n -= y100 * 36524;
    const int y4 = n / 1461;
    n -= y4 * 1461;
    int y1 = n / 365;
    // The same cap for the last day of a leap year: day 1460 of a four-year block divides by 365
    // to 4, yet belongs to the fourth year.
    if (y1 == 4) y1 = 3;
    year = y400 * 400 + y100 * 100 + y4 * 4 + y1 + 1;
    n -= y1 * 365;
    // The fourth year of a block is a leap year unless it closes a century (y4 is 24), and then
    // only if that century closes the 400 years (y100 is 3).
    const bool leap = y1 == 3 && (y4 != 24 || y100 == 3);
    const int* days = leap ? kDaysToMonth366 : kDaysToMonth365;
    // No month is longer than 31 days, so dividing by 32 gives a first guess that is never too
    // late, and the loop only has to move forward. In a common year, n = 59 guesses month 2, moves
    // on to 3 and gives 1 March.
    int m = (n >> 5) + 1;
    while (n >= days[m]) ++m;
    month = m;
    day = n - days[m - 1] + 1;
}

int DateTime::Year() const {
    int y, m, d;
    DateParts(y, m, d);
    return y;
}
int DateTime::Month() const {
    int y, m, d;
    DateParts(y, m, d);
    return m;
}
int DateTime::Day() const {
    int y, m, d;
    DateParts(y, m, d);
    return d;
}
int DateTime::DayOfYear() const {
    int y, m, d;
    DateParts(y, m, d);
    return (IsLeapYear(y) ? kDaysToMonth366 : kDaysToMonth365)[m - 1] + d;
}

DateTime DateTime::AddTicks(int64_t value) const {
    int64_t t;
    // The overflow test comes first, since a wrapped sum could otherwise look like a valid tick
    // count.
    if (__builtin_add_overflow(ticks_, value, &t) || t < 0 || t > MaxTicks)
        throw ArgumentOutOfRangeError("value", kUnrepresentable);
    return DateTime(t, kind_);
}

DateTime DateTime::AddScaled(double value, int64_t scale) const {
    // Rounds to the nearest whole millisecond, halves away from zero, because the cast below
    // truncates: -1.6 ms becomes -2.1 and then -2. Fractions finer than a millisecond are lost;
    // AddTicks keeps them.
    const double millis = value * static_cast<double>(scale) + (value >= 0 ? 0.5 : -0.5);
    // Written as a negated "in range" test so that NaN, which fails both comparisons, throws too.
    // It has to precede the cast, as converting an out-of-range double to an integer is undefined.
    if (!(millis > static_cast<double>(-kMaxMillis) && millis < static_cast<double>(kMaxMillis)))
        throw ArgumentOutOfRangeError("value", "Value to add was out of range.");
    return AddTicks(static_cast<int64_t>(millis) * TimeSpan::TicksPerMillisecond);
}

DateTime DateTime::AddMilliseconds(double value) const {
    return AddScaled(value, 1);
}
DateTime DateTime::AddSeconds(double value) const {
    return AddScaled(value, 1000);
}
DateTime DateTime::AddMinutes(double value) const {
    return AddScaled(value, 60000);
}
DateTime DateTime::AddHours(double value) const {
    return AddScaled(value, 3600000);
}
DateTime DateTime::AddDays(double value) const {
    return AddScaled(value, 86400000);
}

DateTime DateTime::AddMonths(int months) const {
    if (months < -120000 || months > 120000)
        throw ArgumentOutOfRangeError("months", "Months value must be between +/-120000.");
    int y, m, d;
    DateParts(y, m, d);
    // Zero-based month counted from January of the current year; it is negative when the result
    // falls in an earlier year.
    const int i = m - 1 + months;
    if (i >= 0) {
        m = i % 12 + 1;
        y += i / 12;
    } else {
        // C++ division truncates towards zero, so negative counts need their own formulas. One
        // month back from January gives i = -1, hence month 12 and year -1; i = -12 gives month 1
        // of the previous year.
        m = 12 + (i + 1) % 12;
        y += (i - 11) / 12;
    }
    // Must come before DaysInMonth, which would throw for the same year but name a different
    // argument.
    if (y < 1 || y > 9999) throw ArgumentOutOfRangeError("months", kUnrepresentable);
    const int days = DaysInMonth(y, m);
    // Keeps the result in the target month: 31 January plus one month is 28 or 29 February. The
    // clamp isn't undone later, so adding one month twice can differ from adding two at once.
    if (d > days) d = days;
    return DateTime(DateToTicks(y, m, d) + ticks_ % TimeSpan::TicksPerDay, kind_);
}

DateTime DateTime::AddYears(int years) const {
    // Ten thousand years are 120000 months, exactly the limit AddMonths accepts, so the product
    // can't overflow. Going through AddMonths also turns 29 February into 28 February in a common
    // year.
    if (years < -10000 || years > 10000)
        throw ArgumentOutOfRangeError(
            "years", "The added or subtracted value results in an un-representable DateTime.");
    return AddMonths(years * 12);
}

DateTime DateTime::ToLocalTime() const {
    // Only a local time is returned as is; an unspecified one is taken to be UTC. ToUniversalTime
    // makes the opposite assumption and takes unspecified as local.
    if (kind_ == DateTimeKind::Local) return *this;
    const int64_t t = ticks_ + WallClock::Zone().OffsetAtUtc(ticks_).Ticks();
    // Near either end of the range the shifted time is clamped instead of throwing, so such a
    // value may not convert back to the one it came from.
    return DateTime(t < 0 ? 0 : t > MaxTicks ? MaxTicks : t, DateTimeKind::Local);
}

DateTime DateTime::ToUniversalTime() const {
    if (kind_ == DateTimeKind::Utc) return *this;
    const int64_t t = ticks_ - WallClock::Zone().OffsetAtLocal(ticks_).Ticks();
    return DateTime(t < 0 ? 0 : t > MaxTicks ? MaxTicks : t, DateTimeKind::Utc);
}

int64_t DateTime::ToBinary() const {
    if (kind_ != DateTimeKind::Local)
        return static_cast<int64_t>(static_cast<uint64_t>(ticks_) | (static_cast<uint64_t>(kind_) << 62));
    // A local time is stored as UTC ticks, so reading it under another zone yields the same
    // instant in that zone's clock time.
    int64_t stored = ticks_ - WallClock::Zone().OffsetAtLocal(ticks_).Ticks();
    // Early on the first day of year 1, a zone ahead of UTC makes this negative. Adding 2^62 keeps
    // the sign out of the kind bits: midnight at +02:00 is stored as 2^62 minus two hours, and
    // FromBinary undoes this.
    if (stored < 0) stored += kTicksCeiling;
    return static_cast<int64_t>(static_cast<uint64_t>(stored) | kLocalMask);
}

DateTime DateTime::FromBinary(int64_t data) {
    const uint64_t bits = static_cast<uint64_t>(data);
    if ((bits & kLocalMask) != 0) {
        int64_t ticks = static_cast<int64_t>(bits & kTicksMask);
        // Negative UTC ticks were stored just below 2^62.
        if (ticks > kTicksCeiling - TimeSpan::TicksPerDay) ticks -= kTicksCeiling;
        const TimeZoneRule& zone = WallClock::Zone();
        // The zone lookup gets a clamped time, while the sum below uses the original ticks, so a
        // slightly negative UTC value can still return to a valid local time.
        const int64_t at = ticks < 0 ? 0 : ticks > MaxTicks ? MaxTicks : ticks;
        ticks += zone.OffsetAtUtc(at).Ticks();
        // If the sum is still below zero, it moves forward by one day, which keeps the time of
        // day: one hour before year 1 becomes 23:00 on its first day.
        if (ticks < 0) ticks += TimeSpan::TicksPerDay;
        if (ticks < 0 || ticks > MaxTicks) throw ArgumentError("dateData", kBadBinary);
        return DateTime(ticks, DateTimeKind::Local);
    }
    const int64_t ticks = static_cast<int64_t>(bits & kTicksMask);
    if (ticks > MaxTicks) throw ArgumentError("dateData", kBadBinary);
    // Bit 63 is clear on this path, so the shift gives only 0 or 1 as the kind.
    return DateTime(ticks, static_cast<DateTimeKind>(bits >> 62));
}

int64_t DateTime::ToFileTimeUtc() const {
    // Here an unspecified time is used as though it were UTC. ToFileTime converts it as local
    // first, so the two can differ by the zone's offset.
    const int64_t ticks =
        (kind_ == DateTimeKind::Local ? ToUniversalTime().ticks_ : ticks_) - FileTimeEpochTicks;
    if (ticks < 0) throw ArgumentOutOfRangeError("", kBadFileTime);
    return ticks;
}

int64_t DateTime::ToFileTime() const {
    return ToUniversalTime().ToFileTimeUtc();
}

DateTime DateTime::FromFileTimeUtc(int64_t fileTime) {
    // Testing against the largest file time, not the sum, keeps the addition below from
    // overflowing.
    if (fileTime < 0 || fileTime > MaxTicks - FileTimeEpochTicks)
        throw ArgumentOutOfRangeError("fileTime", kBadFileTime);
    return DateTime(fileTime + FileTimeEpochTicks, DateTimeKind::Utc);
}

DateTime DateTime::FromFileTime(int64_t fileTime) {
    return FromFileTimeUtc(fileTime).ToLocalTime();
}

int64_t DateTime::ToUnixTimeMilliseconds() const {
    // Each side is divided before subtracting. Ticks are never negative, so this rounds down: one
    // tick before the epoch gives -1, where dividing the difference would give 0. The kind isn't
    // consulted, so a local time has to be converted to UTC by the caller.
    return ticks_ / TimeSpan::TicksPerMillisecond - UnixEpochTicks / TimeSpan::TicksPerMillisecond;
}
int64_t DateTime::ToUnixTimeSeconds() const {
    return ticks_ / TimeSpan::TicksPerSecond - UnixEpochTicks / TimeSpan::TicksPerSecond;
}

DateTime DateTime::FromUnixTimeMilliseconds(int64_t ms) {
    constexpr int64_t minMs = -UnixEpochTicks / TimeSpan::TicksPerMillisecond;
    constexpr int64_t maxMs = (MaxTicks - UnixEpochTicks) / TimeSpan::TicksPerMillisecond;
    // The bounds are checked before the multiplication, which could overflow for a large argument.
    if (ms < minMs || ms > maxMs)
        throw ArgumentOutOfRangeError(
            "milliseconds", "Valid values are between -62135596800000 and 253402300799999, inclusive.");
    return DateTime(UnixEpochTicks + ms * TimeSpan::TicksPerMillisecond, DateTimeKind::Utc);
}

DateTime DateTime::FromUnixTimeSeconds(int64_t seconds) {
    constexpr int64_t minS = -UnixEpochTicks / TimeSpan::TicksPerSecond;
    constexpr int64_t maxS = (MaxTicks - UnixEpochTicks) / TimeSpan::TicksPerSecond;
    if (seconds < minS || seconds > maxS)
        throw ArgumentOutOfRangeError("seconds",
                                      "Valid values are between -62135596800 and 253402300799, inclusive.");
    return DateTime(UnixEpochTicks + seconds * TimeSpan::TicksPerSecond, DateTimeKind::Utc);
}

DateTime DateTime::FromUnixTimeNanoseconds(int64_t ns) {
    // Rounds down to a whole tick, also before the epoch: -1 ns gives 0 - 1 = -1 tick, while -100
    // ns divides evenly and gives -1 with no correction.
    const int64_t ticks = ns / 100 - (ns % 100 < 0 ? 1 : 0);
    if (ticks < -UnixEpochTicks || ticks > MaxTicks - UnixEpochTicks)
        throw ArgumentOutOfRangeError("nanoseconds", "The value is outside the range of DateTime.");
    return DateTime(UnixEpochTicks + ticks, DateTimeKind::Utc);
}

std::string DateTime::ToString(std::string_view format) const {
    if (format.empty()) return FormatCustom(*this, StandardPattern('G'));
    // A single character is always looked up as a standard format, so "d" means the short date
    // pattern, not the day number.
    if (format.size() == 1) {
        const std::string_view pattern = StandardPattern(format[0]);
        if (pattern.empty()) throw FormatError("Input string was not in a correct format.");
        // These forms describe UTC: a local time is converted first.
        const bool universal = format[0] == 'R' || format[0] == 'r' || format[0] == 'u' || format[0] == 'U';
        return FormatCustom(universal && kind_ == DateTimeKind::Local ? ToUniversalTime() : *this, pattern);
    }
    return FormatCustom(*this, format);
}

bool DateTime::TryParseExact(std::string_view s, std::string_view f, DateTime& result) {
    // Reset first and assigned again only on success, so after a failure the caller sees the
    // default value.
    result = DateTime();
    if (f.size() == 1) {
        f = StandardPattern(f[0]);
        if (f.empty()) return false;
    }
    // In the date parts and the weekday, -1 means "not read", which is how the fallback to today
    // below tells a missing part from one read as 0. Time parts that are not read stay at
    // midnight.
    int year = -1, month = -1, day = -1, hour = 0, minute = 0, second = 0, dayOfWeek = -1;
    int64_t fraction = 0;
    int designator = -1;  // 0 AM, 1 PM
    bool twelveHour = false;
    size_t pos = 0;
    for (size_t i = 0; i < f.size();) {
        const char c = f[i];
        const int n = RepeatCount(f, i);
        int v = 0;
        switch (c) {
            case 'd':
                if (n <= 2) {
                    if (!ReadDigits(s, pos, n, 2, v)) return false;
                    day = v;
                } else if (!ReadName(s, pos, n == 3 ? kDayAbbrev : kDayNames, 7, dayOfWeek)) {
                    return false;
                }
                break;
            case 'M':
                if (n <= 2) {
                    if (!ReadDigits(s, pos, n, 2, v)) return false;
                    month = v;
                } else {
                    if (!ReadName(s, pos, n == 3 ? kMonthAbbrev : kMonthNames, 12, v)) return false;
                    month = v + 1;
                }
                break;
            case 'y':
                if (n <= 2) {
                    if (!ReadDigits(s, pos, n, 2, v)) return false;
                    year = v <= 29 ? 2000 + v : 1900 + v;  // the invariant two-digit year ends at 2029
                } else {
                    if (!ReadDigits(s, pos, n, n < 4 ? 4 : n, v)) return false;
                    year = v;
                }
                break;
            case 'H':
            case 'h':
            case 'm':
            case 's':
                if (n > 2 || !ReadDigits(s, pos, n, 2, v)) return false;
                if (c == 'H' || c == 'h') hour = v;
                if (c == 'h') twelveHour = true;
                if (c == 'm') minute = v;
                if (c == 's') second = v;
                break;
            case 'f':
            case 'F': {
                if (n > 7) return false;
                int count = 0;
                int64_t digits = 0;
                while (count < n && pos < s.size() && s[pos] >= '0' && s[pos] <= '9') {
                    digits = digits * 10 + (s[pos++] - '0');
                    ++count;
                }
                // 'f' wants exactly n digits, while 'F' takes from none up to n.
                if (c == 'f' && count != n) return false;
                // Scales what was read to seven digits, which is ticks: "25" becomes 2500000, a
                // quarter of a second.
                for (int k = count; k < 7; ++k) digits *= 10;
                fraction = digits;
                break;
            }
            case 't': {
                if (pos >= s.size()) return false;
                const char a = s[pos];
                if (a != 'A' && a != 'P' && a != 'a' && a != 'p') return false;
                designator = (a == 'P' || a == 'p') ? 1 : 0;
                ++pos;
                if (n >= 2) {
                    if (pos >= s.size() || (s[pos] != 'M' && s[pos] != 'm')) return false;
                    ++pos;
                }
                break;
            }
            case '\'':
            case '"': {
                const size_t close = f.find(c, i + 1);
                if (close == std::string_view::npos) return false;
                const std::string_view literal = f.substr(i + 1, close - i - 1);
                // Near the end of the text substr returns a shorter view, which then fails to
                // match. This relies on pos never passing s.size(), as substr would throw.
                if (s.substr(pos, literal.size()) != literal) return false;
                pos += literal.size();
                i = close + 1;
                // The index is already past the closing quote, so the common step at the bottom of
                // the loop must be skipped.
                continue;
            }
            case '\\':
                if (i + 1 >= f.size() || pos >= s.size() || s[pos] != f[i + 1]) return false;
                ++pos;
                i += 2;
                continue;
            case 'z':
            case 'K':
            case 'g':
                return false;  // offsets and eras are not read
            default:
                for (int k = 0; k < n; ++k) {
                    if (pos >= s.size() || s[pos] != c) return false;
                    ++pos;
                }
                break;
        }
        i += static_cast<size_t>(n);
    }
    // Text left over after the pattern ends, even a trailing space, fails the parse.
    if (pos != s.size()) return false;
    if (twelveHour) {
        // An 'h' hour must be 1 to 12, with 12 AM becoming 0, 12 PM staying 12 and 1 PM becoming
        // 13. Without a designator the hour is kept as read. This waits until the loop is over
        // because the designator may come before or after the hour.
        if (hour < 1 || hour > 12) return false;
        if (designator == 1 && hour != 12) hour += 12;
        if (designator == 0 && hour == 12) hour = 0;
    } else if (designator == 1 && hour < 12) {
        hour += 12;
    }
    if (year < 0 || month < 0 || day < 0) {
        // A missing date part comes from today, as the runtime does.
        const DateTime today = Today();
        if (year < 0) year = today.Year();
        if (month < 0) month = today.Month();
        if (day < 0) day = today.Day();
    }
    // Year and month are tested before DaysInMonth, which throws on bad values. Together with the
    // time check below, this makes bad input return false rather than raise an error from the
    // helpers.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month))
        return false;
    if (hour > 23 || minute > 59 || second > 59) return false;
    const DateTime value(DateToTicks(year, month, day) + TimeToTicks(hour, minute, second) + fraction);
    // A weekday name in the text must agree with the date, so "Mon" in front of a Tuesday's date
    // is refused.
    if (dayOfWeek >= 0 && static_cast<int>(value.DayOfWeek()) != dayOfWeek) return false;
    result = value;
    return true;
}

DateTime DateTime::ParseExact(std::string_view s, std::string_view format) {
    DateTime d;
    if (!TryParseExact(s, format, d)) throw FormatError("String was not recognized as a valid DateTime.");
    return d;
}

}  // namespace platform
