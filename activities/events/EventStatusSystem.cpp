#include "activities/events/EventStatusSystem.h"

#include "platform/base/StaticState.h"

namespace game {

namespace {
struct Timers {
    platform::Event<const std::string&> timerUpdate;
};
}  // namespace

platform::Event<const std::string&>& EventStatusSystem::TimerUpdate() {
    return platform::StaticState<Timers>::Get().timerUpdate;
}

}  // namespace game
