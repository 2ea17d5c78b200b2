#pragma once
// The editor kit's tree view: nodes with child lists, shown as a flat list of rows (a node is
// shown while it is visible and every ancestor is expanded), indexed from the top. Rows are
// copies of a row template, made only for the indices inside the viewport and recycled as the
// list scrolls. Selection is kept by node, so it survives collapsing and re-sorting; indices
// are those of the current flat list.
//
// Every change to the nodes (adding, removing, moving, expanding, re-sorting) rebuilds the flat
// list and the rows at once, unless inside BeginUpdate/EndUpdate, where it happens once at the
// outermost EndUpdate.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/base/Ref.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UiEvent.h"
#include "platform/widgets/DragSupport.h"
#include "platform/widgets/DropPosition.h"

namespace platform {

class RectTransform;
class TreeNodeBase;
class TreeNodeList;
class TreeViewBase;
class TreeViewComponentBase;
class TreeViewDropIndicator;

using TreeNodeRef = Ref<TreeNodeBase>;

// A child list with an optional sort order. With a comparison set, every insertion lands at its
// sorted place (after equal ones) whatever index was asked for.
class TreeNodeList {
public:
    using Comparison = std::function<int(const TreeNodeBase&, const TreeNodeBase&)>;
    TreeNodeList() = default;
    ~TreeNodeList();
    TreeNodeList(const TreeNodeList&) = delete;
    TreeNodeList& operator=(const TreeNodeList&) = delete;

    int32_t Count() const noexcept { return static_cast<int32_t>(nodes_.size()); }
    const TreeNodeRef& operator[](int32_t index) const;
    std::vector<TreeNodeRef>::const_iterator begin() const noexcept { return nodes_.begin(); }
    std::vector<TreeNodeRef>::const_iterator end() const noexcept { return nodes_.end(); }
    int32_t IndexOf(const TreeNodeBase* node) const;

    // The node leaves its former list first.
    void Add(const TreeNodeRef& node);
    void Insert(int32_t index, const TreeNodeRef& node);
    bool Remove(const TreeNodeRef& node);
    void RemoveAt(int32_t index);
    void Clear();

    const Comparison& comparison() const noexcept { return comparison_; }
    // Sorts at once (stable) and keeps the order from then on; an empty one keeps insertion order.
    void set_comparison(Comparison c);
    // An item's sort key changed: sorts again.
    void ItemChanged();

    // The node whose children these are; none while the list is not attached.
    TreeNodeBase* Owner() const noexcept { return owner_; }

private:
    friend class TreeNodeBase;
    void Changed();
    void SortNow();
    int32_t SortedIndex(const TreeNodeBase& node) const;
    std::vector<TreeNodeRef> nodes_;
    Comparison comparison_;
    TreeNodeBase* owner_ = nullptr;
};

class TreeNodeBase : public std::enable_shared_from_this<TreeNodeBase> {
public:
    TreeNodeBase() = default;
    virtual ~TreeNodeBase();
    TreeNodeBase(const TreeNodeBase&) = delete;
    TreeNodeBase& operator=(const TreeNodeBase&) = delete;

    bool IsExpanded() const noexcept { return expanded_; }
    void set_IsExpanded(bool v);
    bool IsVisible() const noexcept { return visible_; }
    void set_IsVisible(bool v);

