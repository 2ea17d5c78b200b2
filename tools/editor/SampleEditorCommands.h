#pragma once
// The sample templates of the editor's command bar, its gameplay settings section and the
// difficulty tweaker window.

#include "platform/scene/Handle.h"

namespace platform {
class GameObject;
}

namespace game::editor {
class DifficultyTweakerWindow;
class GameplaySettingsSection;
class HeadPanel;
}  // namespace game::editor

namespace game::editor::samples {

// Each under `parent` (an object with a rectangle transform), awake with its parts set; none
// while its template is not built.
platform::Handle<HeadPanel> BuildHeadPanel(const platform::Handle<platform::GameObject>& parent);
platform::Handle<GameplaySettingsSection> BuildGameplaySettings(const platform::Handle<platform::GameObject>& parent);
// Hidden until shown.
platform::Handle<DifficultyTweakerWindow> BuildDifficultyTweakerWindow(const platform::Handle<platform::GameObject>& parent);

}  // namespace game::editor::samples
