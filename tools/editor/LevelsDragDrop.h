#pragma once
// Drag and drop of the levels list and of the levels stream. Moving levels between folders of
// the list writes their files with the new path; dropping list levels on the stream adds them
// to the play order; moving inside the stream changes only the shown order until it is saved.

#include "platform/widgets/TreeView.h"

namespace game::editor {

class TreeViewLevelObject;
class TreeViewLevelsStream;

// Dragging a row: a row that is not selected becomes the selection first.
class TreeViewNodeDragSupportLevelObject : public platform::TreeViewNodeDragSupport {
public:
    TreeViewNodeDragSupportLevelObject() = default;
    TreeViewNodeDragSupportLevelObject(const TreeViewNodeDragSupportLevelObject& o) : TreeViewNodeDragSupport(o) {}

protected:
    void StartDrag(platform::PointerEventData& e) override;
};

// Dropping on a row: the selected nodes go into the row's folder (the row itself for a folder
// row and the Child position) and are re-pathed.
class TreeViewNodeDropSupportLevelObject : public platform::TreeViewNodeDropSupport {
public:
    TreeViewNodeDropSupportLevelObject() = default;
    TreeViewNodeDropSupportLevelObject(const TreeViewNodeDropSupportLevelObject& o) : TreeViewNodeDropSupport(o) {}
    void Drop(const platform::TreeDragData& data, platform::PointerEventData& e) override;
    // The folder a drop at `position` on `row` lands in (the root node for the top level).
    static platform::TreeNodeRef TargetFolder(TreeViewLevelObject& list, const platform::TreeNodeRef& row,
                                              platform::TreeNodeDropPosition position);

protected:
    TreeViewLevelObject* List() const;
};

// Dropping on the list's free area: handed to the nearest row's drop support when that row is
// shown, else the selected nodes go to the top level.
class TreeViewDropSupportLevelObject : public platform::TreeViewDropSupport {
public:
    TreeViewDropSupportLevelObject() = default;
    TreeViewDropSupportLevelObject(const TreeViewDropSupportLevelObject& o) : TreeViewDropSupport(o) {}
    void Drop(const platform::TreeDragData& data, platform::PointerEventData& e) override;

protected:
    TreeViewLevelObject* List() const;
};

// Dropping on a stream row: stream nodes are placed by position; list nodes join the stream.
class TreeViewNodeDropSupportLevelsStream : public TreeViewNodeDropSupportLevelObject {
public:
    TreeViewNodeDropSupportLevelsStream() = default;
    TreeViewNodeDropSupportLevelsStream(const TreeViewNodeDropSupportLevelsStream& o)
        : TreeViewNodeDropSupportLevelObject(o) {}
    void Drop(const platform::TreeDragData& data, platform::PointerEventData& e) override;
    // Places the stream's selected nodes at `position` by `row`: before it, after it, or as the
    // first child of a folder row.
    static void PlaceInStream(TreeViewLevelsStream& stream, const platform::TreeNodeRef& row,
                              platform::TreeNodeDropPosition position);
    // Where list nodes dropped at `position` on `row` go.
    static platform::TreeNodeRef DropTarget(const platform::TreeNodeRef& row, platform::TreeNodeDropPosition position);
};

// Dropping on the stream's free area.
class TreeViewDropSupportLevelsStream : public TreeViewDropSupportLevelObject {
public:
    TreeViewDropSupportLevelsStream() = default;
    TreeViewDropSupportLevelsStream(const TreeViewDropSupportLevelsStream& o) : TreeViewDropSupportLevelObject(o) {}
    void Drop(const platform::TreeDragData& data, platform::PointerEventData& e) override;
};

}  // namespace game::editor
