/*
 * Shows a tree of nodes as a scrolling column of equally high rows, with selection and drag and
 * drop. A change to a node or child list climbs the parent links to the root, which tells the
 * view; the view flattens the expanded, visible part of the tree into flat_ and binds pooled rows
 * to the part inside the viewport. Between BeginUpdate and EndUpdate changes only mark the view
 * dirty, so a batch costs one rebuild. Drag components collect nodes, and drop components turn the
 * pointer into a target row and position for MoveNodes.
 */
#include "platform/widgets/TreeView.h"

#include <algorithm>
#include <cmath>

#include "platform/base/Exception.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/loop/Time.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/RectLayout.h"

namespace platform {

namespace {
// Longest gap in seconds between two clicks on a row that still makes a double click.
constexpr float kDoubleClickSeconds = 0.3f;

// Lays out from the hierarchy's root, because a rect can depend on the sizes of its ancestors.
void SyncCanvas(Transform* t) {
    if (t) RectLayout::SyncLayout(*t->root());
}

// Distance of a screen point below the top edge of `rt`, in its units; false off the canvas plane.
bool OffsetFromTop(RectTransform& rt, Vector2 screenPoint, float& offset, float& height) {
    // The rect is measured below, so pending layout changes must be applied first.
    SyncCanvas(&rt);
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(rt, screenPoint, nullptr, local)) return false;
    const Rect r = RectLayout::GetRect(rt);
    // Local y grows upwards while offsets grow downwards: with the top edge at 50 and the point at
    // 20, the offset is 30. Points above the edge give a negative offset.
    offset = r.yMax() - local.y;
    height = r.height;
    return true;
}
}  // namespace

// ---- node lists ----

TreeNodeList::~TreeNodeList() {
    // Nodes held elsewhere outlive the list: they are no longer in one.
    for (auto& n : nodes_)
        if (n->parentList_ == this) n->parentList_ = nullptr;
}

const TreeNodeRef& TreeNodeList::operator[](int32_t index) const {
    if (index < 0 || index >= Count()) throw ArgumentOutOfRangeError("index");
    return nodes_[static_cast<size_t>(index)];
}

// Compares identity, not content, and gives -1 for null or for a node of another list.
int32_t TreeNodeList::IndexOf(const TreeNodeBase* node) const {
    for (size_t i = 0; i < nodes_.size(); ++i)
        if (nodes_[i].get() == node) return static_cast<int32_t>(i);
    return -1;
}

// Searches from the end, so a node that compares equal to others lands after them, the same order
// the stable sort keeps. Expects the list to be sorted already.
int32_t TreeNodeList::SortedIndex(const TreeNodeBase& node) const {
    int32_t i = Count();
    while (i > 0 && comparison_(*nodes_[static_cast<size_t>(i - 1)], node) > 0) --i;
    return i;
}

void TreeNodeList::Add(const TreeNodeRef& node) { Insert(Count(), node); }

// Puts a node here and takes it out of its former list, so that a node is in one list at a time.
// The index means the place before any removal; it is clamped, and ignored when a comparison is
// set.
void TreeNodeList::Insert(int32_t index, const TreeNodeRef& node) {
    if (!node) throw ArgumentNullError("node");
    // A node placed below itself would close a loop in the parent links, and the upward walks in
    // Contains and NotifyChanged would not end.
    if (owner_ && node->Contains(owner_)) {
        Debug::LogError("TreeNodeList: a node cannot be placed inside itself");
        return;
    }
    TreeNodeRef keep = node;  // may be held only by its former list
    if (keep->parentList_) {
        TreeNodeList* old = keep->parentList_;
        const int32_t at = old->IndexOf(keep.get());
        // Taking the node out shifts the later ones down by one. In [A, B, C], Insert(2, A)
        // becomes index 1 in [B, C] and gives [B, A, C], so A still lands in front of C.
        if (old == this && at >= 0 && at < index) --index;
        if (at >= 0) old->nodes_.erase(old->nodes_.begin() + at);
        keep->parentList_ = nullptr;
        // A former list elsewhere must report its own loss; for a move within this list the single
        // Changed at the end is enough.
        if (old != this) old->Changed();
    }
    index = std::clamp(index, 0, Count());
    if (comparison_) index = SortedIndex(*keep);
    nodes_.insert(nodes_.begin() + index, keep);
    keep->parentList_ = this;
    Changed();
}

bool TreeNodeList::Remove(const TreeNodeRef& node) {
    const int32_t at = IndexOf(node.get());
    if (at < 0) return false;
    RemoveAt(at);
    return true;
}

void TreeNodeList::RemoveAt(int32_t index) {
    if (index < 0 || index >= Count()) throw ArgumentOutOfRangeError("index");
    // The list may hold the last reference, so this copy keeps the node alive until its parent
    // link is cleared.
    TreeNodeRef keep = nodes_[static_cast<size_t>(index)];
    nodes_.erase(nodes_.begin() + index);
    keep->parentList_ = nullptr;
    Changed();
}

