/*
 * Shows a list of items through row objects cloned from a template, with selection and drag and
 * drop between lists. Edits change items_ and shift the indices in selected_, then go through
 * Changed, which refreshes the rows at once or leaves that to the outermost EndUpdate. RefreshRows
 * is the one place that matches rows to items, and it does nothing until Init has run. A drag
 * starts on a row, carrying its list, index and item, and the drop support on a list turns the
 * pointer's position into an insertion index.
 */
#include "platform/widgets/ListViewIcons.h"

#include <algorithm>
#include <cmath>

#include "platform/base/Exception.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/RectLayout.h"

namespace platform {

// ---- rows ----

void ListViewIconsItemComponent::OnRemap(ObjectRemap& remap) {
    remap.Remap(Icon);
    remap.Remap(Text);
}

// Keeps a copy of the item, which a drag starting on this row later takes. The plain name is shown
// when there is no localised one.
void ListViewIconsItemComponent::SetData(const ListViewIconsItemDescription& item) {
    Item = item;
    if (Icon) Icon->sprite = item.Icon;
    if (Text) Text->set_text(item.LocalizedName.empty() ? item.Name : item.LocalizedName);
}

void ListViewIconsItemComponent::OnPointerClick(PointerEventData& e) {
    if (e.button == InputButton::Left) onClick.Invoke(Index);
}

// ---- list ----

void ListViewIcons::EnsureInit() {
    if (!inited_) Init();
}

void ListViewIcons::Init() {
    if (inited_) return;
    // Set before the refresh, which returns at once while it is false. Items added earlier were
    // only stored and get their rows now.
    inited_ = true;
    RefreshRows();
}

void ListViewIcons::Start() { EnsureInit(); }

// The rows' onClick holds a callback bound to this list, so it is removed from the rows that still
// exist.
void ListViewIcons::OnDestroy() {
    for (const auto& r : rows_)
        if (r) RemoveCallback(*r);
}

const ListViewIconsItemDescription& ListViewIcons::At(int32_t index) const {
    if (index < 0 || index >= Count()) throw ArgumentOutOfRangeError("index");
    return items_[static_cast<size_t>(index)];
}

void ListViewIcons::Add(ListViewIconsItemDescription item) { Insert(Count(), std::move(item)); }

void ListViewIcons::Insert(int32_t index, ListViewIconsItemDescription item) {
    // Out-of-range positions are clamped here, while At and RemoveAt throw.
    index = std::clamp(index, 0, Count());
    items_.insert(items_.begin() + index, std::move(item));
    // Keeps the selection on the same items: inserting at 1 with 0 and 2 selected leaves 0 and 3.
    for (int32_t& s : selected_)
        if (s >= index) ++s;
    Changed();
}

void ListViewIcons::RemoveAt(int32_t index) {
    if (index < 0 || index >= Count()) throw ArgumentOutOfRangeError("index");
    items_.erase(items_.begin() + index);
    // Must come before the shift. Removing 2 with 2 and 3 selected leaves 2; shifting first would
    // make both entries 2 and lose both. No OnDeselect is raised.
    std::erase(selected_, index);
    for (int32_t& s : selected_)
        if (s > index) --s;
    Changed();
}

void ListViewIcons::Clear() {
    items_.clear();
    selected_.clear();
    Changed();
}

void ListViewIcons::BeginUpdate() { ++updateDepth_; }

void ListViewIcons::EndUpdate() {
    if (updateDepth_ == 0) {
        Debug::LogWarning("ListViewIcons.EndUpdate without BeginUpdate");
        return;
    }
    // Calls nest, so only the last EndUpdate refreshes, and only if something changed.
    if (--updateDepth_ == 0 && dirty_) RefreshRows();
}

void ListViewIcons::Changed() {
    dirty_ = true;
    if (updateDepth_ == 0) RefreshRows();
}

void ListViewIcons::Select(int32_t index) {
    if (index < 0 || index >= Count()) {
        Debug::LogWarning("ListViewIcons.Select: no item " + std::to_string(index));
        return;
    }
    if (IsSelected(index)) return;
    std::vector<int32_t> dropped;
    if (!MultipleSelect) {
        dropped = std::move(selected_);
        // A moved-from vector has unspecified contents, so it is cleared explicitly.
        selected_.clear();
    }
    selected_.push_back(index);
    // Rows are refreshed before any event, and the dropped indices are reported before the new
    // one, so listeners see the final selection.
    RefreshRows();
    for (int32_t d : dropped) OnDeselect.Invoke(d);
    OnSelect.Invoke(index);
}

void ListViewIcons::Deselect(int32_t index) {
    if (!IsSelected(index)) return;
    std::erase(selected_, index);
    RefreshRows();
    OnDeselect.Invoke(index);
}

void ListViewIcons::DeselectAll() {
    std::vector<int32_t> was = std::move(selected_);
    selected_.clear();
    RefreshRows();
    for (int32_t d : was) OnDeselect.Invoke(d);
}

bool ListViewIcons::IsSelected(int32_t index) const {
    return std::find(selected_.begin(), selected_.end(), index) != selected_.end();
}

float ListViewIcons::RowHeight() const {
    if (!DefaultItem) return 0.0f;
    auto* rt = dynamic_cast<RectTransform*>(DefaultItem->transform());
    return rt ? RectLayout::GetRect(*rt).height : 0.0f;
}

Handle<ListViewIconsItemComponent> ListViewIcons::RowFor(int32_t index) const {
    // The bound is the number of rows, not of items: with five rows and three items, index 4 gives
    // an inactive spare row.
    if (index < 0 || index >= static_cast<int32_t>(rows_.size())) return {};
    return rows_[static_cast<size_t>(index)];
}

void ListViewIcons::RefreshRows() {
    if (!inited_) return;
    dirty_ = false;
    if (!DefaultItem) {
        if (!items_.empty()) Debug::LogError("ListViewIcons: no item template; nothing is shown");
        return;
    }
    const float h = RowHeight();
    // Rows destroyed elsewhere are dropped first, so that the loop below replaces them and the
    // later dereference finds live objects.
    std::erase_if(rows_, [](const Handle<ListViewIconsItemComponent>& r) { return !r; });
    while (rows_.size() < items_.size()) {
        Handle<ListViewIconsItemComponent> row = Object::Instantiate(DefaultItem, transform(), false);
        if (!row) break;
        row->Owner = Handle<ListViewIcons>(this);
        // Done once, when the row is created; rows are reused afterwards, and adding it on each
        // refresh would raise several clicks for one.
        AddCallback(*row);
        rows_.push_back(row);
    }
    for (size_t i = 0; i < rows_.size(); ++i) {
        ListViewIconsItemComponent& row = *rows_[i];
        const bool used = i < items_.size();
        if (row.gameObject()->activeSelf() != used) row.gameObject()->SetActive(used);
        // Spare rows are kept inactive for later items. Index -1 marks them as showing nothing,
        // and StartDrag refuses such a row.
        if (!used) {
            row.Index = -1;
            continue;
        }
        row.Index = static_cast<int32_t>(i);
        row.Selected = IsSelected(row.Index);
        if (auto* rt = dynamic_cast<RectTransform*>(row.transform())) {
            // Stretches the row across the list's width and hangs it from the top edge: with a
            // height of 40, row 3 sits at -120.
            rt->anchorMin = {0.0f, 1.0f};
            rt->anchorMax = {1.0f, 1.0f};
            rt->pivot = {0.5f, 1.0f};
            rt->sizeDelta = {0.0f, h};
            rt->anchoredPosition = {0.0f, -static_cast<float>(i) * h};
        }
        row.SetData(items_[i]);
    }
    RectLayout::SyncLayout(*transform());
}

void ListViewIcons::AddCallback(ListViewIconsItemComponent& row) { row.onClick.AddListener(Bind(this, &ListViewIcons::RowClicked)); }

void ListViewIcons::RemoveCallback(ListViewIconsItemComponent& row) {
    row.onClick.RemoveListener(Bind(this, &ListViewIcons::RowClicked));
}

void ListViewIcons::RowClicked(int32_t index) {
    if (interactable) Select(index);
}

int32_t ListViewIcons::NearestIndex(float offset, NearestDropPosition rule) const {
    const float h = RowHeight();
    // The negated test also rejects a NaN height. A result of -1 means no position, which the drop
    // code takes as the end of the list.
    if (!(h > 0.0f) || !std::isfinite(offset)) return -1;
    const float rows = offset / h;
    int32_t index = 0;
    // With rows 40 high, an offset of 50 is 1.25 rows: Auto gives 1, Before 1 and After 2. At 70,
    // or 1.75 rows, Auto gives 2.
    switch (rule) {
        case NearestDropPosition::Auto: index = static_cast<int32_t>(std::floor(rows + 0.5f)); break;
        case NearestDropPosition::Before: index = static_cast<int32_t>(std::floor(rows)); break;
        case NearestDropPosition::After: index = static_cast<int32_t>(std::floor(rows)) + 1; break;
    }
    return std::clamp(index, 0, Count());
}

int32_t ListViewIcons::NearestIndexAt(Vector2 screenPoint, NearestDropPosition rule) const {
    auto* rt = dynamic_cast<RectTransform*>(transform());
    if (!rt) return -1;
    RectLayout::SyncLayout(*rt->root());
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*rt, screenPoint, nullptr, local)) return -1;
    // Local y grows upwards, so subtracting from the top edge gives the distance down the list.
    return NearestIndex(RectLayout::GetRect(*rt).yMax() - local.y, rule);
}

