#pragma once
// A merge board with the sample inventory: five cell views off the board at world (i, -3), the
// first two allowing taps, the storage element at slot (4, 4), and a record of the hub events
// the drops raise ("action:Store", "sound:goal", "full", "text:popup_inventory_full",
// "dragged"). Slot (x, y) sits at world (x, y).

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "board/data/LevelDesign.h"
#include "board/session/FieldAssistant.h"
#include "content/merge/SampleStorage.h"
#include "merge/contents/Storage.h"
#include "tests/merge/RecordingText.h"
#include "tests/merge/tap/SpawnFixture.h"

namespace merge_test {

// An item that may be dragged but never stored.
class KeptElement : public game::SimpleElement {
public:
    bool IsStorable() const override { return false; }
};
inline constexpr std::string_view KeptName = "KeptElement";

// A storable item whose level data cannot be taken the next `refusals` times, so that
// every cell refuses to store it until then.
class RefusingElement : public game::SimpleElement {
public:
    inline static int refusals = 0;
    platform::Ref<game::SlotContent> Parse() override {
        if (refusals > 0) {
            --refusals;
            return nullptr;
        }
        return SimpleElement::Parse();
    }
};
inline constexpr std::string_view RefusingName = "RefusingElement";

class StorageBoard : public SpawnBoard {
protected:
    void SetUp() override {
        SpawnBoard::SetUp();
        ShownTexts().clear();
        auto text = platform::GameObject::Create("RecordingText")->AddComponent<RecordingText>();
        pool->Items.push_back({text, ""});
        registry->EffectManager->_popupTextEffect = text;
        AddTemplate<KeptElement>(KeptName);
        AddTemplate<RefusingElement>(RefusingName);
        RefusingElement::refusals = 0;
        pool->RefreshContents();
        // Items come out of the inventory by the templates the field knows once it prepared a
        // level.
        registry->FieldAssistant->StartCoroutine(
            registry->FieldAssistant->PrepareContent(platform::MakeRef<game::LevelDesign>()));
        StepFixed(1);
        storage = game::samples::BuildSampleStorage(5, 2, 0, -3);
        storage->UpdateData(game::StorageData{}, rule,
                            [this](game::StorageData&, game::Storage::CellClickedHandler clicked) {
                                ++buttonClicks;
                                cellClicked = std::move(clicked);
                            });
        storageElement = ItemAt(game::samples::StorageElementName, 4, 4, 1);
        game::Project::SoundCall() += sound;
        game::Project::ActionSucceed() += action;
        game::Project::OnStorageIsFull() += full;
        game::Project::OnContentDragged() += dragged;
    }
    template <class Element>
    void AddTemplate(std::string_view name) {
        auto object = platform::GameObject::Create(std::string(name));
        auto item = object->AddComponent<Element>();
        item->ShortName = std::string(name);
        auto layer = platform::GameObject::Create("1");
        layer->transform()->SetParent(object->transform(), false);
        item->_layers.push_back(layer);
        pool->Items.push_back({item, "Tests"});
    }
    void TearDown() override {
        RefusingElement::refusals = 0;
        game::Project::SoundCall() -= sound;
        game::Project::ActionSucceed() -= action;
        game::Project::OnStorageIsFull() -= full;
        game::Project::OnContentDragged() -= dragged;
        SpawnBoard::TearDown();
    }

