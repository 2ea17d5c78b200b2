/*
 * Finds the UTC offset in force at an instant given in UTC or local ticks, for a fixed offset, a
 * list of changes or the host's zone. The factories choose the kind and both queries switch on it.
 * A UTC instant has one offset, but a local time near a change may fit two or none, so
 * OffsetAtLocal has to search.
 */
#include "platform/time/TimeZoneRule.h"

#include <ctime>

#include "platform/base/Exception.h"

namespace platform {

namespace {
// Ticks of 1970-01-01 00:00:00.
constexpr int64_t kUnixEpochTicks = 621355968000000000;
}  // namespace

TimeZoneRule TimeZoneRule::Fixed(TimeSpan offset) {
    TimeZoneRule r;
    r.base_ = offset;
    return r;
}

TimeZoneRule TimeZoneRule::WithChanges(TimeSpan baseOffset, std::vector<Change> changes) {
    // Equal instants are refused too. Both lookups rely on this order; an empty list passes and
    // leaves only the base offset.
    for (size_t i = 1; i < changes.size(); ++i)
        if (changes[i].utcTicks <= changes[i - 1].utcTicks)
            throw ArgumentError("changes",
                                "Time zone changes must be in increasing order of their instants.");
    TimeZoneRule r;
    r.kind_ = Kind::Scripted;
    r.base_ = baseOffset;
    r.changes_ = std::move(changes);
    return r;
}

TimeZoneRule TimeZoneRule::Host() {
    TimeZoneRule r;
    r.kind_ = Kind::Host;
    return r;
}

TimeSpan TimeZoneRule::OffsetAtUtc(int64_t utcTicks) const {
    switch (kind_) {
        case Kind::Fixed:
            return base_;
        case Kind::Scripted: {
            TimeSpan offset = base_;
            for (const Change& c : changes_) {
                // A change applies from its own instant on.
                if (utcTicks < c.utcTicks) break;
                offset = c.offset;
            }
            return offset;
        }
        case Kind::Host: {
            const time_t t = static_cast<time_t>((utcTicks - kUnixEpochTicks) / TimeSpan::TicksPerSecond);
            tm local{};
            localtime_r(&t, &local);
            return TimeSpan(static_cast<int64_t>(local.tm_gmtoff) * TimeSpan::TicksPerSecond);
        }
    }
    return base_;
}

TimeSpan TimeZoneRule::OffsetAtLocal(int64_t localTicks) const {
    switch (kind_) {
        case Kind::Fixed:
            return base_;
        case Kind::Scripted: {
            // Segment i runs in UTC from change i-1 to change i with offset o_i.
            bool found = false;
            TimeSpan best;
            // n changes make n + 1 segments, and an offset counts only if the UTC instant it
            // yields lies in its own segment. With +2 h turning to +1 h at 01:00 UTC, local 02:30
            // fits as both 00:30 and 01:30 UTC, and +1 h wins.
            for (size_t i = 0; i <= changes_.size(); ++i) {
                const TimeSpan off = i == 0 ? base_ : changes_[i - 1].offset;
                const int64_t utc = localTicks - off.Ticks();
                const bool afterStart = i == 0 || utc >= changes_[i - 1].utcTicks;
                const bool beforeEnd = i == changes_.size() || utc < changes_[i].utcTicks;
                if (afterStart && beforeEnd && (!found || off < best)) {
                    best = off;
                    found = true;
                }
            }
            if (found) return best;
            // Skipped by a change: the offset before the first change whose local time passes it.
            TimeSpan before = base_;
            for (const Change& c : changes_) {
                // With +1 h turning to +2 h at 01:00 UTC, local 02:30 fits neither segment; it is
                // below 03:00, so +1 h is returned.
                if (localTicks < c.utcTicks + c.offset.Ticks()) return before;
                before = c.offset;
            }
            return before;
        }
        case Kind::Host: {
            const int64_t secs = (localTicks - kUnixEpochTicks) / TimeSpan::TicksPerSecond;
            const time_t asUtc = static_cast<time_t>(secs);
            tm parts{};
            gmtime_r(&asUtc, &parts);
            // Makes mktime work out whether daylight saving applies.
            parts.tm_isdst = -1;
            const time_t utc = mktime(&parts);
            // Local noon on 1970-01-01 in a +2 h zone gives 43200 - 36000 = 7200 s.
            return TimeSpan((static_cast<int64_t>(asUtc) - static_cast<int64_t>(utc)) *
                            TimeSpan::TicksPerSecond);
        }
    }
    return base_;
}

}  // namespace platform
