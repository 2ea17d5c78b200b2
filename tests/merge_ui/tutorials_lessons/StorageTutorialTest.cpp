// The storage lesson: moving the storage button onto old boards without losing an item, and
// the item cell it points at.

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "board/engine/ConsequentRandom.h"
#include "content/merge/SampleChests.h"
#include "merge_ui/tutorials/StorageTutorial.h"
#include "platform/log/Log.h"
#include "tests/merge_ui/tutorials_lessons/LessonsFixture.h"

namespace tutorials_lessons_test {
namespace {

constexpr int AX = game::StorageTutorial::CellAX, AY = game::StorageTutorial::CellAY;
constexpr int BX = game::StorageTutorial::CellBX, BY = game::StorageTutorial::CellBY;

// SetUp and the using declarations below are public because the table rows are plain lambdas
// outside the class and reach the board through a StorageLesson reference.
class StorageLesson : public LessonBoard {
public:
    void SetUp() override {
        LessonBoard::SetUp();
        tutorial = GameObject::Create("StorageTutorial")->AddComponent<game::StorageTutorial>();
        // The event is shared by the whole process and the delegate captures this fixture, so
        // TearDown has to remove it before the fixture goes away.
        game::ConsequentRandom::ValueGenerated() += countDraw;
    }
    void TearDown() override {
        game::ConsequentRandom::ValueGenerated() -= countDraw;
        LessonBoard::TearDown();
    }
    // Joins name and grade, so a grade 2 berry reads as Berry2 below, the same form the Inventory
    // text takes. An empty cell gives an empty string.
    std::string NameAt(int x, int y) {
        auto* item = BlockAtSlot(x, y);
        return item ? item->name() + std::to_string(item->Layer()) : "";
    }

    using LessonBoard::FillBoard;
    using LessonBoard::ItemAt;
    using LessonBoard::Stock;
    using LessonBoard::StockFull;
    using LessonBoard::CoverOver;
    using LessonBoard::SpawnerAt;
    using LessonBoard::Inventory;
    using LessonBoard::SlotAt;
    using LessonBoard::BlockAtSlot;

