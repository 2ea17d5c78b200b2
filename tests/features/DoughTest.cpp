// Dough on a small field: when a move's growth is held back, which neighbour the dough swallows
// and how, and how connected cells form groups with eyes.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "board/contents/Reaction.h"
#include "board/data/LevelExtensionInfo.h"
#include "board/data/SlotSettings.h"
#include "board/engine/ConsequentRandom.h"
#include "board/engine/Project.h"
#include "content/board/SampleAirplane.h"
#include "content/board/SampleDough.h"
#include "content/board/SampleWalls.h"
#include "features/obstacles/Dough.h"
#include "features/topology/MovingPlatform.h"
#include "features/topology/Walls.h"
#include "match3/bombs/Airplane.h"
#include "platform/scene/GameObject.h"
#include "tests/match3/rules/MatchFixture.h"

namespace {

using game::DoughChip;
using game::DoughReaction;
using game::DoughSpawner;
using game::ItemColor;
using game::ReactionResult;
using platform::Vector2Int;

// Holds a 5 by 5 field and a growth reaction that the tests drive by hand. The helpers put dough,
// pots, planes and walls straight into slots, Grow runs one reaction, and DoughCells and GroupOf
// read what came of it. The hold-back flags and the level and platform events are static, so a
// test that cares about a flag sets it itself before growing.
class DoughField : public match_test::MatchField {
protected:
    void SetUp() override {
        MatchField::SetUp();
        MakeGrid(5, 5);
        // The fixed seed makes the random choice of a neighbour repeatable from run to run.
        game::ConsequentRandom::Init(5);
        reaction = std::make_unique<DoughReaction>(rule.Get());
    }

    // Setup is enough to give the cell a group: tests ask for GroupOf straight after this call,
    // with no separate registration.
    DoughChip* Dough(int x, int y) {
        auto* dough = Make<DoughChip>(game::samples::DoughChipName, "dough");
        dough->Setup(SlotAt(x, y), {1, 1});
        return dough;
    }
    DoughSpawner* Pot(int x, int y) {
        auto* pot = Make<DoughSpawner>(game::samples::DoughSpawnerName, "pot");
        pot->Setup(SlotAt(x, y), {1, 1});
        return pot;
    }
    game::Airplane* Plane(int x, int y) {
        auto* plane = Make<game::Airplane>(game::samples::AirplaneName, "plane");
        plane->Setup(SlotAt(x, y), {1, 1});
        return plane;
    }
    // A wall on the left edge of each listed slot.
    void WallsLeftOf(const std::vector<Vector2Int>& at) {
        // Each of the 25 coordinates gets a new settings entry, replacing what the map held for
        // it, before the walls are set up.
        for (int x = 0; x < 5; ++x)
            for (int y = 0; y < 5; ++y)
                registry->FieldAssistant->SlotSettingsMap[{x, y}] = platform::MakeRef<game::SlotSettings>(Vector2Int{x, y});
        auto info = platform::MakeRef<game::LevelExtensionInfo>(std::string(game::samples::WallsName));
        // The value is stored on the slot to the right of the wall: an entry for (2, 2) closes the
        // edge between (1, 2) and (2, 2).
        for (Vector2Int c : at) info->Item(c, true)->Item("v")->set_Int(1);
        auto* walls = pool->Emit<game::Walls>(pool->GetPrefab<game::Walls>(game::samples::WallsName), false, true);
        walls->Initialize();
        walls->Setup(info);
    }

    // One growth run as the rule's reaction phase runs it; the last result, Complete for none.
    ReactionResult Grow() {
        platform::Routine run = reaction->React(&Manager());
        ReactionResult last = ReactionResult::Complete;
        // The guard ends the loop after 100 steps, so a routine that never finishes cannot hang
        // the test. Yields that are not a ReactionResult are passed over and leave the last result
        // as it was.
        for (int guard = 0; guard < 100 && run.MoveNext(); ++guard)
            if (const auto* result = run.Current().As<ReactionResult>()) last = *result;
        // Time is advanced after the loop and not between its steps, so whatever growth leaves
        // running has 20 fixed steps to settle before the cells are read.
        StepFixed(20);
        return last;
    }
    std::set<std::pair<int, int>> DoughCells() {
        std::set<std::pair<int, int>> cells;
        // The cast gives null for an empty slot as well as for another kind of block, so neither
        // is counted.
        for (game::Slot* slot : Manager().GetAll())
            if (dynamic_cast<DoughChip*>(slot->Block())) cells.insert({slot->X(), slot->Y()});
        return cells;
    }
    // Tests compare the returned pointers to tell whether two cells share a group. Ask again after
    // each join or split, as a cell's group may then be another object.
    game::DoughDecor* GroupOf(DoughChip* chip) { return DoughChip::DecoratorInstance()->GroupOf(chip); }

