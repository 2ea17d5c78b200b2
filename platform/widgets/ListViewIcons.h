#pragma once
// The editor kit's list of icon items (icon, name, shown name, integer value): one row per
// item, stacked from the top, with selection, item events and drag and drop by nearest index.
//
// Drop indices are insertion places between rows: 0 before the first row, Count() after the
// last. A row's upper half is nearer its top edge (Auto).

#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/Ref.h"
#include "platform/math/Vectors.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UiEvent.h"
#include "platform/widgets/DragSupport.h"
#include "platform/widgets/DropPosition.h"

namespace platform {

class Image;
class ListViewIcons;
class Sprite;
class TextLabel;

struct ListViewIconsItemDescription {
    Ref<Sprite> Icon;
    std::string Name;
    std::string LocalizedName;  // shown instead of Name when not empty
    int32_t Value = 0;
};

// A row of the list.
class ListViewIconsItemComponent : public Behaviour, public IPointerClickHandler, public IPointerDownHandler {
public:
    ListViewIconsItemComponent() = default;
    ListViewIconsItemComponent(const ListViewIconsItemComponent& o) : Behaviour(o), Icon(o.Icon), Text(o.Text) {}
    Handle<Image> Icon;
    Handle<TextLabel> Text;
    int32_t Index = -1;
    ListViewIconsItemDescription Item;
    Handle<ListViewIcons> Owner;
    bool Selected = false;
    UiEvent<int32_t> onClick;

    virtual void SetData(const ListViewIconsItemDescription& item);
    void OnRemap(ObjectRemap& remap) override;
    void OnPointerClick(PointerEventData& e) override;
    // Nothing in the kit; subclasses add their own press handling.
    void OnPointerDown(PointerEventData& e) override { (void)e; }
};

class ListViewIcons : public Behaviour, public IPointerDownHandler {
public:
    ListViewIcons() = default;
    ListViewIcons(const ListViewIcons& o)
        : Behaviour(o), DefaultItem(o.DefaultItem), MultipleSelect(o.MultipleSelect), interactable(o.interactable),
          items_(o.items_) {}

    Handle<ListViewIconsItemComponent> DefaultItem;
    bool MultipleSelect = false;
    bool interactable = true;
    UiEvent<int32_t> OnSelect;
    UiEvent<int32_t> OnDeselect;

    virtual void Init();
    bool IsInited() const noexcept { return inited_; }
    void OnRemap(ObjectRemap& remap) override { remap.Remap(DefaultItem); }

    const std::vector<ListViewIconsItemDescription>& DataSource() const noexcept { return items_; }
    int32_t Count() const noexcept { return static_cast<int32_t>(items_.size()); }
    // ArgumentOutOfRangeError outside [0, Count).
    const ListViewIconsItemDescription& At(int32_t index) const;
    void Add(ListViewIconsItemDescription item);
    // Clamped to [0, Count].
    void Insert(int32_t index, ListViewIconsItemDescription item);
    void RemoveAt(int32_t index);
    void Clear();
    void BeginUpdate();
    void EndUpdate();

    // Selection by index; it follows the items through inserts, removals and moves.
    void Select(int32_t index);
    void Deselect(int32_t index);
    void DeselectAll();
    bool IsSelected(int32_t index) const;
    const std::vector<int32_t>& SelectedIndices() const noexcept { return selected_; }
    // The most recently selected index, or -1.
    int32_t SelectedIndex() const noexcept { return selected_.empty() ? -1 : selected_.back(); }

    float RowHeight() const;
    Handle<ListViewIconsItemComponent> RowFor(int32_t index) const;
    // The insertion place nearest to a point `offset` units below the list's top; -1 when the
    // rows have no height.
    int32_t NearestIndex(float offset, NearestDropPosition rule) const;
    int32_t NearestIndexAt(Vector2 screenPoint, NearestDropPosition rule) const;
    // Moves the item at `from` to the insertion place `to` (taken before the item leaves, so
    // dragging down lands where the indicator showed); false when nothing moves.
    bool MoveItem(int32_t from, int32_t to);

    void OnPointerDown(PointerEventData& e) override { (void)e; }
    void Start() override;
    void OnDestroy() override;

protected:
    virtual void AddCallback(ListViewIconsItemComponent& row);
    virtual void RemoveCallback(ListViewIconsItemComponent& row);

private:
    void EnsureInit();
    void Changed();
    void RefreshRows();
    void RowClicked(int32_t index);

    bool inited_ = false;
    bool dirty_ = false;
    int32_t updateDepth_ = 0;
    std::vector<ListViewIconsItemDescription> items_;
    std::vector<int32_t> selected_;
    std::vector<Handle<ListViewIconsItemComponent>> rows_;
};

struct ListViewDragData {
    Handle<ListViewIcons> Source;
    int32_t Index = -1;
    ListViewIconsItemDescription Item;
};

class IListViewDropTarget {
public:
    virtual ~IListViewDropTarget() = default;
    virtual bool CanReceiveDrop(const ListViewDragData& data, PointerEventData& e) = 0;
    virtual void Drop(const ListViewDragData& data, PointerEventData& e) = 0;
    virtual void DropCanceled(const ListViewDragData& data, PointerEventData& e) = 0;
};

// Shows where a dropped item would go: an insertion index, or hidden.
class ListViewDropIndicator : public Behaviour {
public:
    ListViewDropIndicator() = default;
    ListViewDropIndicator(const ListViewDropIndicator& o) : Behaviour(o) {}
    void Show(int32_t index);
    void Hide();
    bool IsShown() const noexcept { return shown_; }
    int32_t Index() const noexcept { return index_; }

private:
    bool shown_ = false;
    int32_t index_ = -1;
};

// Drag support of a row: carries the row's item.
class ListViewIconsDragSupport : public DragSupport<ListViewDragData, IListViewDropTarget> {
public:
    ListViewIconsDragSupport() = default;
    ListViewIconsDragSupport(const ListViewIconsDragSupport& o) : DragSupport(o) {}

protected:
    void StartDrag(PointerEventData& e) override;
    bool HasData() const override { return data_.Index >= 0; }
};

// Drop support of a list: the item goes to the nearest insertion place (by DropPosition),
// appended when there is none; from another list it leaves that one.
class ListViewIconsDropSupport : public Behaviour, public IListViewDropTarget {
public:
    ListViewIconsDropSupport() = default;
    ListViewIconsDropSupport(const ListViewIconsDropSupport& o)
        : Behaviour(o), DropPosition(o.DropPosition), DropIndicator(o.DropIndicator) {}
    NearestDropPosition DropPosition = NearestDropPosition::Auto;
    Handle<ListViewDropIndicator> DropIndicator;
    void OnRemap(ObjectRemap& remap) override { remap.Remap(DropIndicator); }
    bool CanReceiveDrop(const ListViewDragData& data, PointerEventData& e) override;
    void Drop(const ListViewDragData& data, PointerEventData& e) override;
    void DropCanceled(const ListViewDragData& data, PointerEventData& e) override;

protected:
    ListViewIcons* List() const;
};

}  // namespace platform