    Handle<game::StorageTutorial> tutorial;
    // Random values drawn since the last reset; tests set it to 0 just before the call they
    // measure.
    int draws = 0;

private:
    // Kept as a member so that the same delegate is added and later removed.
    platform::Delegate<void(double)> countDraw = [this](double) { ++draws; };
};

// One row per old board: arrange builds it, placed tells whether the button finds its place, and
// check looks at where the displaced item went.
struct MigrationCase {
    const char* name;
    std::function<void(StorageLesson&)> arrange;
    bool placed;
    std::function<void(StorageLesson&)> check;
};

void PrintTo(const MigrationCase& c, std::ostream* os) { *os << c.name; }

class StorageMigration : public StorageLesson, public ::testing::WithParamInterface<MigrationCase> {};

// Expected texts with the grade at the end, as NameAt and Inventory write them.
const std::string Berry2 = std::string(game::samples::BerryName) + "2";
const std::string Kept1 = std::string(merge_test::KeptName) + "1";
const std::string Spawner1 = std::string(merge_test::TestSpawnerName) + "1";

const MigrationCase kMigrations[] = {
    {"EmptyCellA", [](StorageLesson&) {}, true, [](StorageLesson& b) { EXPECT_EQ(b.NameAt(BX, BY), ""); }},
    {"StorableItemGoesIntoTheEmptyFirstCell",
     [](StorageLesson& b) { b.ItemAt(game::samples::BerryName, AX, AY, 2); }, true,
     [](StorageLesson& b) { EXPECT_EQ(b.Inventory(), Berry2); }},
    {"StorableItemWithAnOccupiedFirstCellMovesToAFreeCell",
     [](StorageLesson& b) {
         // The shell takes the first inventory cell, so the berry can't be stored and has to move
         // on the board. The search for a free cell ends at (0, 0).
         b.Stock({{game::samples::ShellName, 3}});
         b.ItemAt(game::samples::BerryName, AX, AY, 2);
     },
     true,
     [](StorageLesson& b) {
         EXPECT_EQ(b.Inventory(), std::string(game::samples::ShellName) + "3");
         EXPECT_EQ(b.NameAt(0, 0), Berry2);
     }},
    {"UnstorableItemMovesToAFreeCell", [](StorageLesson& b) { b.ItemAt(merge_test::KeptName, AX, AY, 1); }, true,
     [](StorageLesson& b) { EXPECT_EQ(b.NameAt(0, 0), Kept1); }},
    {"UnstorableItemOnAFullBoardTakesTheCellOfAnItemThatGoesIntoTheInventory",
     [](StorageLesson& b) {
         // Placed first, so it keeps cell A while shells fill the others. One shell then goes into
         // the inventory and the kept item takes its cell, which is why the inventory reads as one
         // grade 1 shell.
         b.ItemAt(merge_test::KeptName, AX, AY, 1);
         b.FillBoard();
     },
     true, [](StorageLesson& b) { EXPECT_EQ(b.Inventory(), std::string(game::samples::ShellName) + "1"); }},
    {"UnstorableItemOnAFullBoardWithAnOccupiedFirstCellWaits",
     [](StorageLesson& b) {
         // Now each way out is shut: the inventory cell is taken, the board is full and there is
         // no reward spawner. The item stays in A and the lesson waits.
         b.Stock({{game::samples::ShellName, 3}});
         b.ItemAt(merge_test::KeptName, AX, AY, 1);
         b.FillBoard();
     },
     false,
     [](StorageLesson& b) {
         EXPECT_EQ(b.NameAt(AX, AY), Kept1);
         EXPECT_TRUE(b.tutorial->IsWaitingForFreeSlot());
     }},
    {"UnstorableItemWithNoRoomAnywhereJoinsTheRewardQueue",
     [](StorageLesson& b) {
         b.Stock({{game::samples::ShellName, 3}});
         // The same dead end as in the row above, except that a reward spawner stands in (0, 0).
         // Its queue takes the item, so the button can be placed after all.
         b.ItemAt(game::samples::RewardsSpawnerName, 0, 0, 1);
         b.ItemAt(merge_test::KeptName, AX, AY, 1);
         b.FillBoard();
     },
     true,
     [](StorageLesson& b) {
         auto* rewards = dynamic_cast<game::RewardsSpawner*>(b.BlockAtSlot(0, 0));
         // Guards the dereferences below; an assertion may return early here because the lambda
         // returns nothing.
         ASSERT_NE(rewards, nullptr);
         ASSERT_EQ(rewards->Queue.Count(), 1);
         EXPECT_EQ(rewards->Queue.Rewards[0].Name, merge_test::KeptName);
     }},
    {"CoveredSpawnerMovesIntoAnEmptyB",
     [](StorageLesson& b) {
         // The spawner goes in first and the cover is laid over it, so cell A holds both.
         b.SpawnerAt(AX, AY);
         b.CoverOver(AX, AY, 1);
     },
     true,
     [](StorageLesson& b) {
         EXPECT_EQ(b.NameAt(BX, BY), Spawner1);
         // The cover must be gone from A, or the button would end up beneath it.
         EXPECT_FALSE(b.SlotAt(AX, AY)->Cover);
     }},
    {"CoveredSpawnerMovesIntoBOnceBsStorableItemIsStored",
     [](StorageLesson& b) {
         b.SpawnerAt(AX, AY);
         b.CoverOver(AX, AY, 1);
         // B is occupied by something storable, so two moves are needed in order: the berry into
         // the inventory, then the spawner into B.
         b.ItemAt(game::samples::BerryName, BX, BY, 2);
     },
     true,
     [](StorageLesson& b) {
         EXPECT_EQ(b.NameAt(BX, BY), Spawner1);
         EXPECT_EQ(b.Inventory(), Berry2);
     }},
    {"CoveredSpawnerLeavesACoveredBAlone",
     [](StorageLesson& b) {
         b.SpawnerAt(AX, AY);
         b.CoverOver(AX, AY, 1);
         b.ItemAt(game::samples::BerryName, BX, BY, 2);
         // A cover on B rules it out as a target, so both its berry and its cover must still be
         // there afterwards. Where the spawner goes is left to the Holdings comparison, which
         // fails if it vanished.
         b.CoverOver(BX, BY, 1);
     },
     true,
     [](StorageLesson& b) {
         EXPECT_EQ(b.NameAt(BX, BY), Berry2);
         EXPECT_TRUE(b.SlotAt(BX, BY)->Cover);
     }},
};

TEST_P(StorageMigration, PlacesTheButtonInCellAAndLosesNothing) {
    // The fixture's board already has a button; an old board has none.
    RemoveStorageElement();
    GetParam().arrange(*this);
    // Taken after the board is arranged and compared after the move. Holdings counts board,
    // inventory and reward queues together, so an item may change its place but must not vanish or
    // appear twice.
    const auto before = Holdings();
    // Opened before the migration, so the messages logged during it are captured.
    platform::LogCapture log;
    game::StorageSlotContent* placed = tutorial->MigrateStorageButtonToTheField();
    EXPECT_EQ(placed != nullptr, GetParam().placed);
    if (GetParam().placed) {
        // The returned button has to be the very one that stands in A, not just some button.
        EXPECT_EQ(placed, dynamic_cast<game::StorageSlotContent*>(BlockAtSlot(AX, AY)));
        EXPECT_FALSE(manager->TutorStepIsActive());
    }
    // The sample button plays its arrival on the field with the trigger its animator has.
    for (const platform::LogEntry& e : log.Entries())
        EXPECT_TRUE(e.type != platform::LogType::Warning && e.type != platform::LogType::Error) << e.text;
    EXPECT_EQ(Holdings(), before);
    GetParam().check(*this);
}

INSTANTIATE_TEST_SUITE_P(Rows, StorageMigration, ::testing::ValuesIn(kMigrations),
                         [](const auto& p) { return std::string(p.param.name); });

// The storage button's row decides which group of item cells the finger starts from.
struct CellCase {
    const char* name;
    // Column first, then row; the row, here 4 or 1, is what steers the choice.
    std::pair<int, int> storageCell;
    std::vector<std::pair<int, int>> items;
    bool starts;
    // The cell the finger should start from; left at its default and not read when the lesson does
    // not start.
    platform::Vector2Int expected;
};

void PrintTo(const CellCase& c, std::ostream* os) { *os << c.name; }

class StorageCellChoice : public StorageLesson, public ::testing::WithParamInterface<CellCase> {};

// With the button in row 4, the item in (1, 5) wins over the one in (2, 1). If only (2, 1) is
// there, the low group is used after all, and a low button falls back to the high group in the
// same way.
const CellCase kCells[] = {
    {"StorageHighPicksAnItemAboveRowTwo", {4, 4}, {{1, 5}, {2, 1}}, true, {1, 5}},
    {"StorageHighWithItemsOnlyLowPicksALowItem", {4, 4}, {{2, 1}}, true, {2, 1}},
    {"StorageLowWithItemsOnlyHighPicksAHighItem", {4, 1}, {{1, 5}}, true, {1, 5}},
    {"NoItemToStoreStartsNothing", {4, 4}, {}, false, {}},
};

TEST_P(StorageCellChoice, PointsFromTheChosenItemToTheStorageWithOneDrawAtMost) {
    const CellCase& row = GetParam();
    // Cell (4, 4) needs no work, as the fixture's own button is used there. For another cell that
    // button is removed first, so that the board holds just one.
    if (row.storageCell != std::pair{4, 4}) {
        RemoveStorageElement();
        ItemAt(game::samples::StorageElementName, row.storageCell.first, row.storageCell.second, 1);
    }
    for (auto [x, y] : row.items) ItemAt(game::samples::ShellName, x, y, 1);
    // Every other cell holds an item the lesson never points at, so the board is full.
    for (game::Slot* slot : Manager().GetAll())
        if (!slot->Block()) ItemAt(merge_test::KeptName, slot->X(), slot->Y(), 1);
    // Reset here because building the board may draw random values too.
    draws = 0;

    EXPECT_EQ(tutorial->TryStart(), row.starts);
    // A single draw picks the item. Without a candidate none may be made, as an extra draw would
    // shift the values that later callers get.
    EXPECT_EQ(draws, row.starts ? 1 : 0);
    if (!row.starts) {
        EXPECT_EQ(FieldDialogue(), nullptr);
        return;
    }
    ASSERT_NE(FieldDialogue(), nullptr);
    const platform::Vector2Int storageAt{row.storageCell.first, row.storageCell.second};
    const auto lit = Highlights();
    ASSERT_EQ(lit.size(), 2u);
    // The first step lights the item and then the button, in the direction of the drag; the second
    // lights the button alone.
    EXPECT_EQ(lit[0], (std::vector<platform::Vector2Int>{row.expected, storageAt}));
    EXPECT_EQ(lit[1], (std::vector<platform::Vector2Int>{storageAt}));
    EXPECT_EQ(StepIds(), (std::vector<std::string>{"storageContent1", "storageContent2"}));
}

INSTANTIATE_TEST_SUITE_P(Rows, StorageCellChoice, ::testing::ValuesIn(kCells),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(StorageLesson, ComesOnlyOnAFullBoardAndNeverAfterThePlayerStoredAnItemAlready) {
    ItemAt(game::samples::ShellName, 1, 5, 1);
    EXPECT_FALSE(tutorial->TryStart());  // room left on the board
    tutorial->ProjectSubscribe();
    // Stock followed by the data event plays the part of a player who stores an item without being
    // taught.
    Stock({{game::samples::BerryName, 1}});
    game::Project::DataChanged().Invoke(storage.Get());
    tutorial->ProjectUnsubscribe();
    EXPECT_TRUE(manager->IsTutorialComplete("storageContent1"));
    // The board is full now, so lack of the right board can't be the reason for the refusal below.
    FillBoard();
    EXPECT_FALSE(tutorial->TryStart());
    // Storing an item early ends the offer, yet the lesson as a whole does not count as completed.
    EXPECT_FALSE(tutorial->IsCompleted());
}

// A freshly placed button is worth explaining at once, so the full board asked for in the test
// above is not needed here.
TEST_F(StorageLesson, AMigratedButtonStartsTheLessonOnABoardWithRoom) {
    RemoveStorageElement();
    // The finger needs an item to start from; without one the lesson would not start.
    ItemAt(game::samples::ShellName, 1, 5, 1);
    EXPECT_TRUE(tutorial->TryStart());
    EXPECT_NE(dynamic_cast<game::StorageSlotContent*>(BlockAtSlot(AX, AY)), nullptr);
    EXPECT_EQ(Highlights().front(), (std::vector<platform::Vector2Int>{{1, 5}, {AX, AY}}));
}

TEST_F(StorageLesson, ABoardWithoutAnActiveCellForTheButtonGetsNoButtonAndNoLesson) {
    RemoveStorageElement();
    ItemAt(game::samples::ShellName, 1, 5, 1);
    // The cell still exists but is not in play, so the migration has to turn it down.
    SlotAt(AX, AY)->IsActiveSlot = false;
    platform::LogCapture log;
    EXPECT_FALSE(tutorial->TryStart());
    // Called a second time on purpose: the warning count below shows that a repeated attempt stays
    // silent.
    EXPECT_FALSE(tutorial->TryStart());
    EXPECT_EQ(BlockAtSlot(AX, AY), nullptr) << "nothing placed where the player cannot reach it";
    EXPECT_EQ(log.Count(platform::LogType::Warning), 1) << "told once, not at every attempt";
    EXPECT_EQ(log.Count(platform::LogType::Error), 0);
    EXPECT_EQ(FieldDialogue(), nullptr);
}

TEST_F(StorageLesson, AFullInventoryTakesTheLessonsItemExactlyWhileTheDialogueExists) {
    StockFull();
    // Makes sure that the inventory really is full, or the expectations below would hold without
    // the lesson.
    ASSERT_FALSE(game::Storage::HasFreeCells());
    FillBoard();
    ASSERT_TRUE(tutorial->TryStart());
    // The open dialogue makes room for its item, so the drag it teaches can succeed in a full
    // inventory.
    EXPECT_TRUE(game::Storage::HasFreeCells());
    // Closing the dialogue without storing anything has to take that room back, so the extra cell
    // can't outlast the lesson.
    FieldDialogue()->Kill();
    EXPECT_FALSE(game::Storage::HasFreeCells());
}

}  // namespace
}  // namespace tutorials_lessons_test
