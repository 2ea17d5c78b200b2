/*
 * Keeps a tree of levels and folders in step with the level files. A node whose entry has
 * LevelInfo is a level, one without is a folder; a level's Path names its folder, a folder's Path
 * includes its own name. Reload builds the tree from the files, and _folderMap finds folder nodes
 * by full path, so it is rebuilt after each delete, move or folder rename. Adding, renaming and
 * moving save the levels concerned, and deleting removes their files. _currentLevel is the entry
 * of the open level, and LevelChosen passes out a clone of its design.
 */
#include "tools/editor/TreeViewLevelObject.h"

#include <algorithm>
#include <utility>

#include "board/data/LevelDesign.h"
#include "board/data/LevelObject.h"
#include "platform/files/Files.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/text/Strings.h"
#include "tools/editor/LevelEditor.h"
#include "tools/editor/LevelEditorState.h"
#include "tools/editor/LevelsDataManager.h"
#include "tools/editor/TreeViewLevelObjectContextMenu.h"
#include "tools/editor/UIController.h"

namespace game::editor {

using platform::MakeRef;
using platform::Ref;
using platform::TreeNodeList;
using platform::TreeNodeRef;

namespace {

using EntryNode = platform::TreeNode<Ref<LevelObject>>;

// Three-way order by name, comparing characters by value: "Level10" comes before "Level2", and
// capitals come before small Latin letters. A node without an entry counts as an empty name and
// sorts first.
int ByName(const platform::TreeNodeBase& a, const platform::TreeNodeBase& b) {
    const auto* x = dynamic_cast<const EntryNode*>(&a);
    const auto* y = dynamic_cast<const EntryNode*>(&b);
    // The conditional yields a temporary string in either case, and binding it to a const
    // reference keeps it alive to the end of the function.
    const std::string& nx = x && x->Item ? x->Item->Name : std::string();
    const std::string& ny = y && y->Item ? y->Item->Name : std::string();
    return nx < ny ? -1 : (ny < nx ? 1 : 0);
}

bool IsMatch3Rule(const std::string& rule) {
    return rule == TreeViewLevelObject::Match3RuleName || rule == TreeViewLevelObject::OldMatch3RuleName;
}

// Empty parts are kept: "a/b" gives "a" and "b", "a//b" has an empty middle part, and an empty
// path gives a single empty part. Joining the parts with '/' therefore gives back the exact path.
std::vector<std::string> Split(const std::string& path) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        const size_t at = path.find('/', start);
        parts.push_back(path.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) break;
        start = at + 1;
    }
    return parts;
}

// The full path a folder entry stands for: its ancestors' names and its own.
std::string FolderPath(const TreeNodeRef& node, const std::string& name) {
    // For a folder "B" inside "A" this gives "A/B"; at the top level `above` is empty and the name
    // stands alone, without a leading slash. The name is passed separately, so the node's own
    // entry is not read.
    const std::string above = TreeViewLevelObject::NodePathToString(node);
    return above.empty() ? name : above + "/" + name;
}

// Visits a node before its children. `visit` returns true to stop the whole walk, and that true is
// passed up through every level of the recursion. It must not add or remove nodes in the lists
// being walked.
template <class F>
bool WalkDepthFirst(const TreeNodeList* list, F&& visit) {
    if (!list) return false;
    for (const TreeNodeRef& n : *list) {
        if (visit(n)) return true;
        if (WalkDepthFirst(n->Nodes().get(), visit)) return true;
    }
    return false;
}

}  // namespace

TreeViewLevelObject::TreeViewLevelObject() { MultipleSelectByKeys = true; }
// The current level, the folder map and the reported errors are not copied: the first two refer to
// the entries and nodes of the other list's tree.
TreeViewLevelObject::TreeViewLevelObject(const TreeViewLevelObject& o)
    : TreeView(o), ILevelNameOwner(o), _contextMenu(o._contextMenu) {}

void TreeViewLevelObject::OnRemap(platform::ObjectRemap& remap) {
    TreeView::OnRemap(remap);
    remap.Remap(_contextMenu);
}

Ref<LevelObject> TreeViewLevelObject::EntryOf(const TreeNodeRef& node) {
    auto typed = platform::NodeOf<Ref<LevelObject>>(node);
    return typed ? typed->Item : nullptr;
}

