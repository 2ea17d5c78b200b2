#pragma once
// C#'s DateTime: 100-ns ticks since 0001-01-01 00:00:00 and a kind. Comparison looks at the
// ticks only. Add*(double) rounds to the millisecond, halves away from zero. Local times
// convert through the wall clock's time-zone rule. Text is invariant; the general form is
// "MM/dd/yyyy HH:mm:ss".

#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/time/TimeSpan.h"

namespace platform {

enum class DateTimeKind { Unspecified = 0, Utc = 1, Local = 2 };
enum class DayOfWeek { Sunday = 0, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

class DateTime {
public:
    static constexpr int64_t MaxTicks = 3155378975999999999;
    static constexpr int64_t UnixEpochTicks = 621355968000000000;
    static constexpr int64_t FileTimeEpochTicks = 504911232000000000;  // 1601-01-01

    constexpr DateTime() = default;
    // Out of range throws ArgumentOutOfRangeError.
    explicit DateTime(int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime(int year, int month, int day, DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime(int year, int month, int day, int hour, int minute, int second,
             DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
             DateTimeKind kind = DateTimeKind::Unspecified);

    static constexpr DateTime MinValue() { return DateTime(); }
    static DateTime MaxValue() { return DateTime(MaxTicks); }
    static DateTime UnixEpoch() { return DateTime(UnixEpochTicks, DateTimeKind::Utc); }
    // From the wall clock.
    static DateTime Now();
    static DateTime UtcNow();
    static DateTime Today();

    static bool IsLeapYear(int year);
    static int DaysInMonth(int year, int month);
    static DateTime SpecifyKind(const DateTime& value, DateTimeKind kind) {
        return DateTime(value.ticks_, kind);
    }

    constexpr int64_t Ticks() const noexcept { return ticks_; }
    constexpr DateTimeKind Kind() const noexcept { return kind_; }
    int Year() const;
    int Month() const;
    int Day() const;
    int DayOfYear() const;
    platform::DayOfWeek DayOfWeek() const {
        return static_cast<platform::DayOfWeek>((ticks_ / TimeSpan::TicksPerDay + 1) % 7);
    }
    int Hour() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerHour % 24); }
    int Minute() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerMinute % 60); }
    int Second() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerSecond % 60); }
    int Millisecond() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerMillisecond % 1000); }
    DateTime Date() const { return DateTime(ticks_ - ticks_ % TimeSpan::TicksPerDay, kind_); }
    TimeSpan TimeOfDay() const { return TimeSpan(ticks_ % TimeSpan::TicksPerDay); }

    // Results out of range throw ArgumentOutOfRangeError.
    DateTime Add(TimeSpan value) const { return AddTicks(value.Ticks()); }
    DateTime AddTicks(int64_t value) const;
    DateTime AddMilliseconds(double value) const;
    DateTime AddSeconds(double value) const;
    DateTime AddMinutes(double value) const;
    DateTime AddHours(double value) const;
    DateTime AddDays(double value) const;
    DateTime AddMonths(int months) const;
    DateTime AddYears(int years) const;
    TimeSpan Subtract(const DateTime& value) const { return TimeSpan(ticks_ - value.ticks_); }
    DateTime Subtract(TimeSpan value) const { return AddTicks(-value.Ticks()); }

    // Unspecified counts as UTC for ToLocalTime and as local for ToUniversalTime.
    DateTime ToLocalTime() const;
    DateTime ToUniversalTime() const;

    // The 64-bit packed form: bits 0..61 ticks, bits 62..63 the kind; a local time is stored as
    // its UTC ticks with bit 63 (a negative result wraps by 2^62). Bad data throws ArgumentError.
    int64_t ToBinary() const;
    static DateTime FromBinary(int64_t data);

    // Windows file times: 100-ns ticks since 1601-01-01 UTC. ToFileTime takes an unspecified
    // time as local; FromFileTime gives local time.
    int64_t ToFileTime() const;
    int64_t ToFileTimeUtc() const;
    static DateTime FromFileTime(int64_t fileTime);
    static DateTime FromFileTimeUtc(int64_t fileTime);

    // Unix time from the ticks as they stand (the kind is not looked at), floored to the unit.
    int64_t ToUnixTimeMilliseconds() const;
    int64_t ToUnixTimeSeconds() const;
    static DateTime FromUnixTimeMilliseconds(int64_t ms);  // UTC
    static DateTime FromUnixTimeSeconds(int64_t seconds);  // UTC
    // Nanoseconds at tick resolution; reading floors to the tick.
    int64_t ToUnixTimeNanoseconds() const { return (ticks_ - UnixEpochTicks) * 100; }
    static DateTime FromUnixTimeNanoseconds(int64_t ns);  // UTC

    // Standard ("d", "D", "f", "F", "g", "G" (default), "M", "o", "R", "s", "t", "T", "u", "U",
    // "Y") and custom formats, invariant culture. Bad formats throw FormatError.
    std::string ToString(std::string_view format = {}) const;
    // Strict invariant parsing of a custom format ("dd/MM/yyyy HH:mm:ss"): every character must
    // match; the result's kind is unspecified. Failure throws FormatError; the Try form gives
    // false and MinValue.
    static DateTime ParseExact(std::string_view s, std::string_view format);
    static bool TryParseExact(std::string_view s, std::string_view format, DateTime& result);

    friend DateTime operator+(const DateTime& d, TimeSpan t) { return d.Add(t); }
    friend DateTime operator-(const DateTime& d, TimeSpan t) { return d.Subtract(t); }
    friend TimeSpan operator-(const DateTime& a, const DateTime& b) { return a.Subtract(b); }
    DateTime& operator+=(TimeSpan t) { return *this = Add(t); }
    DateTime& operator-=(TimeSpan t) { return *this = Subtract(t); }
    friend bool operator==(const DateTime& a, const DateTime& b) { return a.ticks_ == b.ticks_; }
    friend auto operator<=>(const DateTime& a, const DateTime& b) { return a.ticks_ <=> b.ticks_; }

private:
    void DateParts(int& year, int& month, int& day) const;
    DateTime AddScaled(double value, int64_t scale) const;

    int64_t ticks_ = 0;
    DateTimeKind kind_ = DateTimeKind::Unspecified;
};

}  // namespace platform
