#include "activities/EventsHelper.h"

#include "platform/base/StaticState.h"

namespace game {

namespace {
struct ActiveEvent {
    bool isActive = false;
};
}  // namespace

bool EventsHelper::IsActiveEvent() { return platform::StaticState<ActiveEvent>::Get().isActive; }
void EventsHelper::SetActiveEvent(bool isActive) { platform::StaticState<ActiveEvent>::Get().isActive = isActive; }

}  // namespace game
