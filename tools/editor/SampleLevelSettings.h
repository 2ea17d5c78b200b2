#pragma once
// The sample template of the level settings section: the moves input and the character booster
// dropdown over the goals and the generation probabilities sub-sections.

#include "platform/scene/Handle.h"

namespace platform {
class GameObject;
}

namespace game::editor {
class LevelSettingsSection;
}

namespace game::editor::samples {

// The section under `parent` (an object with a rectangle transform), awake with its parts set.
platform::Handle<LevelSettingsSection> BuildSampleLevelSection(const platform::Handle<platform::GameObject>& parent);

}  // namespace game::editor::samples
