#pragma once
// The player's inventory of merge items taken off the board: the scene's storage with its cell
// views and button, each cell holding the level data of one item, and the storage element that
// stands on the board. Stored items come back exactly as they left, run-time state included.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "board/engine/AObject.h"
#include "merge/contents/AMergeContent.h"
#include "merge/contents/StorageData.h"
#include "platform/base/Event.h"
#include "platform/base/Ref.h"
#include "platform/math/Vectors.h"
#include "platform/scene/Handle.h"

namespace platform {
class Button;
class Canvas;
class Image;
}  // namespace platform

namespace game {

class MergeDragRule;
class SlotContent;

class StorageCell : public AObject {
public:
    // Designer values.
    bool _allowTap = false;
    platform::Handle<platform::Image> _icon;

    // The cell's current item, none once it was taken out.
    platform::Event<const platform::Ref<SlotContent>&> ItemChange;

    bool IsEmpty() const { return !_item; }
    bool IsTapAllowed() const { return _allowTap; }
    const platform::Ref<SlotContent>& Item() const { return _item; }

    // Shows the item's template icon at its grade, nothing without an item.
    void UpdateItem(platform::Ref<SlotContent> item);
    // Keeps the item's level data (a spawner's timers frozen first) and takes the item off the
    // board. In a storage an occupied cell takes the new entry at its place and the entries from
    // there on move one cell on. False, with the item left as it was, when it has no data to keep,
    // or when the cell is occupied and belongs to no storage (the earlier item would be lost).
    bool StoreItem(AMergeContent* item);
    // A live item made from the stored data, without a slot; none for an empty cell. The
    // inventory keeps its entry until `ApplyItemChange`.
    AMergeContent* GetItem();
    // Commits the cell's content to the inventory: after `GetItem` the entry leaves it, even
    // when the cells were refreshed meanwhile and show it again.
    void ApplyItemChange();

private:
    friend class Storage;
    platform::Ref<SlotContent> _item;
    bool _taken = false;
    // Set while a storage keeps the cell's entries in its list.
    bool _inStorage = false;
};

class Storage : public AObject {
public:
    // The cell-click callback the inventory window calls: the cell index and where to show a
    // refusal.
    using CellClickedHandler = platform::Delegate<void(int32_t, platform::Vector3)>;
    using ButtonClickHandler = platform::Delegate<void(StorageData&, CellClickedHandler)>;

    // The live instance, or none.
    static Storage* SharedInstance();

    // Designer values: the gem price of each further cell by the current cell count, the cell
    // views in order, the inventory button and the first cell's canvas.
    std::vector<int32_t> _prices;
    std::vector<platform::Handle<StorageCell>> _cells;
    platform::Handle<platform::Button> _button;
    platform::Handle<platform::Canvas> _firstCellCanvas;
    bool IsInteractionAllowed = true;

    // False without a storage.
    static bool HasFreeCells();
    bool HasItems() const { return !_data.Contents.empty(); }

    // The board is ready: the saved inventory, the running rule and the merge controller's
    // button handler.
    void UpdateData(StorageData data, MergeDragRule* rule, ButtonClickHandler inventoryButtonClickHandler);
    // A new inventory from outside the board (a cell bought elsewhere).
    void UpdateData(StorageData data);
    void UpdateCells();
    void ProcessStorageButtonClick();
    void WindowCellClickedHandler(int32_t cellIndex, platform::Vector3 position);
    void AddCell();
    int32_t GetNextCellPrice() const;
    bool UpdatePrices(const std::vector<int32_t>& prices);
    StorageCell* GetFirstCell() const;
    const StorageData& GetActualData() const { return _data; }
    std::vector<std::string> GetAllSpawners() const;
    std::vector<platform::Ref<SlotContent>> GetAllChests() const;
    bool HasItem(std::string_view name, int32_t grade) const;
    void ToggleCapacityCheck(bool isOn) { _ignoreCapacity = !isOn; }
    void ToggleInventoryCellsHighlight(bool isOn);

    void Awake() override;
    void OnDestroy() override;

private:
    void ItemChangedHandler(const platform::Ref<SlotContent>& item, int32_t index);

    static platform::Handle<Storage>& SharedSlot();
    bool _ignoreCapacity = false;
    StorageData _data;
    platform::Handle<MergeDragRule> _rule;
    ButtonClickHandler _inventoryButtonClickHandler;
    // One per cell, kept to disconnect them when the storage goes.
    std::vector<platform::Delegate<void(const platform::Ref<SlotContent>&)>> _cellHandlers;
    platform::Delegate<void()> _onButtonClick;
};

// The storage element on the board: a drop on it stores the item, a tap opens the inventory.
class StorageSlotContent : public AMergeContent {
public:
    bool IsMergable() const override { return false; }
    bool IsStorable() const override { return false; }
    bool IsSelectable() const override { return false; }
    bool CanBeMoved() const override { return false; }
    bool IsCollectable() override { return false; }
    void UpdateGradeIndicator() override {}

    void Tap();
};

}  // namespace game