bool ListViewIcons::MoveItem(int32_t from, int32_t to) {
    if (from < 0 || from >= Count()) return false;
    to = std::clamp(to, 0, Count());
    // In A B C D, moving 0 to 2 becomes 1 and gives B A C D. Moving an item to its own place or
    // the one just after it changes nothing.
    if (from < to) --to;  // the place was counted with the item still in the list
    if (to == from) return false;
    const bool wasSelected = IsSelected(from);
    ListViewIconsItemDescription item = items_[static_cast<size_t>(from)];
    // Batches the removal and insertion into one refresh. RemoveAt drops the item's selection, so
    // it is put back before EndUpdate for the row to be marked; no selection event is raised.
    BeginUpdate();
    RemoveAt(from);
    Insert(to, std::move(item));
    if (wasSelected) selected_.push_back(to);
    EndUpdate();
    return true;
}

// ---- indicator ----

void ListViewDropIndicator::Show(int32_t index) {
    shown_ = true;
    index_ = index;
    if (!gameObject()->activeSelf()) gameObject()->SetActive(true);
}

void ListViewDropIndicator::Hide() {
    shown_ = false;
    index_ = -1;
    if (gameObject()->activeSelf()) gameObject()->SetActive(false);
}

// ---- drag ----

void ListViewIconsDragSupport::StartDrag(PointerEventData&) {
    data_ = {};
    auto row = GetComponent<ListViewIconsItemComponent>();
    if (!row || !row->Owner || row->Index < 0) return;
    data_.Source = row->Owner;
    data_.Index = row->Index;
    // Copied because a refresh during the drag may give this row another item.
    data_.Item = row->Item;
}

