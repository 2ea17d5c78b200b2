/*
 * Shows the play order as a tree and writes the tree back as the play order. LoadLevels turns the
 * order's entries into nodes with placeholder designs, and SaveStream walks the nodes depth first,
 * so a level's position in the tree gives its number. Drops from the levels list change only the
 * tree until SaveStream runs, while removals and renames made there are written to the order at
 * once. The overrides for paths and level changes do nothing, so editing the stream leaves the
 * level files alone.
 */
#include "tools/editor/TreeViewLevelsStream.h"

#include <exception>
#include <utility>

#include "board/data/LevelDesign.h"
#include "board/data/LevelExtensionInfo.h"
#include "board/data/LevelObject.h"
#include "merge_ui/Dialogue.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Widgets.h"
#include "tools/editor/LevelsDataManager.h"
#include "tools/editor/LevelsOrderData.h"

namespace game::editor {

using platform::MakeRef;
using platform::Ref;
using platform::TreeNodeList;
using platform::TreeNodeRef;

namespace {

// Turns a failed read into a logged error and a null result, which callers must check. The
// argument is the verb of the message: "read" gives "cannot read the play order".
Ref<LevelsOrderData> ReadOrder(const char* what) {
    try {
        return LevelsDataManager::GrabLevelsOrder();
    } catch (const std::exception& e) {
        platform::Debug::LogError(std::string("Levels stream: cannot ") + what + " the play order: " + e.what());
        return nullptr;
    }
}

// Visits a node before its children, from top to bottom as the tree lists them. SaveStream's
// numbering depends on this order.
template <class F>
void WalkDepthFirst(const TreeNodeList* list, F&& visit) {
    if (!list) return;
    for (const TreeNodeRef& n : *list) {
        visit(n);
        WalkDepthFirst(n->Nodes().get(), visit);
    }
}

}  // namespace

void TreeViewLevelsStream::Init() {
    // The flag keeps a repeated Init from adding a second listener, which would run Close twice
    // for one click.
    if (!buttonWired_ && _saveStreamButton) {
        _saveStreamButton->onClick.AddListener(platform::Bind(this, &TreeViewLevelsStream::Close));
        buttonWired_ = true;
    }
    TreeViewLevelObject::Init();
}

void TreeViewLevelsStream::OnDestroy() {
    if (buttonWired_ && _saveStreamButton)
        _saveStreamButton->onClick.RemoveListener(platform::Bind(this, &TreeViewLevelsStream::Close));
    buttonWired_ = false;
    TreeViewLevelObject::OnDestroy();
}

void TreeViewLevelsStream::OnRemap(platform::ObjectRemap& remap) {
    TreeViewLevelObject::OnRemap(remap);
    remap.Remap(_saveStreamButton);
}

bool TreeViewLevelsStream::IsShown() const { return gameObject()->activeSelf(); }

void TreeViewLevelsStream::Show() {
    gameObject()->SetActive(true);
    // Init ends with a Reload of its own, so either branch loads the order.
    if (IsInited())
        Reload();
    else
        Init();
}

void TreeViewLevelsStream::Close() {
    SaveStream();
    gameObject()->SetActive(false);
}

Ref<TreeNodeList> TreeViewLevelsStream::LoadLevels() {
    auto top = MakeRef<TreeNodeList>();
    auto order = ReadOrder("read");
    if (!order) return top;
    for (const auto& props : order->Levels) {
        auto entry = MakeRef<LevelObject>();
        entry->Name = props.Name;
        entry->Path = props.Path;
        // It must not be null: an entry without LevelInfo counts as a folder in Rename, SaveStream
        // and AddFromList.
        entry->LevelInfo = MakeRef<LevelDesign>();  // a placeholder: the stream reads no level files to list
        CreateNodeFor(entry, *top);
    }
    return top;
}

void TreeViewLevelsStream::SetComparison(TreeNodeList&) {
    // The stream is the play order: it keeps the file's order, unsorted.
}

void TreeViewLevelsStream::Rename() {
    auto entry = EntryOf(NodeAt(SelectedIndex()));
    if (!entry || entry->LevelInfo) return;  // levels keep their names in the stream
    TreeViewLevelObject::Rename();
}

void TreeViewLevelsStream::UpdatePathRecursive(const TreeNodeRef&) {
    // A level's place in the stream is no path: moving it changes no file.
}

// Reports success so that the inherited operations carry on as after a real write. Removing a
// level from the stream therefore keeps its file.
bool TreeViewLevelsStream::SaveChangesFor(const TreeNodeRef&, bool) { return true; }

bool TreeViewLevelsStream::SaveStream() {
    // The file's entries give back their hardness marks: the editor never sets them.
    auto previous = ReadOrder("save");
    // Stops before anything is written, since saving without the previous entries would lose their
    // hardness marks.
    if (!previous) return false;
    LevelsOrderData order;
    order.BoostersTutorInfo = MakeRef<BoostersUnlockInfo>();
    WalkDepthFirst(Nodes().get(), [&](const TreeNodeRef& n) {
        auto entry = EntryOf(n);
        if (!entry || !entry->LevelInfo) return;
        // The node holds only a placeholder, so the extensions have to come from the level file. A
        // level that does not load is left out and takes no number: if B fails in A, B, C, then A
        // gets 1 and C gets 2.
        auto level = LevelsDataManager::LoadLevel(entry->Name + ".json");
        if (!level || !level->LevelInfo) return;
        LevelProps props;
        props.Name = entry->Name;
        props.Number = static_cast<int32_t>(order.Levels.size()) + 1;
        // Taken from the node's present place, because entry->Path is not updated when a node
        // moves in the stream.
        props.Path = NodePathToString(n);
        for (const auto& was : previous->Levels)
            if (was.Name == entry->Name) {
                props.isHard = was.isHard;
                break;
            }
        order.Levels.push_back(props);
        if (!level->LevelInfo->extensions) return;
        for (const auto& extension : *level->LevelInfo->extensions) {
            if (!extension || extension->PrefabName != "Dialogue") continue;
            if (auto unlock = Dialogue::TryGetBoosterUnlockInfo(*extension)) {
                DetailedUnlockInfo info = *unlock;
                // The unlock follows the level to its new number. Only the first Dialogue
                // extension counts, even if it holds no unlock info.
                info.unlockOnLevel = props.Number;
                order.BoostersTutorInfo->BoostersUnlockInfos.push_back(info);
            }
            break;
        }
    });
    // The tree is reloaded only after a successful save, so a failed one keeps the edits on
    // screen.
    if (!LevelsDataManager::SaveLevelsOrder(order)) return false;
    Reload();
    return true;
}

// Renames the first entry called `name`, or removes it when `newName` is null. A visible stream is
// saved first, because the closing Reload would discard its unsaved edits.
void TreeViewLevelsStream::EditOrderEntry(const std::string& name, const std::string* newName) {
    if (IsShown()) SaveStream();
    auto order = ReadOrder("update");
    if (order) {
        for (auto it = order->Levels.begin(); it != order->Levels.end(); ++it) {
            if (it->Name != name) continue;
            if (newName)
                it->Name = *newName;
            else
                order->Levels.erase(it);
            LevelsDataManager::SaveLevelsOrder(*order);
            break;
        }
    }
    if (IsShown()) Reload();
}

void TreeViewLevelsStream::OnRemovedFromLevelsList(const LevelObject& level) { EditOrderEntry(level.Name, nullptr); }

// Relies on running before the rename, while level.Name is still the old name stored in the order.
void TreeViewLevelsStream::OnRenameInLevelsList(const LevelObject& level, const std::string& newName) {
    EditOrderEntry(level.Name, &newName);
}

void TreeViewLevelsStream::ExpandParent(const TreeNodeRef& node) {
    const TreeNodeRef parent = node ? node->Parent() : nullptr;
    if (parent && !parent->IsRoot() && !parent->IsExpanded()) parent->set_IsExpanded(true);
}

// Adds the levels of a dragged branch and collects in `processed` the nodes that stand for them. A
// level dragged itself (`direct`) gets an empty path and lands at the top; one found inside a
// dragged folder keeps its path, so L1 with path "A" lands in folder A, made if missing.
void TreeViewLevelsStream::AddFromList(const TreeNodeRef& node, bool direct, std::vector<TreeNodeRef>& processed,
                                       bool& added) {
    auto source = EntryOf(node);
    if (source) {
        TreeNodeRef existing;
        if (!IsUniqueName(source->Name, existing)) {
            processed.push_back(existing);
        } else if (source->LevelInfo) {
            auto entry = MakeRef<LevelObject>();
            entry->Name = source->Name;
            entry->Path = direct ? std::string() : source->Path;
            entry->LevelInfo = MakeRef<LevelDesign>();
            processed.push_back(CreateNodeFor(entry, *Nodes()));
            added = true;
        }
    }
    if (node->Nodes())
        for (const auto& child : *node->Nodes()) AddFromList(child, false, processed, added);
}

bool TreeViewLevelsStream::TryDropFromLevelsList(TreeViewLevelObject& levelsList, const TreeNodeRef& target) {
    std::vector<TreeNodeRef> toAdd;
    std::vector<TreeNodeRef> processed;
    // The nodes are collected before ClearSelection empties the selection they are read from.
    for (int32_t index : levelsList.SelectedIndices()) {
        const TreeNodeRef node = levelsList.NodeAt(index);
        auto entry = EntryOf(node);
        if (!entry) continue;
        TreeNodeRef existing;
        if (IsUniqueName(entry->Name, existing))
            toAdd.push_back(node);
        else
            processed.push_back(existing);
    }
    levelsList.ClearSelection();
    if (!toAdd.empty()) {
        ClearSelection();
        BeginUpdate();
        bool added = false;
        for (const auto& node : toAdd) AddFromList(node, true, processed, added);
        EndUpdate();
    }
    BeginUpdate();
    if (target && EntryOf(target))
        for (const auto& n : processed) {
            const TreeNodeRef parent = n->Parent();
            // Only top-level nodes move under the target: a dragged L1 goes into folder F, while a
            // level already inside another folder stays there.
            if (n != target && parent && parent->IsRoot()) n->set_Parent(target);
        }
    EndUpdate();
    ClearSelection();
    for (const auto& n : processed) ExpandParent(n);
    Refresh();
    // Multiple selection is on only for this loop, so that each node joins the selection instead
    // of replacing the one before.
    MultipleSelect = true;
    for (const auto& n : processed) SelectNode(n, true);
    MultipleSelect = false;
    return !toAdd.empty();
}

}  // namespace game::editor
