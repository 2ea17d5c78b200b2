/*
 * Compares the local clock with a stored next time; a refusal leaves that time alone, so repeated
 * requests do not lengthen the wait.
 */
#include "board/engine/DelayedAccess.h"

namespace game {

DelayedAccess::DelayedAccess(float delay, bool fromThisMoment)
    : timeSpan(platform::TimeSpan::FromMilliseconds(static_cast<double>(delay * 1000.0f))) {
    if (fromThisMoment) ResetTimer();
}

void DelayedAccess::ResetTimer() { nextTime = platform::DateTime::Now().Add(timeSpan); }

bool DelayedAccess::GetAccess() {
    if (platform::DateTime::Now() < nextTime) return false;
    ResetTimer();
    return true;
}

}  // namespace game
