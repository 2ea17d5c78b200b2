/*
 * Starts row drags and carries out drops in two trees, the levels list and the levels stream.
 * StartDrag records the source tree and its selected nodes; a Drop handler then works out a target
 * from the pointer and asks the receiving tree to move or take in the nodes. In the stream the
 * source decides the way: its own rows are rearranged, while rows of another levels list go to
 * TryDropFromLevelsList. Row handlers work from their own row, tree handlers from the row nearest
 * to the pointer. Each drop ends with the indicator hidden, whether or not anything moved.
 */
#include "tools/editor/LevelsDragDrop.h"

#include <vector>

#include "board/data/LevelObject.h"
#include "platform/scene/GameObject.h"
#include "tools/editor/TreeViewLevelObject.h"
#include "tools/editor/TreeViewLevelsStream.h"

namespace game::editor {

using platform::TreeDragData;
using platform::TreeNodeDropPosition;
using platform::TreeNodeRef;

namespace {
// Null when the component has no row beside it, the row has no owner, or the owner is another kind
// of tree. The stream passes too, being a TreeViewLevelObject itself.
TreeViewLevelObject* ListOfRow(const platform::Component& c) {
    auto row = c.GetComponent<platform::TreeViewComponentBase>();
    return row && row->Owner ? dynamic_cast<TreeViewLevelObject*>(row->Owner.Get()) : nullptr;
}
// A node without an entry, or whose entry has no LevelInfo, is no level; the target rules below
// then treat it as a folder.
bool IsLevel(const TreeNodeRef& n) {
    auto entry = TreeViewLevelObject::EntryOf(n);
    return entry && entry->LevelInfo;
}
}  // namespace

// ---- dragging ----

void TreeViewNodeDragSupportLevelObject::StartDrag(platform::PointerEventData&) {
    // Emptied first, so that a drag given up below does not carry the nodes of the one before.
    data_ = {};
    TreeViewLevelObject* list = ListOfRow(*this);
    auto row = GetComponent<platform::TreeViewComponentBase>();
    // Held here: clearing the selection refreshes the rows, which may give this row another node.
    const TreeNodeRef node = row ? row->Node : nullptr;
    if (!list || !node) return;
    // Dragging an unselected row makes it the whole selection; dragging a selected one takes all
    // that is selected. With A and B selected, a drag of C moves C alone and a drag of A moves
    // both. This has to be settled before the selection is copied into the drag data.
    if (!list->IsSelected(node.get())) {
        list->ClearSelection();
        list->AddNodeToSelection(node);
    }
    data_.Source = row->Owner;
    data_.Nodes = list->SelectedNodes();
}

// ---- the levels list ----

TreeViewLevelObject* TreeViewNodeDropSupportLevelObject::List() const { return ListOfRow(*this); }

TreeNodeRef TreeViewNodeDropSupportLevelObject::TargetFolder(TreeViewLevelObject& list, const TreeNodeRef& row,
                                                             TreeNodeDropPosition position) {
    if (!row) return list.RootNode();
    // Only a drop onto a folder goes into that folder; everything else goes beside the row, into
    // its parent. For level L in folder F, any drop on L gives F, while a drop before F gives F's
    // parent, or the root when there is none.
    TreeNodeRef target = IsLevel(row) || position != TreeNodeDropPosition::Child ? row->Parent() : row;
    return target ? target : list.RootNode();
}

void TreeViewNodeDropSupportLevelObject::Drop(const TreeDragData& data, platform::PointerEventData& e) {
    TreeViewLevelObject* list = List();
    auto row = GetComponent<platform::TreeViewComponentBase>();
    if (list && row && row->Node) {
        // MoveSelectedTo is told just the target; the dragged nodes serve here to scroll to the
        // first of them.
        list->MoveSelectedTo(TargetFolder(*list, row->Node, GetDropPosition(e)));
        if (!data.Nodes.empty()) list->ScrollTo(data.Nodes.front());
    }
    HideIndicator();
}

TreeViewLevelObject* TreeViewDropSupportLevelObject::List() const { return dynamic_cast<TreeViewLevelObject*>(Tree()); }

void TreeViewDropSupportLevelObject::Drop(const TreeDragData& data, platform::PointerEventData& e) {
    TreeViewLevelObject* list = List();
    if (list && !data.Nodes.empty() && data.Nodes.front()) {
        int32_t index = -1;
        TreeNodeDropPosition position = TreeNodeDropPosition::Before;
        const bool near = list->NearestPositionAt(e.position, DropPosition, index, position);
        const TreeNodeRef row = near ? list->NodeAt(index) : nullptr;
        // The row's parent is tested because a drop beside the row lands there. If it cannot take
        // the first dragged node, or no row is near, the nodes go to the root instead.
        if (row && platform::TreeViewBase::CanBeParent(data.Nodes.front().get(), row->Parent().get())) {
            auto view = list->RowFor(index);
            if (!view) {
                list->ScrollToIndex(index);
            } else if (auto rowDrop = view->GetComponent<TreeViewNodeDropSupportLevelObject>()) {
                // Handing over to the row's own handler keeps the target rules in one place. It is
                // called directly here, so CanReceiveDrop has to be asked first.
                if (rowDrop->CanReceiveDrop(data, e)) rowDrop->Drop(data, e);
            }
        } else {
            list->MoveSelectedTo(list->RootNode());
            list->ScrollTo(data.Nodes.front());
        }
    }
    HideIndicator();
}

// ---- the levels stream ----

TreeNodeRef TreeViewNodeDropSupportLevelsStream::DropTarget(const TreeNodeRef& row, TreeNodeDropPosition position) {
    // The same choice as TargetFolder but without its fallback to the root: a null parent is
    // handed on as null.
    if (!row) return nullptr;
    if (IsLevel(row) || position != TreeNodeDropPosition::Child) return row->Parent();
    return row;
}

void TreeViewNodeDropSupportLevelsStream::PlaceInStream(TreeViewLevelsStream& stream, const TreeNodeRef& row,
                                                        TreeNodeDropPosition position) {
    // A copy, so the list given to MoveNodes stays the same even if moving changes the stream's
    // selection.
    std::vector<TreeNodeRef> moved(stream.SelectedNodes());
    if (moved.empty() || !row) return;
    if (position == TreeNodeDropPosition::Child && !IsLevel(row)) {
        // Nodes dropped onto a folder become its first children: X dropped on a folder with A and
        // B gives X, A, B. An empty folder has no child to stand before, so there the folder
        // itself is the target.
        if (row->Nodes() && row->Nodes()->Count() > 0)
            stream.MoveNodes(moved, (*row->Nodes())[0], TreeNodeDropPosition::Before);
        else
            stream.MoveNodes(moved, row, TreeNodeDropPosition::Child);
        // Opened so that the nodes just moved in can be seen.
        row->set_IsExpanded(true);
        return;
    }
    // A level cannot hold children, so Child on a level row arrives here and counts as After: X
    // dropped onto level A lands right behind A.
    stream.MoveNodes(moved, row, position == TreeNodeDropPosition::Before ? TreeNodeDropPosition::Before
                                                                        : TreeNodeDropPosition::After);
}

void TreeViewNodeDropSupportLevelsStream::Drop(const TreeDragData& data, platform::PointerEventData& e) {
    auto* stream = dynamic_cast<TreeViewLevelsStream*>(List());
    auto row = GetComponent<platform::TreeViewComponentBase>();
    if (stream && row && row->Node) {
        auto* source = dynamic_cast<TreeViewLevelObject*>(data.Source.Get());
        // A drag whose source is no levels list is handled like the stream's own. For rows of
        // another list the position just helps to choose the folder passed on.
        if (source == stream || !source) {
            PlaceInStream(*stream, row->Node, GetDropPosition(e));
            if (!data.Nodes.empty()) stream->ScrollTo(data.Nodes.front());
        } else {
            stream->TryDropFromLevelsList(*source, DropTarget(row->Node, GetDropPosition(e)));
        }
    }
    HideIndicator();
}

void TreeViewDropSupportLevelsStream::Drop(const TreeDragData& data, platform::PointerEventData& e) {
    auto* stream = dynamic_cast<TreeViewLevelsStream*>(List());
    auto* source = dynamic_cast<TreeViewLevelObject*>(data.Source.Get());
    if (!stream || !source || source == stream || data.Nodes.empty()) {
        // The base handler also hides the indicator, so nothing is left to do after it.
        TreeViewDropSupportLevelObject::Drop(data, e);
        return;
    }
    int32_t index = -1;
    TreeNodeDropPosition position = TreeNodeDropPosition::Before;
    TreeNodeRef target;
    if (stream->NearestPositionAt(e.position, DropPosition, index, position)) {
        const TreeNodeRef row = stream->NodeAt(index);
        if (row) {
            const TreeNodeRef parent = row->Parent();
            // The row's parent is preferred, putting the levels beside the row; the row itself is
            // passed when that parent cannot take the first dragged node. With no row near, the
            // target stays null.
            target = platform::TreeViewBase::CanBeParent(data.Nodes.front().get(), parent.get()) ? parent : row;
        }
    }
    stream->TryDropFromLevelsList(*source, target);
    HideIndicator();
}

}  // namespace game::editor
