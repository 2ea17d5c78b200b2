// Stand-in for the event-window request until the helper's own lands: weak, so the real
// definition replaces it without a clash.
#include "activities/events/EventsHelper.h"

#include "platform/log/Log.h"
#include "platform/tasks/Task.h"

namespace game {

[[gnu::weak]] platform::Task<void> EventsHelper::TryOpenWindow(WindowSource) {
    platform::Debug::LogWarning("The event window cannot open yet.");
    co_return;
}

}  // namespace game