// The base Init must leave IsInited() true. Reload calls Init while it is false, so otherwise the
// two would call each other without end.
void TreeViewLevelObject::Init() {
    TreeViewBase::Init();
    Reload();
}

void TreeViewLevelObject::Reload() {
    if (!IsInited()) {
        Init();  // runs Reload itself
        return;
    }
    // The base class's Clear is called on purpose: this class's own would also drop _currentLevel,
    // whose name is still needed below.
    if (Nodes() && Nodes()->Count() > 0) TreeViewBase::Clear();
    // Emptied before LoadLevels, which fills it again; with old entries left in, new levels would
    // be attached to folder nodes of the discarded tree.
    _folderMap.clear();
    set_Nodes(LoadLevels());
    // The old entry is gone with the old tree: the open level is the entry of its name now, and
    // none when the folder no longer holds it, so a save never writes through a stale entry.
    if (_currentLevel) {
        // A copy of the name, because releasing _currentLevel on the next line may destroy the
        // entry that holds it.
        const std::string name = _currentLevel->Name;
        _currentLevel = nullptr;
        WalkDepthFirst(Nodes().get(), [&](const TreeNodeRef& n) {
            auto entry = EntryOf(n);
            if (entry && entry->LevelInfo && entry->Name == name) {
                _currentLevel = entry;
                return true;
            }
            return false;
        });
    }
}

void TreeViewLevelObject::Clear() {
    _currentLevel = nullptr;
    _folderMap.clear();
    TreeViewBase::Clear();
}

Ref<TreeNodeList> TreeViewLevelObject::LoadLevels() {
    auto top = MakeRef<TreeNodeList>();
    SetComparison(*top);
    // Without an editor chosenMatch3 is false, so the list shows the levels of the other rules.
    auto editor = LevelEditor::Instance();
    // The list shows either the match-3 levels or all the others.
    const bool chosenMatch3 = editor && editor->State().ChosenLevelRule == Match3RuleName;
    std::vector<std::string> errors;
    const std::vector<Ref<LevelObject>> levels = LevelsDataManager::GrabAllLevels(&errors);
    // The folder becomes part of the key under which an error is remembered. Reloading the same
    // folder logs each message once, while the same message from another folder is logged again.
    const std::string folder = editor ? editor->State().LevelsFolder : std::string();
    for (const std::string& error : errors)
        if (_reportedLoadErrors.insert(folder + "\n" + error).second) platform::Debug::LogError(error);
    for (const auto& level : levels) {
        if (!level || !level->LevelInfo) continue;
        if (IsMatch3Rule(level->LevelInfo->RulePrefabName) != chosenMatch3) continue;
        CreateNodeFor(level, *top);
    }
    return top;
}

void TreeViewLevelObject::SetComparison(TreeNodeList& list) { list.set_comparison(ByName); }

// For the parts "a", "b", "c" and index 1 the result is "a/b". An index past the end gives the
// whole path, a negative one an empty string.
std::string TreeViewLevelObject::GetPathForIndex(const std::vector<std::string>& parts, int32_t index) {
    std::string path;
    for (int32_t i = 0; i <= index && i < static_cast<int32_t>(parts.size()); ++i) {
        if (i > 0) path += "/";
        path += parts[static_cast<size_t>(i)];
    }
    return path;
}

// The names of the node's ancestors, outermost first, without the node itself and without the
// root. A level in folder "B" inside "A" gives "A/B"; a top-level node or a null one gives an
// empty string.
std::string TreeViewLevelObject::NodePathToString(const TreeNodeRef& node) {
    std::vector<std::string> names;
    for (TreeNodeRef p = node ? node->Parent() : nullptr; p && !p->IsRoot(); p = p->Parent()) {
        auto entry = EntryOf(p);
        names.push_back(entry ? entry->Name : std::string());
    }
    std::string path;
    // The names were collected from the inside out, so they are joined backwards. The test comes
    // before the decrement, which keeps the unsigned index from running below zero.
    for (size_t i = names.size(); i-- > 0;) {
        if (!path.empty()) path += "/";
        path += names[i];
    }
    return path;
}

