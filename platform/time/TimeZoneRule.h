#pragma once
// The device's time zone: local = UTC + offset. A fixed offset, a scripted list of offset
// changes (daylight saving), or the host's zone for manual runs. Tests use the first two.

#include <cstdint>
#include <vector>

#include "platform/time/TimeSpan.h"

namespace platform {

class TimeZoneRule {
public:
    // From this UTC instant (in ticks) on, the offset is `offset`.
    struct Change {
        int64_t utcTicks = 0;
        TimeSpan offset;
    };

    TimeZoneRule() = default;  // UTC
    static TimeZoneRule Fixed(TimeSpan offset);
    // `baseOffset` holds before the first change; changes must be in increasing order.
    static TimeZoneRule WithChanges(TimeSpan baseOffset, std::vector<Change> changes);
    // The host's zone through the C library; the result depends on the machine.
    static TimeZoneRule Host();

    TimeSpan OffsetAtUtc(int64_t utcTicks) const;
    // A local time repeated by a change takes the smaller offset (standard time); a local time
    // skipped by a change takes the offset in force before it.
    TimeSpan OffsetAtLocal(int64_t localTicks) const;

private:
    enum class Kind { Fixed, Scripted, Host };
    Kind kind_ = Kind::Fixed;
    TimeSpan base_;
    std::vector<Change> changes_;
};

}  // namespace platform