void TreeNodeList::Clear() {
    if (nodes_.empty()) return;
    // Nodes held elsewhere live on, and must not keep pointing at a list they have left.
    for (auto& n : nodes_) n->parentList_ = nullptr;
    nodes_.clear();
    Changed();
}

void TreeNodeList::SortNow() {
    if (!comparison_) return;
    // The stable sort keeps the present order of nodes that compare equal, so sorting again does
    // not shuffle them.
    std::stable_sort(nodes_.begin(), nodes_.end(),
                     [this](const TreeNodeRef& a, const TreeNodeRef& b) { return comparison_(*a, *b) < 0; });
}

// Sorts the present nodes at once; an empty comparison leaves them in their current order, and
// later inserts go by index again.
void TreeNodeList::set_comparison(Comparison c) {
    comparison_ = std::move(c);
    SortNow();
    Changed();
}

// To be called when a node's data changed in a way that can affect its sort place, since the list
// does not watch its nodes.
void TreeNodeList::ItemChanged() {
    SortNow();
    Changed();
}

void TreeNodeList::Changed() {
    // A list that no node owns is not shown anywhere, so there is nobody to tell.
    if (owner_) owner_->NotifyChanged();
}

// ---- nodes ----

TreeNodeBase::~TreeNodeBase() {
    // The child list may outlive its owner when someone else holds it.
    if (nodes_ && nodes_->owner_ == this) nodes_->owner_ = nullptr;
}

void TreeNodeBase::set_IsExpanded(bool v) {
    if (expanded_ == v) return;
    expanded_ = v;
    // Without children the flattened rows are the same either way, so no rebuild is asked for.
    if (nodes_ && nodes_->Count() > 0) NotifyChanged();
}

void TreeNodeBase::set_IsVisible(bool v) {
    if (visible_ == v) return;
    visible_ = v;
    // Reported through the containing list rather than the node itself; a node in no list, such as
    // a root, reports nothing.
    if (parentList_) parentList_->Changed();
}

// Replaces the whole child list. Both checks run before anything is changed, so a refused list
// leaves the node as it was. A null list is accepted and leaves the node without children.
void TreeNodeBase::set_Nodes(Ref<TreeNodeList> list) {
    if (list == nodes_) return;
    // Nodes have one parent list and a list has one owner, so sharing a list would make Parent
    // ambiguous.
    if (list && list->owner_ && list->owner_ != this) {
        Debug::LogError("TreeNode: a child list cannot belong to two nodes");
        return;
    }
    if (list)
        for (const auto& n : list->nodes_)
            if (n->Contains(this)) {
                Debug::LogError("TreeNode: a node cannot be placed inside itself");
                return;
            }
    // The old list's nodes still point to it, but upward walks now stop there, so that branch
    // counts as detached even if someone keeps the list.
    if (nodes_) nodes_->owner_ = nullptr;
    nodes_ = std::move(list);
    if (nodes_) {
        nodes_->owner_ = this;
        for (auto& n : nodes_->nodes_) n->parentList_ = nodes_.get();
    }
    NotifyChanged();
}

TreeNodeRef TreeNodeBase::Parent() const {
    // Empty for a node in no list and for one whose list has no owner.
    if (!parentList_ || !parentList_->owner_) return {};
    return parentList_->owner_->shared_from_this();
}

// True for the node itself and for anything below it. Walks up from the argument, so the cost is
// its depth and not the size of the subtree; null gives false.
bool TreeNodeBase::Contains(const TreeNodeBase* node) const {
    for (const TreeNodeBase* n = node; n;) {
        if (n == this) return true;
        n = n->parentList_ ? n->parentList_->owner_ : nullptr;
    }
    return false;
}

// Counts steps up to the root, which is not counted: for root > A > B, A has depth 0 and B depth
// 1. The root itself would end at -1, hence the lower bound of 0.
int32_t TreeNodeBase::Depth() const {
    int32_t d = -1;
    for (const TreeNodeBase* n = this; n && !n->IsRoot();) {
        ++d;
        n = n->parentList_ ? n->parentList_->owner_ : nullptr;
    }
    return std::max(d, 0);
}

void TreeNodeBase::set_Parent(const TreeNodeRef& parent) {
    // A null parent takes the node out of its list instead of making it a top-level node.
    if (!parent) {
        if (parentList_) parentList_->Remove(shared_from_this());
        return;
    }
    if (Contains(parent.get())) {
        Debug::LogError("TreeNode: a node cannot become a child of itself or of a node below it");
        return;
    }
    if (!parent->nodes_) parent->set_Nodes(MakeRef<TreeNodeList>());
    parent->nodes_->Add(shared_from_this());
}

