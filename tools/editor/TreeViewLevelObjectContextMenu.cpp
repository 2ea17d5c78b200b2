/*
 * Places the right-click menu and forwards its commands to the levels list. ShowFor makes sure the
 * clicked row is selected and puts the menu at the pointer. A button then runs a command on the
 * list's selection, not on the stored row, and closes the menu. When no list is found, the
 * commands only close it.
 */
#include "tools/editor/TreeViewLevelObjectContextMenu.h"

#include "platform/input/Input.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"
#include "platform/scene/Transform.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/Widgets.h"
#include "tools/editor/TreeViewComponentLevelObject.h"
#include "tools/editor/TreeViewLevelObject.h"

namespace game::editor {

namespace {
// How far the menu moves under the pointer, so that the pointer lies inside it.
constexpr float kInset = 0.1f;
}  // namespace

// Each button is optional. OnDestroy removes the same object and method pairs, so a listener added
// here needs its counterpart there.
void TreeViewLevelObjectContextMenu::Awake() {
    if (_newFolderButton) _newFolderButton->onClick.AddListener(platform::Bind(this, &TreeViewLevelObjectContextMenu::CreateNewFolder));
    if (_renameButton) _renameButton->onClick.AddListener(platform::Bind(this, &TreeViewLevelObjectContextMenu::Rename));
    if (_deleteButton) _deleteButton->onClick.AddListener(platform::Bind(this, &TreeViewLevelObjectContextMenu::Delete));
}

void TreeViewLevelObjectContextMenu::OnDestroy() {
    if (_newFolderButton) _newFolderButton->onClick.RemoveListener(platform::Bind(this, &TreeViewLevelObjectContextMenu::CreateNewFolder));
    if (_renameButton) _renameButton->onClick.RemoveListener(platform::Bind(this, &TreeViewLevelObjectContextMenu::Rename));
    if (_deleteButton) _deleteButton->onClick.RemoveListener(platform::Bind(this, &TreeViewLevelObjectContextMenu::Delete));
}

bool TreeViewLevelObjectContextMenu::IsShown() const { return gameObject()->activeSelf(); }

void TreeViewLevelObjectContextMenu::ShowFor(TreeViewComponentLevelObject& row) {
    if (!_list) _list = GetComponentInParent<TreeViewLevelObject>(true);
    _currentEntry = platform::Handle<TreeViewComponentLevelObject>(&row);
    gameObject()->SetActive(true);
    // A row outside the selection is selected first, because the commands act on the selection. A
    // row already in it changes nothing, so Delete can still cover several selected entries.
    if (_list && row.Node && !_list->IsSelected(row.Index)) _list->Select(row.Index);

    auto* menu = dynamic_cast<platform::RectTransform*>(transform());
    if (!menu) return;
    const platform::Vector3 pointer = platform::Input::mousePosition();
    const platform::Vector2 size = menu->sizeDelta;
    float rightLimit = pointer.x + size.x;
    if (_list) {
        if (auto* view = dynamic_cast<platform::RectTransform*>(_list->transform())) {
            const auto corners = platform::RectLayout::GetWorldCorners(*view);
            const float pivotX = view->position().x;
            const float width = corners[2].x - corners[0].x;
            // This is the view's right edge when its pivot is centred: position 400 and width 300
            // give 550. With the pointer at 500 and a menu 120 wide, 620 exceeds 550 and the menu
            // opens to the left. If the view has no rectangle, the limit equals the menu's own
            // right side and it opens to the right.
            rightLimit = pivotX + width * 0.5f;
        }
    }
    const bool toLeft = pointer.x + size.x > rightLimit;
    const bool upwards = pointer.y - size.y < 0.0f;
    menu->pivot = {toLeft ? 1.0f : 0.0f, upwards ? 0.0f : 1.0f};
    // The pivot corner goes slightly past the pointer, because OnPointerExit closes the menu.
    menu->set_position({pointer.x + (toLeft ? kInset : -kInset), pointer.y + (upwards ? -kInset : kInset), pointer.z});
}

void TreeViewLevelObjectContextMenu::CreateNewFolder() {
    if (_list) _list->NewFolder();
    Close();
}

void TreeViewLevelObjectContextMenu::Rename() {
    if (_list) _list->Rename();
    Close();
}

void TreeViewLevelObjectContextMenu::Delete() {
    if (_list) _list->Delete();
    Close();
}

void TreeViewLevelObjectContextMenu::Close() {
    _currentEntry = {};
    gameObject()->SetActive(false);
}

void TreeViewLevelObjectContextMenu::OnPointerExit(platform::PointerEventData&) { Close(); }

void TreeViewLevelObjectContextMenu::OnRemap(platform::ObjectRemap& remap) {
    remap.Remap(_newFolderButton);
    remap.Remap(_renameButton);
    remap.Remap(_deleteButton);
    remap.Remap(_list);
    remap.Remap(_currentEntry);
}

}  // namespace game::editor
