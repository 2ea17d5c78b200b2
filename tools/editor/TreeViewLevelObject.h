#pragma once
// The levels list: the tree of the working folder's level files in designer folders. Opening,
// creating, renaming, deleting and moving levels go through it; every change to a level entry is
// written to its level file at once. Folders are virtual: a level lies in the folder its Path
// names, and a folder lives in the list while a level is in it or until the list is reloaded.
//
// Folder entries carry their full path ("A/B" for B inside A) and the folder map is keyed by full
// paths, so levels made inside a folder made or renamed since the last load land in that folder.

#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/base/Event.h"
#include "platform/base/Ref.h"
#include "platform/scene/Handle.h"
#include "platform/widgets/TreeView.h"
#include "tools/editor/LevelNameOwner.h"
#include "tools/editor/TreeViewComponentLevelObject.h"

namespace game {
class LevelDesign;
class LevelObject;
}  // namespace game

namespace game::editor {

class TreeViewLevelObjectContextMenu;

class TreeViewLevelObject : public platform::TreeView<TreeViewComponentLevelObject, platform::Ref<LevelObject>>,
                            public ILevelNameOwner {
public:
    static constexpr const char* DeleteQuestion = "Выбранные уровни будут безвозвратно удалены!\nКоличество:{0}";
    static constexpr const char* Match3RuleName = "Match3SwapRule";
    static constexpr const char* OldMatch3RuleName = "MatchThreeSwapRule";

    TreeViewLevelObject();
    TreeViewLevelObject(const TreeViewLevelObject& o);

    // The entry whose design is open in the editor; none when no level is open.
    const platform::Ref<LevelObject>& CurrentLevel() const { return _currentLevel; }
    void set_CurrentLevel(platform::Ref<LevelObject> level) { _currentLevel = std::move(level); }

    platform::Handle<TreeViewLevelObjectContextMenu> _contextMenu;
    // A level is to be opened; carries a copy of its design.
    platform::Event<platform::Ref<LevelDesign>> LevelChosen;
    // A level's file was deleted (also when a rename leaves its old name).
    platform::Event<const LevelObject&> LevelRemoved;
    // A level is about to get a new name (the entry still has the old one).
    platform::Event<const LevelObject&, const std::string&> LevelBeforeRename;

    // The kit's initialisation, then Reload.
    void Init() override;
    // Reads the folder's levels of the chosen rule anew.
    void Reload();
    // Empties the list.
    void Clear();
    // Selects the entry of `level`'s name and makes `level` current.
    void SelectLevel(const LevelObject& level);

    // ---- the five operations the ordered stream overrides ----
    virtual platform::Ref<platform::TreeNodeList> LoadLevels();
    virtual void SetComparison(platform::TreeNodeList& list);
    // Starts editing the selected row's name; the edited name goes to ApplyRename.
    virtual void Rename();
    virtual void UpdatePathRecursive(const platform::TreeNodeRef& node);
    // Removed: deletes the entry's level file, then raises LevelRemoved; otherwise writes it.
    // False when the file could not be written or deleted (the manager has logged why).
    virtual bool SaveChangesFor(const platform::TreeNodeRef& node, bool isRemoved);

    // Places an entry under the folders of its Path (made when missing), or in `topLevel` when
    // the path is empty.
    platform::TreeNodeRef CreateNodeFor(const platform::Ref<LevelObject>& entry, platform::TreeNodeList& topLevel);
    static std::string GetPathForIndex(const std::vector<std::string>& parts, int32_t index);
    static std::string NodePathToString(const platform::TreeNodeRef& node);
    // True when no entry of the whole tree has `name`, letter case ignored; otherwise false with
    // the first such entry, depth first.
    bool IsUniqueName(const std::string& name, platform::TreeNodeRef& conflict);
    bool IsUniqueName(const std::string& name) override;
    // Adds a new level or folder next to the selection; a level is opened and written.
    void AddNewItem(platform::Ref<LevelObject> entry);
    void NewFolder();
    // Asks, then deletes the selected entries with the levels inside selected folders.
    void Delete();
    // Deletes the selected entries without asking.
    void DeleteSelected();
    // Gives the entry of `node` the name `newName`: false, with the old name shown again, when
    // the name is empty or taken, or when the level's file under the new name cannot be written
    // (the old file is kept then).
    bool ApplyRename(const platform::TreeNodeRef& node, const std::string& newName);
    void ClearSelection();
    void AddNodeToSelection(const platform::TreeNodeRef& node);
    void MoveNodeToRoot(const platform::TreeNodeRef& node);
    // Every selected node under `target`, re-pathed and written; nodes that are the target or
    // lie above it are deselected and left out.
    void MoveSelectedTo(const platform::TreeNodeRef& target);
    platform::Ref<LevelDesign> GetDesign(const std::string& name);
    // Opens a level as a double-click on its row does.
    void OpenRow(int32_t index);
    void ShowContextMenu(TreeViewComponentLevelObject& row);

    const std::map<std::string, platform::TreeNodeRef>& FolderMap() const { return _folderMap; }
    static platform::Ref<LevelObject> EntryOf(const platform::TreeNodeRef& node);

    void Select(int32_t index, bool raiseEvents = true) override;
    void DeselectItem(int32_t index) override;
    void ScrollTo(const platform::TreeNodeRef& node) override;
    void OnPointerClick(platform::PointerEventData& e) override;
    void OnRemap(platform::ObjectRemap& remap) override;

protected:
    void AddCallback(platform::TreeViewComponentBase& row) override;
    void RemoveCallback(platform::TreeViewComponentBase& row) override;
    // The folder map again from the folder entries in the tree, keyed by full path.
    void RebuildFolderMap();
    void RemoveRecursive(const platform::TreeNodeRef& node);

    platform::Ref<LevelObject> _currentLevel;
    std::map<std::string, platform::TreeNodeRef> _folderMap;
    // The folder's load errors already logged: each reload reads every file again, and a file
    // that stays broken is reported once, not at every reload.
    std::set<std::string> _reportedLoadErrors;

private:
    void DeselectRelatives(const platform::TreeNodeRef& node);
    void RowDoubleClicked(int32_t index);
};

}  // namespace game::editor
