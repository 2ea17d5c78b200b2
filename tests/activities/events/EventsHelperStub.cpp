// Test-only: replaces the weak stand-in of the event-window request. Goes once the helper's own
// request is in the game library.
#include "tests/activities/events/EventsHelperStub.h"

#include "activities/events/EventsHelper.h"
#include "platform/tasks/Async.h"

namespace events_test {
TryOpenWindowCalls& TryOpenWindowStub() {
    static TryOpenWindowCalls calls;
    return calls;
}
}  // namespace events_test

namespace game {

platform::Task<void> EventsHelper::TryOpenWindow(WindowSource) {
    ++events_test::TryOpenWindowStub().count;
    co_await platform::Async::WaitWhile([] { return events_test::TryOpenWindowStub().hold; });
}

}  // namespace game
