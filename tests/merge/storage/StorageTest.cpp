// The inventory itself: cells and their prices, the capacity check, the inventory window's pick,
// queries of the stored items, a spawner kept with its run-time state, and the saved form.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/merge/SampleSpawners.h"
#include "merge/contents/ASpawner.h"
#include "platform/json/Json.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/time/DateTime.h"
#include "platform/time/TimeSpan.h"
#include "platform/time/WallClock.h"
#include "merge_ui/TutorialManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Widgets.h"
#include "tests/merge/storage/StorageFixture.h"

namespace merge_test {
namespace {

using game::samples::BerryName;
using game::samples::ShellName;
using game::Storage;

using StorageInventory = StorageBoard;

// HasFreeCells is asked on the class, not on the object. StockFull puts five items into the five
// cells of a new game, so no cell is free until the check is switched off.
TEST_F(StorageInventory, ANewGameHasFiveCellsAndTheCapacityCheckCanBeSwitchedOff) {
    EXPECT_EQ(storage->GetActualData().CellsCount, 5);
    EXPECT_TRUE(Storage::HasFreeCells());
    StockFull();
    EXPECT_FALSE(Storage::HasFreeCells());
    storage->ToggleCapacityCheck(false);
    EXPECT_TRUE(Storage::HasFreeCells());
    // Switching the check back on gives false again with the same five items stored, so the switch
    // only changes the answer and leaves the inventory alone.
    storage->ToggleCapacityCheck(true);
    EXPECT_FALSE(Storage::HasFreeCells());

    int changes = 0;
    // Held in a named variable so that the same delegate can be taken off the hub again. It
    // captures the local counter by reference, so it must be removed before the test returns.
    platform::Delegate<void(game::AObject*)> changed = [&](game::AObject* source) {
        EXPECT_EQ(source, storage.Get());
        ++changes;
    };
    game::Project::DataChanged() += changed;
    EXPECT_EQ(storage->GetNextCellPrice(), 40);  // five cells: beyond the list, its last price
    // One purchase must report exactly one data change. The sixth cell leaves room beside the five
    // stored items although the capacity check is on again.
    storage->AddCell();
    game::Project::DataChanged() -= changed;
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(storage->GetActualData().CellsCount, 6);
    EXPECT_TRUE(Storage::HasFreeCells());

    struct Case {
        int cells;
        int price;
    };
    // The number of cells is the index into the price list 10, 20, 40. Zero cells cost 10 and two
    // cost 40, the last entry; 3 and 100 run past the list and stay at 40.
    for (Case c : {Case{0, 10}, Case{1, 20}, Case{2, 40}, Case{3, 40}, Case{100, 40}}) {
        SCOPED_TRACE(c.cells);
        game::StorageData data;
        data.CellsCount = c.cells;
        storage->UpdateData(data);
        EXPECT_EQ(storage->GetNextCellPrice(), c.price);
    }
}

// The shared instance must be cleared by the destruction itself, as no frame is run before it is
// read. Without an instance the check answers false and must not reach for one.
TEST_F(StorageInventory, WithoutAStorageNoCellIsFree) {
    platform::Object::DestroyImmediate(storage->gameObject());
    EXPECT_EQ(Storage::SharedInstance(), nullptr);
    EXPECT_FALSE(Storage::HasFreeCells());
}

// The first storage stays the shared instance from the moment the second is built. One step is run
// before the second's handle is tested, and by then its object must be gone.
TEST_F(StorageInventory, ASecondStorageRemovesItselfAndTheFirstStays) {
    auto second = game::samples::BuildSampleStorage(1, 0, 0, -5);
    EXPECT_EQ(Storage::SharedInstance(), storage.Get());
    StepFixed(1);
    EXPECT_FALSE(second);
}

// An equal list gives false and a changed entry gives true. A shorter list replaces the old one
// whole, so with the single price 5 the five cells run past its end and cost 5.
TEST_F(StorageInventory, UpdatePricesReportsAChange) {
    EXPECT_FALSE(storage->UpdatePrices({10, 20, 40}));
    EXPECT_TRUE(storage->UpdatePrices({10, 25, 40}));
    EXPECT_EQ(storage->_prices, (std::vector<int32_t>{10, 25, 40}));
    EXPECT_TRUE(storage->UpdatePrices({5}));
    EXPECT_EQ(storage->_prices, (std::vector<int32_t>{5}));
    EXPECT_EQ(storage->GetNextCellPrice(), 5);
}

// A chest counts as a spawner too, so GoldChestSpawner is in both results: by name among the
// spawners, and as the stored entry among the chests. HasItem needs the name and the grade to
// match, so a berry stored at grade 3 is not found at grade 2.
TEST_F(StorageInventory, QueriesReadNamesAndTheStoredGrade) {
    Stock({{"BerrySpawner", 2}, {"GoldChestSpawner", 1}, {BerryName, 3}});
    EXPECT_EQ(storage->GetAllSpawners(), (std::vector<std::string>{"BerrySpawner", "GoldChestSpawner"}));
    ASSERT_EQ(storage->GetAllChests().size(), 1u);
    EXPECT_EQ(storage->GetAllChests()[0]->name, "GoldChestSpawner");
    EXPECT_TRUE(storage->HasItem(BerryName, 3));
    EXPECT_FALSE(storage->HasItem(BerryName, 2));
    EXPECT_FALSE(storage->HasItem(ShellName, 3));
    EXPECT_TRUE(storage->HasItems());
    // The cells show the items in order; the rest show nothing.
    EXPECT_FALSE(Cell(2)->IsEmpty());
    EXPECT_TRUE(Cell(3)->IsEmpty());
    EXPECT_TRUE(Cell(2)->_icon->gameObject()->activeSelf());
    EXPECT_FALSE(Cell(3)->_icon->gameObject()->activeSelf());
}

// Both conditions are needed: a running step with interaction forbidden gives order 0, and so does
// allowed interaction without a step. UpdateCells applies the flags to the canvas, so it is called
// after they are set and before the order is read.
TEST_F(StorageInventory, TheFirstCellIsRaisedOnlyWhileATutorialStepRunsAndInteractionIsAllowed) {
    auto tutorials = platform::GameObject::Create("Tutorials")->AddComponent<game::TutorialManager>();
    registry->TutorialManager = tutorials;
    struct Case {
        bool step, allowed;
        int order;
    };
    for (Case c : {Case{false, true, 0}, Case{true, false, 0}, Case{true, true, 256}}) {
        tutorials->hasActiveStep = c.step;
        storage->IsInteractionAllowed = c.allowed;
        storage->UpdateCells();
        EXPECT_EQ(storage->_firstCellCanvas->sortingOrder, c.order);
    }
}

TEST_F(StorageInventory, TheWindowsPickGoesToTheSlotNearestTheCentreOrIsRefusedOnAFullBoard) {
    Stock({{BerryName, 1}, {ShellName, 2}});
    // The click runs the handler given in SetUp, which keeps the callback a window would use. The
    // calls to cellClicked below play the part of the player's pick.
    storage->_button->onClick.Invoke();
    ASSERT_EQ(buttonClicks, 1);
    // Index 1 is the grade 2 shell. It lands on slot (0, 0) although the position passed is (9,
    // 9), and it becomes the selected item.
    cellClicked(1, {9, 9, 0});
    EXPECT_EQ(Inventory(), "BerryElement1");
    EXPECT_EQ(Board(), "0,0:ShellElement2 4,4:StorageSlotContent1");
    EXPECT_EQ(rule->Tap().SelectedSlot(), SlotAt(0, 0));

    // Both slots left active are occupied, one by the shell just taken out and one by the storage
    // element, so the next pick finds no target.
    OnlyActive({{0, 0}, {4, 4}});
    events.clear();
    cellClicked(0, {9, 9, 0});
    EXPECT_EQ(Inventory(), "BerryElement1");
    EXPECT_EQ(events, (std::vector<std::string>{"sound:goal"}));
    EXPECT_EQ(ShownTexts(), (std::vector<std::string>{"popup_boardfull"}));
    // A cell the inventory does not have is refused.
    cellClicked(7, {9, 9, 0});
    EXPECT_EQ(Inventory(), "BerryElement1");
}

// Three ways out are tried on the same cell: the window's pick, a tap, and a drag. No template
// bears this name, so no item can be made, and the entry must survive each attempt.
TEST_F(StorageInventory, AStoredItemOfAnUnknownTemplateStaysStored) {
    Stock({{"RetiredElement", 1}, {BerryName, 1}});
    storage->_button->onClick.Invoke();
    cellClicked(0, {9, 9, 0});
    PressCell(0);
    Release();
    PressCell(0);
    MoveOverCell(0, {0.5f, -2.5f});
    EXPECT_EQ(rule->DraggingItem(), nullptr);
    Release();
    // The steps give a late move the time to finish, so an item that left the inventory after the
    // release would still show up below.
    Settle();
    EXPECT_EQ(Inventory(), "RetiredElement1 BerryElement1");
    EXPECT_EQ(Board(), "4,4:StorageSlotContent1");
    EXPECT_FALSE(Cell(0)->IsEmpty());
}

TEST_F(StorageInventory, AStoredSpawnerComesBackWithItsStateAndTheTimeAwayDoesNotCount) {
    auto* spawner = dynamic_cast<game::ASpawner*>(ItemAt(game::samples::BerrySpawnerName, 1, 1, 1));
    ASSERT_NE(spawner, nullptr);
    // RunData is an optional, so it has to be given a value before its fields are written.
    spawner->ForceSetRunData();
    spawner->RunData->DropsLeft = 1;
    spawner->RunData->FreeDrops = 2;
    spawner->RunData->AmplifiedDrops = 3;
    // A function rather than a stored value, because it is called again after the clock has
    // jumped.
    const auto now = [] { return platform::DateTime::Now().Ticks(); };
    constexpr int64_t TicksPerSecond = 10'000'000;
    spawner->RunData->RefreshStartTime = now() - 20 * TicksPerSecond;

    // The spawner is dropped on cell 3 of an empty inventory but becomes its first entry, which is
    // why it is taken out of cell 0 below.
    DragToCell(1, 1, 3);
    Settle();
    ASSERT_EQ(Inventory(), "BerrySpawner1");
    EXPECT_EQ(Board(), "4,4:StorageSlotContent1");

    platform::WallClock::Jump(platform::TimeSpan::FromHours(5));
    // A press and release without a move between them is a tap, which sends the item to the board.
    PressCell(0);
    Release();
    Settle();
    EXPECT_EQ(Inventory(), "");
    auto* back = dynamic_cast<game::ASpawner*>(SlotAt(0, 0)->Block());
    ASSERT_NE(back, nullptr);
    ASSERT_TRUE(back->RunData.has_value());
    EXPECT_EQ(back->RunData->DropsLeft, 1);
    EXPECT_EQ(back->RunData->FreeDrops, 2);
    EXPECT_EQ(back->RunData->AmplifiedDrops, 3);
    EXPECT_EQ(back->RunData->FreezeTime, 0);
    // 20 s before storing and a few settling frames; the five hours away are skipped.
    const double elapsed = static_cast<double>(now() - back->RunData->RefreshStartTime) / TicksPerSecond;
    // The clock jumped by 18,000 s, so a start time restored unchanged would give about 18,020 s.
    // Staying below 30 means it was moved forward by the time spent in storage.
    EXPECT_GT(elapsed, 20.0);
    EXPECT_LT(elapsed, 30.0);
}

TEST(StorageData, JsonRoundTripKeepsFieldsInOrderAndDropsEmptyEntries) {
    game::StorageData fresh;
    EXPECT_FALSE(fresh.IsTutorialCompleted);
    EXPECT_EQ(fresh.CellsCount, 5);
    EXPECT_TRUE(fresh.Contents.empty());

    game::StorageData data;
    data.IsTutorialCompleted = true;
    data.CellsCount = 7;
    auto spawner = platform::MakeRef<game::SlotContent>("BerrySpawner", game::SlotContent::Type::Block);
    spawner->Item(game::SlotContent::LayerKey)->set_Int(2);
    // This text is JSON held inside a JSON string, so its quotes must be escaped on writing and
    // restored on reading.
    spawner->Item("spawn")->Text = R"({"DropsLeft":3,"FreezeTime":1234})";
    data.Contents.push_back(spawner);
    data.Contents.push_back(platform::MakeRef<game::SlotContent>("ShellElement", game::SlotContent::Type::Block));
    const std::string text = platform::JsonUtility::ToJson(data);
    EXPECT_LT(text.find("IsTutorialCompleted"), text.find("CellsCount"));
    EXPECT_LT(text.find("CellsCount"), text.find("Contents"));

    auto back = game::StorageData::FromJson(text);
    ASSERT_TRUE(back.has_value());
    EXPECT_TRUE(back->IsTutorialCompleted);
    EXPECT_EQ(back->CellsCount, 7);
    ASSERT_EQ(back->Contents.size(), 2u);
    EXPECT_TRUE(back->Contents[0]->Equals(*spawner));
    EXPECT_EQ(back->Contents[0]->Item("spawn")->Text, R"({"DropsLeft":3,"FreezeTime":1234})");
    // Writing the data read back gives the same text, so repeated loading and saving does not
    // alter a save.
    EXPECT_EQ(platform::JsonUtility::ToJson(*back), text);

    struct Case {
        const char* json;
        size_t contents;
    };
    // Of the three entries, the null one and the one with an empty name are dropped, which leaves
    // 1. An object without fields is still valid data with no contents.
    for (Case c : {Case{R"({"CellsCount":6,"Contents":[null,{"name":"ShellElement"},{"name":""}]})", 1},
                   Case{R"({})", 0}}) {
        SCOPED_TRACE(c.json);
        auto read = game::StorageData::FromJson(c.json);
        ASSERT_TRUE(read.has_value());
        EXPECT_EQ(read->Contents.size(), c.contents);
    }
    // Empty text gives no value at all, unlike the empty object above, so a caller can tell a
    // missing save from an empty one.
    EXPECT_FALSE(game::StorageData::FromJson("").has_value());
}


TEST_F(StorageInventory, StoringIntoAnOccupiedCellNeverLosesAnItem) {
    // In the storage: the new entry goes first and the earlier one moves on a cell.
    Stock({{BerryName, 3}});
    game::AMergeContent* shell = ItemAt(ShellName, 1, 1, 2);
    // The cell already shows the berry. The shell takes the first place and the berry moves on to
    // cell 1, so both are in the list.
    ASSERT_TRUE(Cell(0)->StoreItem(shell));
    StepFixed(30);
    EXPECT_EQ(Inventory(), std::string(ShellName) + "2 " + std::string(BerryName) + "3");
    EXPECT_FALSE(Cell(1)->IsEmpty());

    // A cell no storage keeps would drop what it holds: it refuses, and the item stays put.
    auto lone = platform::GameObject::Create("LoneCell")->AddComponent<game::StorageCell>();
    // An empty cell takes an item even without a storage; only the second item, which would
    // replace the first, is refused.
    ASSERT_TRUE(lone->StoreItem(ItemAt(BerryName, 2, 2, 1)));
    game::AMergeContent* berry = ItemAt(BerryName, 3, 3, 2);
    // Must exist before the refused call, so that the single error it logs is counted.
    platform::LogCapture log;
    EXPECT_FALSE(lone->StoreItem(berry));
    EXPECT_EQ(log.Count(platform::LogType::Error), 1);
    EXPECT_EQ(lone->Item()->Item(game::SlotContent::LayerKey)->Int(), 1) << "the first item is kept";
    StepFixed(30);
    EXPECT_EQ(SlotAt(3, 3)->Block(), berry) << "the refused item stays on the board";
    EXPECT_FALSE(berry->IsDestroying());
}

}  // namespace
}  // namespace merge_test
