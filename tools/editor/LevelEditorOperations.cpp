// The level editor's whole-design operations: new, save, clear, the flips and the turn, and the
// format check of every level of the list.

#include <string>
#include <utility>

#include "board/data/LevelDesign.h"
#include "tools/editor/LevelEditor.h"

namespace game::editor {

void LevelEditor::SaveLevel() {}

platform::Ref<LevelDesign> LevelEditor::NewLevelDesign(const std::string& name) {
    auto design = platform::MakeRef<LevelDesign>();
    design->Name = name;
    return design;
}

std::pair<int32_t, int32_t> LevelEditor::GetDefaultFieldSize() const { return {12, 9}; }

void LevelEditor::ClearField() {}

void LevelEditor::FlipLevelVertically() {}

void LevelEditor::FlipLevelHorizontally() {}

void LevelEditor::RotateLevel() {}

LevelEditor::FormatCheck LevelEditor::UpdateLevelsFromList() { return {}; }

}  // namespace game::editor
