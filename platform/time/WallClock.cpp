/*
 * Keeps a settable clock as UTC ticks plus a fraction of a tick, and a zone used only for
 * conversion. Changes of time go through Set, or through Advance and Jump, which share MoveBy and
 * its clamping.
 */
#include "platform/time/WallClock.h"

#include <cmath>

#include "platform/base/Exception.h"
#include "platform/base/StaticState.h"

namespace platform::WallClock {

namespace {
struct ClockState {
    int64_t utcTicks = DateTime(2025, 1, 1, 0, 0, 0, DateTimeKind::Utc).Ticks();
    double fraction = 0.0;  // ticks not yet whole
    TimeZoneRule zone;
};
ClockState& State() {
    return StaticState<ClockState>::Get();
}

// Moves by `delta` ticks, stopping at the ends of the calendar.
void MoveBy(ClockState& s, int64_t delta) {
    int64_t ticks;
    if (__builtin_add_overflow(s.utcTicks, delta, &ticks)) ticks = delta < 0 ? 0 : DateTime::MaxTicks;
    s.utcTicks = ticks < 0 ? 0 : ticks > DateTime::MaxTicks ? DateTime::MaxTicks : ticks;
}
}  // namespace

DateTime UtcNow() {
    return DateTime(State().utcTicks, DateTimeKind::Utc);
}
DateTime Now() {
    return UtcNow().ToLocalTime();
}

void Set(const DateTime& instant) {
    ClockState& s = State();
    const DateTime utc = instant.Kind() == DateTimeKind::Local ? instant.ToUniversalTime() : instant;
    s.utcTicks = utc.Ticks();
    // Drops the carried fraction so that the clock starts exactly at the given instant.
    s.fraction = 0.0;
}

void Advance(double seconds) {
    // Written as a negation so that NaN is rejected as well.
    if (!(seconds >= 0.0))
        throw ArgumentOutOfRangeError("seconds", "The wall clock only advances; use Jump to go back.");
    ClockState& s = State();
    const double total = seconds * static_cast<double>(TimeSpan::TicksPerSecond) + s.fraction;
    const double whole = std::floor(total);
    // Two calls of 2.5 ticks move by 2 and then 3, so short frames don't lose time.
    s.fraction = total - whole;
    MoveBy(s, static_cast<int64_t>(whole));
}

void Jump(TimeSpan by) {
    ClockState& s = State();
    MoveBy(s, by.Ticks());
}

void SetZone(TimeZoneRule zone) {
    State().zone = std::move(zone);
}
// Refers to the stored zone itself, so a later SetZone shows through it.
const TimeZoneRule& Zone() {
    return State().zone;
}

}  // namespace platform::WallClock
