#pragma once
// Forward declarations of the time module's types.

namespace platform {
class DateTime;
class TimeSpan;
class TimeZoneRule;
enum class DateTimeKind;
enum class DayOfWeek;
}  // namespace platform