    static platform::Ref<game::SlotContent> Stored(std::string_view name, int grade) {
        auto data = platform::MakeRef<game::SlotContent>(std::string(name), game::SlotContent::Type::Block);
        data->Item(game::SlotContent::LayerKey)->set_Int(grade);
        return data;
    }
    // Replaces the inventory with these items.
    void Stock(std::initializer_list<std::pair<std::string_view, int>> items) {
        game::StorageData data;
        for (auto [name, grade] : items) data.Contents.push_back(Stored(name, grade));
        storage->UpdateData(std::move(data));
    }
    void StockFull() {
        Stock({{game::samples::ShellName, 1}, {game::samples::ShellName, 2}, {game::samples::ShellName, 1},
               {game::samples::ShellName, 2}, {game::samples::ShellName, 1}});
    }
    // "BerryElement1 ShellElement2": the stored items, first cell first.
    std::string Inventory() const {
        std::string text;
        for (const auto& item : storage->GetActualData().Contents) {
            if (!text.empty()) text += ' ';
            text += item->name + std::to_string(item->Item(game::SlotContent::LayerKey)->Int());
        }
        return text;
    }
    // "1,1:BerryElement1 4,4:StorageSlotContent1": the active slots' blocks.
    std::string Board() {
        std::string text;
        for (game::Slot* slot : Manager().GetAll()) {
            auto* item = dynamic_cast<game::AMergeContent*>(slot->Block());
            if (!slot->IsActiveSlot || !item) continue;
            if (!text.empty()) text += ' ';
            text += std::to_string(slot->X()) + "," + std::to_string(slot->Y()) + ":" + item->name() +
                    std::to_string(item->Layer());
        }
        return text;
    }
    // Live merge items without a slot: none once the moves settled, or an item was kept twice.
    int Orphans() {
        std::vector<game::AMergeContent*> items;
        Live().FindAllNoAlloc(items);
        int n = 0;
        for (game::AMergeContent* item : items)
            if (!item->Slot() && !item->FreeInPool) ++n;
        return n;
    }
    // Only these slots stay active.
    void OnlyActive(std::initializer_list<std::pair<int, int>> keep) {
        for (game::Slot* slot : Manager().GetAll()) {
            bool kept = false;
            for (auto [x, y] : keep) kept = kept || (slot->X() == x && slot->Y() == y);
            if (!kept) slot->IsActiveSlot = false;
        }
    }

    game::StorageCell* Cell(int i) const { return storage->_cells[static_cast<size_t>(i)].Get(); }
    platform::Vector2 CellPoint(int i) const { return {static_cast<float>(i), -3.0f}; }
    static std::vector<platform::RaycastResult> Over(platform::GameObject* ui) {
        platform::RaycastResult result;
        result.gameObject = ui;
        return {result};
    }
    void PressCell(int i) { rule->Control(true, true, Over(Cell(i)->gameObject()), CellPoint(i), false, 0); }
    void MoveOverCell(int i, platform::Vector2 p) {
        rule->Control(false, true, Over(Cell(i)->gameObject()), p, false, 0);
    }
    void MoveOverBoard(platform::Vector2 p) { rule->Control(false, true, {}, p, false, 0); }
    // Out of cell `from` and over the board until the release at `to`.
    void DragFromCell(int from, platform::Vector2 to) {
        PressCell(from);
        MoveOverCell(from, {CellPoint(from).x + 0.5f, CellPoint(from).y + 0.5f});
        MoveOverBoard(to);
        Release();
    }
    // From slot (x, y) into cell `to`.
    void DragToCell(int x, int y, int to) {
        Press(x, y);
        MoveOverBoard({x + 0.5f, y + 0.5f});
        MoveOverCell(to, CellPoint(to));
        Release();
    }
    void DragOnBoard(int x, int y, platform::Vector2 to) {
        Press(x, y);
        MoveOverBoard({x + 0.5f, y + 0.5f});
        MoveOverBoard(to);
        Release();
    }
    void Settle() { StepFixed(120); }

    platform::Handle<game::Storage> storage;
    game::AMergeContent* storageElement = nullptr;
    int buttonClicks = 0;
    game::Storage::CellClickedHandler cellClicked;
    std::vector<std::string> events;

private:
    platform::Delegate<void(const std::string&)> sound = [this](const std::string& id) { events.push_back("sound:" + id); };
    platform::Delegate<void(game::UserAction)> action = [this](game::UserAction a) {
        events.push_back("action:" + platform::EnumInfo<game::UserAction>::ToString(a));
    };
    platform::Delegate<void()> full = [this] { events.push_back("full"); };
    platform::Delegate<void(game::ASlotContent*, game::Slot*, game::Slot*)> dragged =
        [this](game::ASlotContent*, game::Slot*, game::Slot*) { events.push_back("dragged"); };
};

}  // namespace merge_test