    // Children; none until given or until a node is made a child of this one.
    const Ref<TreeNodeList>& Nodes() const noexcept { return nodes_; }
    void set_Nodes(Ref<TreeNodeList> list);
    // The list holding this node, and the node owning that list (the root node for top level).
    TreeNodeList* ParentList() const noexcept { return parentList_; }
    TreeNodeRef Parent() const;
    // Appends to the new parent's children (made when missing); none detaches. Refused with a
    // logged error when the new parent is this node or lies below it.
    void set_Parent(const TreeNodeRef& parent);
    // True when `node` is this node or lies below it.
    bool Contains(const TreeNodeBase* node) const;
    // Depth below the root node (top level 0).
    int32_t Depth() const;
    // The tree's root node has no item and no parent.
    bool IsRoot() const noexcept { return onChanged_ != nullptr; }

private:
    friend class TreeNodeList;
    friend class TreeViewBase;
    void NotifyChanged();
    bool expanded_ = false;
    bool visible_ = true;
    Ref<TreeNodeList> nodes_;
    TreeNodeList* parentList_ = nullptr;
    TreeViewBase* onChanged_ = nullptr;  // set on the root node only
};

// A node holding an item.
template <class TItem>
class TreeNode final : public TreeNodeBase {
public:
    TreeNode() = default;
    explicit TreeNode(TItem item, Ref<TreeNodeList> nodes = {}) : Item(std::move(item)) { set_Nodes(std::move(nodes)); }
    TItem Item{};
};

template <class TItem>
Ref<TreeNode<TItem>> NodeOf(const TreeNodeRef& node) {
    return std::dynamic_pointer_cast<TreeNode<TItem>>(node);
}

// What a drag carries: the nodes and the tree they come from.
struct TreeDragData {
    std::vector<TreeNodeRef> Nodes;
    Handle<TreeViewBase> Source;
};

// A component that takes dropped nodes (a row, or the list's area).
class ITreeDropTarget {
public:
    virtual ~ITreeDropTarget() = default;
    // Asked while the drag moves over it; may show the drop indicator.
    virtual bool CanReceiveDrop(const TreeDragData& data, PointerEventData& e) = 0;
    virtual void Drop(const TreeDragData& data, PointerEventData& e) = 0;
    // The drag left it, or ended where it could not drop.
    virtual void DropCanceled(const TreeDragData& data, PointerEventData& e) = 0;
};

class TreeViewBase : public Behaviour, public IPointerClickHandler {
public:
    TreeViewBase() = default;
    TreeViewBase(const TreeViewBase& o);
    ~TreeViewBase() override;

    // Copied for every row; its height along y is the row height.
    Handle<TreeViewComponentBase> DefaultItem;
    bool MultipleSelect = false;
    // When on, selecting reads the keys: multiple selection while a Control or Shift key is held.
    bool MultipleSelectByKeys = false;
    bool interactable = true;
    void OnRemap(ObjectRemap& remap) override { remap.Remap(DefaultItem); }

    UiEvent<const TreeNodeRef&> NodeSelected;
    UiEvent<const TreeNodeRef&> NodeDeselected;

    // Made on first use (Init runs then when it has not yet).
    virtual void Init();
    bool IsInited() const noexcept { return inited_; }

    const TreeNodeRef& RootNode();
    const Ref<TreeNodeList>& Nodes();
    void set_Nodes(Ref<TreeNodeList> list);
    // Removes every node and the selection.
    void Clear();

    // ---- the flat list ----
    int32_t Count();
    TreeNodeRef NodeAt(int32_t index);
    int32_t IndexOf(const TreeNodeBase* node);
    void BeginUpdate();
    void EndUpdate();
    bool IsUpdating() const noexcept { return updateDepth_ > 0; }
    // Rebuilds the flat list and the rows now.
    void Refresh();

    // ---- selection ----
    // Adds the node at `index` (alone, unless MultipleSelect); out-of-range indices log a warning.
    virtual void Select(int32_t index, bool raiseEvents = true);
    virtual void DeselectItem(int32_t index);
    void SelectNode(const TreeNodeRef& node, bool raiseEvents = true);
    void DeselectNode(const TreeNodeRef& node);
    void DeselectAll();
    bool IsSelected(int32_t index);
    bool IsSelected(const TreeNodeBase* node) const;
    // In selection order, oldest first; indices only of the nodes currently shown.
    const std::vector<TreeNodeRef>& SelectedNodes() const noexcept { return selected_; }
    std::vector<int32_t> SelectedIndices();
    // The most recently selected shown index, or -1.
    int32_t SelectedIndex();
    static bool MultipleSelectKeysHeld();