// Climbs to the nearest node with a listener, normally the tree's root. Changes in a detached
// branch reach none and are dropped.
void TreeNodeBase::NotifyChanged() {
    for (TreeNodeBase* n = this; n;) {
        if (n->onChanged_) {
            n->onChanged_->NodesChanged();
            return;
        }
        n = n->parentList_ ? n->parentList_->owner_ : nullptr;
    }
}

// ---- tree view ----

TreeViewBase::TreeViewBase(const TreeViewBase& o)
    : Behaviour(o), DefaultItem(o.DefaultItem), MultipleSelect(o.MultipleSelect),
      MultipleSelectByKeys(o.MultipleSelectByKeys), interactable(o.interactable) {}

TreeViewBase::~TreeViewBase() {
    // The root can outlive the view when someone holds a reference to it, and its listener is a
    // plain pointer to this view.
    if (root_) root_->onChanged_ = nullptr;
}

void TreeViewBase::EnsureInit() {
    if (!inited_) Init();
}

void TreeViewBase::Init() {
    if (inited_) return;
    // Set before the work below, because set_Nodes notifies this view at once and RefreshRows does
    // nothing until the flag is on.
    inited_ = true;
    if (!root_) {
        root_ = MakeRef<TreeNode<int>>();
        root_->onChanged_ = this;
        root_->expanded_ = true;
        root_->set_Nodes(MakeRef<TreeNodeList>());
    }
    if (!container_) {
        auto go = GameObject::Create("Container", TransformKind::Rect);
        go->transform()->SetParent(transform(), false);
        container_ = Handle<RectTransform>(static_cast<RectTransform*>(go->transform()));
    }
    // Nodes added before this point may have no rows yet, so the first refresh always rebuilds the
    // flat list.
    dirty_ = true;
    Refresh();
}

void TreeViewBase::Start() { EnsureInit(); }

// Pooled rows keep their listener while inactive, so both lists have to be unhooked. Rows already
// destroyed test as false and are passed over.
void TreeViewBase::OnDestroy() {
    for (const auto& r : rows_)
        if (r) RemoveCallback(*r);
    for (const auto& r : pool_)
        if (r) RemoveCallback(*r);
}

const TreeNodeRef& TreeViewBase::RootNode() {
    EnsureInit();
    return root_;
}

const Ref<TreeNodeList>& TreeViewBase::Nodes() { return RootNode()->Nodes(); }

void TreeViewBase::set_Nodes(Ref<TreeNodeList> list) {
    EnsureInit();
    if (!list) list = MakeRef<TreeNodeList>();
    root_->set_Nodes(std::move(list));
    // Needed inside a BeginUpdate, where the refresh that would otherwise prune the selection is
    // held back.
    PruneSelection();
}

void TreeViewBase::Clear() {
    EnsureInit();
    // Taken before the list is replaced: the refresh that follows drops nodes outside the tree
    // silently, and their NodeDeselected events would be lost.
    std::vector<TreeNodeRef> was = std::move(selected_);
    selected_.clear();
    root_->set_Nodes(MakeRef<TreeNodeList>());
    for (const auto& n : was) NodeDeselected.Invoke(n);
}

void TreeViewBase::NodesChanged() {
    dirty_ = true;
    if (updateDepth_ == 0) Refresh();
}

// Calls may nest; the rebuild comes with the EndUpdate that matches the first BeginUpdate.
void TreeViewBase::BeginUpdate() { ++updateDepth_; }

void TreeViewBase::EndUpdate() {
    if (updateDepth_ == 0) {
        Debug::LogWarning("TreeView.EndUpdate without BeginUpdate");
        return;
    }
    if (--updateDepth_ == 0 && dirty_) Refresh();
}

void TreeViewBase::Flatten(const TreeNodeList& list, int32_t depth) {
    for (const auto& n : list) {
        // A hidden node takes its whole subtree with it, whereas a collapsed node keeps its own
        // row and hides only what is below.
        if (!n->IsVisible()) continue;
        flat_.push_back({n, depth});
        if (n->IsExpanded() && n->Nodes()) Flatten(*n->Nodes(), depth + 1);
    }
}

void TreeViewBase::RebuildFlat() {
    flat_.clear();
    if (root_ && root_->Nodes()) Flatten(*root_->Nodes(), 0);
    dirty_ = false;
}

void TreeViewBase::Refresh() {
    if (!inited_) return;
    RebuildFlat();
    RefreshRows();
}

// Number of rows, not of nodes in the tree. Brings a stale flat list up to date, except inside an
// update, where the rows from before the batch are still counted.
int32_t TreeViewBase::Count() {
    EnsureInit();
    if (dirty_ && updateDepth_ == 0) Refresh();
    return static_cast<int32_t>(flat_.size());
}

TreeNodeRef TreeViewBase::NodeAt(int32_t index) {
    if (index < 0 || index >= Count()) return {};
    return flat_[static_cast<size_t>(index)].node;
}

