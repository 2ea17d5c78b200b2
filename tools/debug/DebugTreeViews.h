#pragma once
// The testers' tree views: the merge item families with their grades, the save copies the
// walkthrough took at its cut-scenes (by chapter and quest), and the prepared saves that come
// with the game. Each fills its tree once when the control starts; none refreshes afterwards.

#include <string>

#include "platform/base/Ref.h"
#include "platform/loop/Routine.h"
#include "platform/scene/Handle.h"
#include "platform/widgets/TreeView.h"

namespace platform {
class Sprite;
class TextLabel;
}  // namespace platform

namespace game::debug {

struct DebugTreeItem {
    std::string name;
    platform::Ref<platform::Sprite> icon;  // none when the entry has no picture
};

// A row: shows its item's name in the label when one is set.
class DebugTreeRow : public platform::TreeViewComponentBase {
public:
    DebugTreeRow() = default;
    DebugTreeRow(const DebugTreeRow& o) : TreeViewComponentBase(o), Name(o.Name) {}
    platform::Handle<platform::TextLabel> Name;
    void SetData(const platform::TreeNodeRef& node, int32_t depth) override;
    void OnRemap(platform::ObjectRemap& remap) override;
};

class DebugTreeView : public platform::TreeView<DebugTreeRow, DebugTreeItem> {
public:
    // The item of a node made by these views; none for other nodes.
    static const DebugTreeItem* ItemOf(const platform::TreeNodeRef& node);
    // A collapsed, visible node; `withChildren` gives it an empty child list.
    static platform::Ref<Node> MakeNode(std::string name, platform::Ref<platform::Sprite> icon = nullptr,
                                        bool withChildren = false);
    // The top-level node of that name, or none.
    platform::TreeNodeRef FindRoot(const std::string& name);

protected:
    DebugTreeView() = default;
    DebugTreeView(const DebugTreeView& o) : TreeView(o) {}
    // The first step of every fill: an empty top-level list.
    void ClearNodes();
};

class MergeElementsTreeView : public DebugTreeView {
public:
    MergeElementsTreeView() = default;
    MergeElementsTreeView(const MergeElementsTreeView& o) : DebugTreeView(o) {}
    void Init() override;
    // One family per template name of the board's content pool, with a child "{name}{grade}"
    // per layer; empty before a merge board is set up. Of two templates of one name the first
    // gives the children.
    void GetAllElements();
};

class QuestsTreeView : public DebugTreeView {
public:
    static constexpr float WaitSeconds = 1.0f;
    QuestsTreeView() = default;
    QuestsTreeView(const QuestsTreeView& o) : DebugTreeView(o) {}
    void Init() override;
    // Waits, then fills.
    platform::Routine GetActiveSaves();
    // The persistent "/Saves/" folders as chapters, each with its entries, oldest first. A
    // missing folder lists as empty; plain files where chapter folders belong are skipped.
    void FillActiveSaves();
    // A top-level node with an empty child list.
    platform::Ref<Node> CreateChapter(const std::string& chapterName);
    // A node not yet added anywhere.
    platform::Ref<Node> CreateQuest(const std::string& questName);
};

class SavesTreeView : public DebugTreeView {
public:
    static constexpr float WaitSeconds = 0.2f;
    SavesTreeView() = default;
    SavesTreeView(const SavesTreeView& o) : DebugTreeView(o) {}
    void Init() override;
    platform::Routine WaitCoroutine();
    // One top-level node per folder of the read-only "/Saves/", no two of one name; a missing
    // folder lists as empty.
    void FillPreparedSaves();
};

// The last part of an entry's path, with "\" read as "/".
std::string EntryName(const std::string& path);

}  // namespace game::debug
