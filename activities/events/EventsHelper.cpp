#include "activities/events/EventsHelper.h"

#include "platform/base/StaticState.h"

namespace game {

namespace {
struct ActiveEvent {
    bool isActive = false;
};
struct OpenWindowRequest {
    EventsHelper::OpenEventWindowEvent openEventWindowCall;
};
struct RewardFlags {
    bool personalRewardFinished = false;
    bool commonRewardFinished = false;
};
}  // namespace

bool EventsHelper::IsActiveEvent() { return platform::StaticState<ActiveEvent>::Get().isActive; }
void EventsHelper::SetActiveEvent(bool isActive) { platform::StaticState<ActiveEvent>::Get().isActive = isActive; }

EventsHelper::OpenEventWindowEvent& EventsHelper::OpenEventWindowCall() {
    return platform::StaticState<OpenWindowRequest>::Get().openEventWindowCall;
}

bool& EventsHelper::PersonalRewardFinished() { return platform::StaticState<RewardFlags>::Get().personalRewardFinished; }
bool& EventsHelper::CommonRewardFinished() { return platform::StaticState<RewardFlags>::Get().commonRewardFinished; }

}  // namespace game