// Gives -1 also for nodes that are in the tree but have no row, because an ancestor is collapsed
// or something on the path is hidden. Linear in the number of rows.
int32_t TreeViewBase::IndexOf(const TreeNodeBase* node) {
    const int32_t n = Count();
    for (int32_t i = 0; i < n; ++i)
        if (flat_[static_cast<size_t>(i)].node.get() == node) return i;
    return -1;
}

// ---- selection ----

bool TreeViewBase::MultipleSelectKeysHeld() {
    return Input::GetKey(KeyCode::LeftControl) || Input::GetKey(KeyCode::RightControl) ||
           Input::GetKey(KeyCode::LeftShift) || Input::GetKey(KeyCode::RightShift);
}

void TreeViewBase::ApplyKeys() {
    // Overwrites MultipleSelect on each call: with this option on, the held keys decide and a
    // value set by hand does not last. Shift works just like Control and selects no range.
    if (MultipleSelectByKeys) MultipleSelect = MultipleSelectKeysHeld();
}

bool TreeViewBase::IsSelected(const TreeNodeBase* node) const {
    return std::any_of(selected_.begin(), selected_.end(), [node](const TreeNodeRef& n) { return n.get() == node; });
}

bool TreeViewBase::IsSelected(int32_t index) { return IsSelected(NodeAt(index).get()); }

void TreeViewBase::Select(int32_t index, bool raiseEvents) {
    ApplyKeys();
    TreeNodeRef node = NodeAt(index);
    if (!node) {
        Debug::LogWarning("TreeView.Select: no row " + std::to_string(index));
        return;
    }
    SelectNode(node, raiseEvents);
}

// Adds the node to the selection, first dropping the others in single mode. A node already
// selected stays so and raises no NodeSelected.
void TreeViewBase::SelectNode(const TreeNodeRef& node, bool raiseEvents) {
    if (!node) return;
    std::vector<TreeNodeRef> dropped;
    if (!MultipleSelect) {
        for (const auto& n : selected_)
            if (n != node) dropped.push_back(n);
        std::erase_if(selected_, [&](const TreeNodeRef& n) { return n != node; });
    }
    const bool added = !IsSelected(node.get());
    if (added) selected_.push_back(node);
    RefreshRows();
    if (!raiseEvents) return;
    // Events come after the selection and rows are final, so a handler sees the new state. The
    // dropped nodes are in a local list, which handlers cannot disturb by selecting again.
    for (const auto& n : dropped) NodeDeselected.Invoke(n);
    if (added) NodeSelected.Invoke(node);
}

void TreeViewBase::DeselectItem(int32_t index) {
    ApplyKeys();
    DeselectNode(NodeAt(index));
}

void TreeViewBase::DeselectNode(const TreeNodeRef& node) {
    if (!node) return;
    const auto it = std::find(selected_.begin(), selected_.end(), node);
    if (it == selected_.end()) return;
    selected_.erase(it);
    RefreshRows();
    NodeDeselected.Invoke(node);
}

void TreeViewBase::DeselectAll() {
    std::vector<TreeNodeRef> was = std::move(selected_);
    // A moved-from vector has no guaranteed content, so it is emptied explicitly.
    selected_.clear();
    RefreshRows();
    for (const auto& n : was) NodeDeselected.Invoke(n);
}

// Row numbers in the order of selection, not sorted: selecting row 5 and then row 2 gives {5, 2}.
// Selected nodes without a row are left out.
std::vector<int32_t> TreeViewBase::SelectedIndices() {
    PruneSelection();
    std::vector<int32_t> out;
    for (const auto& n : selected_) {
        const int32_t i = IndexOf(n.get());
        if (i >= 0) out.push_back(i);
    }
    return out;
}

int32_t TreeViewBase::SelectedIndex() {
    PruneSelection();
    // Goes backwards to find the most recently selected node that has a row.
    for (size_t i = selected_.size(); i-- > 0;) {
        const int32_t at = IndexOf(selected_[i].get());
        if (at >= 0) return at;
    }
    return -1;
}

// Only membership in the tree counts, so nodes inside a collapsed branch stay selected.
void TreeViewBase::PruneSelection() {
    if (!root_) return;
    // Nodes that left the tree leave the selection, without events: they are gone, not deselected.
    std::erase_if(selected_, [this](const TreeNodeRef& n) { return !root_->Contains(n.get()); });
}

void TreeViewBase::RowClicked(int32_t index) {
    // The flag stops clicks only; code can still call Select. Clicking a selected row does not
    // deselect it.
    if (interactable) Select(index);
}

void TreeViewBase::OnPointerClick(PointerEventData&) {}

// ---- rows ----

