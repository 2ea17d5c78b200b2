#pragma once
// Whether a timed server event runs, and the class-wide request to open a timed event's window.
// A least form until the timed events come: the events code (or a test) sets whether one is
// started.

#include <cstdint>

#include "platform/base/Event.h"
#include "platform/base/Ref.h"

namespace morv::common {
class LeaderBoard;
}  // namespace morv::common

namespace game {

class OffersEntity;
enum class WindowSource : int32_t;

namespace EventsHelper {

// The event's leaderboard (may be none), its offers entity and where the request came from.
using OpenEventWindowEvent =
    platform::Event<const platform::Ref<morv::common::LeaderBoard>&, OffersEntity*, WindowSource>;

// True when some timed event is in status Started.
bool IsActiveEvent();
void SetActiveEvent(bool isActive);

// Raised to ask the UI to open a timed event's window. Class-wide: it resets with the runtime,
// and a subscriber must leave it before it is destroyed.
OpenEventWindowEvent& OpenEventWindowCall();

}  // namespace EventsHelper

}  // namespace game
