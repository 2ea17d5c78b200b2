#pragma once
// The sample timed event's HUD button ("EventButton": an event button with a timer label and a
// hidden reward mark), which the global UI names as its event button.

#include <string_view>

namespace game {
class GlobalUI;
}

namespace game::samples {

inline constexpr std::string_view EventButtonKey = "EventButton";

// Registers the button's template (again after a runtime reset) and makes it the global UI's
// event button.
void RegisterSampleEventButton(GlobalUI& global);

}  // namespace game::samples
