#pragma once
// The sample levels panel of the editor scene: the levels list over the upper part and the
// hidden ordered stream over the lower part, each with its row template (name label, hidden
// name field, drag and drop supports), its area drop support and drop indicator; the list's
// context menu (new folder, rename, delete; hidden), the stream button and the stream's save
// button. "LevelsPanel" is the panel alone on a canvas of its own, for tests and tools.

#include <string_view>

#include "platform/scene/Handle.h"

namespace platform {
class Button;
class GameObject;
}  // namespace platform

namespace game::editor {
class LevelsPanel;
class TreeViewLevelObject;
class TreeViewLevelObjectContextMenu;
class TreeViewLevelsStream;
}  // namespace game::editor

namespace game::editor::samples {

inline constexpr std::string_view LevelsPanelName = "LevelsPanel";

struct LevelsPanelParts {
    platform::Handle<platform::GameObject> object;
    platform::Handle<LevelsPanel> panel;
    platform::Handle<TreeViewLevelObject> list;
    platform::Handle<TreeViewLevelsStream> stream;
    platform::Handle<TreeViewLevelObjectContextMenu> contextMenu;
    platform::Handle<platform::Button> streamButton;
    platform::Handle<platform::Button> saveStreamButton;
};

// Builds the panel under `parent` (a rect object of a canvas), 400 wide and 1000 high.
LevelsPanelParts BuildLevelsPanel(const platform::Handle<platform::GameObject>& parent);

// Registers "LevelsPanel" (again after a runtime reset).
void RegisterSampleLevelsPanel();

}  // namespace game::editor::samples