    std::unique_ptr<DoughReaction> reaction;
};

TEST_F(DoughField, HoldBacksOverMoves) {
    struct Case {
        const char* name;
        bool crushed;
        bool potMatch;
        bool newLevel;
        std::vector<bool> grows;  // per move
    };
    // One Grow uses up one hold-back. Either flag alone therefore costs a single move, and both
    // together cost two, giving {false, false, true}. In the last row the level-start event clears
    // both flags before the first move, so that move already grows.
    const Case cases[] = {
        {"CellDestroyed", true, false, false, {false, true}},
        {"MatchByPot", false, true, false, {false, true}},
        {"BothHoldTwoMoves", true, true, false, {false, false, true}},
        {"LeftOverFromEarlierLevel", true, true, true, {true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The field is emptied before the flags are set, so anything that destroying the previous
        // case's dough does to them cannot leak into this case.
        for (game::Slot* slot : Manager().GetAll()) {
            if (slot->Block()) slot->Block()->DestroyImmediately(game::HitReason::Reaction);
            if (slot->Chip()) slot->Chip()->DestroyImmediately(game::HitReason::Reaction);
        }
        Dough(0, 0);
        // With (0, 1) empty, (1, 0) is the one neighbour that can be swallowed at first, and the
        // rest of the row feeds later moves.
        for (int x = 1; x < 5; ++x) Chip(x, 0, ItemColor::Red);
        DoughChip::set_Crushed(c.crushed);
        DoughSpawner::set_SkipNextSpawn(c.potMatch);
        if (c.newLevel) game::Project::OnLevelPipelineStart().Invoke(nullptr);
        size_t cells = DoughCells().size();
        for (size_t move = 0; move < c.grows.size(); ++move) {
            Grow();
            // Growth is read as a rise in the cell count since the previous move, which is why the
            // count is taken again after each one.
            EXPECT_EQ(DoughCells().size() > cells, c.grows[move]) << "move " << move + 1;
            cells = DoughCells().size();
        }
    }
}

TEST_F(DoughField, DestroyedCellAndMatchNextToPotSetTheHoldBacks) {
    DoughChip* dough = Dough(0, 0);
    Pot(4, 4);
    // A single matching hit is enough to destroy the cell. The fixed steps let the destruction
    // finish before the slot is checked for being empty.
    dough->Hit(game::HitReason::Matching, false, false);
    StepFixed(30);
    EXPECT_TRUE(DoughChip::Crushed());
    EXPECT_TRUE(DoughCells().empty());

    struct Case {
        Vector2Int at;
        game::HitReason reason;
        bool skip;
    };
    // With the pot at (4, 4), the first two cells share an edge with it. The last row repeats the
    // first position with an explosion, so the reason alone makes the difference.
    const Case cases[] = {{{3, 4}, game::HitReason::Matching, true},
                          {{4, 3}, game::HitReason::Matching, true},
                          {{3, 3}, game::HitReason::Matching, false},  // diagonal
                          {{2, 4}, game::HitReason::Matching, false},  // two steps away
                          {{3, 4}, game::HitReason::Explosion, false}};
    for (const Case& c : cases) {
        // The flag stays set until something clears it, so without this reset the first case would
        // make the later false ones fail.
        DoughSpawner::set_SkipNextSpawn(false);
        Chip(c.at.x, c.at.y, ItemColor::Blue)->FabricateDestroying(c.reason);
        EXPECT_EQ(DoughSpawner::SkipNextSpawn(), c.skip) << c.at.x << "," << c.at.y;
        // The chip may still be in its slot while it is being destroyed. It is removed outright
        // because (3, 4) is used by two cases.
        if (game::AChip* chip = SlotAt(c.at.x, c.at.y)->Chip()) chip->DestroyImmediately(game::HitReason::Reaction);
    }
}

TEST_F(DoughField, EmptyNeighboursGrowNothingYetYieldGravity) {
    Dough(2, 2);
    // The four empty neighbours are listed as targets, but there is no chip to swallow. The result
    // is still Gravity and not Complete, and the dough stays one cell.
    EXPECT_EQ(Grow(), ReactionResult::Gravity);
    EXPECT_EQ(reaction->PossibleTargets().size(), 4u);
    EXPECT_EQ(DoughCells().size(), 1u);
}

TEST_F(DoughField, ClosedInDoughEndsWithoutAResult) {
    // Each way out is shut by a different means. From (2, 2), up is a block, down is a covered
    // chip, left is a chip behind a wall and right is dough. From (3, 2), the three other sides
    // are blocks.
    Dough(2, 2);
    BlockAt(2, 3);
    Chip(2, 1, ItemColor::Red);
    CoverAt(2, 1);
    Dough(3, 2);
    BlockAt(4, 2);
    BlockAt(3, 3);
    BlockAt(3, 1);
    Chip(1, 2, ItemColor::Red);
    WallsLeftOf({{2, 2}});
    EXPECT_EQ(Grow(), ReactionResult::Complete);
    EXPECT_TRUE(reaction->PossibleTargets().empty());
    EXPECT_EQ(DoughCells().size(), 2u);
}

TEST_F(DoughField, SimpleChipIsTakenBeforeAnAirplaneAndDiagonalsNever) {
    // One seed could pick the chip by luck. A uniform pick among the four neighbours would take it
    // twelve times running with a chance of only one in 4 to the 12th.
    for (int seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(seed);
        game::ConsequentRandom::Init(seed);
        for (game::Slot* slot : Manager().GetAll()) {
            if (slot->Block()) slot->Block()->DestroyImmediately(game::HitReason::Reaction);
            if (slot->Chip()) slot->Chip()->DestroyImmediately(game::HitReason::Reaction);
        }
        Dough(2, 2);
        Plane(1, 2);
        Plane(3, 2);
        Plane(2, 1);
        Chip(2, 3, ItemColor::Green);
        Chip(3, 3, ItemColor::Green);
        EXPECT_EQ(Grow(), ReactionResult::Gravity);
        // The chip at (3, 3) is as simple as the swallowed one, so nothing but its diagonal
        // position keeps it out.
        EXPECT_EQ(DoughCells(), (std::set<std::pair<int, int>>{{2, 2}, {2, 3}}));
    }
}

TEST_F(DoughField, SlotTouchingTwoCellsIsListedTwiceAndAWallStopsGrowth) {
    Dough(1, 2);
    Dough(3, 2);
    Chip(2, 2, ItemColor::Red);
    BlockAt(1, 1);
    BlockAt(1, 3);
    BlockAt(3, 1);
    BlockAt(3, 3);
    BlockAt(0, 2);
    BlockAt(4, 2);
    // A single step is enough to fill the target list. The routine is dropped there, before it
    // goes on to swallow the chip, so the same layout can be examined again below.
    reaction->React(&Manager()).MoveNext();
    EXPECT_EQ(reaction->PossibleTargets(), (std::vector<game::Slot*>{SlotAt(2, 2), SlotAt(2, 2)}));

    // A wall on one side leaves one listing; on both, none.
    WallsLeftOf({{2, 2}});
    // The list is built anew and not added to. The wall cuts off the dough at (1, 2), so the one
    // entry left comes from (3, 2).
    reaction->React(&Manager()).MoveNext();
    EXPECT_EQ(reaction->PossibleTargets(), (std::vector<game::Slot*>{SlotAt(2, 2)}));
}

TEST_F(DoughField, WallOnBothSidesKeepsTheChip) {
    Dough(1, 2);
    Dough(3, 2);
    Chip(2, 2, ItemColor::Red);
    for (Vector2Int c : {Vector2Int{1, 1}, {1, 3}, {3, 1}, {3, 3}, {0, 2}, {4, 2}}) BlockAt(c.x, c.y);
    // The left edge of (3, 2) is the right edge of (2, 2), so these two entries wall the chip in
    // on both sides.
    WallsLeftOf({{2, 2}, {3, 2}});
    EXPECT_EQ(Grow(), ReactionResult::Complete);
    EXPECT_NE(SlotAt(2, 2)->Chip(), nullptr);
}

TEST_F(DoughField, SwallowedChipIsAnnouncedAsCollectedAndBecomesDough) {
    Dough(0, 0);
    // In the corner this block leaves (1, 0) as the only neighbour to grow into.
    BlockAt(0, 1);
    game::SimpleChip* chip = Chip(1, 0, ItemColor::Red);
    std::vector<game::HitReason> announced;
    platform::Delegate<void(game::ASlotContent*)> record = [&](game::ASlotContent* content) {
        if (content == chip) announced.push_back(content->HitReason());
    };
    game::Project::OnSlotContentPrepareToDestroy() += record;
    EXPECT_EQ(Grow(), ReactionResult::Gravity);
    // The event is static and the delegate refers to locals of this test, so it must be removed
    // before they go out of scope.
    game::Project::OnSlotContentPrepareToDestroy() -= record;
    EXPECT_EQ(announced, std::vector<game::HitReason>{game::HitReason::Collect});
    EXPECT_EQ(DoughCells(), (std::set<std::pair<int, int>>{{0, 0}, {1, 0}}));
    EXPECT_FALSE(SlotAt(1, 0)->IsGravityLocked());
}

TEST_F(DoughField, GroupsShowEyesFromFourCellsAndRebuildThemOnJoinAndSplit) {
    DoughChip* a = Dough(0, 0);
    Dough(1, 0);
    Dough(2, 0);
    // Three cells are one short of an eye. The fourth cell below brings the first one, and
    // destroying it takes the eye away again.
    EXPECT_EQ(GroupOf(a)->EyeCount(), 0);
    DoughChip* d = Dough(1, 1);
    ASSERT_EQ(GroupOf(a), GroupOf(d));
    EXPECT_EQ(GroupOf(a)->EyeCount(), 1);
    // The centre of a 3-by-2 rectangle is (1, 0).
    EXPECT_TRUE(GroupOf(a)->HasEye(dynamic_cast<DoughChip*>(SlotAt(1, 0)->Block())));
    d->DestroyImmediately(game::HitReason::Reaction);
    EXPECT_EQ(GroupOf(a)->EyeCount(), 0);

    // A far group joined through a bridge cell becomes one, with eyes at least 4 apart; taking
    // the bridge away splits them again.
    DoughChip* far = Dough(4, 0);
    for (int y = 1; y < 5; ++y) Dough(4, y);
    EXPECT_NE(GroupOf(a), GroupOf(far));
    // The bridge touches (2, 0) and (4, 0), joining 3 cells and 5 cells into one group of 9.
    DoughChip* bridge = Dough(3, 0);
    EXPECT_EQ(GroupOf(a), GroupOf(far));
    EXPECT_EQ(DoughChip::DecoratorInstance()->Groups().size(), 1u);
    EXPECT_GE(GroupOf(a)->EyeCount(), 2);
    bridge->DestroyImmediately(game::HitReason::Reaction);
    EXPECT_NE(GroupOf(a), GroupOf(far));
    EXPECT_EQ(DoughChip::DecoratorInstance()->Groups().size(), 2u);
    // After the split each side is judged by its own size again: 3 cells have no eye, 5 cells have
    // one.
    EXPECT_EQ(GroupOf(a)->EyeCount(), 0);
    EXPECT_EQ(GroupOf(far)->EyeCount(), 1);
}

// A cell a platform carries is drawn apart from the dough that stays while the platform moves,
// and joins it again once the move is over.
TEST_F(DoughField, ACarriedCellIsDrawnApartWhileItsPlatformMoves) {
    DoughChip* carried = Dough(1, 1);
    DoughChip* staying = Dough(2, 1);
    DoughChip* far = Dough(3, 1);
    auto& platform = *platform::GameObject::Create("Platform")->AddComponent<game::MovingPlatform>();
    // The slot list decides what is carried. Of the three cells in the row, (1, 1) alone is on the
    // platform.
    platform.Slots = {platform::Handle<game::Slot>(SlotAt(1, 1))};
    ASSERT_TRUE(carried->_art->HasPart(SlotAt(2, 1)));

    game::Project::BeforePlatformMove().Invoke(&platform);
    EXPECT_TRUE(carried->IssMovingOnPlatform());
    EXPECT_FALSE(staying->IssMovingOnPlatform());
    // The link is cut from both sides, while the one between the two cells that stay is kept.
    EXPECT_FALSE(carried->_art->HasPart(SlotAt(2, 1)));
    EXPECT_FALSE(staying->_art->HasPart(SlotAt(1, 1)));
    EXPECT_TRUE(staying->_art->HasPart(SlotAt(3, 1)));
    game::Project::AfterPlatformMove().Invoke(nullptr);  // a platform already gone changes nothing
    EXPECT_TRUE(carried->IssMovingOnPlatform());

    game::Project::AfterPlatformMove().Invoke(&platform);
    EXPECT_FALSE(carried->IssMovingOnPlatform());
    EXPECT_TRUE(carried->_art->HasPart(SlotAt(2, 1)));
    EXPECT_TRUE(staying->_art->HasPart(SlotAt(1, 1)));
    EXPECT_FALSE(far->IssMovingOnPlatform());
}

TEST_F(DoughField, ACellRegisteredTwiceIsRefused) {
    DoughChip* a = Dough(0, 0);
    // Dough has already registered the cell through Setup, so this is the second time, and the
    // group must still hold one entry.
    DoughChip::DecoratorInstance()->AddDoughChip(a);
    EXPECT_EQ(GroupOf(a)->Chips.size(), 1u);
}

}  // namespace
