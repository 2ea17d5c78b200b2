#pragma once
// The levels panel: the levels list and the ordered levels stream, kept consistent with each
// other and with the editor's current design. It also knows which of the two lists the user
// last selected in, for the hot keys.

#include <string>

#include "platform/base/Ref.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "platform/widgets/TreeView.h"

namespace platform {
class Button;
}

namespace game {
class LevelDesign;
class LevelObject;
}  // namespace game

namespace game::editor {

class TreeViewLevelObject;
class TreeViewLevelsStream;

class LevelsPanel : public platform::Behaviour {
public:
    LevelsPanel() = default;
    LevelsPanel(const LevelsPanel& o)
        : Behaviour(o), _streamButton(o._streamButton), _levelsList(o._levelsList), _levelsStreamList(o._levelsStreamList) {}

    platform::Handle<platform::Button> _streamButton;
    platform::Handle<TreeViewLevelObject> _levelsList;
    platform::Handle<TreeViewLevelsStream> _levelsStreamList;

    platform::Handle<TreeViewLevelObject> LevelsList() const { return _levelsList; }
    platform::Handle<TreeViewLevelsStream> LevelsStreamList() const { return _levelsStreamList; }
    // The list the user last selected in; none once that list has no selection left.
    platform::Handle<TreeViewLevelObject> FocusedList() const { return _focusedList; }

    void LevelChosenHandler(platform::Ref<LevelDesign> design);
    void LevelRemovedFromLevelsListHandler(const LevelObject& level);
    void LevelBeforeRenameInLevelsListHandler(const LevelObject& level, const std::string& newName);
    void LevelsListNodeSelectedHandler(TreeViewLevelObject& owner, const platform::TreeNodeRef& node);
    void LevelsListNodeDeselectedHandler(TreeViewLevelObject& owner, const platform::TreeNodeRef& node);
    void ToggleStreamView();

    void Start() override;
    void OnDestroy() override;
    void OnRemap(platform::ObjectRemap& remap) override;

private:
    void ListSelected(const platform::TreeNodeRef& node);
    void ListDeselected(const platform::TreeNodeRef& node);
    void StreamSelected(const platform::TreeNodeRef& node);
    void StreamDeselected(const platform::TreeNodeRef& node);
    platform::Handle<TreeViewLevelObject> _focusedList;
    bool wired_ = false;
};

}  // namespace game::editor