// ---- drop ----

ListViewIcons* ListViewIconsDropSupport::List() const { return GetComponent<ListViewIcons>().Get(); }

// Runs on each drag move and again just before the drop, so it also moves or hides the indicator.
bool ListViewIconsDropSupport::CanReceiveDrop(const ListViewDragData& data, PointerEventData& e) {
    ListViewIcons* list = List();
    const bool ok = list && list->interactable && data.Source && data.Index >= 0;
    if (DropIndicator) {
        const int32_t index = ok ? list->NearestIndexAt(e.position, DropPosition) : -1;
        if (ok)
            DropIndicator->Show(index < 0 ? list->Count() : index);
        else
            DropIndicator->Hide();
    }
    return ok;
}

void ListViewIconsDropSupport::Drop(const ListViewDragData& data, PointerEventData& e) {
    ListViewIcons* list = List();
    if (list && data.Source) {
        // Measured before anything is removed, because MoveItem expects a place counted with the
        // item still in the list.
        int32_t index = list->NearestIndexAt(e.position, DropPosition);
        if (data.Source.Get() == list) {
            list->MoveItem(data.Index, index < 0 ? list->Count() : index);
        } else if (data.Index < data.Source->Count()) {
            data.Source->RemoveAt(data.Index);
            list->Insert(index < 0 ? list->Count() : index, data.Item);
        }
    }
    if (DropIndicator) DropIndicator->Hide();
}

void ListViewIconsDropSupport::DropCanceled(const ListViewDragData&, PointerEventData&) {
    if (DropIndicator) DropIndicator->Hide();
}

}  // namespace platform
