/*
 * Builds lists of nodes for three debug trees out of the merge content pool and two save folders.
 * Each Init runs the base Init first and then starts a fill, at once for the merge items and after
 * a delayed coroutine for the two folder trees. A fill clears the old nodes, then adds the new
 * ones between BeginUpdate and EndUpdate. The folder helpers turn trouble with the disk into an
 * empty list, so a fill still reaches its EndUpdate.
 */
#include "tools/debug/DebugTreeViews.h"

#include <algorithm>
#include <exception>
#include <utility>
#include <vector>

#include "board/contents/ContentPool.h"
#include "core/Contexts.h"
#include "core/contexts/PlayerDataContext.h"
#include "merge/contents/AMergeContent.h"
#include "merge/mode/MergeController.h"
#include "platform/files/Files.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/text/Format.h"
#include "platform/ui/Graphics.h"

namespace game::debug {

using platform::MakeRef;
using platform::Ref;
using platform::TreeNodeList;
using platform::TreeNodeRef;

namespace {

// A folder's entries in name order; none for a missing folder or one that cannot be read, which
// is logged.
std::vector<platform::FileSystemEntry> Entries(const std::string& folder) {
    std::vector<platform::FileSystemEntry> entries;
    // Leaves before the try, so a folder that does not exist yet gives an empty list without an
    // error in the log.
    if (!platform::Directory::Exists(folder)) return entries;
    try {
        entries = platform::Directory::GetEntries(folder);
    } catch (const std::exception& e) {
        platform::Debug::LogError("The saves folder '" + folder + "' cannot be listed: " + e.what());
        return {};
    }
    return entries;
}

// Oldest first; ties keep the name order.
std::vector<platform::FileSystemEntry> EntriesOldestFirst(const std::string& folder) {
    std::vector<platform::FileSystemEntry> entries = Entries(folder);
    // The stable sort keeps the incoming order for equal times: a, b, c created at 5, 3, 5 come
    // out as b, a, c.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const auto& a, const auto& b) { return a.creationTime < b.creationTime; });
    return entries;
}

}  // namespace

// Works on a copy, so the caller's path keeps its separators. "x\Saves/ch1" gives "ch1", a bare
// "ch1" comes back whole, and a path ending in a separator gives an empty name.
std::string EntryName(const std::string& path) {
    std::string name = path;
    std::replace(name.begin(), name.end(), '\\', '/');
    const size_t slash = name.find_last_of('/');
    return slash == std::string::npos ? name : name.substr(slash + 1);
}

void DebugTreeRow::SetData(const TreeNodeRef& node, int32_t depth) {
    TreeViewComponentBase::SetData(node, depth);
    if (!Name) return;
    const DebugTreeItem* item = DebugTreeView::ItemOf(node);
    // A node without an item writes an empty text, so a name the row showed before does not stay.
    Name->set_text(item ? item->name : std::string());
}

void DebugTreeRow::OnRemap(platform::ObjectRemap& remap) { remap.Remap(Name); }

// The pointer leads into the node itself, so use it only while the node is held.
const DebugTreeItem* DebugTreeView::ItemOf(const TreeNodeRef& node) {
    const Ref<Node> typed = NodeFor(node);
    return typed ? &typed->Item : nullptr;
}

Ref<DebugTreeView::Node> DebugTreeView::MakeNode(std::string name, Ref<platform::Sprite> icon, bool withChildren) {
    // Without `withChildren` the child list is null, not empty; GetAllElements tells by this
    // whether a family has been filled.
    return MakeRef<Node>(DebugTreeItem{std::move(name), std::move(icon)},
                         withChildren ? MakeRef<TreeNodeList>() : Ref<TreeNodeList>());
}

// Compares top-level names only and returns the first match: with a family "Cup" holding "Cup1", a
// search for "Cup1" finds nothing.
TreeNodeRef DebugTreeView::FindRoot(const std::string& name) {
    for (const TreeNodeRef& node : *Nodes()) {
        const DebugTreeItem* item = ItemOf(node);
        if (item && item->name == name) return node;
    }
    return nullptr;
}

void DebugTreeView::ClearNodes() { Clear(); }

// ---- merge items ----

void MergeElementsTreeView::Init() {
    if (IsInited()) return;  // fills once, whoever asks first
    DebugTreeView::Init();
    GetAllElements();
}

void MergeElementsTreeView::GetAllElements() {
    // Clearing comes before the checks, so each early return leaves an empty tree; BeginUpdate
    // comes after them, so none skips EndUpdate.
    ClearNodes();
    const Ref<Contexts>& contexts = Contexts::sharedInstance();
    PlayerDataContext* data = contexts ? contexts->playerData() : nullptr;
    if (!data || !data->hasCoreDataProvider()) return;
    MergeController* controller = MergeController::SharedInstance();
    if (!controller) return;
    const platform::Handle<ContentPool> pool = controller->ContentPool();
    if (!pool) return;
    BeginUpdate();
    for (AMergeContent* content : pool->GetPrefabList<AMergeContent>()) {
        const std::string& name = content->gameObject()->name();
        TreeNodeRef family = FindRoot(name);
        if (!family) {
            family = MakeNode(name);
            Nodes()->Add(family);
        }
        // A second template of the same name finds the list already set and adds nothing. Even a
        // family with zero layers has a list and counts as filled.
        if (family->Nodes()) continue;
        const Ref<TreeNodeList> grades = MakeRef<TreeNodeList>();
        family->set_Nodes(grades);
        // Layers count from 0 but names from 1: "Cup" with 3 layers gives "Cup1" to "Cup3" with
        // icons 0 to 2.
        for (int32_t i = 0; i < content->GetLayerCount(); ++i)
            grades->Add(MakeNode(platform::Format("{0}{1}", name, i + 1), content->GetIcon(i)));
    }
    EndUpdate();
}

// ---- save copies of the walkthrough ----

void QuestsTreeView::Init() {
    if (IsInited()) return;  // fills once, whoever asks first
    DebugTreeView::Init();
    StartCoroutine(GetActiveSaves());
}

platform::Routine QuestsTreeView::GetActiveSaves() {
    co_yield platform::WaitForSeconds{WaitSeconds};
    FillActiveSaves();
}

void QuestsTreeView::FillActiveSaves() {
    ClearNodes();
    BeginUpdate();
    for (const platform::FileSystemEntry& entry :
         EntriesOldestFirst(platform::FileRoots::PersistentDataPath() + "/Saves/")) {
        // Copies lie in chapter folders; a stray file there is no chapter.
        if (!entry.isDirectory) continue;
        const Ref<Node> chapter = CreateChapter(EntryName(entry.path));
        // Files and folders alike become quests here; only the chapter level is filtered.
        for (const platform::FileSystemEntry& quest : EntriesOldestFirst(entry.path + "/"))
            chapter->Nodes()->Add(CreateQuest(EntryName(quest.path)));
    }
    EndUpdate();
}

Ref<QuestsTreeView::Node> QuestsTreeView::CreateChapter(const std::string& chapterName) {
    // The child list must exist from the start, because FillActiveSaves adds quests through it
    // without a check.
    Ref<Node> chapter = MakeNode(chapterName, nullptr, true);
    Nodes()->Add(chapter);
    return chapter;
}

Ref<QuestsTreeView::Node> QuestsTreeView::CreateQuest(const std::string& questName) { return MakeNode(questName); }

// ---- prepared saves ----

void SavesTreeView::Init() {
    if (IsInited()) return;  // fills once, whoever asks first
    DebugTreeView::Init();
    StartCoroutine(WaitCoroutine());
}

platform::Routine SavesTreeView::WaitCoroutine() {
    co_yield platform::WaitForSeconds{WaitSeconds};
    FillPreparedSaves();
}

void SavesTreeView::FillPreparedSaves() {
    ClearNodes();
    BeginUpdate();
    for (const platform::FileSystemEntry& entry : Entries(platform::FileRoots::StreamingAssetsPath() + "/Saves/")) {
        if (!entry.isDirectory) continue;
        const std::string name = EntryName(entry.path);
        if (!FindRoot(name)) Nodes()->Add(MakeNode(name));
    }
    EndUpdate();
}

}  // namespace game::debug
