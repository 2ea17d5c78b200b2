/*
 * Keeps a set of cell views in step with the storage and turns taps into calls to the handler set
 * from outside. UpdateData is the centre: it reads the storage, makes missing views from the
 * template and gives each view its item, press action and background. Buying a cell charges gems,
 * grows the storage and runs UpdateData again. The storage holds the real state, so a change there
 * shows only after the next UpdateData. In each view UpdateItem must come before UpdateButton,
 * which reads the item.
 */
#include "merge_ui/windows/MergeInventoryWindow.h"

#include <algorithm>
#include <string>

#include "ui/shop/ShopWindowController.h"
#include "board/contents/ContentPool.h"
#include "board/data/LevelParameter.h"
#include "board/data/SlotSettings.h"
#include "board/engine/RunTime.h"
#include "core/Contexts.h"
#include "core/contexts/PlayerDataContext.h"
#include "core/data/DataTypes.h"
#include "core/data/StatisticAction.h"
#include "core/resources/ContextsResources.h"
#include "merge/contents/AMergeContent.h"
#include "merge/contents/Storage.h"
#include "platform/base/Exception.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Widgets.h"
#include "world_ui_audio/SharedAudioCalls.h"
#include "world_ui_audio/TAudio.h"

namespace game {

namespace {

constexpr const char* InventorySlotPlace = "InventorySlot";

// The stored grade, or none (logged) when the record has no readable one.
bool TryGetStoredGrade(SlotContent& item, int32_t& grade) {
    if (!item.HasParameter(SlotContent::LayerKey)) {
        platform::Debug::LogError("The stored \"" + item.name + "\" has no grade; its cell shows no icon.");
        return false;
    }
    // A failed read is caught here, so one bad record costs one icon and UpdateData goes on with
    // the other cells.
    try {
        grade = item.Item(SlotContent::LayerKey)->Int();
        return true;
    } catch (const platform::Exception& e) {
        platform::Debug::LogError("The stored \"" + item.name + "\" has an unreadable grade (" + e.Message() +
                                  "); its cell shows no icon.");
        return false;
    }
}

}  // namespace

namespace inventory {

// The item is kept even when its icon cannot be found, so the cell can still be pressed. The old
// sprite is cleared before the lookups, since views are reused and an early return would otherwise
// leave the former item's picture.
void InventoryItem::UpdateItem(platform::Ref<SlotContent> item) {
    _item = std::move(item);
    if (!_icon) return;
    _icon->gameObject()->SetActive(_item != nullptr);
    _icon->sprite = nullptr;
    if (!_item) return;
    int32_t grade = 0;
    if (!TryGetStoredGrade(*_item, grade)) return;
    // The window stands outside the board; without a board there are no templates to ask.
    platform::Handle<ContentPool> pool = RunTimeInstance() ? Content() : nullptr;
    auto* prefab = pool ? pool->GetPrefab<AMergeContent>(_item->name) : nullptr;
    if (!prefab) {
        platform::Debug::LogError("The stored \"" + _item->name + "\" has no merge template; its cell shows no icon.");
        return;
    }
    // Grades count from 1 and icons from 0: grade 3 asks for icon 2.
    _icon->sprite = prefab->GetIcon(grade - 1);
}

// The old listeners go before the new one is added, since UpdateData calls this on the same view
// at each refresh; otherwise one tap would run several actions. A null action leaves the button
// with none.
void InventoryItem::UpdateButton(platform::Delegate<void()> action) {
    if (!_button) return;
    _button->set_enabled(_item != nullptr);
    _button->onClick.RemoveAllListeners();
    if (action) _button->onClick.AddListener(std::move(action));
}

// Here "empty" means a view beyond the owned cells: UpdateData passes false for an owned cell that
// merely has no item.
void InventoryItem::MarkAsEmpty(bool isEmpty) {
    if (_back) _back->sprite = isEmpty ? _emptyBack : _defaultBack;
}

// The two background sprites are shared references, not scene handles, and take no part in the
// remap.
void InventoryItem::OnRemap(platform::ObjectRemap& remap) {
    AObject::OnRemap(remap);
    remap.Remap(_back);
    remap.Remap(_icon);
    remap.Remap(_button);
}

}  // namespace inventory

void MergeInventoryWindow::OnAwakeAction() {
    BaseWindow::OnAwakeAction();
    if (!_grid || !_cellTemplate || !_addCellButton || !_addCellPrice)
        platform::Debug::LogWarning("The inventory window " + ID + " lacks its grid, cell template or add-cell button");
    if (_addCellButton)
        _addCellButton->onClick.AddListener(platform::Bind(this, &MergeInventoryWindow::AddCellButtonClickHandler));
}

void MergeInventoryWindow::OnDestroyAction() {
    if (_addCellButton)
        _addCellButton->onClick.RemoveListener(platform::Bind(this, &MergeInventoryWindow::AddCellButtonClickHandler));
    BaseWindow::OnDestroyAction();
}

void MergeInventoryWindow::UpdateData() {
    Storage* storage = Storage::SharedInstance();
    if (!storage) {
        platform::Debug::LogError("The inventory window " + ID + " has no storage to show");
        return;
    }
    const StorageData& data = storage->GetActualData();
    // Clamped before the cast: a count of -1 would otherwise turn into a huge size_t.
    const size_t owned = static_cast<size_t>(std::max(data.CellsCount, 0));
    if (data.Contents.size() > owned)
        platform::Debug::LogWarning("The inventory holds " + std::to_string(data.Contents.size()) + " items in " +
                                    std::to_string(owned) + " cells; those beyond stay stored and are not shown.");
    // The larger count is used so that views beyond the owned cells are visited and cleared too.
    // With 5 cells, 7 views and 6 stored items, views 0 to 4 show items, views 5 and 6 become
    // empty, and the sixth item is just logged.
    const size_t count = std::max(owned, _cells.size());
    for (size_t i = 0; i < count; ++i) {
        if (i >= _cells.size()) {
            // Without a template or a grid no view can be made, but those made earlier have been
            // filled by now.
            if (!_cellTemplate || !_grid) break;
            platform::Handle<InventoryItem> created = platform::Object::Instantiate(_cellTemplate, _grid.Get(), false);
            created->gameObject()->SetActive(true);
            _cells.push_back(created);
        }
        // Taken after push_back, which may move the vector's elements and leave an earlier
        // reference dangling.
        const platform::Handle<InventoryItem>& cell = _cells[i];
        if (!cell) continue;
        const bool usable = i < owned;
        cell->UpdateItem(usable && i < data.Contents.size() ? data.Contents[i] : nullptr);
        // The action holds a handle instead of a raw pointer, so a tap that comes after the window
        // has gone does nothing.
        platform::Handle<MergeInventoryWindow> self(this);
        const auto index = static_cast<int32_t>(i);
        cell->UpdateButton([self, index, cell] {
            if (self) self->CellClicked(index, cell);
        });
        cell->MarkAsEmpty(!usable);
    }
    // Without a price list there is no cell to sell.
    const bool forSale = !storage->_prices.empty();
    if (!forSale) platform::Debug::LogError("The inventory has no cell prices; no further cell is for sale.");
    if (_addCellButton) _addCellButton->gameObject()->SetActive(forSale);
    if (_addCellPrice) _addCellPrice->SetText(forSale ? std::to_string(storage->GetNextCellPrice()) : std::string());
}

// The handler receives the item's index in the storage contents and the position of the tapped
// view. The sound plays even when no handler is set.
void MergeInventoryWindow::CellClicked(int32_t index, const platform::Handle<InventoryItem>& cell) {
    if (_cellClickedHandler && cell) _cellClickedHandler(index, cell->transform()->position());
    SharedAudioCalls::PlayAudioClip(TAudio::task_on);
}

void MergeInventoryWindow::AddCellButtonClickHandler() {
    Storage* storage = Storage::SharedInstance();
    // Tested again at the tap, as the storage may have changed since UpdateData last showed or hid
    // the button.
    if (!storage || storage->_prices.empty()) {
        platform::Debug::LogError("The inventory window " + ID + " has no cell for sale");
        return;
    }
    // Read once, before AddCell, so the price tested, passed to the shop window and charged is the
    // same one.
    const int32_t price = storage->GetNextCellPrice();
    SharedAudioCalls::PlayAudioClip(TAudio::click);
    if (ContextsResources::Gems() < price) {
        ShopWindowController::OpenNoGemsWindow(price);
        return;
    }
    const platform::Ref<Contexts>& contexts = _contexts ? _contexts : Contexts::sharedInstance();
    ContextsResources::AddGems(*contexts, -price,
                               ResourceInfoChange::Create(ResourceInfoCategory::BuyItem, InventorySlotPlace));
    SharedAudioCalls::PlayAudioClip(TAudio::goal_done);
    // The storage must grow before UpdateData, which then shows the new cell and the price of the
    // one after it.
    storage->AddCell();
    UpdateData();
    PlayerDataContext& data = *contexts->playerData();
    // One save takes both parts after both have changed, so the spent gems and the new cell are
    // written together.
    data.Save(DataTypes::Resources | DataTypes::Merge);
    data.CreateAction(ActionType::BuyInventoryCell, 1, "", "");
}

void MergeInventoryWindow::OnRemap(platform::ObjectRemap& remap) {
    BaseWindow::OnRemap(remap);
    remap.Remap(_grid);
    remap.Remap(_cellTemplate);
    remap.Remap(_addCellButton);
    remap.Remap(_addCellPrice);
    remap.Remap(_description);
    // The views made at run time are remapped along with the window's fixed parts.
    for (platform::Handle<InventoryItem>& cell : _cells) remap.Remap(cell);
}

}  // namespace game