// Places the entry under the folder its Path names, creating the missing folders from the outside
// in. With "a" known and Path "a/b", only "a/b" is made and put under "a". It relies on _folderMap
// matching the tree: a folder absent from the map would be created a second time.
TreeNodeRef TreeViewLevelObject::CreateNodeFor(const Ref<LevelObject>& entry, TreeNodeList& topLevel) {
    auto node = MakeRef<EntryNode>(entry);
    if (!entry || entry->Path.empty()) {
        topLevel.Add(node);
        return node;
    }
    if (!_folderMap.contains(entry->Path)) {
        const auto parts = Split(entry->Path);
        for (int32_t i = 0; i < static_cast<int32_t>(parts.size()); ++i) {
            const std::string key = GetPathForIndex(parts, i);
            if (_folderMap.contains(key)) continue;
            auto folder = MakeRef<LevelObject>();
            folder->Name = parts[static_cast<size_t>(i)];
            // A folder's Path is its own key in _folderMap, and its LevelInfo stays empty, which
            // is what marks it as a folder everywhere else.
            folder->Path = key;
            auto children = MakeRef<TreeNodeList>();
            SetComparison(*children);
            auto folderNode = MakeRef<EntryNode>(folder, children);
            if (i > 0)
                folderNode->set_Parent(_folderMap[GetPathForIndex(parts, i - 1)]);
            else
                topLevel.Add(folderNode);
            // Stored before the next turn of the loop, which looks this folder up as the parent of
            // the next one.
            _folderMap[key] = folderNode;
        }
    }
    // The key is there by now: the last turn of the loop joined all parts back into exactly
    // entry->Path. An absent key would make operator[] insert an empty node.
    node->set_Parent(_folderMap[entry->Path]);
    return node;
}

// Compares without regard to case across the whole tree, folders and levels alike, so a folder
// "Intro" blocks a level "intro". `conflict` receives the first node found, or null when the name
// is free.
bool TreeViewLevelObject::IsUniqueName(const std::string& name, TreeNodeRef& conflict) {
    conflict = nullptr;
    const std::string wanted = platform::Strings::ToLowerInvariant(name);
    WalkDepthFirst(Nodes().get(), [&](const TreeNodeRef& n) {
        auto entry = EntryOf(n);
        if (entry && platform::Strings::ToLowerInvariant(entry->Name) == wanted) {
            conflict = n;
            return true;
        }
        return false;
    });
    return !conflict;
}

bool TreeViewLevelObject::IsUniqueName(const std::string& name) {
    // The list shows one rule's levels only, and a new level is written to its name's file: a
    // name whose file the folder already holds (a level of the other rule) would overwrite it,
    // and a name the folder cannot take would be listed but never saved.
    if (!LevelsDataManager::IsValidLevelName(name)) return false;
    if (auto editor = LevelEditor::Instance()) {
        const std::string folder = editor->LevelsFolder();
        if (!folder.empty() && platform::Directory::Exists(folder)) {
            const std::string wanted = platform::Strings::ToLowerInvariant(name + ".json");
            for (const std::string& file : platform::Directory::GetFiles(folder)) {
                // The part after the last slash is compared in lower case: for the name "Intro" a
                // file "levels/INTRO.json" counts as taken.
                const size_t slash = file.find_last_of('/');
                const std::string base = slash == std::string::npos ? file : file.substr(slash + 1);
                if (platform::Strings::ToLowerInvariant(base) == wanted) return false;
            }
        }
    }
    TreeNodeRef conflict;
    return IsUniqueName(name, conflict);
}

// Keys are formed from the names in the tree, not from the stored Path fields, so the map is right
// even where a Path has yet to be updated. The visitor returns false each time so that the walk
// covers all nodes.
void TreeViewLevelObject::RebuildFolderMap() {
    _folderMap.clear();
    WalkDepthFirst(Nodes().get(), [&](const TreeNodeRef& n) {
        auto entry = EntryOf(n);
        if (entry && !entry->LevelInfo) _folderMap[FolderPath(n, entry->Name)] = n;
        return false;
    });
}

// ---- selection ----

