/*
 * Builds, combines and prints durations held as one signed 64-bit tick count. The From* factories
 * share Interval, which rounds to whole milliseconds, while the component constructors sum in
 * 64-bit integers and test the range before scaling to ticks. Arithmetic throws instead of
 * wrapping. ToString splits the count into days and a remainder, then writes a standard or a
 * custom form.
 */
#include "platform/time/TimeSpan.h"

#include <cmath>

#include "platform/base/Exception.h"
#include "platform/time/FormatParts.h"

namespace platform {

namespace {

constexpr const char* kTooLong = "TimeSpan overflowed because the duration is too long.";
// The most whole milliseconds that fit in 64-bit ticks, 922337203685477 either way. Both limits
// are below 2^53 in size, so they convert to double exactly.
constexpr int64_t kMaxMilliseconds = INT64_MAX / TimeSpan::TicksPerMillisecond;
constexpr int64_t kMinMilliseconds = INT64_MIN / TimeSpan::TicksPerMillisecond;

// `scale` is the number of milliseconds in the caller's unit. Adding half a millisecond away from
// zero and truncating in the cast does the rounding: FromMilliseconds(2.5) becomes 3.0, then 3 ms
// or 30000 ticks, and -2.5 gives -3 ms.
TimeSpan Interval(double value, double scale) {
    // Must precede the range test: comparisons with NaN are false, so NaN would reach the integer
    // cast, which is undefined for it. Infinities fail the range test.
    if (std::isnan(value))
        throw ArgumentError("value", "TimeSpan does not accept floating point Not-a-Number values.");
    const double tmp = value * scale;
    const double millis = tmp + (value >= 0 ? 0.5 : -0.5);
    if (millis > static_cast<double>(kMaxMilliseconds) || millis < static_cast<double>(kMinMilliseconds))
        throw OverflowError(kTooLong);
    return TimeSpan(static_cast<int64_t>(millis) * TimeSpan::TicksPerMillisecond);
}

using timefmt::AppendPadded;
using timefmt::BadFormat;

}  // namespace

TimeSpan::TimeSpan(int hours, int minutes, int seconds) {
    // Widening before multiplying avoids int overflow, and the limit is tested in seconds because
    // scaling to ticks is the step that could overflow. Arguments need not be normalized: (1, 90,
    // 0) is two and a half hours.
    const int64_t total = static_cast<int64_t>(hours) * 3600 + static_cast<int64_t>(minutes) * 60 + seconds;
    if (total > INT64_MAX / TicksPerSecond || total < INT64_MIN / TicksPerSecond)
        throw ArgumentOutOfRangeError("", kTooLong);
    ticks_ = total * TicksPerSecond;
}

TimeSpan::TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds) {
    const int64_t totalMs = (static_cast<int64_t>(days) * 3600 * 24 + static_cast<int64_t>(hours) * 3600 +
                             static_cast<int64_t>(minutes) * 60 + seconds) *
                                1000 +
                            milliseconds;
    if (totalMs > kMaxMilliseconds || totalMs < kMinMilliseconds) throw ArgumentOutOfRangeError("", kTooLong);
    ticks_ = totalMs * TicksPerMillisecond;
}

TimeSpan TimeSpan::FromDays(double value) {
    return Interval(value, 86400000.0);
}
TimeSpan TimeSpan::FromHours(double value) {
    return Interval(value, 3600000.0);
}
TimeSpan TimeSpan::FromMinutes(double value) {
    return Interval(value, 60000.0);
}
TimeSpan TimeSpan::FromSeconds(double value) {
    return Interval(value, 1000.0);
}
TimeSpan TimeSpan::FromMilliseconds(double value) {
    return Interval(value, 1.0);
}

double TimeSpan::TotalDays() const noexcept {
    return static_cast<double>(ticks_) * (1.0 / TicksPerDay);
}
double TimeSpan::TotalHours() const noexcept {
    return static_cast<double>(ticks_) * (1.0 / TicksPerHour);
}
double TimeSpan::TotalMinutes() const noexcept {
    return static_cast<double>(ticks_) * (1.0 / TicksPerMinute);
}
double TimeSpan::TotalSeconds() const noexcept {
    return static_cast<double>(ticks_) * (1.0 / TicksPerSecond);
}
double TimeSpan::TotalMilliseconds() const noexcept {
    const double ms = static_cast<double>(ticks_) * (1.0 / TicksPerMillisecond);
    // Near the ends the quotient is about 922337203685477.58, so it is held to the last whole
    // millisecond.
    if (ms > static_cast<double>(kMaxMilliseconds)) return static_cast<double>(kMaxMilliseconds);
    if (ms < static_cast<double>(kMinMilliseconds)) return static_cast<double>(kMinMilliseconds);
    return ms;
}

