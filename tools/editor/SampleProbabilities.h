#pragma once
// The sample template of the level settings' generation probabilities section: its lines, one
// line template with the chip's icon, the weight, minimum and maximum inputs and the remove
// button, and the add button below the lines.

#include "platform/scene/Handle.h"

namespace platform {
class GameObject;
}

namespace game::editor {
class ProbabilitiesSection;
}

namespace game::editor::samples {

// The section, made inactive under `parent` (an object with a rectangle transform).
platform::Handle<ProbabilitiesSection> BuildSampleProbabilitiesSection(const platform::Handle<platform::GameObject>& parent);

}  // namespace game::editor::samples
