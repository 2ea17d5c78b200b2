// The level editor's whole-design operations: new, save, clear, the flips and the turn, and the
// format check of every level of the list.

#include <algorithm>
#include <functional>
#include <string>
#include <utility>

#include "board/contents/Capabilities.h"
#include "board/contents/ContentPool.h"
#include "board/contents/SlotContents.h"
#include "board/data/LevelDesign.h"
#include "board/data/LevelObject.h"
#include "board/data/LevelProbabilityInfo.h"
#include "board/data/RealColors.h"
#include "board/session/LevelRule.h"
#include "platform/log/Log.h"
#include "platform/widgets/TreeView.h"
#include "tools/editor/DesignTransform.h"
#include "tools/editor/FieldDesign.h"
#include "tools/editor/FormatConverter.h"
#include "tools/editor/LevelChangesManager.h"
#include "tools/editor/LevelEditor.h"
#include "tools/editor/LevelsDataManager.h"
#include "tools/editor/LevelsPanel.h"
#include "tools/editor/TreeViewLevelObject.h"

namespace game::editor {

namespace {

constexpr const char* Match3Rule = "Match3SwapRule";
constexpr const char* GravityName = "AntiGravitation";

platform::Handle<TreeViewLevelObject> LevelsListOf(const platform::Handle<game::editor::LevelsPanel>& panel) {
    return panel ? panel->LevelsList() : platform::Handle<TreeViewLevelObject>();
}

// The level entries at the top of the tree, in display order; levels inside folders are not
// taken.
void CollectLevels(const platform::TreeNodeList* list, std::vector<platform::Ref<LevelObject>>& out) {
    if (!list) return;
    for (const platform::TreeNodeRef& node : *list) {
        auto entry = TreeViewLevelObject::EntryOf(node);
        if (entry && entry->LevelInfo) out.push_back(entry);
    }
}

}  // namespace

void LevelEditor::SaveLevel() {
    // A change waiting for its board has already made another entry current.
    if (IsLevelChangePending() || _isLevelChangeInProgress || !_currentDesign) return;
    platform::Handle<TreeViewLevelObject> list = LevelsListOf(_levelsPanel);
    if (!list || !list->CurrentLevel()) {
        platform::Debug::LogError("The level " + _currentDesign->Name +
                                  " is not saved: the levels list has no entry for it.");
        return;
    }
    const platform::Ref<LevelObject>& entry = list->CurrentLevel();
    if (entry->Name != _currentDesign->Name) {
        platform::Debug::LogError("The level " + _currentDesign->Name + " is not saved: the levels list's current entry is " +
                                  entry->Name + ".");
        return;
    }
    // The entry gets its own copy: edits after the save must not reach it, or a later move or
    // rename of the entry would write them unsaved.
    entry->LevelInfo = CopyDesign(*_currentDesign);
    if (!LevelsDataManager::SaveLevel(*entry)) return;
    LevelSaved.Invoke();
}

platform::Ref<LevelDesign> LevelEditor::NewLevelDesign(const std::string& name) {
    auto design = platform::MakeRef<LevelDesign>();
    const auto [width, height] = GetDefaultFieldSize();
    design->fieldSize = {width, height};
    design->Name = name;
    for (int32_t x = 0; x < width; ++x)
        for (int32_t y = 0; y < height; ++y)
            design->slots.push_back(platform::MakeRef<SlotSettings>(platform::Vector2Int{x, y}));
    design->RulePrefabName = State().ChosenLevelRule;
    if (design->RulePrefabName != Match3Rule) return design;

    design->extensions.emplace();
    design->goals.emplace();
    for (const auto& [templateName, extension] : LevelExtensionInfo()) {
        if (extension && dynamic_cast<const IDefault*>(extension.Get()))
            design->extensions->push_back(platform::MakeRef<game::LevelExtensionInfo>(templateName));
    }
    design->colorsToGenerate.emplace();
    design->LevelProbabilityInfo = platform::MakeRef<game::LevelProbabilityInfo>();
    for (int32_t c = 0; c < RealColors::GetColorsCount(); ++c) {
        const auto color = static_cast<ItemColor>(c);
        design->LevelProbabilityInfo->ReplaceChipProbability("SimpleChip", color, 0.1f, 0, 0);
        if (std::find(design->colorsToGenerate->begin(), design->colorsToGenerate->end(), color) ==
            design->colorsToGenerate->end())
            design->colorsToGenerate->push_back(color);
    }
    return design;
}

std::pair<int32_t, int32_t> LevelEditor::GetDefaultFieldSize() const {
    if (_content) {
        if (LevelRule* rule = _content->GetPrefab<LevelRule>(
                std::function<bool(LevelRule*)>([](LevelRule*) { return true; })))
            return {rule->DefaultFieldSize.x, rule->DefaultFieldSize.y};
    }
    return {12, 9};
}

void LevelEditor::ClearField() {
    if (IsLevelChangePending() || _isLevelChangeInProgress || !_currentDesign) return;
    for (const auto& slot : _currentDesign->slots)
        if (slot) slot->Content.clear();
    if (_currentDesign->extensions) _currentDesign->extensions->clear();
    platform::Handle<LevelEditor> self(this);
    ChangeLevel(_currentDesign, [self] {
        if (!self) return;
        if (FieldDesign* field = FieldDesign::Instance()) field->UpdateSlotsData(self->_currentDesign);
        self->OnFieldChanged();
    });
}

namespace {

// The flips and the turn end alike: the slot map follows the design, then the board is
// rebuilt from it.
void RedrawAfterMap(LevelEditor& editor) {
    if (FieldDesign* field = FieldDesign::Instance()) field->UpdateSlotsData(editor.CurrentLevel());
    platform::Handle<LevelEditor> self(&editor);
    editor.ChangeLevel(editor.CurrentLevel(), [self] {
        if (self) self->OnFieldChanged();
    });
}

}  // namespace

// The flips and the turn change the current design in place and redraw it with a change of their
// own; while another level is on its way, that change would bring the old level back under the
// new level's entry, so they wait for no one and are ignored.
void LevelEditor::FlipLevelVertically() {
    if (IsLevelChangePending() || !_currentDesign || !FlipDesignVertically(*_currentDesign)) return;
    RedrawAfterMap(*this);
}

void LevelEditor::FlipLevelHorizontally() {
    if (IsLevelChangePending() || !_currentDesign || !FlipDesignHorizontally(*_currentDesign)) return;
    RedrawAfterMap(*this);
}

void LevelEditor::RotateLevel() {
    if (IsLevelChangePending() || !_currentDesign) return;
    LevelDesign& design = *_currentDesign;
    if (design.Width() != design.Height()) {
        platform::Debug::LogError("Can't rotate! Level is not a square");
        return;
    }
    if (!CanMapDesign(design)) return;
    FieldDesign* field = FieldDesign::Instance();
    bool hasGravity = false;
    if (design.extensions)
        for (const auto& ext : *design.extensions)
            hasGravity = hasGravity || (ext && ext->PrefabName == GravityName);
    // The live gravity extension must exist before the board is rebuilt; the board-free turn
    // would add only the record.
    if (!hasGravity && field) {
        const auto& templates = LevelExtensionInfo();
        if (auto it = templates.find(GravityName); it != templates.end()) field->AddExtension(it->second);
    }
    if (!TurnDesign(design)) return;
    if (field) {
        field->UpdateSlotsData(_currentDesign);
        if (design.extensions)
            for (const auto& ext : *design.extensions) {
                if (!ext || (!ext->HasAnySettings() && ext->PrefabName != GravityName)) continue;
                if (platform::Handle<ALevelExtension> live = field->GetExtension(ext->PrefabName))
                    live->UpdateContents();
            }
    }
    platform::Handle<LevelEditor> self(this);
    ChangeLevel(_currentDesign, [self] {
        if (self) self->OnFieldChanged();
    });
}

LevelEditor::FormatCheck LevelEditor::UpdateLevelsFromList() {
    FormatCheck result;
    platform::Handle<TreeViewLevelObject> list = LevelsListOf(_levelsPanel);
    std::vector<platform::Ref<LevelObject>> levels;
    if (list && list->Nodes()) CollectLevels(list->Nodes().get(), levels);
    for (const auto& entry : levels) {
        ++result.checked;
        if (_formatConverter && _formatConverter->TryUpdateLevel(*entry->LevelInfo) &&
            LevelsDataManager::SaveLevel(*entry))
            ++result.updated;
    }
    platform::Debug::Log("Checked format of " + std::to_string(result.checked) + " levels. " +
                         std::to_string(result.updated) + " updated");
    return result;
}

}  // namespace game::editor