void TreeViewLevelObject::DeselectRelatives(const TreeNodeRef& node) {
    // Drops selected nodes inside `node` and its selected parent, so that delete and move do not
    // get a folder along with its own content. They are collected first, because DeselectNode
    // changes the list being walked.
    std::vector<TreeNodeRef> drop;
    for (const auto& n : SelectedNodes())
        if (n != node && node->Contains(n.get())) drop.push_back(n);
    const TreeNodeRef parent = node->Parent();
    if (parent && IsSelected(parent.get())) drop.push_back(parent);
    for (const auto& n : drop) DeselectNode(n);
}

// Selecting a row that is selected already deselects it. Whether other rows stay selected depends
// on the modifier keys, which are read anew at each call; relatives of the node are dropped before
// it is added.
void TreeViewLevelObject::Select(int32_t index, bool raiseEvents) {
    MultipleSelect = MultipleSelectKeysHeld();
    const TreeNodeRef node = NodeAt(index);
    if (node && IsSelected(node.get())) {
        DeselectItem(index);
        return;
    }
    if (node) DeselectRelatives(node);
    TreeView::Select(index, raiseEvents);
}

void TreeViewLevelObject::DeselectItem(int32_t index) {
    MultipleSelect = MultipleSelectKeysHeld();
    TreeView::DeselectItem(index);
}

void TreeViewLevelObject::ClearSelection() { DeselectAll(); }

void TreeViewLevelObject::AddNodeToSelection(const TreeNodeRef& node) {
    if (!node) return;
    // Set regardless of the keys held, so that the nodes selected earlier stay selected.
    MultipleSelect = true;
    if (IsSelected(node.get())) return;
    DeselectRelatives(node);
    SelectNode(node, true);
}

void TreeViewLevelObject::OnPointerClick(platform::PointerEventData&) { ClearSelection(); }

void TreeViewLevelObject::ScrollTo(const TreeNodeRef& node) {
    TreeView::ScrollTo(node);
    // Scrolling to a node should move the list vertically only, so the sideways offset is put back
    // to zero.
    if (auto* content = Container()) content->anchoredPosition.x = 0.0f;
}

// ---- rows ----

void TreeViewLevelObject::AddCallback(platform::TreeViewComponentBase& row) {
    TreeView::AddCallback(row);
    row.onDoubleClick.AddListener(platform::Bind(this, &TreeViewLevelObject::RowDoubleClicked));
    if (auto* own = dynamic_cast<TreeViewComponentLevelObject*>(&row))
        own->ContextMenuCall.AddListener(platform::Bind(this, &TreeViewLevelObject::ShowContextMenu));
}

// Mirrors AddCallback: each listener is removed by a binding of the same object and method, so a
// listener added there needs its counterpart here, or a reused row would call it repeatedly.
void TreeViewLevelObject::RemoveCallback(platform::TreeViewComponentBase& row) {
    TreeView::RemoveCallback(row);
    row.onDoubleClick.RemoveListener(platform::Bind(this, &TreeViewLevelObject::RowDoubleClicked));
    if (auto* own = dynamic_cast<TreeViewComponentLevelObject*>(&row))
        own->ContextMenuCall.RemoveListener(platform::Bind(this, &TreeViewLevelObject::ShowContextMenu));
}

void TreeViewLevelObject::RowDoubleClicked(int32_t index) {
    if (interactable) OpenRow(index);
}

// Leaves this row as the sole selection. A folder goes no further; a level becomes current before
// LevelChosen is raised, so listeners already find it set, and they receive a clone to edit
// instead of the list's own design.
void TreeViewLevelObject::OpenRow(int32_t index) {
    const TreeNodeRef node = NodeAt(index);
    auto entry = EntryOf(node);
    if (!entry) return;
    ClearSelection();
    MultipleSelect = false;
    SelectNode(node, true);
    if (!entry->LevelInfo) return;
    _currentLevel = entry;
    LevelChosen.Invoke(MakeRef<LevelDesign>(entry->LevelInfo->Clone()));
}

void TreeViewLevelObject::ShowContextMenu(TreeViewComponentLevelObject& row) {
    if (_contextMenu) _contextMenu->ShowFor(row);
}

