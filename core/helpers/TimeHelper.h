#pragma once
// Short countdown texts with localised unit marks ("2d 5h", "05m 09s"), the energy restore
// period and the fixed time constants the timers compare against.

#include <cstdint>
#include <string>

#include "platform/time/DateTime.h"
#include "platform/time/TimeSpan.h"

namespace game::TimeHelper {

// The value of a timer that is not running.
inline const platform::DateTime DataConst{platform::DateTime::UnixEpochTicks, platform::DateTimeKind::Utc};
inline const platform::DateTime DataConstNoUTC{platform::DateTime::UnixEpochTicks,
                                               platform::DateTimeKind::Unspecified};
inline constexpr platform::TimeSpan LiveCooldownTime{30LL * platform::TimeSpan::TicksPerMinute};

// The merge table's energy restore period; zero while that table is not loaded.
platform::TimeSpan EnergyCooldownTime();

// Reloads the four unit marks from their tokens (after a language change).
void ReloadLanguage();
// The cached mark, loaded from its token first while missing or empty.
const std::string& ShortDay();
const std::string& ShortHour();
const std::string& ShortMinute();
const std::string& ShortSecond();

// Days and hours from a day on, hours and minutes from an hour on, else two-digit minutes and
// seconds.
std::string FormattedDate(platform::TimeSpan time);
// The countdown from the local now to the local moment `ticks`.
std::string FormattedDate(int64_t ticks);
// Hours from one hour on, else whole minutes (halves to even).
std::string FormattedHours(double hours);
// Rounded to the nearest millisecond, halves away from zero.
platform::TimeSpan ToTimespanFromSeconds(float time);

}  // namespace game::TimeHelper