TimeSpan TimeSpan::Add(TimeSpan other) const {
    int64_t r;
    if (__builtin_add_overflow(ticks_, other.ticks_, &r)) throw OverflowError(kTooLong);
    return TimeSpan(r);
}

TimeSpan TimeSpan::Subtract(TimeSpan other) const {
    int64_t r;
    if (__builtin_sub_overflow(ticks_, other.ticks_, &r)) throw OverflowError(kTooLong);
    return TimeSpan(r);
}

TimeSpan TimeSpan::Negate() const {
    // INT64_MIN has no positive counterpart in 64 bits.
    if (ticks_ == INT64_MIN)
        throw OverflowError("Negating the minimum value of a twos complement number is invalid.");
    return TimeSpan(-ticks_);
}

TimeSpan TimeSpan::Duration() const {
    if (ticks_ == INT64_MIN)
        throw OverflowError(
            "The duration cannot be returned for TimeSpan.MinValue because the absolute value of "
            "TimeSpan.MinValue exceeds the value of TimeSpan.MaxValue.");
    return TimeSpan(ticks_ < 0 ? -ticks_ : ticks_);
}

std::string TimeSpan::ToString(std::string_view format) const {
    // Division truncates toward zero, so both parts carry the sign and are negated separately,
    // which works even for INT64_MIN. A span of -36 hours gives day 1 and time 12 h, printed as
    // "-1.12:00:00".
    int64_t day = ticks_ / TicksPerDay;
    int64_t time = ticks_ % TicksPerDay;
    const bool negative = ticks_ < 0;
    if (negative) {
        day = -day;
        time = -time;
    }
    const int64_t hours = time / TicksPerHour % 24;
    const int64_t minutes = time / TicksPerMinute % 60;
    const int64_t seconds = time / TicksPerSecond % 60;
    const int64_t fraction = time % TicksPerSecond;
    std::string out;
    // A single character is read as a standard form, so a lone custom letter needs a '%' in front,
    // as in "%d".
    const bool standard = format.size() <= 1;
    if (standard) {
        const char f = format.empty() ? 'c' : format[0];
        if (negative) out += '-';
        if (f == 'c' || f == 't' || f == 'T') {
            if (day != 0) {
                out += std::to_string(day);
                out += '.';
            }
            AppendPadded(out, hours, 2);
        } else if (f == 'g') {
            if (day != 0) {
                out += std::to_string(day);
                out += ':';
            }
            out += std::to_string(hours);
        } else if (f == 'G') {
            out += std::to_string(day);
            out += ':';
            AppendPadded(out, hours, 2);
        } else {
            BadFormat();
        }
        out += ':';
        AppendPadded(out, minutes, 2);
        out += ':';
        AppendPadded(out, seconds, 2);
        // "G" prints seven digits even for a zero fraction. For 1.5 s, "c" ends in 01.5000000 and
        // "g" in 01.5; trimming leaves at least one digit because "g" gets here only with a
        // nonzero fraction.
        if (f == 'G' || fraction != 0) {
            std::string digits;
            AppendPadded(digits, fraction, 7);
            if (f == 'g')
                while (!digits.empty() && digits.back() == '0') digits.pop_back();
            out += '.';
            out += digits;
        }
        return out;
    }
    for (size_t i = 0; i < format.size();) {
        const size_t next = timefmt::AppendLiteral(out, format, i);
        // A moved index means a literal was consumed. After '%' nothing has been written, and the
        // next pass handles the character behind it.
        if (next != i) {
            i = next;
            continue;
        }
        const char c = format[i];
        const int n = timefmt::RepeatCount(format, i);
        switch (c) {
            case 'd':
                if (n > 8) BadFormat();
                AppendPadded(out, day, n);
                break;
            case 'h':
            case 'm':
            case 's':
                if (n > 2) BadFormat();
                AppendPadded(out, c == 'h' ? hours : c == 'm' ? minutes : seconds, n);
                break;
            case 'f':
            case 'F':
                out += timefmt::FractionDigits(fraction, n, c == 'F');
                break;
            // Separators land here too, so a colon or point must be quoted or escaped, as in
            // hh\:mm.
            default:
                BadFormat();
        }
        i += static_cast<size_t>(n);
    }
    return out;
}

}  // namespace platform
