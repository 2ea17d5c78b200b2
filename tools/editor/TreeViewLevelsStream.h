#pragma once
// The ordered levels stream: the play order of "LevelsOrder.json" as a tree with folders of its
// own. Levels join it by being dragged from the levels list; saving numbers them in order and
// gathers the booster unlocks of their tutorial dialogues. It never writes level files.

#include <string>

#include "platform/scene/Handle.h"
#include "tools/editor/TreeViewLevelObject.h"

namespace platform {
class Button;
}

namespace game::editor {

class TreeViewLevelsStream : public TreeViewLevelObject {
public:
    TreeViewLevelsStream() = default;
    TreeViewLevelsStream(const TreeViewLevelsStream& o) : TreeViewLevelObject(o), _saveStreamButton(o._saveStreamButton) {}

    platform::Handle<platform::Button> _saveStreamButton;

    void Init() override;
    bool IsShown() const;
    void Show();
    // Saves, then hides.
    void Close();
    // Writes the stream to the order file and reloads it. The hardness marks of the file's
    // entries are kept by name. False, with the shown stream kept, when the order file could
    // not be read or written.
    bool SaveStream();
    // Adds the levels list's selected entries (a folder brings its levels with their paths) and
    // selects them; true when at least one name was new to the stream.
    bool TryDropFromLevelsList(TreeViewLevelObject& levelsList, const platform::TreeNodeRef& target);
    void OnRemovedFromLevelsList(const LevelObject& level);
    void OnRenameInLevelsList(const LevelObject& level, const std::string& newName);
    void ExpandParent(const platform::TreeNodeRef& node);

    platform::Ref<platform::TreeNodeList> LoadLevels() override;
    void SetComparison(platform::TreeNodeList& list) override;
    void Rename() override;
    void UpdatePathRecursive(const platform::TreeNodeRef& node) override;
    bool SaveChangesFor(const platform::TreeNodeRef& node, bool isRemoved) override;

    void OnDestroy() override;
    void OnRemap(platform::ObjectRemap& remap) override;

private:
    // Reads the order file, changes the entry named `name` (removes it without `newName`) and
    // writes the file when there was one.
    void EditOrderEntry(const std::string& name, const std::string* newName);
    void AddFromList(const platform::TreeNodeRef& node, bool direct, std::vector<platform::TreeNodeRef>& processed,
                     bool& added);
    bool buttonWired_ = false;
};

}  // namespace game::editor
