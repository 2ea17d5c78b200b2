#include "tools/editor/LevelsPanel.h"

#include "platform/scene/Object.h"
#include "tools/editor/TreeViewLevelObject.h"

namespace game::editor {

void LevelsPanel::OnRemap(platform::ObjectRemap& remap) { remap.Remap(_levelsList); }

}  // namespace game::editor
