// Where a dragged item goes when the touch ends: every case of the drop resolution on a 5 x 5
// board with the inventory below it, and the taps on inventory cells.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "board/slots/Slot.h"
#include "platform/ui/Widgets.h"
#include "tests/merge/storage/StorageFixture.h"

namespace merge_test {
namespace {

using game::samples::BerryName;
using game::samples::ShellName;

using Drops = StorageBoard;

// One row of the drop table. `arrange` fills a freshly built board, `act` performs the whole touch
// including its end, and the last three fields are the exact state and log expected afterwards. An
// empty `events` list is itself an expectation: the drop must log nothing.
struct DropCase {
    const char* name;
    std::function<void()> arrange;
    std::function<void()> act;
    std::string inventory;
    std::string board;
    // Order matters among the hub events and among the `text:` entries, but not between the two
    // groups, because the loop splits them before comparing.
    std::vector<std::string> events;
};

// The storage element takes part in every board, so its entry closes each expected string:
// `Board()` lists slots in a fixed order and (4, 4) is the far corner of the 5 x 5 board.
const std::string Store = "4,4:StorageSlotContent1";

TEST_F(Drops, EveryDropCase) {
    // The lambdas capture the fixture by `this`. That stays valid through the loop because
    // `TearDown()` and `SetUp()` rebuild the contents of the same object rather than replacing it.
    const std::vector<DropCase> cases = {
        {"magnet merges beside the slot under the touch",
         [this] {
             // The touch ends at (2.45, 2.3), about 0.54 from the empty slot (2, 2) and 0.63 from
             // the berry at (3, 2). The merge still wins over the nearer free slot, and two level
             // 1 berries become one of level 2.
             ItemAt(BerryName, 0, 0, 1);
             ItemAt(BerryName, 3, 2, 1);
         },
         [this] { DragOnBoard(0, 0, {2.45f, 2.3f}); }, "", "3,2:BerryElement2 " + Store,
         {"action:Merge"}},
        {"a drop the lesson forbids goes back",
         [this] {
             ItemAt(BerryName, 1, 1, 1);
             // Only (1, 1) may be used during this lesson, so the drop on (2, 2) is refused. The
             // list is shared state, and the next row drops on (4, 4), so it depends on the
             // rebuild between rows to lift the limit.
             game::Slot::interactive() = std::vector<platform::Vector2Int>{{1, 1}};
         },
         [this] { DragOnBoard(1, 1, {2, 2}); }, "", "1,1:BerryElement1 " + Store, {}},
        {"onto the storage element with a free cell",
         [this] { ItemAt(BerryName, 1, 1, 1); }, [this] { DragOnBoard(1, 1, {4, 4}); },
         "BerryElement1", Store, {"sound:task_on", "action:Store"}},
        {"from a cell onto the storage element moves it to the first cell, kept once",
         [this] { Stock({{BerryName, 1}, {ShellName, 1}}); }, [this] { DragFromCell(1, {4, 4}); },
         "ShellElement1 BerryElement1", Store, {"sound:task_on", "action:Store"}},
        {"onto the storage element with a full inventory",
         [this] {
             // With every cell taken the berry cannot be stored and returns to (1, 1), its start,
             // not to the free slot nearest the storage element.
             ItemAt(BerryName, 1, 1, 1);
             StockFull();
         },
         [this] { DragOnBoard(1, 1, {4, 4}); }, "ShellElement1 ShellElement2 ShellElement1 ShellElement2 ShellElement1",
         "1,1:BerryElement1 " + Store, {"full", "text:popup_inventory_full", "sound:goal"}},
        {"onto the storage element, not storable", [this] { ItemAt(KeptName, 1, 1, 1); },
         [this] { DragOnBoard(1, 1, {4, 4}); }, "", "1,1:KeptElement1 " + Store, {"sound:goal"}},
        {"into a cell from the board", [this] { ItemAt(BerryName, 1, 1, 1); },
         [this] { DragToCell(1, 1, 2); }, "BerryElement1", Store, {"sound:task_on", "action:Store"}},
        {"into a cell from another cell",
         [this] { Stock({{ShellName, 1}, {BerryName, 1}}); },
         [this] {
             // Taking the shell out of cell 0 moves the berry up to the front, so the shell
             // dropped on cell 1 ends up behind it and the two have changed places.
             PressCell(0);
             MoveOverCell(1, CellPoint(1));
             Release();
         },
         "BerryElement1 ShellElement1", Store, {"sound:task_on", "action:Store"}},
        {"into a cell of a full inventory lands nearest to the drop point",
         [this] {
             // Cell 0 lies at (0, -3), so the nearest free slot is (0, 0). Unlike a refused drop
             // on the storage element, the berry does not go back to its start at (2, 2).
             ItemAt(BerryName, 2, 2, 1);
             StockFull();
         },
         [this] { DragToCell(2, 2, 0); }, "ShellElement1 ShellElement2 ShellElement1 ShellElement2 ShellElement1",
         "0,0:BerryElement1 " + Store, {"sound:goal", "text:popup_inventory_full", "dragged", "sound:task_on"}},
        {"into the free slot under the touch", [this] { ItemAt(BerryName, 1, 1, 1); },
         [this] { DragOnBoard(1, 1, {2, 3}); }, "", "2,3:BerryElement1 " + Store, {"dragged", "sound:task_on"}},
        {"outside the board into the nearest empty slot", [this] { ItemAt(BerryName, 1, 1, 1); },
         [this] { DragOnBoard(1, 1, {2, 7}); }, "", "2,4:BerryElement1 " + Store, {"dragged", "sound:task_on"}},
        {"a non-merging item makes way",
         [this] {
             // The berry takes (0, 1), the slot under the touch, and the shell moves to (1, 1).
             // From the drop point (0.3, 1.2) that free slot is about 0.73 away, against 0.85 for
             // (0, 2). Both items move, hence two `dragged` events.
             ItemAt(BerryName, 0, 0, 1);
             ItemAt(ShellName, 0, 1, 1);
         },
         [this] { DragOnBoard(0, 0, {0.3f, 1.2f}); }, "", "0,1:BerryElement1 1,1:ShellElement1 " + Store,
         {"dragged", "dragged", "sound:task_on"}},
        {"an item under a cover stays",
         [this] {
             ItemAt(BerryName, 0, 0, 1);
             ItemAt(ShellName, 0, 1, 1);
             // Same touch as the row above, but the covered shell cannot make way, so the berry
             // itself goes to (1, 1) and `dragged` is logged once.
             CoverOver(0, 1, 1);
         },
         [this] { DragOnBoard(0, 0, {0.3f, 1.2f}); }, "", "0,1:ShellElement1 1,1:BerryElement1 " + Store,
         {"dragged", "sound:task_on"}},
        {"from a cell onto the board counts as a spawn", [this] { Stock({{BerryName, 1}, {ShellName, 2}}); },
         [this] { DragFromCell(0, {2, 2}); }, "ShellElement2", "2,2:BerryElement1 " + Store,
         {"dragged", "action:Spawn", "sound:task_on"}},
        {"from a cell onto an item of a full board swaps the two",
         [this] {
             // Leaves two usable slots, one for the shell and one for the storage element, so the
             // board is full and a swap is the only way to place the berry.
             OnlyActive({{2, 2}, {4, 4}});
             ItemAt(ShellName, 2, 2, 2);
             Stock({{BerryName, 1}});
         },
         [this] { DragFromCell(0, {2, 2}); }, "ShellElement2", "2,2:BerryElement1 " + Store,
         // The start cell went to the board's item, so the drop is not counted as a spawn.
         {"sound:task_on", "dragged", "sound:task_on"}},
        {"from a cell with a full board the item returns",
         [this] {
             // The touch ends at (7, 7), off the board, and no slot is free. The berry must return
             // in front of the shell, not to the end of the inventory.
             OnlyActive({{2, 2}, {4, 4}});
             ItemAt(ShellName, 2, 2, 2);
             Stock({{BerryName, 1}, {ShellName, 1}});
         },
         [this] { DragFromCell(0, {7, 7}); }, "BerryElement1 ShellElement1", "2,2:ShellElement2 " + Store,
         {"sound:task_on"}},
    };
    for (const DropCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The test framework has already run `SetUp()` once before the body, so each row first
        // tears down what is there. The last row's `SetUp()` is matched by the framework's own
        // final `TearDown()`.
        TearDown();
        SetUp();
        c.arrange();
        // Cleared after `arrange`, so that the comparison covers only what the drop itself causes.
        events.clear();
        ShownTexts().clear();
        c.act();
        // Lets the movement finish first; the strings below describe the resting state, not items
        // still on their way.
        Settle();
        for (const std::string& text : ShownTexts()) events.push_back("text:" + text);
        EXPECT_EQ(Inventory(), c.inventory);
        EXPECT_EQ(Board(), c.board);
        // Texts are recorded apart from the hub and appended; compare them as a set of their own.
        std::vector<std::string> hub, texts, expectedHub, expectedTexts;
        // `rfind` with position 0 can match only at the start, which makes it a prefix test. The
        // conditional yields the chosen vector itself, so the push lands in that one.
        for (const auto& e : events) (e.rfind("text:", 0) == 0 ? texts : hub).push_back(e);
        for (const auto& e : c.events) (e.rfind("text:", 0) == 0 ? expectedTexts : expectedHub).push_back(e);
        // These sounds are removed from the recorded log only, so a row that listed one could
        // never match.
        std::erase_if(hub, [](const std::string& e) { return e.rfind("sound:move_down", 0) == 0; });
        EXPECT_EQ(hub, expectedHub);
        EXPECT_EQ(texts, expectedTexts);
        // Checked for every row: a refused or returned drop must end the drag just as fully as a
        // successful one.
        EXPECT_EQ(rule->DraggingItem(), nullptr);
        EXPECT_EQ(rule->StartCell(), nullptr);
        EXPECT_EQ(Orphans(), 0);
    }
}

// An item taken out of a cell that the cell it is dropped on refuses goes back into its own cell,
// and onto the board when that cell refuses it too: it is never left with neither.
TEST_F(Drops, AnItemFromACellThatIsRefusedGoesBackToItsCellOrOntoTheBoard) {
    struct RefusedCase {
        const char* name;
        std::function<void()> arrange;
        // Kept apart from the release so that the refusals can be armed between the two.
        std::function<void()> drag;  // everything but the release
        // How many times the element turns a cell down during the release. With 1 the target
        // refuses and the item's own cell takes it back; with 2 both refuse and it has to land on
        // the board.
        int refusals;
        std::string inventory;
        std::string board;
    };
    const std::string refusing = std::string(RefusingName);
    // The half-unit move within the cell starts the drag. Going straight to the board would cancel
    // the touch instead, as a later test shows.
    auto fromCellOver = [this](int cell, platform::Vector2 to) {
        PressCell(cell);
        MoveOverCell(cell, {CellPoint(cell).x + 0.5f, CellPoint(cell).y + 0.5f});
        MoveOverBoard(to);
    };
    const std::vector<RefusedCase> cases = {
        {"onto the storage element: back in its cell", [this] { Stock({{BerryName, 1}, {RefusingName, 1}}); },
         [&] { fromCellOver(1, {4, 4}); }, 1, "BerryElement1 " + refusing + "1", Store},
        {"onto the storage element, its cell refusing too: onto the board",
         [this] {
             // With (2, 2) as the only free slot, the place where the twice refused item lands is
             // certain.
             OnlyActive({{2, 2}, {4, 4}});
             Stock({{BerryName, 1}, {RefusingName, 1}});
         },
         [&] { fromCellOver(1, {4, 4}); }, 2, "BerryElement1", "2,2:" + refusing + "1 " + Store},
        {"into another cell with a full board: back in its cell",
         [this] {
             // The board offers no way out here, so the item has to regain cell 0, ahead of the
             // shell.
             OnlyActive({{2, 2}, {4, 4}});
             ItemAt(ShellName, 2, 2, 2);
             Stock({{RefusingName, 1}, {ShellName, 1}});
         },
         [this] {
             PressCell(0);
             MoveOverCell(1, CellPoint(1));
         },
         1, refusing + "1 ShellElement1", "2,2:ShellElement2 " + Store},
        {"a full board's item the cell refuses in a swap: both stay where they were",
         [this] {
             // Here the refusing element is the one on the board, not the dragged one. The swap
             // needs it to enter cell 0, so its refusal must undo both halves of the exchange.
             OnlyActive({{2, 2}, {4, 4}});
             ItemAt(RefusingName, 2, 2, 1);
             Stock({{BerryName, 1}});
         },
         [&] { fromCellOver(0, {2, 2}); }, 1, "BerryElement1", "2,2:" + refusing + "1 " + Store},
    };
    for (const RefusedCase& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        c.arrange();
        c.drag();
        // Armed only after stocking and dragging, so neither can use up a refusal meant for the
        // drop.
        RefusingElement::refusals = c.refusals;
        Release();
        Settle();
        // A remainder would mean that fewer cells were tried than the row assumes, even if the
        // item ended in the right place.
        EXPECT_EQ(RefusingElement::refusals, 0) << "every refusal was met";
        EXPECT_EQ(Inventory(), c.inventory);
        EXPECT_EQ(Board(), c.board);
        EXPECT_EQ(rule->DraggingItem(), nullptr);
        EXPECT_EQ(rule->StartCell(), nullptr);
        EXPECT_EQ(Orphans(), 0);
    }
}

TEST_F(Drops, TapOnACellBringsItsItemToTheNearestSlotAndAFullBoardKeepsIt) {
    Stock({{BerryName, 2}, {ShellName, 1}});
    PressCell(0);
    Release();
    // Checked before settling: the click comes at once, while `sound:task_on` follows only when
    // the item has arrived.
    EXPECT_EQ(events, (std::vector<std::string>{"sound:click"}));
    Settle();
    EXPECT_EQ(Inventory(), "ShellElement1");
    // Cell 0 is at (0, -3): slot (0, 0) is nearest.
    EXPECT_EQ(Board(), "0,0:BerryElement2 " + Store);
    EXPECT_EQ(rule->Tap().SelectedSlot(), SlotAt(0, 0));
    EXPECT_TRUE(rule->Tap().IsFrameShown());
    EXPECT_EQ(events, (std::vector<std::string>{"sound:click", "sound:task_on"}));
    // Unlike a drag from a cell onto the board, which logs `action:Spawn`, a tap counts as no
    // action.
    EXPECT_EQ(rule->SuccessActionsCount, 0);

    // The berry from the first tap fills (0, 0) and the storage element fills (4, 4), so no slot
    // is left. Cell 0 now holds the shell, which moved up.
    OnlyActive({{0, 0}, {4, 4}});
    events.clear();
    PressCell(0);
    Release();
    Settle();
    EXPECT_EQ(Inventory(), "ShellElement1");
    EXPECT_EQ(events, (std::vector<std::string>{"sound:goal"}));
    // The texts were not cleared after the first tap, so this also shows that the successful tap
    // displayed none.
    EXPECT_EQ(ShownTexts(), (std::vector<std::string>{"popup_boardfull"}));
    EXPECT_FALSE(Cell(0)->IsEmpty());
}

TEST_F(Drops, ACellWithoutTapsAndATouchEndingOverTheBoardBeforeTheThresholdDoNothing) {
    Stock({{BerryName, 1}, {ShellName, 1}, {ShellName, 2}});
    // Cell 2 allows no taps.
    PressCell(2);
    Release();
    // Over the board before the drag began: no drag, no tap.
    PressCell(0);
    // This point is about 0.14 from the cell's own point (0, -3), too short to start a drag. The
    // other tests move to (0.5, -2.5), about 0.71 away, which does.
    MoveOverBoard({0.1f, -2.9f});
    Release();
    Settle();
    EXPECT_EQ(Inventory(), "BerryElement1 ShellElement1 ShellElement2");
    EXPECT_EQ(Board(), Store);
    EXPECT_TRUE(events.empty());
}

TEST_F(Drops, ABrokenDragFromTheFirstCellPutsTheItemBackInPlace) {
    Stock({{BerryName, 1}, {ShellName, 1}});
    PressCell(0);
    MoveOverCell(0, {0.5f, -2.5f});
    // Stops the test if no drag began, since the unchanged inventory expected below would then
    // prove nothing.
    ASSERT_NE(rule->DraggingItem(), nullptr);
    EXPECT_TRUE(Cell(0)->IsEmpty());
    rule->BreakInteractions();
    // The touch still ends after the break, and that late release must neither drop the item again
    // nor count as a tap.
    Release();
    Settle();
    EXPECT_EQ(Inventory(), "BerryElement1 ShellElement1");
    EXPECT_EQ(Board(), Store);
}

TEST_F(Drops, ARefreshOfTheCellsDuringADragFromACellStillTakesTheEntryOut) {
    Stock({{BerryName, 1}, {ShellName, 1}});
    PressCell(0);
    MoveOverCell(0, {0.5f, -2.5f});
    // Refreshes the cells while the berry is in the air. The drop must still remove its entry, or
    // the berry would be both on the board and in the inventory.
    storage->UpdateCells();
    MoveOverBoard({2, 2});
    Release();
    Settle();
    EXPECT_EQ(Inventory(), "ShellElement1");
    EXPECT_EQ(Board(), "2,2:BerryElement1 " + Store);
}

// The dragged berry merges into the one at (2, 2) and no longer exists as an item of its own, yet
// its inventory entry must go as well.
TEST_F(Drops, ADraggedInventoryItemThatIsConsumedLeavesTheInventory) {
    Stock({{BerryName, 1}, {ShellName, 1}});
    ItemAt(BerryName, 2, 2, 1);
    DragFromCell(0, {2, 2});
    Settle();
    EXPECT_EQ(Inventory(), "ShellElement1");
    EXPECT_EQ(Board(), "2,2:BerryElement2 " + Store);
}

TEST_F(Drops, DuringALessonTheInventoryIsTouchedOnlyOnACellWhileInteractionIsAllowed) {
    Stock({{BerryName, 1}});
    game::Slot::interactive() = std::vector<platform::Vector2Int>{{2, 2}};
    struct Case {
        bool allowed;
        bool blocked;
    };
    // The order matters: the allowed pass taps the berry onto (2, 2), which leaves the inventory
    // empty for the check after the loop.
    for (Case c : {Case{true, false}, Case{false, true}}) {
        SCOPED_TRACE(c.allowed);
        storage->IsInteractionAllowed = c.allowed;
        PressCell(0);
        // Asked between press and release, because the answer depends on what the current touch is
        // over.
        EXPECT_EQ(rule->IsInteractionBlockedByDialog(nullptr, true), c.blocked);
        EXPECT_EQ(rule->StartCell() != nullptr, !c.blocked);
        Release();
        Settle();
    }
    // The allowed tap brought the item to the board; over other UI nothing may be touched.
    EXPECT_EQ(Inventory(), "");
    // A touch over the storage button rather than a cell. `IsInteractionAllowed` is still false
    // here from the second pass.
    rule->Control(true, true, Over(storage->_button->gameObject()), {9, 9}, false, 0);
    EXPECT_TRUE(rule->IsInteractionBlockedByDialog(nullptr, true));
    Release();
}

TEST_F(Drops, TappingTheStorageElementOpensTheInventoryAndSelectsNothing) {
    Tap(4, 4);
    EXPECT_EQ(buttonClicks, 1);
    EXPECT_EQ(rule->Tap().SelectedSlot(), nullptr);
    EXPECT_EQ(events, (std::vector<std::string>{"sound:click", "action:OpenStorage"}));
}

}  // namespace
}  // namespace merge_test
