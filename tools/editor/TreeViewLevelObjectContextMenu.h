#pragma once
// The levels list's right-click menu: new folder, rename and delete for the row it was opened
// on. It opens at the pointer, towards the side where it fits, and closes when the pointer
// leaves it.

#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "platform/ui/EventSystem.h"

namespace platform {
class Button;
}

namespace game::editor {

class TreeViewComponentLevelObject;
class TreeViewLevelObject;

class TreeViewLevelObjectContextMenu : public platform::Behaviour, public platform::IPointerExitHandler {
public:
    TreeViewLevelObjectContextMenu() = default;
    TreeViewLevelObjectContextMenu(const TreeViewLevelObjectContextMenu& o)
        : Behaviour(o), _newFolderButton(o._newFolderButton), _renameButton(o._renameButton),
          _deleteButton(o._deleteButton), _list(o._list) {}

    platform::Handle<platform::Button> _newFolderButton;
    platform::Handle<platform::Button> _renameButton;
    platform::Handle<platform::Button> _deleteButton;
    // When not set, the first list among the menu's parents, taken when the menu shows.
    platform::Handle<TreeViewLevelObject> _list;
    platform::Handle<TreeViewComponentLevelObject> _currentEntry;

    void ShowFor(TreeViewComponentLevelObject& row);
    void CreateNewFolder();
    void Rename();
    void Delete();
    void Close();
    bool IsShown() const;

    void Awake() override;
    void OnDestroy() override;
    void OnPointerExit(platform::PointerEventData& e) override;
    void OnRemap(platform::ObjectRemap& remap) override;
};

}  // namespace game::editor
