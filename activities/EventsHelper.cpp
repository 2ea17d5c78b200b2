/*
 * Keeps the active-event flag and the open-window event in StaticState, each under a private
 * struct type of its own; the flag starts as false until SetActiveEvent changes it.
 */
#include "activities/EventsHelper.h"

#include "platform/base/StaticState.h"

namespace game {

namespace {
struct ActiveEvent {
    bool isActive = false;
};
struct OpenWindowRequest {
    EventsHelper::OpenEventWindowEvent openEventWindowCall;
};
}  // namespace

bool EventsHelper::IsActiveEvent() { return platform::StaticState<ActiveEvent>::Get().isActive; }
void EventsHelper::SetActiveEvent(bool isActive) { platform::StaticState<ActiveEvent>::Get().isActive = isActive; }

EventsHelper::OpenEventWindowEvent& EventsHelper::OpenEventWindowCall() {
    return platform::StaticState<OpenWindowRequest>::Get().openEventWindowCall;
}

}  // namespace game