float TreeViewBase::RowHeight() const {
    // The template's height holds for all rows, which lets row positions be computed by plain
    // multiplication. A result of 0 means that no rows can be shown.
    if (!DefaultItem) return 0.0f;
    auto* rt = dynamic_cast<RectTransform*>(DefaultItem->transform());
    return rt ? RectLayout::GetRect(*rt).height : 0.0f;
}

float TreeViewBase::ViewportHeight() const {
    auto* rt = dynamic_cast<RectTransform*>(transform());
    return rt ? RectLayout::GetRect(*rt).height : 0.0f;
}

RectTransform* TreeViewBase::Container() const { return container_.Get(); }

float TreeViewBase::ScrollSize() {
    // For example, 10 rows of 20 in a viewport of 150 can scroll by 50; a list that fits gives 0.
    return std::max(0.0f, static_cast<float>(Count()) * RowHeight() - ViewportHeight());
}

void TreeViewBase::set_ScrollPosition(float value) {
    // NaN would pass through the clamp, as its comparisons are false, and then spoil the row
    // numbers computed from the position.
    if (!std::isfinite(value)) value = 0.0f;
    position_ = std::clamp(value, 0.0f, ScrollSize());
    RefreshRows();
}

Handle<TreeViewComponentBase> TreeViewBase::RowFor(int32_t index) {
    // Called for its side effect: a pending rebuild runs first, so the rows searched match the
    // current tree.
    Count();
    for (const auto& r : rows_)
        if (r && r->Index == index) return r;
    return {};
}

// Matches the live rows to the viewport and binds each one again, even those that stay. Tree
// changes, scrolling and selection changes all end up here.
void TreeViewBase::RefreshRows() {
    if (!inited_) return;
    if (dirty_) {
        // Inside an update the flat list is stale; dirty_ stays set, so EndUpdate will come back
        // here.
        if (updateDepth_ > 0) return;
        RebuildFlat();
    }
    PruneSelection();
    const float h = RowHeight();
    const int32_t n = static_cast<int32_t>(flat_.size());
    // The list may have become shorter than the old position: at 300, with 10 rows of 20 and a
    // viewport of 100, it drops to 100.
    position_ = std::clamp(position_, 0.0f, std::max(0.0f, static_cast<float>(n) * h - ViewportHeight()));
    // An empty range to start with: if nothing can be shown, all live rows go to the pool and the
    // loop that fills rows does not run.
    int32_t first = 0, last = -1;
    if (h > 0.0f && n > 0) {
        // With rows of 20, a viewport of 100 and position 30, first is floor(1.5) = 1 and last is
        // ceil(6.5) - 1 = 6. At position 20 last is ceil(6) - 1 = 5, so a row that merely touches
        // the bottom edge is left out.
        first = static_cast<int32_t>(std::floor(position_ / h));
        last = std::min(n - 1, static_cast<int32_t>(std::ceil((position_ + ViewportHeight()) / h)) - 1);
    } else if (!DefaultItem && n > 0) {
        Debug::LogError("TreeView: no row template; nothing is shown");
    }
    RectTransform* c = container_.Get();
    if (c) {
        c->anchorMin = {0.0f, 1.0f};
        c->anchorMax = {1.0f, 1.0f};
        c->pivot = {0.5f, 1.0f};
        c->sizeDelta = {0.0f, static_cast<float>(n) * h};
        // The container hangs from the viewport's top edge and y grows upwards, so a positive
        // offset pushes the content up as the list is scrolled down.
        c->anchoredPosition = {c->anchoredPosition.x, position_};
    }
    // Rows leaving the viewport go to the pool first, so the rows entering reuse them.
    std::vector<Handle<TreeViewComponentBase>> keep;
    for (const auto& r : rows_) {
        if (!r) continue;
        if (r->Index >= first && r->Index <= last)
            keep.push_back(r);
        else {
            r->gameObject()->SetActive(false);
            r->Index = -1;
            // Lets go of the node, so that a pooled row does not keep a removed one alive.
            r->Node.reset();
            pool_.push_back(r);
        }
    }
    rows_.clear();
    for (int32_t i = first; i <= last; ++i) {
        Handle<TreeViewComponentBase> row;
        // Rows are matched by row number, not by node. After an insert or removal a kept row may
        // get another node from SetData below.
        for (const auto& k : keep)
            if (k->Index == i) row = k;
        if (!row) {
            // Pooled rows may have been destroyed in the meantime; dead handles are discarded
            // until a live one turns up.
            while (!pool_.empty() && !row) {
                row = pool_.back();
                pool_.pop_back();
            }
            if (!row) {
                row = Object::Instantiate(DefaultItem, c ? static_cast<Transform*>(c) : transform(), false);
                if (!row) continue;
                ++createdRows_;
                row->Owner = Handle<TreeViewBase>(this);
                // Hooked up once, at creation. Doing it again for rows from the pool would make
                // one click count several times.
                AddCallback(*row);
            }
            row->gameObject()->SetActive(true);
        }
        const Shown& s = flat_[static_cast<size_t>(i)];
        // Number and selection are set before SetData, because that call redraws the row through
        // UpdateView.
        row->Index = i;
        row->Selected = IsSelected(s.node.get());
        if (auto* rt = dynamic_cast<RectTransform*>(row->transform())) {
            rt->anchorMin = {0.0f, 1.0f};
            rt->anchorMax = {1.0f, 1.0f};
            rt->pivot = {0.5f, 1.0f};
            rt->sizeDelta = {0.0f, h};
            // Placed relative to the container, so scrolling moves the container alone: row 3 of
            // height 20 sits at -60.
            rt->anchoredPosition = {0.0f, -static_cast<float>(i) * h};
        }
        row->SetData(s.node, s.depth);
        rows_.push_back(row);
    }
    if (c) RectLayout::SyncLayout(*transform());
}

