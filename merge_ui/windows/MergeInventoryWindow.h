#pragma once
// The inventory window: one view per storage cell the player owns (views made on demand and kept
// when fewer are needed), taking a stored item out by tapping its cell, and selling the next
// cell for gems.

#include <cstdint>
#include <vector>

#include "board/engine/AObject.h"
#include "merge/mode/IMergeInventoryWindow.h"
#include "platform/base/Event.h"
#include "platform/base/Ref.h"
#include "platform/math/Vectors.h"
#include "platform/scene/Handle.h"
#include "ui/windows/BaseWindow.h"

namespace platform {
class Button;
class Image;
class Sprite;
class TextLabel;
class Transform;
}  // namespace platform

namespace game {

class SlotContent;

// Nested: the meta world's inventory record has the same short name.
namespace inventory {

// One cell view of the inventory window.
class InventoryItem : public AObject {
public:
    platform::Handle<platform::Image> _back;
    platform::Ref<platform::Sprite> _defaultBack;
    platform::Ref<platform::Sprite> _emptyBack;
    platform::Handle<platform::Image> _icon;
    platform::Handle<platform::Button> _button;

    // Shows the stored item's template icon at its grade; no icon without an item.
    void UpdateItem(platform::Ref<SlotContent> item);
    // Only a cell with an item can be pressed; `action` replaces what the press did.
    void UpdateButton(platform::Delegate<void()> action);
    void MarkAsEmpty(bool isEmpty);
    const platform::Ref<SlotContent>& Item() const noexcept { return _item; }

    void OnRemap(platform::ObjectRemap& remap) override;

private:
    platform::Ref<SlotContent> _item;
};

}  // namespace inventory

class MergeInventoryWindow : public BaseWindow, public IMergeInventoryWindow {
public:
    using InventoryItem = inventory::InventoryItem;
    using CellClickedHandler = IMergeInventoryWindow::CellClickedHandler;

    platform::Handle<platform::Transform> _grid;
    // Copied under the grid for each further cell.
    platform::Handle<InventoryItem> _cellTemplate;
    platform::Handle<platform::Button> _addCellButton;
    platform::Handle<platform::TextLabel> _addCellPrice;
    platform::Handle<platform::TextLabel> _description;

    void SetCellClickedHandler(CellClickedHandler handler) override { _cellClickedHandler = std::move(handler); }
    // Rebuilds the cells from the scene's storage and shows the next cell's price.
    void UpdateData() override;
    // Buys one more cell when the player has the gems.
    void AddCellButtonClickHandler();

    const std::vector<platform::Handle<InventoryItem>>& Cells() const noexcept { return _cells; }

    void OnRemap(platform::ObjectRemap& remap) override;

protected:
    void OnAwakeAction() override;
    void OnDestroyAction() override;

private:
    void CellClicked(int32_t index, const platform::Handle<InventoryItem>& cell);

    std::vector<platform::Handle<InventoryItem>> _cells;
    CellClickedHandler _cellClickedHandler;
};

}  // namespace game