    // ---- rows and scrolling ----
    float RowHeight() const;
    float ViewportHeight() const;
    float ScrollPosition() const noexcept { return position_; }
    void set_ScrollPosition(float value);
    float ScrollSize();
    RectTransform* Container() const;
    // The live row of a shown index, or none when it lies outside the viewport.
    Handle<TreeViewComponentBase> RowFor(int32_t index);
    const std::vector<Handle<TreeViewComponentBase>>& Rows() const noexcept { return rows_; }
    int32_t CreatedRowCount() const noexcept { return createdRows_; }
    // Expands the node's ancestors and scrolls the least distance that shows its row whole.
    virtual void ScrollTo(const TreeNodeRef& node);
    void ScrollToIndex(int32_t index);

    // ---- moving nodes ----
    // False when `node` would end up inside itself.
    static bool CanBeParent(const TreeNodeBase* node, const TreeNodeBase* newParent);
    // The kit's own drop: moves the nodes as children of `target`, or before or after it among
    // its siblings, in one batch update. The place is taken before anything moves, so a node
    // dragged down past its own position lands where it was dropped. Nodes that are the target
    // or lie above it are left out, and so are nodes whose ancestor moves with them. False when
    // nothing moved.
    bool MoveNodes(const std::vector<TreeNodeRef>& nodes, const TreeNodeRef& target, TreeNodeDropPosition position);
    // The row index and position nearest to a point of the list (container top = 0, in units):
    // false when the list is empty.
    bool NearestPosition(float contentOffset, NearestDropPosition rule, int32_t& index, TreeNodeDropPosition& position);
    // The same for a screen point over the list.
    bool NearestPositionAt(Vector2 screenPoint, NearestDropPosition rule, int32_t& index, TreeNodeDropPosition& position);

    // A click on the list's free area (rows take their own): nothing in the kit.
    void OnPointerClick(PointerEventData& e) override;
    void Start() override;
    void OnDestroy() override;

protected:
    // A row was made (once per row) or is going away: wire and unwire its events.
    virtual void AddCallback(TreeViewComponentBase& row);
    virtual void RemoveCallback(TreeViewComponentBase& row);

private:
    friend class TreeNodeBase;
    struct Shown {
        TreeNodeRef node;
        int32_t depth;
    };
    void EnsureInit();
    void NodesChanged();
    void RebuildFlat();
    void Flatten(const TreeNodeList& list, int32_t depth);
    void RefreshRows();
    void PruneSelection();
    void RowClicked(int32_t index);
    void ApplyKeys();

    bool inited_ = false;
    bool dirty_ = true;
    int32_t updateDepth_ = 0;
    TreeNodeRef root_;
    std::vector<Shown> flat_;
    std::vector<TreeNodeRef> selected_;
    Handle<RectTransform> container_;
    std::vector<Handle<TreeViewComponentBase>> rows_;  // live rows, by index
    std::vector<Handle<TreeViewComponentBase>> pool_;
    int32_t createdRows_ = 0;
    float position_ = 0.0f;
};

// A row. Subclasses show the item; the row's index, node and depth are set by the tree.
class TreeViewComponentBase : public Behaviour, public IPointerClickHandler {
public:
    int32_t Index = -1;
    TreeNodeRef Node;
    int32_t Depth = 0;
    Handle<TreeViewBase> Owner;
    bool Selected = false;
    // Left clicks; a second click within the click interval raises onDoubleClick as well.
    UiEvent<int32_t> onClick;
    UiEvent<int32_t> onDoubleClick;