void TreeViewBase::AddCallback(TreeViewComponentBase& row) { row.onClick.AddListener(Bind(this, &TreeViewBase::RowClicked)); }

void TreeViewBase::RemoveCallback(TreeViewComponentBase& row) {
    row.onClick.RemoveListener(Bind(this, &TreeViewBase::RowClicked));
}

// Scrolls by the least amount that shows the whole row, and not at all if it is in view. With rows
// of 20, a viewport of 100 and position 0, row 7 ends at 160, so the position becomes 60.
void TreeViewBase::ScrollToIndex(int32_t index) {
    if (index < 0 || index >= Count()) return;
    const float h = RowHeight();
    const float top = static_cast<float>(index) * h;
    if (top < position_)
        set_ScrollPosition(top);
    else if (top + h > position_ + ViewportHeight())
        set_ScrollPosition(top + h - ViewportHeight());
}

void TreeViewBase::ScrollTo(const TreeNodeRef& node) {
    if (!node) return;
    EnsureInit();
    if (!root_->Contains(node.get())) {
        Debug::LogWarning("TreeView.ScrollTo: the node is not in this tree");
        return;
    }
    // Expanding several ancestors in one batch rebuilds the rows once, before IndexOf needs them.
    BeginUpdate();
    // Starts at the parent, so the node's own expanded state is left alone. If a hidden node is on
    // the path, there is still no row and ScrollToIndex ignores the -1.
    for (TreeNodeRef p = node->Parent(); p && !p->IsRoot(); p = p->Parent()) p->set_IsExpanded(true);
    EndUpdate();
    ScrollToIndex(IndexOf(node.get()));
}

// ---- moving nodes ----

bool TreeViewBase::CanBeParent(const TreeNodeBase* node, const TreeNodeBase* newParent) {
    if (!node) return false;
    return !newParent || !node->Contains(newParent);
}

bool TreeViewBase::MoveNodes(const std::vector<TreeNodeRef>& nodes, const TreeNodeRef& target,
                             TreeNodeDropPosition position) {
    EnsureInit();
    // Only the target has to be in this tree; the moved nodes may come from another one, whose
    // view is told through their former lists.
    if (!target || !root_->Contains(target.get())) return false;
    TreeNodeRef parent = position == TreeNodeDropPosition::Child ? target : target->Parent();
    // Beside a target without a parent means the top level.
    if (!parent) parent = root_;
    std::vector<TreeNodeRef> moving;
    for (const auto& n : nodes) {
        // Leaves out nulls, roots, duplicates and nodes that contain the target, as the target
        // would leave the tree along with them. The other nodes still move.
        if (!n || n->IsRoot() || n->Contains(target.get()) || std::find(moving.begin(), moving.end(), n) != moving.end())
            continue;
        moving.push_back(n);
    }
    // A node whose ancestor moves too travels inside it.
    std::erase_if(moving, [&](const TreeNodeRef& n) {
        return std::any_of(moving.begin(), moving.end(), [&](const TreeNodeRef& m) { return m != n && m->Contains(n.get()); });
    });
    if (moving.empty()) return false;
    if (!parent->Nodes()) parent->set_Nodes(MakeRef<TreeNodeList>());
    TreeNodeList& list = *parent->Nodes();
    // The place is fixed now, before the moved nodes leave their lists.
    int32_t at = list.Count();
    if (position != TreeNodeDropPosition::Child) {
        at = list.IndexOf(target.get());
        if (position == TreeNodeDropPosition::After) ++at;
    }
    for (const auto& n : moving)
        if (n->ParentList() == &list && list.IndexOf(n.get()) < at) --at;
    // Between removal and insertion the nodes are outside the tree. A refresh at that moment would
    // prune them from the selection; the batch puts it off until they are back.
    BeginUpdate();
    for (const auto& n : moving) {
        // Holds the node while it is in no list.
        TreeNodeRef keep = n;
        if (TreeNodeList* old = keep->ParentList()) old->Remove(keep);
    }
    for (const auto& n : moving) list.Insert(at++, n);
    // Opens the target so that the dropped nodes can be seen.
    if (position == TreeNodeDropPosition::Child) target->set_IsExpanded(true);
    EndUpdate();
    return true;
}