void TreeViewLevelObject::SelectLevel(const LevelObject& level) {
    // This copy stays current when the tree has no such level, for instance one whose rule the
    // list does not show at the moment.
    _currentLevel = MakeRef<LevelObject>(level);
    TreeNodeRef found;
    WalkDepthFirst(Nodes().get(), [&](const TreeNodeRef& n) {
        auto entry = EntryOf(n);
        if (entry && entry->LevelInfo && entry->Name == level.Name) {
            found = n;
            return true;
        }
        return false;
    });
    if (!found) return;
    // The list's own entry is current, so that later edits of it reach the open level.
    _currentLevel = EntryOf(found);
    ClearSelection();
    MultipleSelect = false;
    ScrollTo(found);
    SelectNode(found, true);
}

Ref<LevelDesign> TreeViewLevelObject::GetDesign(const std::string& name) {
    // Looks through the top-level nodes and returns the entry's own design, not a clone, so
    // changing the result changes the listed level. A folder of that name gives null.
    for (const auto& n : *Nodes()) {
        auto entry = EntryOf(n);
        if (entry && entry->Name == name) return entry->LevelInfo;
    }
    return nullptr;
}

// ---- adding ----

void TreeViewLevelObject::AddNewItem(Ref<LevelObject> entry) {
    if (!entry) return;
    // Finds the target folder: the selected folder itself, the folder around a selected level, or
    // the root when nothing is selected. With folder "B" inside "A" selected, parentPath becomes
    // "A/B"; the root has no entry, and so an empty path.
    TreeNodeRef parent = NodeAt(SelectedIndex());
    if (!parent) parent = RootNode();
    if (auto selected = EntryOf(parent); selected && selected->LevelInfo) parent = parent->Parent();
    if (!parent) parent = RootNode();
    auto parentEntry = EntryOf(parent);
    const std::string parentPath = parentEntry ? FolderPath(parent, parentEntry->Name) : std::string();
    TreeNodeRef node;
    if (entry->LevelInfo) {
        entry->Path = parentPath;
        node = CreateNodeFor(entry, *Nodes());
    } else {
        // A folder: placed directly, and known by its full path from now on.
        entry->Path = parentPath.empty() ? entry->Name : parentPath + "/" + entry->Name;
        // The parent may have no child list yet, so one is made before the folder is added to it.
        if (!parent->Nodes()) parent->set_Nodes(MakeRef<TreeNodeList>());
        node = MakeRef<EntryNode>(entry, MakeRef<TreeNodeList>());
        SetComparison(*node->Nodes());
        if (!parent->Nodes()->comparison()) SetComparison(*parent->Nodes());
        parent->Nodes()->Add(node);
        _folderMap[entry->Path] = node;
    }
    ScrollTo(node);
    ClearSelection();
    MultipleSelect = false;
    SelectNode(node, true);
    // A folder ends here with nothing saved. LoadLevels makes folders from the paths of levels, so
    // an empty one lasts only until the next reload.
    if (!entry->LevelInfo) return;
    _currentLevel = entry;
    LevelChosen.Invoke(MakeRef<LevelDesign>(entry->LevelInfo->Clone()));
    SaveChangesFor(node, false);
}

void TreeViewLevelObject::NewFolder() {
    auto ui = UIController::Instance();
    if (!ui) return;
    // The dialog answers later, when the list may be gone. The callback therefore holds a handle
    // and tests it instead of capturing `this`.
    auto self = platform::Handle<TreeViewLevelObject>(this);
    ui->ShowNewItemDialog(platform::Handle<ILevelNameOwner>(self), [self](const std::string& name) {
        if (!self) return;
        auto folder = MakeRef<LevelObject>();
        folder->Name = name;
        self->AddNewItem(folder);
    });
}

// ---- deleting ----

void TreeViewLevelObject::Delete() {
    int32_t count = 0;
    // Remembers the levels already counted, so that one reached both directly and through a
    // selected outer folder counts once. Folders add nothing themselves: a folder with three
    // levels gives 3.
    std::vector<const platform::TreeNodeBase*> counted;
    auto countLevels = [&](const TreeNodeRef& n) {
        auto entry = EntryOf(n);
        if (entry && entry->LevelInfo && std::find(counted.begin(), counted.end(), n.get()) == counted.end()) {
            counted.push_back(n.get());
            ++count;
        }
        return false;
    };
    for (const auto& n : SelectedNodes()) {
        countLevels(n);
        WalkDepthFirst(n->Nodes().get(), countLevels);
    }
    std::string question = DeleteQuestion;
    // DeleteQuestion must contain "{0}": without it find returns npos and replace throws
    // std::out_of_range.
    question.replace(question.find("{0}"), 3, std::to_string(count));
    auto ui = UIController::Instance();
    if (!ui) return;
    auto self = platform::Handle<TreeViewLevelObject>(this);
    ui->ShowAskDialog(question, [self](bool yes) {
        if (self && yes) self->DeleteSelected();
    });
}

