/*
 * Ties the levels list, the ordered stream and the editor's open design together through events.
 * Start attaches the handlers and OnDestroy detaches the same set, with wired_ guarding both. A
 * removal or rename in the list goes first to the open design and then to the stream, while a
 * choice goes to the editor alone. Selection events of either list pass through small forwarders
 * that add which list raised them, and so keep _focusedList current.
 */
#include "tools/editor/LevelsPanel.h"

#include <utility>

#include "board/data/LevelDesign.h"
#include "board/data/LevelObject.h"
#include "platform/scene/Object.h"
#include "platform/ui/Widgets.h"
#include "tools/editor/LevelEditor.h"
#include "tools/editor/TreeViewLevelObject.h"
#include "tools/editor/TreeViewLevelsStream.h"

namespace game::editor {

using platform::Bind;

void LevelsPanel::Start() {
    // A repeated Start returns here, so the handlers are not attached a second time before
    // OnDestroy has taken them off.
    if (wired_) return;
    wired_ = true;
    if (_streamButton) _streamButton->onClick.AddListener(Bind(this, &LevelsPanel::ToggleStreamView));
    if (_levelsList) {
        _levelsList->LevelChosen += Bind(this, &LevelsPanel::LevelChosenHandler);
        _levelsList->LevelRemoved += Bind(this, &LevelsPanel::LevelRemovedFromLevelsListHandler);
        _levelsList->LevelBeforeRename += Bind(this, &LevelsPanel::LevelBeforeRenameInLevelsListHandler);
        _levelsList->NodeSelected.AddListener(Bind(this, &LevelsPanel::ListSelected));
        _levelsList->NodeDeselected.AddListener(Bind(this, &LevelsPanel::ListDeselected));
    }
    // The stream is subscribed for selection alone; choice, removal and rename are taken from the
    // levels list.
    if (_levelsStreamList) {
        _levelsStreamList->NodeSelected.AddListener(Bind(this, &LevelsPanel::StreamSelected));
        _levelsStreamList->NodeDeselected.AddListener(Bind(this, &LevelsPanel::StreamDeselected));
    }
}

void LevelsPanel::OnDestroy() {
    if (!wired_) return;
    wired_ = false;
    // Each removal rebuilds the Bind from the same object and method as in Start, so a handler
    // added there needs its matching line here.
    if (_streamButton) _streamButton->onClick.RemoveListener(Bind(this, &LevelsPanel::ToggleStreamView));
    if (_levelsList) {
        _levelsList->LevelChosen -= Bind(this, &LevelsPanel::LevelChosenHandler);
        _levelsList->LevelRemoved -= Bind(this, &LevelsPanel::LevelRemovedFromLevelsListHandler);
        _levelsList->LevelBeforeRename -= Bind(this, &LevelsPanel::LevelBeforeRenameInLevelsListHandler);
        _levelsList->NodeSelected.RemoveListener(Bind(this, &LevelsPanel::ListSelected));
        _levelsList->NodeDeselected.RemoveListener(Bind(this, &LevelsPanel::ListDeselected));
    }
    if (_levelsStreamList) {
        _levelsStreamList->NodeSelected.RemoveListener(Bind(this, &LevelsPanel::StreamSelected));
        _levelsStreamList->NodeDeselected.RemoveListener(Bind(this, &LevelsPanel::StreamDeselected));
    }
}

// _focusedList is left out here and in the copy constructor: a copy starts with no focused list
// and with wired_ false.
void LevelsPanel::OnRemap(platform::ObjectRemap& remap) {
    remap.Remap(_streamButton);
    remap.Remap(_levelsList);
    remap.Remap(_levelsStreamList);
}

void LevelsPanel::LevelChosenHandler(platform::Ref<LevelDesign> design) {
    if (auto editor = LevelEditor::Instance()) editor->TryChangeLevel(std::move(design));
}

void LevelsPanel::LevelRemovedFromLevelsListHandler(const LevelObject& level) {
    auto editor = LevelEditor::Instance();
    // The open design is matched by name: removing the level that is open resets the editor,
    // removing another leaves it alone.
    if (editor && editor->CurrentLevel() && editor->CurrentLevel()->Name == level.Name) editor->ResetLevel();
    if (_levelsStreamList) _levelsStreamList->OnRemovedFromLevelsList(level);
}

void LevelsPanel::LevelBeforeRenameInLevelsListHandler(const LevelObject& level, const std::string& newName) {
    // The match relies on `level` still carrying the old name, so this has to run before the
    // rename is applied to it.
    auto editor = LevelEditor::Instance();
    // The open design follows, so that its next save goes to the new file name.
    if (editor && editor->CurrentLevel() && editor->CurrentLevel()->Name == level.Name)
        editor->CurrentLevel()->Name = newName;
    if (_levelsStreamList) _levelsStreamList->OnRenameInLevelsList(level, newName);
}

void LevelsPanel::LevelsListNodeSelectedHandler(TreeViewLevelObject& owner, const platform::TreeNodeRef&) {
    _focusedList = platform::Handle<TreeViewLevelObject>(&owner);
}

void LevelsPanel::LevelsListNodeDeselectedHandler(TreeViewLevelObject& owner, const platform::TreeNodeRef&) {
    // With three rows selected, deselecting one leaves two and the focus stays; it is dropped when
    // the owner's selection is empty.
    if (owner.SelectedNodes().empty()) _focusedList = {};
}

void LevelsPanel::ToggleStreamView() {
    if (!_levelsStreamList) return;
    if (_levelsStreamList->IsShown())
        _levelsStreamList->Close();
    else
        _levelsStreamList->Show();
}

// The tree events carry just the node, so this and the next three forwarders supply the list
// before calling the shared handler.
void LevelsPanel::ListSelected(const platform::TreeNodeRef& node) {
    if (_levelsList) LevelsListNodeSelectedHandler(*_levelsList, node);
}
void LevelsPanel::ListDeselected(const platform::TreeNodeRef& node) {
    if (_levelsList) LevelsListNodeDeselectedHandler(*_levelsList, node);
}
void LevelsPanel::StreamSelected(const platform::TreeNodeRef& node) {
    if (_levelsStreamList) LevelsListNodeSelectedHandler(*_levelsStreamList, node);
}
void LevelsPanel::StreamDeselected(const platform::TreeNodeRef& node) {
    if (_levelsStreamList) LevelsListNodeDeselectedHandler(*_levelsStreamList, node);
}

}  // namespace game::editor