// Turns a distance from the content's top into a row and a side of it. Returns false only when
// there are no rows or they have no height, and callers then treat the tree as empty.
bool TreeViewBase::NearestPosition(float contentOffset, NearestDropPosition rule, int32_t& index,
                                   TreeNodeDropPosition& position) {
    index = -1;
    position = TreeNodeDropPosition::Before;
    const int32_t n = Count();
    const float h = RowHeight();
    if (n == 0 || h <= 0.0f) return false;
    if (contentOffset < 0.0f) {
        index = 0;
        position = TreeNodeDropPosition::Before;
        return true;
    }
    const float rows = contentOffset / h;
    const int32_t row = static_cast<int32_t>(std::floor(rows));
    // Below the last row counts as after it, so dropping into the free space under the list
    // appends there.
    if (row >= n) {
        index = n - 1;
        position = TreeNodeDropPosition::After;
        return true;
    }
    index = row;
    switch (rule) {
        case NearestDropPosition::Auto:
            // The upper half of a row means before it. With rows of 20, offset 45 is 2.25 rows and
            // gives before row 2, while 50 is exactly 2.5 and gives after row 2.
            position = rows - static_cast<float>(row) < 0.5f ? TreeNodeDropPosition::Before : TreeNodeDropPosition::After;
            break;
        case NearestDropPosition::Before: position = TreeNodeDropPosition::Before; break;
        case NearestDropPosition::After: position = TreeNodeDropPosition::After; break;
    }
    return true;
}

bool TreeViewBase::NearestPositionAt(Vector2 screenPoint, NearestDropPosition rule, int32_t& index,
                                     TreeNodeDropPosition& position) {
    index = -1;
    auto* rt = dynamic_cast<RectTransform*>(transform());
    float offset = 0.0f, height = 0.0f;
    if (!rt || !OffsetFromTop(*rt, screenPoint, offset, height)) return false;
    // The measured offset starts at the viewport's top; adding the scroll position makes it an
    // offset into the content.
    return NearestPosition(offset + position_, rule, index, position);
}

// ---- rows ----

void TreeViewComponentBase::SetData(const TreeNodeRef& node, int32_t depth) {
    Node = node;
    Depth = depth;
    UpdateView();
}

void TreeViewComponentBase::OnPointerClick(PointerEventData& e) {
    if (e.button != InputButton::Left) return;
    const float now = Time::unscaledTime();
    // Either the input system's click count or this row's own timing can make a double click.
    // Unscaled time keeps the gap the same when the game is slowed or paused.
    const bool second = e.clickCount >= 2 || (lastClick_ >= 0.0f && now - lastClick_ <= kDoubleClickSeconds);
    // Reset after a double click, so a third quick click starts a new pair: by timing alone,
    // clicks at 1.0, 1.2 and 1.4 give single, double, single.
    lastClick_ = second ? -1.0f : now;
    // Fires for both clicks of a pair, so the row is selected before onDoubleClick is raised.
    onClick.Invoke(Index);
    if (second) onDoubleClick.Invoke(Index);
}

// ---- drop indicator ----

void TreeViewDropIndicator::Show(int32_t index, TreeNodeDropPosition position) {
    shown_ = true;
    index_ = index;
    position_ = position;
    if (!gameObject()->activeSelf()) gameObject()->SetActive(true);
}

// The index goes back to -1, so no stale row number remains while the indicator is hidden.
void TreeViewDropIndicator::Hide() {
    shown_ = false;
    index_ = -1;
    if (gameObject()->activeSelf()) gameObject()->SetActive(false);
}

// ---- drag support ----

TreeViewComponentBase* TreeViewNodeDragSupport::Row() const { return GetComponent<TreeViewComponentBase>().Get(); }

void TreeViewNodeDragSupport::StartDrag(PointerEventData&) {
    // Cleared first, so a drag that cannot start carries no nodes, and the drop components refuse
    // empty data.
    data_ = {};
    TreeViewComponentBase* row = Row();
    if (!row || !row->Owner || !row->Node) return;
    TreeViewBase& tree = *row->Owner;
    data_.Source = row->Owner;
    // Dragging an unselected row moves that node alone and leaves the selection as it is; dragging
    // a selected row takes the whole selection.
    if (!tree.IsSelected(row->Node.get())) {
        data_.Nodes.push_back(row->Node);
        return;
    }
    data_.Nodes = tree.SelectedNodes();
}

// ---- drop on a row ----

TreeViewComponentBase* TreeViewNodeDropSupport::Row() const { return GetComponent<TreeViewComponentBase>().Get(); }