void TreeViewLevelObject::DeleteSelected() {
    BeginUpdate();
    while (!SelectedNodes().empty()) {
        // Held by value, since deselecting removes it from the list. Each turn deselects its node
        // before trying to delete it, so the loop ends even when a file cannot be removed and the
        // node stays.
        const TreeNodeRef node = SelectedNodes().back();
        DeselectNode(node);
        RemoveRecursive(node);
    }
    EndUpdate();
    // The map still holds the removed folder nodes. A level added later under such a path would be
    // attached to a detached folder and not show in the list.
    RebuildFolderMap();
}

void TreeViewLevelObject::RemoveRecursive(const TreeNodeRef& node) {
    auto entry = EntryOf(node);
    if (entry && entry->LevelInfo) {
        // A level whose file stays is kept in the list, so that the list shows what is on disk.
        if (!SaveChangesFor(node, true)) return;
        if (entry == _currentLevel) _currentLevel = nullptr;
    } else if (node->Nodes()) {
        // A copy of the child list, because each child that goes takes itself out of the original.
        // Children go first, so a folder is removed only once it is empty.
        std::vector<TreeNodeRef> children(node->Nodes()->begin(), node->Nodes()->end());
        for (const auto& child : children) RemoveRecursive(child);
        if (node->Nodes()->Count() > 0) return;  // a level inside could not be deleted
    }
    // A node inside a deleted folder can be selected in its own right, and DeleteSelected must not
    // meet it again after it has left the tree.
    if (IsSelected(node.get())) DeselectNode(node);
    node->set_Parent(nullptr);
}

// Returns whether the disk now matches the request. Folders have no file and always succeed.
// LevelRemoved is raised only after the file is really gone, so listeners do not react to a failed
// removal.
bool TreeViewLevelObject::SaveChangesFor(const TreeNodeRef& node, bool isRemoved) {
    auto entry = EntryOf(node);
    if (!entry || !entry->LevelInfo) return true;
    if (isRemoved) {
        if (!LevelsDataManager::RemoveLevel(*entry)) return false;
        LevelRemoved.Invoke(*entry);
        return true;
    }
    return LevelsDataManager::SaveLevel(*entry);
}

// ---- renaming ----

void TreeViewLevelObject::Rename() {
    const int32_t index = SelectedIndex();
    const TreeNodeRef node = NodeAt(index);
    if (!node) return;
    // A node may have no row component at the moment, for example while scrolled out of view.
    // Scrolling to it can bring one up, and the index is asked for again because the rows may have
    // shifted.
    auto row = ComponentFor(index);
    if (!row) {
        ScrollTo(node);
        row = ComponentFor(IndexOf(node.get()));
    }
    if (!row) return;
    auto self = platform::Handle<TreeViewLevelObject>(this);
    // The edit ends later, so the node is captured instead of its index, which may belong to
    // another row by then.
    row->Rename([self, node](const std::string& newName) {
        if (self) self->ApplyRename(node, newName);
    });
}

