/*
 * Times how long the condition has held, starting over whenever it fails.
 */
#include "board/engine/WaitWithDelay.h"

#include "platform/loop/Time.h"

namespace game {

bool WaitWithDelay::keepWaiting() {
    if (!_predicate()) {
        _lastTrue.reset();
        return true;
    }
    const float now = platform::Time::time();
    if (!_lastTrue) _lastTrue = now;
    // At exactly the delay it still waits: true since 10 with delay 2, it ends after 12.
    return *_lastTrue + _delay >= now;
}

}  // namespace game