    virtual void SetData(const TreeNodeRef& node, int32_t depth);
    virtual void UpdateView() {}
    void OnPointerClick(PointerEventData& e) override;

protected:
    TreeViewComponentBase() = default;
    TreeViewComponentBase(const TreeViewComponentBase& o) : Behaviour(o) {}

private:
    float lastClick_ = -1.0f;
};

// A typed tree view: rows of TComponent showing TItem.
template <class TComponent, class TItem>
class TreeView : public TreeViewBase {
public:
    using Node = TreeNode<TItem>;
    static Ref<Node> NodeFor(const TreeNodeRef& n) { return NodeOf<TItem>(n); }
    // The live row of a shown index as its own type; none outside the viewport.
    Handle<TComponent> ComponentFor(int32_t index) {
        static_assert(std::is_base_of_v<TreeViewComponentBase, TComponent>, "rows derive from TreeViewComponentBase");
        Handle<TreeViewComponentBase> row = RowFor(index);
        return row ? Handle<TComponent>(dynamic_cast<TComponent*>(row.Get())) : Handle<TComponent>();
    }
};

// Where the dragged nodes would land: shown at a row's edge or over it, or hidden.
class TreeViewDropIndicator : public Behaviour {
public:
    TreeViewDropIndicator() = default;
    TreeViewDropIndicator(const TreeViewDropIndicator& o) : Behaviour(o) {}
    void Show(int32_t index, TreeNodeDropPosition position);
    void Hide();
    bool IsShown() const noexcept { return shown_; }
    int32_t Index() const noexcept { return index_; }
    TreeNodeDropPosition Position() const noexcept { return position_; }

private:
    bool shown_ = false;
    int32_t index_ = -1;
    TreeNodeDropPosition position_ = TreeNodeDropPosition::Before;
};

// Drag support of a row: dragging starts with the tree's selected nodes (the row's node alone
// when it is not selected), follows the drop targets under the pointer and drops on release.
class TreeViewNodeDragSupport : public DragSupport<TreeDragData, ITreeDropTarget> {
public:
    TreeViewNodeDragSupport() = default;
    TreeViewNodeDragSupport(const TreeViewNodeDragSupport& o) : DragSupport(o) {}

protected:
    // Fills Data() for a starting drag.
    void StartDrag(PointerEventData& e) override;
    bool HasData() const override { return !data_.Nodes.empty(); }
    TreeViewComponentBase* Row() const;
};

// Drop support of a row: the upper quarter of the row drops before it, the lower quarter after
// it, the middle as its child.
class TreeViewNodeDropSupport : public Behaviour, public ITreeDropTarget {
public:
    TreeViewNodeDropSupport() = default;
    TreeViewNodeDropSupport(const TreeViewNodeDropSupport& o) : Behaviour(o), DropIndicator(o.DropIndicator) {}
    Handle<TreeViewDropIndicator> DropIndicator;
    void OnRemap(ObjectRemap& remap) override { remap.Remap(DropIndicator); }
    TreeNodeDropPosition GetDropPosition(PointerEventData& e) const;
    bool CanReceiveDrop(const TreeDragData& data, PointerEventData& e) override;
    void Drop(const TreeDragData& data, PointerEventData& e) override;
    void DropCanceled(const TreeDragData& data, PointerEventData& e) override;

protected:
    TreeViewComponentBase* Row() const;
    void HideIndicator();
};

// Drop support of the list's area, at the position nearest to the pointer.
class TreeViewDropSupport : public Behaviour, public ITreeDropTarget {
public:
    TreeViewDropSupport() = default;
    TreeViewDropSupport(const TreeViewDropSupport& o)
        : Behaviour(o), DropPosition(o.DropPosition), DropIndicator(o.DropIndicator), ReceiveItems(o.ReceiveItems),
          ReceiveNodes(o.ReceiveNodes) {}
    NearestDropPosition DropPosition = NearestDropPosition::Auto;
    Handle<TreeViewDropIndicator> DropIndicator;
    void OnRemap(ObjectRemap& remap) override { remap.Remap(DropIndicator); }
    bool ReceiveItems = true;
    bool ReceiveNodes = true;
    // Accepted while the tree is interactable, ReceiveNodes is set and the first dragged node
    // may live under the parent of the nearest row; the indicator follows.
    bool CanReceiveDrop(const TreeDragData& data, PointerEventData& e) override;
    // Before or after the nearest row; at the end of the top level when the list is empty.
    void Drop(const TreeDragData& data, PointerEventData& e) override;
    void DropCanceled(const TreeDragData& data, PointerEventData& e) override;

protected:
    TreeViewBase* Tree() const;
    void HideIndicator();
};

}  // namespace platform