bool TreeViewLevelObject::ApplyRename(const TreeNodeRef& node, const std::string& newName) {
    auto entry = EntryOf(node);
    if (!entry) return false;
    auto showName = [&] {
        if (auto row = ComponentFor(IndexOf(node.get()))) row->UpdateView();
    };
    // The node's own name counts as taken too, so an edit that ends without a change is turned
    // down here: nothing is written and the row shows its name again.
    TreeNodeRef conflict;
    // A level is written to its new name's file, which must not be another rule's level.
    if (newName.empty() || !IsUniqueName(newName, conflict) || (entry->LevelInfo && !IsUniqueName(newName))) {
        showName();
        return false;
    }
    if (entry->LevelInfo) {
        // The level under its new name is on disk before the old file goes, so a failed write
        // loses nothing: the old file and the old name stay.
        LevelObject renamed = *entry;
        renamed.Name = newName;
        // The copied entry shares its design with the listed one. Without the clone, the next line
        // would rename the listed design before the write has succeeded.
        renamed.LevelInfo = MakeRef<LevelDesign>(entry->LevelInfo->Clone());
        renamed.LevelInfo->Name = newName;
        if (!LevelsDataManager::SaveLevel(renamed)) {
            platform::Debug::LogError("Failed to rename " + entry->Name + " to " + newName + ": the new file was not written");
            showName();
            return false;
        }
        // Raised while the entry still has its old name and after the new file exists, so
        // listeners can pass from one name to the other. After a failed write it is not raised.
        LevelBeforeRename.Invoke(*entry, newName);
        // Keeps the old name for the removal, the event and the log, as the entry gets the new one
        // right after.
        const LevelObject old = *entry;
        if (LevelsDataManager::RemoveLevel(old))
            LevelRemoved.Invoke(old);
        else
            platform::Debug::LogError("Renamed " + old.Name + " to " + newName + ", but the old file stays");
        entry->Name = newName;
        entry->LevelInfo->Name = newName;
    } else {
        // The new name goes in first because the paths below are formed from ancestor names.
        // Renaming "A" to "B" turns the Path of a level inside from "A" to "B" and saves that
        // level; the map is rebuilt last, when all names are final.
        entry->Name = newName;
        for (const auto& child : *node->Nodes()) UpdatePathRecursive(child);
        entry->Path = FolderPath(node, newName);
        RebuildFolderMap();
    }
    // The lists are ordered by name, so the parent list has to learn of the change to put the node
    // in its new place.
    if (auto* list = node->ParentList()) list->ItemChanged();
    showName();
    ScrollToIndex(SelectedIndex());
    return true;
}

// ---- moving ----

void TreeViewLevelObject::UpdatePathRecursive(const TreeNodeRef& node) {
    auto entry = EntryOf(node);
    if (!entry) return;
    // A level stores its folder's path, so it is written again whenever a folder above it is
    // renamed or moved. Its file name depends on Name, which does not change here.
    if (entry->LevelInfo) {
        entry->Path = NodePathToString(node);
        SaveChangesFor(node, false);
        return;
    }
    entry->Path = FolderPath(node, entry->Name);
    if (node->Nodes())
        for (const auto& child : std::vector<TreeNodeRef>(node->Nodes()->begin(), node->Nodes()->end()))
            UpdatePathRecursive(child);
}

void TreeViewLevelObject::MoveNodeToRoot(const TreeNodeRef& node) {
    // Only the tree changes in this call; Path, the level files and _folderMap are left as they
    // are.
    if (node) node->set_Parent(RootNode());
}

void TreeViewLevelObject::MoveSelectedTo(const TreeNodeRef& target) {
    const TreeNodeRef parent = target ? target : RootNode();
    std::vector<TreeNodeRef> moved;
    // Walks a copy, since DeselectNode changes the selection. A folder cannot go into its own
    // subtree, so such a node is deselected and left in place while the others still move.
    for (const auto& n : std::vector<TreeNodeRef>(SelectedNodes())) {
        if (n->Contains(parent.get())) {
            DeselectNode(n);
            continue;
        }
        moved.push_back(n);
    }
    BeginUpdate();
    for (const auto& n : moved) {
        if (!parent->Nodes()) {
            parent->set_Nodes(MakeRef<TreeNodeList>());
            SetComparison(*parent->Nodes());
        }
        n->set_Parent(parent);
    }
    // Expanded so that the moved nodes can be seen in their new folder; the root is left as it is.
    if (!parent->IsRoot()) parent->set_IsExpanded(true);
    EndUpdate();
    // Paths are worked out after all nodes hang in their new places, because they come from the
    // ancestors' names: a level moved from "A" to "C" gets the Path "C" and is saved. The map
    // follows last, as moved folders have new keys.
    for (const auto& n : moved) UpdatePathRecursive(n);
    RebuildFolderMap();
}

}  // namespace game::editor
