#include "tools/editor/TreeViewLevelObject.h"

#include "board/data/LevelObject.h"

namespace game::editor {

void TreeViewLevelObject::Init() { Reload(); }
void TreeViewLevelObject::Reload() {}
void TreeViewLevelObject::Clear() { _currentLevel = nullptr; }
void TreeViewLevelObject::SelectLevel(const LevelObject&) {}

}  // namespace game::editor
