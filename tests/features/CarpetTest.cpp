// Carpet on a playing board: how it spreads through matches, bomb swaps and explosions, what a
// carpet roll lays, the outlines while a platform moves, and the carpet goal's count.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/contents/StoneChip.h"
#include "board/data/LevelGoalInfo.h"
#include "board/engine/Project.h"
#include "board/session/SessionInfo.h"
#include "board/slots/Slot.h"
#include "content/board/SampleCarpet.h"
#include "content/board/SampleCrossBombs.h"
#include "content/board/SampleRiddle.h"
#include "features/topology/MovingPlatform.h"
#include "features/obstacles/Carpet.h"
#include "features/obstacles/CarpetGoal.h"
#include "features/obstacles/CarpetRoll.h"
#include "features/topology/MovingWays.h"
#include "board/contents/SimpleChip.h"
#include "match3/bombs/CrossBomb.h"
#include "match3/bombs/PuzzleEffect.h"
#include "match3/bombs/RiddleBomb.h"
#include "match3/goals/EscapeChip.h"
#include "platform/scene/GameObject.h"
#include "tests/features/ObstacleFixture.h"

namespace {

using game::Carpet;
using obstacles_test::HitReason;
using obstacles_test::Vector2Int;

// Drives carpet by raising the game's own events against a hand-built field, then reads back two
// things: which cells hold carpet, through Carpets and CarpetsIn, and which batches were reported,
// through added. Tests with a case table call TearDown and SetUp themselves between cases, so the
// pair must leave the object ready for another round.
class CarpetScene : public obstacles_test::ObstacleScene {
protected:
    void SetUp() override {
        ObstacleScene::SetUp();
        // One fixture object serves several cases within a test, so the batches of the previous
        // case must go before new ones are recorded.
        added.clear();
        game::Project::OnCarpetAdded() += recordAdded;
    }
    void TearDown() override {
        // The event is reached through a static accessor, not through the fixture, and the
        // delegate captures this. Left attached, it would be called on a dead fixture, and a
        // repeated SetUp would record each batch twice.
        game::Project::OnCarpetAdded() -= recordAdded;
        ObstacleScene::TearDown();
    }

    // Lays a carpet directly through Setup, which raises no OnCarpetAdded: a case that starts with
    // one carpet and spreads to two more cells expects {2}, not {1, 2}. So added holds what
    // spreading or a roll laid, not the starting carpets.
    Carpet* CarpetAt(int x, int y) {
        auto* carpet = Make<Carpet>(game::samples::CarpetName, "carpet");
        carpet->Setup(SlotAt(x, y), {1, 1});
        return carpet;
    }
    // Rows from the top (y = 4) down; '#' a carpeted cell.
    std::vector<std::string> Carpets() {
        std::vector<std::string> rows;
        // Row i of the result is y = 4 - i: index 2 is y = 2 and index 3 is y = 1. The tests below
        // pick rows by that index.
        for (int y = 4; y >= 0; --y) {
            std::string row;
            for (int x = 0; x < 5; ++x) row += Carpet::In(SlotAt(x, y)) ? '#' : '.';
            rows.push_back(row);
        }
        return rows;
    }
    // Carpets shows one '#' however many carpets lie in a cell. This walks the slot's modifiers
    // and counts them, so a second carpet laid on the same cell is noticed.
    int CarpetsIn(int x, int y) {
        int n = 0;
        for (const auto& modifier : SlotAt(x, y)->Modifiers)
            if (dynamic_cast<Carpet*>(modifier.Get())) ++n;
        return n;
    }

