#pragma once
// A gate on the device's local clock: grants a request, then refuses until a delay has passed.

#include "platform/time/DateTime.h"
#include "platform/time/TimeSpan.h"

namespace game {

class DelayedAccess {
public:
    // Without fromThisMoment the first request is granted.
    explicit DelayedAccess(float delay, bool fromThisMoment = false);

    // Granted when the delay since the last grant (or reset) has passed; a grant restarts it.
    bool GetAccess();
    void ResetTimer();
    // The next request is granted.
    void Break() { nextTime = platform::DateTime::MinValue(); }

    platform::DateTime nextTime;
    platform::TimeSpan timeSpan;
};

}  // namespace game
