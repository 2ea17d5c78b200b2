#pragma once
// The timed events' status machine: announcement, start, finish and release of each event, its
// HUD button and its countdowns.

#include <string>

#include "platform/base/Event.h"

namespace game {

class EventStatusSystem {
public:
    // The formatted time left, on every countdown tick. Class-wide: it resets with the runtime,
    // and a listener must leave it before it is destroyed.
    static platform::Event<const std::string&>& TimerUpdate();
};

}  // namespace game