    // One entry per OnCarpetAdded call, holding that batch's size, so {2, 1, 1} and {4} are
    // different results.
    std::vector<int> added;
    platform::Delegate<void(int32_t)> recordAdded = [this](int32_t n) { added.push_back(n); };
};

// The chips of a match along row 2, x = 0..2, announced as destroyed; the middle cell holds what
// the case puts there.
TEST_F(CarpetScene, AMatchTakesCarpetFromOneOfItsCellsExceptWhereTheFilterRefuses) {
    enum Middle { PlainChip, Cover, Stone, Escape, Roll, StandingBlock, MatchedBlock, BlastedBlock, StandingPet,
                  BlastedPet };
    struct Case {
        const char* name;
        bool carpetFirst;
        Middle middle;
        // Cells x = 0..3 of y = 2. The cell at x = 3 lies outside the match and has to stay bare.
        const char* row;
        // Expected batches. With (0, 2) carpeted beforehand, "###." means two new cells laid in
        // one batch, {2}. "#.#." means the middle was refused and (2, 2) alone was laid, {1}: a
        // refused cell does not stop the spread from reaching the one beyond it.
        std::vector<int> events;
    } cases[] = {
        {"no carpet in the match", false, PlainChip, "....", {}},
        {"one carpeted cell", true, PlainChip, "###.", {2}},
        {"cover", true, Cover, "#.#.", {1}},
        {"stone chip", true, Stone, "#.#.", {1}},
        {"escape chip", true, Escape, "#.#.", {1}},
        {"carpet roll", true, Roll, "#.#.", {1}},
        {"block that stays", true, StandingBlock, "#.#.", {1}},
        {"block broken by the match", true, MatchedBlock, "###.", {2}},
        {"block broken by a blast", true, BlastedBlock, "#.#.", {1}},
        {"pet that stays", true, StandingPet, "#.#.", {1}},
        // A pet is no standing block: once it goes, whatever the reason, the cell is free.
        {"pet going", true, BlastedPet, "###.", {2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh field per case: the one in place, the test's own first one included, is dropped
        // before the next is built. The last case's field is left to the framework's TearDown.
        TearDown();
        SetUp();
        if (c.carpetFirst) CarpetAt(0, 2);
        std::vector<game::ASlotContent*> match = {ChipAt(0, 2)};
        game::ASlotContent* middle = nullptr;
        switch (c.middle) {
            case PlainChip: middle = ChipAt(1, 2); break;
            // The match list gets the same plain chip as in the PlainChip case and the cover stays
            // in the slot, so the refusal here comes from the cell, not from the listed content.
            case Cover: middle = ChipAt(1, 2); CoverAt(1, 2); break;
            case Stone: middle = Owner<game::StoneChip>(1, 2); break;
            case Escape: middle = Owner<game::EscapeChip>(1, 2); break;
            case Roll: middle = Owner<game::CarpetRoll>(1, 2); break;
            case StandingBlock: middle = Owner<hits_test::RecordingBox>(1, 2); break;
            case MatchedBlock:
            case BlastedBlock:
                middle = Owner<hits_test::RecordingBox>(1, 2);
                // The block must already be going, with its reason set, when the match is
                // announced. Matching frees the cell for carpet, Explosion leaves it refused.
                middle->StartDestroyingExternally(c.middle == MatchedBlock ? HitReason::Matching : HitReason::Explosion);
                break;
            case StandingPet: middle = Owner<game::Pet>(1, 2); break;
            case BlastedPet:
                middle = Owner<game::Pet>(1, 2);
                middle->StartDestroyingExternally(HitReason::Explosion);
                break;
        }
        match.push_back(middle);
        match.push_back(ChipAt(2, 2));
        // The checks follow without a step in between, so the carpet has to be laid inside this
        // call.
        game::Project::OnCombinationDestroy().Invoke(match);
        EXPECT_EQ(Carpets()[2].substr(0, 4), c.row);
        EXPECT_EQ(added, c.events);
    }
}

// After the swap: the chip that was moved sits in `to`.
TEST_F(CarpetScene, ABombSwapCarriesCarpetOnlyOutOfACarpetedCell) {
    enum Bomb { None, Cross, Riddle };
    struct Case {
        const char* name;
        Bomb bomb;
        // carpetFrom is the cell (1, 1) that the bomb left, carpetTo the cell (2, 1) where it now
        // stands.
        bool carpetFrom, carpetTo;
        // The cells (1, 1) and (2, 1) after the event. A cross bomb spreads carpet from the cell
        // it left, but changes nothing when it lands on carpet, hence ".#". A riddle bomb gives
        // "##" in both directions.
        const char* row;
    } cases[] = {
        {"bomb moved out of carpet", Cross, true, false, "##"},
        {"bomb moved onto carpet", Cross, false, true, ".#"},
        {"riddle bomb moved onto carpet", Riddle, false, true, "##"},
        {"riddle bomb moved out of carpet", Riddle, true, false, "##"},
        {"plain chips", None, true, false, "#."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        if (c.carpetFrom) CarpetAt(1, 1);
        if (c.carpetTo) CarpetAt(2, 1);
        // The field is built as it stands once the swap is over: the chip is already in (1, 1) and
        // the bomb in (2, 1). The event is raised afterwards with the slots in that order, from
        // and to.
        ChipAt(1, 1);
        if (c.bomb == Cross) Make<game::CrossBomb>(game::samples::HorizontalBombName, "bomb")->Setup(SlotAt(2, 1), {1, 1});
        if (c.bomb == Riddle) Make<game::RiddleBomb>(game::samples::RiddleBombName, "riddle")->Setup(SlotAt(2, 1), {1, 1});
        if (c.bomb == None) ChipAt(2, 1);
        game::Project::SwapAccepted().Invoke(SlotAt(1, 1), SlotAt(2, 1));
        EXPECT_EQ(Carpets()[3].substr(1, 2), c.row);
    }
}

// A cross bomb that stands on no carpet carries it from the first carpet each of its lines meets
// outward, within the cells it reaches.
TEST_F(CarpetScene, ACrossBlastCarriesCarpetOutwardFromTheFirstCarpetOnEachLine) {
    auto* bomb = Make<game::CrossBomb>(game::samples::HorizontalBombName, "bomb");
    bomb->Setup(SlotAt(2, 2), {1, 1});
    CarpetAt(1, 2);  // on the row, left of the centre
    CarpetAt(2, 3);  // on the column, above the centre
    CarpetAt(3, 1);  // on the column x = 3, below the row
    // The bottom cell of the centre column is switched off and also missing from the attacked
    // list, so that column ends at y = 1.
    SlotAt(2, 0)->ChangeActive(false, false);
    std::vector<game::Slot*> attacked;
    for (int x = 0; x < 5; ++x) attacked.push_back(SlotAt(x, 2));
    for (int y : {1, 3, 4}) attacked.push_back(SlotAt(2, y));
    // The line next to the centre at x = 3, down to y = 0 only.
    for (int y : {0, 1, 3}) attacked.push_back(SlotAt(3, y));
    game::Project::BeforeExplosion().Invoke(bomb, attacked, Vector2Int{2, 2});
    // Leftward from the centre, (1, 2) is met and (0, 2) gets carpet; upward, (2, 3) is met and
    // (2, 4) gets it: one batch of 2. Down from (3, 2), (3, 1) passes it to (3, 0). Right from (2,
    // 3), (3, 3) gets it but (4, 3) does not, as it was not attacked. No carpet is met right of or
    // below the centre, so (3, 2), (4, 2) and (2, 1) stay bare.
    EXPECT_EQ(Carpets(), (std::vector<std::string>{
                             "..#..",
                             "..##.",
                             "##...",
                             "...#.",
                             "...#.",
                         }));
    // The centre's walks, the walk down from (3, 2), the walk right from (2, 3).
    EXPECT_EQ(added, (std::vector<int>{2, 1, 1}));
}

// The cell at the centre of the blast decides: with carpet there the whole attacked row is
// carpeted, bomb or no bomb. With carpet at (0, 2) instead, nothing spreads, and a riddle bomb
// does not carry it outward as a cross bomb would.
TEST_F(CarpetScene, ABlastOnCarpetCarpetsWhatItReaches) {
    struct Case {
        const char* name;
        bool bomb;
        Vector2Int carpet;
        const char* row;
    } cases[] = {
        {"bomb on carpet", true, {2, 2}, "#####"},
        {"centre on carpet, no bomb", false, {2, 2}, "#####"},
        {"carpet elsewhere, no bomb", false, {0, 2}, "#...."},
        {"riddle bomb off carpet", true, {0, 2}, "#...."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        CarpetAt(c.carpet.x, c.carpet.y);
        // Stays null for a blast without a bomb; the centre passed with the event is then what
        // tells where it started.
        game::ASlotContent* bomb = nullptr;
        if (c.bomb) bomb = Owner<game::RiddleBomb>(2, 2);
        std::vector<game::Slot*> attacked;
        for (int x = 0; x < 5; ++x) attacked.push_back(SlotAt(x, 2));
        game::Project::BeforeExplosion().Invoke(bomb, attacked, Vector2Int{2, 2});
        EXPECT_EQ(Carpets()[2], c.row);
    }
}

TEST_F(CarpetScene, SpreadingLaysOneCarpetPerCellAndReportsOnlyWhatItLaid) {
    Carpet* main = CarpetAt(0, 0);
    // The first carpet laid becomes the main instance, the one the calls below go through.
    ASSERT_EQ(Carpet::MainInstance(), main);
    // A cell named twice, and one carpeted already.
    main->ProcessSpreading({SlotAt(1, 0), SlotAt(1, 0), SlotAt(0, 0), nullptr}, true);
    EXPECT_EQ(CarpetsIn(1, 0), 1);
    EXPECT_EQ(CarpetsIn(0, 0), 1);
    EXPECT_EQ(added, (std::vector<int>{1}));
    // Both cells are carpeted by now, so nothing is laid and no batch of 0 is reported.
    main->ProcessSpreading({SlotAt(0, 0), SlotAt(1, 0)}, true);
    main->ProcessSpreading({}, false);
    // The cell is bare, but the list names no carpeted cell; nothing is laid there and added keeps
    // its single entry.
    main->ProcessSpreading({SlotAt(3, 3)}, true);
    EXPECT_EQ(added, (std::vector<int>{1}));
    EXPECT_TRUE(main->GenerateCarpetList().empty());
    EXPECT_EQ(CarpetsIn(3, 3), 0);
}

TEST_F(CarpetScene, ARollOnBareFloorLaysItsOwnCarpetAndUnrollsItAlongItsLines) {
    auto* roll = Make<game::CarpetRoll>(game::samples::CarpetRollName, "roll");
    roll->Setup(SlotAt(2, 2), {1, 1});
    game::SlotContent info(std::string(game::samples::CarpetRollName), game::SlotContent::Type::Chip);
    // The layer count reaches the roll as text through its level settings. At 1, the single Hit
    // below is enough to unroll it.
    info.Item("layer")->Text = "1";
    roll->ApplyContentSettings(SlotAt(2, 2), &info);
    ASSERT_EQ(roll->Layer(), 1);
    // No carpet exists yet, so whatever is on the field at the end was started by the roll itself.
    ASSERT_EQ(Carpet::MainInstance(), nullptr);
    roll->Hit(HitReason::Explosion, false, false);
    // The carpet is unrolled over time, not inside Hit; 400 steps leave room for it to reach the
    // edges.
    for (int i = 0; i < 400; ++i) StepFixed(1);
    // An assert, because front() on an empty vector is undefined.
    ASSERT_FALSE(added.empty());
    EXPECT_EQ(added.front(), 1);
    EXPECT_NE(Carpet::MainInstance(), nullptr);
    EXPECT_EQ(Carpets(), (std::vector<std::string>{
                             "..#..",
                             "..#..",
                             "#####",
                             "..#..",
                             "..#..",
                         }));
}

TEST_F(CarpetScene, CarpetsOnAMovingPlatformOutlineThemselvesApartWhileItMoves) {
    Carpet* staying = CarpetAt(1, 1);
    Carpet* riding = CarpetAt(2, 1);
    Carpet* rider2 = CarpetAt(3, 1);
    StepFixed(30);  // the outlines settle a moment after laying
    // A border piece that is switched off means the two neighbours share one outline, so joined is
    // the negation of activeSelf.
    auto joinedRight = [](Carpet* c) { return !c->Borders().rightSide[1]->activeSelf(); };
    auto joinedLeft = [](Carpet* c) { return !c->Borders().leftSide[1]->activeSelf(); };
    EXPECT_TRUE(joinedRight(staying));
    EXPECT_TRUE(joinedLeft(riding));

    auto& platform = *platform::GameObject::Create("Platform")->AddComponent<game::MovingPlatform>();
    // The platform takes (2, 1) and (3, 1) and leaves (1, 1) on the floor, so the edge between x =
    // 1 and x = 2 is the one that must open.
    platform.Slots = {platform::Handle<game::Slot>(SlotAt(2, 1)), platform::Handle<game::Slot>(SlotAt(3, 1))};
    game::Project::BeforePlatformMove().Invoke(&platform);
    EXPECT_EQ(riding->Platform(), &platform);
    EXPECT_FALSE(joinedRight(staying));
    EXPECT_FALSE(joinedLeft(riding));
    // Carpets on one platform stay joined.
    EXPECT_TRUE(joinedRight(riding));
    EXPECT_TRUE(joinedLeft(rider2));

    // The platform never really moves here: the two events alone set and clear Platform() and
    // redraw the borders, at once and without a step.
    game::Project::AfterPlatformMove().Invoke(&platform);
    EXPECT_EQ(riding->Platform(), nullptr);
    EXPECT_TRUE(joinedRight(staying));
    EXPECT_TRUE(joinedLeft(riding));
}

// The design's carpets are laid while the field is prepared, one after another: the outline
// joins at once on both sides.
TEST_F(CarpetScene, DesignCarpetsJoinTheirOutlinesAtOnce) {
    Rule().Play(false);
    Carpet* first = CarpetAt(1, 1);
    Carpet* second = CarpetAt(2, 1);
    EXPECT_FALSE(first->Borders().rightSide[1]->activeSelf());
    EXPECT_FALSE(second->Borders().leftSide[1]->activeSelf());
    // The cell (3, 1) has no carpet, so the outer edge keeps its border. Without this check,
    // borders that were switched off everywhere would pass.
    EXPECT_TRUE(second->Borders().rightSide[1]->activeSelf());
}

class CarpetGoalScene : public CarpetScene {
protected:
    void SetUp() override {
        CarpetScene::SetUp();
        // Read after the base SetUp, which builds the registry; a raw pointer, renewed with each
        // SetUp.
        session = registry->SessionAssistant->CurrentSession().get();
    }
    // Makes a goal as level data would: count is the number of carpets still to lay, and may be
    // zero or negative.
    game::CarpetGoal* Goal(int count) {
        auto* goal =
            pool->Emit<game::CarpetGoal>(pool->GetPrefab<game::CarpetGoal>(game::samples::CarpetGoalName), false, true);
        auto info = platform::MakeRef<game::LevelGoalInfo>(std::string(game::samples::CarpetGoalName));
        info->Item("count")->set_Int(count);
        goal->SetInfo(info, session, nullptr);
        return goal;
    }
    game::SessionInfo* session = nullptr;
};

TEST_F(CarpetGoalScene, ABatchBeyondTheLastCarpetCompletesTheGoalAndShowsZero) {
    game::CarpetGoal* goal = Goal(1);
    EXPECT_FALSE(goal->IsComplete());
    EXPECT_TRUE(goal->CanCompleteNow(nullptr));
    // Three carpets against a goal of one would leave 1 - 3 = -2. The goal must count as complete
    // and report 0 left; totalCount keeps the 1 it started with.
    game::Project::OnCarpetAdded().Invoke(3);
    EXPECT_TRUE(goal->IsComplete());
    std::vector<game::ALevelGoal::GoalPropertyInfo> props;
    goal->GetCurrentCount(props);
    ASSERT_EQ(props.size(), 1u);
    EXPECT_EQ(props[0].totalCount, 1);
    EXPECT_EQ(props[0].factCount, 0);
    EXPECT_TRUE(Goal(0)->IsComplete());
    EXPECT_TRUE(Goal(-2)->IsComplete());
}

// With one carpet left, slots and rolls gain 50: a carpeted cell goes from 0 to 50, a bare cell
// and a roll from 100 to 150. A plain chip stays at 0 in both cases.
TEST_F(CarpetGoalScene, SlotsAndRollsAreWorthMostWhenOneCarpetIsLeft) {
    CarpetAt(0, 0);
    auto* roll = Owner<game::CarpetRoll>(4, 4);
    struct Case {
        int count;
        int carpeted, bare, rollValue, chipValue;
    } cases[] = {{1, 50, 150, 150, 0}, {3, 0, 100, 100, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        game::CarpetGoal* goal = Goal(c.count);
        EXPECT_EQ(goal->EveluateSlot(SlotAt(0, 0)), c.carpeted);
        EXPECT_EQ(goal->EveluateSlot(SlotAt(1, 0)), c.bare);
        EXPECT_EQ(goal->EvaluateContent(roll), c.rollValue);
        EXPECT_EQ(goal->EvaluateContent(ChipAt(2, 2)), c.chipValue);
        // Removes this case's goal before the next one is made for the same session.
        goal->Kill();
    }
}

}  // namespace
