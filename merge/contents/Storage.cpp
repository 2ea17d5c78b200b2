/*
 * Turns merge items into stored level data and back into live items. The list in _data.Contents is
 * the inventory and the cells are views of it: a cell raises ItemChange, ItemChangedHandler edits
 * the list at that cell's index, and UpdateCells refills the cells from the list. Items leave
 * either through a cell, with GetItem and then ApplyItemChange, or through the inventory window
 * and WindowCellClickedHandler. One Storage at a time is registered in a shared slot. Awake must
 * run before UpdateData, since it creates the button delegate that UpdateData attaches.
 */
#include "merge/contents/Storage.h"

#include <algorithm>

#include "board/contents/ContentPool.h"
#include "board/contents/BoardSession.h"
#include "board/contents/EffectManager.h"
#include "board/engine/Project.h"
#include "board/engine/RunTime.h"
#include "board/session/SessionInfo.h"
#include "board/session/FieldAssistant.h"
#include "board/slots/Slot.h"
#include "merge/IMergeTutorials.h"
#include "merge/contents/ASpawner.h"
#include "merge/rule/MergeDragRule.h"
#include "platform/base/Exception.h"
#include "platform/base/StaticState.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Widgets.h"

namespace game {

namespace {
// Kept with the runtime, so a restart forgets it.
struct SharedStorage {
    platform::Handle<Storage> instance;
};
}  // namespace

platform::Handle<Storage>& Storage::SharedSlot() { return platform::StaticState<SharedStorage>::Get().instance; }
Storage* Storage::SharedInstance() { return SharedSlot().Get(); }

void StorageCell::UpdateItem(platform::Ref<SlotContent> item) {
    _item = std::move(item);
    // The item is already kept at this point, so a cell without an icon still works as a holder.
    if (!_icon) return;
    _icon->gameObject()->SetActive(_item != nullptr);
    if (!_item) return;
    // Grade 1 stands in when the level data has no grade or one that cannot be read as a number,
    // so the cell still gets an icon.
    int32_t grade = 1;
    if (_item->HasParameter(SlotContent::LayerKey)) {
        try {
            grade = _item->Item(SlotContent::LayerKey)->Int();
        } catch (const platform::Exception&) {
            grade = 1;
        }
    }
    auto pool = Content();
    auto* prefab = pool ? pool->GetPrefab<AMergeContent>(_item->name) : nullptr;
    // Icons are indexed from 0: grade 3 shows GetIcon(2).
    _icon->sprite = prefab ? prefab->GetIcon(grade - 1) : nullptr;
}

bool StorageCell::StoreItem(AMergeContent* item) {
    if (!item) return false;
    if (_item && !_inStorage) {
        platform::Debug::LogError(item->name() + ": the inventory cell already holds \"" + _item->name +
                                      "\" and belongs to no storage; the item stays on the board.",
                                  gameObject());
        return false;
    }
    // Must come before Parse, which would otherwise write the spawner's state as it was before
    // freezing.
    if (auto* spawner = dynamic_cast<ASpawner*>(item)) spawner->Freeze();
    platform::Ref<SlotContent> data = item->Parse();
    if (!data) {
        platform::Debug::LogError(item->name() + ": it has no level data to store; it stays on the board.",
                                  item->gameObject());
        return false;
    }
    // The copy is held by the cell before the live item is removed below, so the item exists in at
    // least one place throughout.
    UpdateItem(std::move(data));
    _taken = false;
    // Without a slot (an item taken out of another cell) the hit has nothing to act on, and
    // the item would stay alive beside its stored copy.
    if (item->IsActiveContent())
        item->Hit(HitReason::Storing, true, true);
    else
        item->DestroyImmediately(HitReason::Storing);
    Project::SoundCall().Invoke(std::string("task_on"));
    // Handlers get _item by reference, and the storage's handler ends in UpdateCells, which
    // assigns _item again. A handler must be done with its argument before that.
    ItemChange.Invoke(_item);
    return true;
}

AMergeContent* StorageCell::GetItem() {
    if (!_item) return nullptr;
    platform::Ref<SlotContent> data = _item;
    auto field = FieldAssistant();
    ASlotContent* content = field ? field->CreateSlotContent(nullptr, *data, true) : nullptr;
    auto* item = dynamic_cast<AMergeContent*>(content);
    if (!item) {
        // Nothing could be made of it: it stays stored rather than being lost on the commit.
        if (content) content->DestroyImmediately(HitReason::Storing);
        platform::Debug::LogError("The stored \"" + data->name + "\" cannot be taken out; it stays in the inventory.",
                                  gameObject());
        return nullptr;
    }
    UpdateItem(nullptr);
    // An UpdateCells call before the commit can fill _item again from the list, so this flag, not
    // an empty _item, records the removal.
    _taken = true;
    item->Initialize();
    return item;
}

void StorageCell::ApplyItemChange() {
    // Read and cleared before the event, because its handlers may refresh this cell or call back
    // into it.
    const bool taken = _taken;
    _taken = false;
    ItemChange.Invoke(taken ? platform::Ref<SlotContent>() : _item);
}

bool Storage::HasFreeCells() {
    Storage* storage = SharedInstance();
    if (!storage) return false;
    // Both sides are compared as signed 64-bit values, so a negative CellsCount means no room
    // instead of a huge unsigned limit. With 5 cells, 4 entries leave room and 5 do not.
    return storage->_ignoreCapacity ||
           static_cast<int64_t>(storage->_data.Contents.size()) < static_cast<int64_t>(storage->_data.CellsCount);
}

void Storage::Awake() {
    AObject::Awake();
    // A second Storage removes its own object and returns before it connects to any cell.
    // OnDestroy makes the same comparison, so its end does not unregister the first one.
    if (SharedSlot() && SharedSlot().Get() != this) {
        platform::GameObject::Destroy(gameObject());
        return;
    }
    SharedSlot() = this;
    _onButtonClick = [this] { ProcessStorageButtonClick(); };
    _cellHandlers.clear();
    for (size_t i = 0; i < _cells.size(); ++i) {
        const auto index = static_cast<int32_t>(i);
        // A handler is added even for a missing cell, which keeps _cellHandlers at the same
        // indices as _cells for OnDestroy.
        _cellHandlers.emplace_back([this, index](const platform::Ref<SlotContent>& item) { ItemChangedHandler(item, index); });
        if (!_cells[i]) continue;
        _cells[i]->ItemChange += _cellHandlers.back();
        _cells[i]->_inStorage = true;
    }
}

void Storage::OnDestroy() {
    if (SharedSlot().Get() != this) return;
    // Bounded by both lists, as _cells is public and may have changed length since Awake.
    for (size_t i = 0; i < _cells.size() && i < _cellHandlers.size(); ++i)
        if (_cells[i]) {
            _cells[i]->ItemChange -= _cellHandlers[i];
            _cells[i]->_inStorage = false;
        }
    _cellHandlers.clear();
    SharedSlot() = nullptr;
}

void Storage::UpdateData(StorageData data, MergeDragRule* rule, ButtonClickHandler inventoryButtonClickHandler) {
    _data = std::move(data);
    // Runs before the cells are filled, so null or nameless entries never take up a cell.
    _data.DropUnusableContents();
    _rule = rule;
    _inventoryButtonClickHandler = std::move(inventoryButtonClickHandler);
    UpdateCells();
    if (_button) {
        // Clearing first keeps a repeated UpdateData from stacking listeners and opening the
        // inventory several times per click. It also removes listeners added elsewhere.
        _button->onClick.RemoveAllListeners();
        _button->onClick.AddListener(_onButtonClick);
    }
}

// Keeps the rule, the click handler and the button listener from the earlier full update.
void Storage::UpdateData(StorageData data) {
    _data = std::move(data);
    _data.DropUnusableContents();
    UpdateCells();
}

void Storage::UpdateCells() {
    IMergeTutorials* tutorials = _rule ? IMergeTutorials::Of(*_rule->RunTimeInstance()) : nullptr;
    ToggleInventoryCellsHighlight(tutorials && tutorials->HasActiveStep() && IsInteractionAllowed);
    for (size_t i = 0; i < _cells.size(); ++i) {
        if (!_cells[i]) continue;
        // Cells past the end of the list are emptied: with 3 entries, cells 3 and 4 get null.
        // Entries beyond the last cell view stay in the list without being shown.
        _cells[i]->UpdateItem(i < _data.Contents.size() ? _data.Contents[i] : nullptr);
    }
}

void Storage::ProcessStorageButtonClick() {
    if (!_inventoryButtonClickHandler) return;
    // The window receives the live inventory by reference, and its callback captures this storage,
    // so neither may be used after the storage is gone.
    _inventoryButtonClickHandler(_data, [this](int32_t cellIndex, platform::Vector3 position) {
        WindowCellClickedHandler(cellIndex, position);
    });
}

void Storage::WindowCellClickedHandler(int32_t cellIndex, platform::Vector3 position) {
    if (cellIndex < 0 || static_cast<size_t>(cellIndex) >= _data.Contents.size()) {
        platform::Debug::LogError("The inventory has no item in cell " + std::to_string(cellIndex) + ".");
        return;
    }
    auto field = FieldAssistant();
    // A slot is sought before anything is created or erased, so a full board only plays a sound
    // and shows the text.
    Slot* target = field ? field->FindNearestSlot({0, 0}, MergeDragRule::EmptySlotCondition) : nullptr;
    if (!target) {
        Project::SoundCall().Invoke(std::string("goal"));
        if (auto effects = EffectManager()) effects->ShowText("popup_boardfull", position, "");
        return;
    }
    platform::Ref<SlotContent> data = _data.Contents[static_cast<size_t>(cellIndex)];
    ASlotContent* content = field->CreateSlotContent(target, *data, true);
    auto* item = dynamic_cast<AMergeContent*>(content);
    if (!item) {
        // Nothing could be made of it: it stays stored rather than being lost.
        if (content) content->DestroyImmediately(HitReason::Storing);
        platform::Debug::LogError("The stored \"" + data->name + "\" cannot be taken out; it stays in the inventory.",
                                  gameObject());
        return;
    }
    // Erased only once the live item exists. Later entries move down one index, which is why the
    // cells are refilled before the change is announced.
    _data.Contents.erase(_data.Contents.begin() + cellIndex);
    item->Initialize();
    if (_rule) _rule->ForceSelection(target);
    UpdateCells();
    Project::DataChanged().Invoke(this);
}

// Raises only the limit that HasFreeCells checks; it charges no price and adds no cell view.
void Storage::AddCell() {
    ++_data.CellsCount;
    Project::DataChanged().Invoke(this);
}

int32_t Storage::GetNextCellPrice() const {
    if (_prices.empty()) {
        platform::Debug::LogError("The inventory has no cell prices; the next cell is free.");
        return 0;
    }
    // With prices 10, 20, 30, a count of 1 gives 20 and a count of 7 gives the last price, 30. A
    // negative count is read as 0.
    const int32_t count = std::max(_data.CellsCount, 0);
    return static_cast<size_t>(count) < _prices.size() ? _prices[static_cast<size_t>(count)] : _prices.back();
}

// Returns whether anything changed. A list of another length replaces the old one whole; otherwise
// only differing entries are written.
bool Storage::UpdatePrices(const std::vector<int32_t>& prices) {
    if (prices.size() != _prices.size()) {
        _prices = prices;
        return true;
    }
    bool changed = false;
    for (size_t i = 0; i < prices.size(); ++i) {
        if (_prices[i] == prices[i]) continue;
        _prices[i] = prices[i];
        changed = true;
    }
    return changed;
}

StorageCell* Storage::GetFirstCell() const { return _cells.empty() ? nullptr : _cells.front().Get(); }

std::vector<std::string> Storage::GetAllSpawners() const {
    std::vector<std::string> names;
    for (const auto& item : _data.Contents)
        if (item && item->name.find("Spawner") != std::string::npos) names.push_back(item->name);
    return names;
}

std::vector<platform::Ref<SlotContent>> Storage::GetAllChests() const {
    std::vector<platform::Ref<SlotContent>> chests;
    for (const auto& item : _data.Contents)
        if (item && item->name.find("ChestSpawner") != std::string::npos) chests.push_back(item);
    return chests;
}

bool Storage::HasItem(std::string_view name, int32_t grade) const {
    for (const auto& item : _data.Contents) {
        // An entry without a grade never matches; one with an unreadable grade is logged and the
        // search goes on.
        if (!item || item->name != name || !item->HasParameter(SlotContent::LayerKey)) continue;
        try {
            if (item->Item(SlotContent::LayerKey)->Int() == grade) return true;
        } catch (const platform::Exception&) {
            platform::Debug::LogError(item->name + ": its stored grade is not a number.");
        }
    }
    return false;
}

void Storage::ToggleInventoryCellsHighlight(bool isOn) {
    if (_firstCellCanvas) _firstCellCanvas->sortingOrder = isOn ? 256 : 0;
}

// The list has no gaps: with 2 entries, an item put in cell 4 is appended as entry 2, and
// UpdateCells then shows it in cell 2. Removing an entry moves the later ones down.
void Storage::ItemChangedHandler(const platform::Ref<SlotContent>& item, int32_t index) {
    const auto i = static_cast<size_t>(index);
    if (item) {
        if (i < _data.Contents.size())
            _data.Contents.insert(_data.Contents.begin() + index, item);
        else
            _data.Contents.push_back(item);
    } else if (i < _data.Contents.size()) {
        _data.Contents.erase(_data.Contents.begin() + index);
    }
    UpdateCells();
    Project::DataChanged().Invoke(this);
}

void StorageSlotContent::Tap() {
    Project::SoundCall().Invoke(std::string("click"));
    if (Storage* storage = Storage::SharedInstance()) storage->ProcessStorageButtonClick();
    if (SessionInfo* session = BoardSession::Current(*this); session && session->MergeRule)
        session->MergeRule->RegisterSuccessAction(UserAction::OpenStorage);
}

}  // namespace game
