#pragma once
// The virtual wall clock behind DateTime::Now and UtcNow. It starts at a configured instant
// (2025-01-01 00:00:00 UTC unless set) and moves only when the runtime advances it by the
// unscaled frame delta or a test sets or jumps it. Resets with the runtime.

#include "platform/time/DateTime.h"
#include "platform/time/TimeZoneRule.h"

namespace platform::WallClock {

DateTime UtcNow();
DateTime Now();
// A local instant goes through the zone; an unspecified one is taken as UTC.
void Set(const DateTime& instant);
// Seconds of unscaled real time; fractions of a tick carry over to the next call. Negative
// values are misuse (use Jump to go back).
void Advance(double seconds);
void Jump(TimeSpan by);
void SetZone(TimeZoneRule zone);
const TimeZoneRule& Zone();

}  // namespace platform::WallClock
