#pragma once
// The sample template of the level settings' goals section: the add button and the hidden line
// template with its icon, on-field number, caption, count input and remove button.

#include "platform/scene/Handle.h"

namespace platform {
class GameObject;
}

namespace game::editor {
class GoalsSection;
}

namespace game::editor::samples {

// The section, made inactive under `parent` (an object with a rectangle transform).
platform::Handle<GoalsSection> BuildSampleGoalsSection(const platform::Handle<platform::GameObject>& parent);

}  // namespace game::editor::samples
