#pragma once
// Whether a timed server event runs. A least form until the timed events come: the events code
// (or a test) sets whether one is started.

namespace game::EventsHelper {

// True when some timed event is in status Started.
bool IsActiveEvent();
void SetActiveEvent(bool isActive);

}  // namespace game::EventsHelper