void TreeViewNodeDropSupport::HideIndicator() {
    if (DropIndicator) DropIndicator->Hide();
}

// The top and bottom quarters mean before and after, the middle half means into the node. For a
// row 40 high, offset 5 is before, 10 to 30 is child and 35 is after. A point that cannot be
// measured counts as child.
TreeNodeDropPosition TreeViewNodeDropSupport::GetDropPosition(PointerEventData& e) const {
    auto* rt = dynamic_cast<RectTransform*>(transform());
    float offset = 0.0f, height = 0.0f;
    if (!rt || !OffsetFromTop(*rt, e.position, offset, height) || height <= 0.0f) return TreeNodeDropPosition::Child;
    const float f = offset / height;
    if (f < 0.25f) return TreeNodeDropPosition::Before;
    if (f > 0.75f) return TreeNodeDropPosition::After;
    return TreeNodeDropPosition::Child;
}

bool TreeViewNodeDropSupport::CanReceiveDrop(const TreeDragData& data, PointerEventData& e) {
    TreeViewComponentBase* row = Row();
    if (!row || !row->Node || !row->Owner || data.Nodes.empty()) return false;
    const TreeNodeDropPosition pos = GetDropPosition(e);
    const TreeNodeRef parent = pos == TreeNodeDropPosition::Child ? row->Node : row->Node->Parent();
    // One acceptable node is enough, since MoveNodes leaves out the unsuitable ones. The Contains
    // test also stops a node from being dropped beside itself, which CanBeParent alone would
    // allow.
    const bool ok = std::any_of(data.Nodes.begin(), data.Nodes.end(), [&](const TreeNodeRef& n) {
        return n && !n->Contains(row->Node.get()) && TreeViewBase::CanBeParent(n.get(), parent.get());
    });
    if (DropIndicator) {
        if (ok)
            DropIndicator->Show(row->Index, pos);
        else
            DropIndicator->Hide();
    }
    return ok;
}

void TreeViewNodeDropSupport::Drop(const TreeDragData& data, PointerEventData& e) {
    TreeViewComponentBase* row = Row();
    if (row && row->Owner && row->Node) {
        TreeViewBase& tree = *row->Owner;
        // Scrolls only after a successful move, to bring the first dragged node into view.
        if (tree.MoveNodes(data.Nodes, row->Node, GetDropPosition(e))) tree.ScrollTo(data.Nodes.front());
    }
    HideIndicator();
}

void TreeViewNodeDropSupport::DropCanceled(const TreeDragData&, PointerEventData&) { HideIndicator(); }

// ---- drop on the list's area ----

TreeViewBase* TreeViewDropSupport::Tree() const { return GetComponent<TreeViewBase>().Get(); }

void TreeViewDropSupport::HideIndicator() {
    if (DropIndicator) DropIndicator->Hide();
}

// The first dragged node decides for the whole drag. When there are no rows the drop is still
// accepted, but the indicator stays hidden because there is no row to mark.
bool TreeViewDropSupport::CanReceiveDrop(const TreeDragData& data, PointerEventData& e) {
    TreeViewBase* tree = Tree();
    bool ok = tree && tree->interactable && ReceiveNodes && !data.Nodes.empty() && data.Nodes.front();
    int32_t index = -1;
    TreeNodeDropPosition pos = TreeNodeDropPosition::Before;
    if (ok && tree->NearestPositionAt(e.position, DropPosition, index, pos)) {
        const TreeNodeRef row = tree->NodeAt(index);
        ok = TreeViewBase::CanBeParent(data.Nodes.front().get(), row->Parent().get()) &&
             !data.Nodes.front()->Contains(row.get());
    }
    if (DropIndicator) {
        if (ok && index >= 0)
            DropIndicator->Show(index, pos);
        else
            DropIndicator->Hide();
    }
    return ok;
}

void TreeViewDropSupport::Drop(const TreeDragData& data, PointerEventData& e) {
    TreeViewBase* tree = Tree();
    if (tree && !data.Nodes.empty()) {
        int32_t index = -1;
        TreeNodeDropPosition pos = TreeNodeDropPosition::Before;
        if (tree->NearestPositionAt(e.position, DropPosition, index, pos)) {
            tree->MoveNodes(data.Nodes, tree->NodeAt(index), pos);
        } else {
            // No row to drop beside, so the nodes are appended at the top level. Add takes each
            // one out of its former list, and the batch shows them all with one refresh.
            tree->BeginUpdate();
            for (const auto& n : data.Nodes)
                if (n && !n->IsRoot()) tree->Nodes()->Add(n);
            tree->EndUpdate();
        }
        tree->ScrollTo(data.Nodes.front());
    }
    HideIndicator();
}

void TreeViewDropSupport::DropCanceled(const TreeDragData&, PointerEventData&) { HideIndicator(); }

}  // namespace platform
