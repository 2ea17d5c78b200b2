// Gravity and refill on fields built from small designs: which chip comes into an empty cell
// (straight, from a generator, diagonally, alternating between sources), waiting for a locked
// cell, the lock calls and the wait for a quiet field.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "board/contents/AChip.h"
#include "board/contents/ChipMover.h"
#include "board/data/LevelDesign.h"
#include "board/data/LevelProbabilityInfo.h"
#include "board/data/SlotSettings.h"
#include "board/engine/Project.h"
#include "board/session/FieldAssistant.h"
#include "board/session/SessionInfo.h"
#include "board/slots/FallPath.h"
#include "content/board/SampleObstacles.h"
#include "features/topology/AntiGravitation.h"
#include "features/topology/Teleport.h"
#include "testkit/GravitationData.h"
#include "match3/Falling.h"
#include "platform/log/Log.h"
#include "tests/board/chips/ChipsFixture.h"
#include "tests/board/slots/SlotsFixture.h"
#include "tests/match3/rules/GravityScene.h"

namespace {

using game::AChip;
using game::LockReason;
using game::Side;
using game::Slot;
using platform::GameObject;
using platform::Handle;
using platform::Vector2Int;

// A field drawn as text, top row first: 'c' a plain chip, '.' an empty cell, 'G' an empty cell
// with a generator, 'B' a box that does not fall, ' ' no cell.
using Layout = std::vector<std::string>;

class GravityTest : public match3_test::GravityScene {
protected:
    void Build(const Layout& rows) {
        const int height = static_cast<int>(rows.size());
        for (int row = 0; row < height; ++row)
            for (int x = 0; x < static_cast<int>(rows[static_cast<size_t>(row)].size()); ++x) {
                const char c = rows[static_cast<size_t>(row)][static_cast<size_t>(x)];
                if (c == ' ') continue;
                auto settings = platform::MakeRef<game::SlotSettings>(Vector2Int{x, height - 1 - row});
                const auto add = [&](std::string_view name, game::SlotContent::Type type) {
                    settings->Content.push_back(platform::MakeRef<game::SlotContent>(std::string(name), type));
                };
                if (c == 'c') add(game::samples::SimpleChipName, game::SlotContent::Type::Chip);
                if (c == 'G') add(game::samples::GeneratorName, game::SlotContent::Type::Modifier);
                if (c == 'B') add(game::samples::BlockName, game::SlotContent::Type::Block);
                design->slots.push_back(settings);
            }
        auto& field = *registry->FieldAssistant;
        field.StartCoroutine(field.Prepare(design));
        for (int frames = 0; !field.IsReady && frames < 600; ++frames) StepFixed(1);
        ASSERT_TRUE(field.IsReady);
        field.RunContents();
    }
    AChip* ChipIn(int x, int y) { return SlotAt(x, y)->Chip(); }
    // Frames until the field is quiet; false when it is still active after `limit` frames.
    // Takes the chip out of the field at once, as a content replaced in play is.
    void RemoveChip(int x, int y) { ChipIn(x, y)->DestroyImmediately(game::HitReason::Unknown); }
    std::vector<Vector2Int> Queued() {
        std::vector<Vector2Int> coords;
        for (const auto& slot : Gravity().SlotsToFill)
            if (slot) coords.push_back(slot->Coord());
        return coords;
    }
};

TEST_F(GravityTest, AnEmptyCellTakesTheNearestChipAboveOrAGeneratorsNewChip) {
    struct Case {
        const char* name;
        Layout layout;
        // Where the chip named for the bottom cell stands when it is asked; none: no chip.
        std::optional<Vector2Int> incomingFrom;
        const char* settled;
    };
    const std::vector<Case> cases = {
        {"column of chips", {"c", "c", ".", "."}, Vector2Int{0, 2}, "././c/c"},
        {"generator column", {"G", ".", "."}, Vector2Int{0, 2}, "c/c/c"},
        {"no generator: nothing refills", {".", ".", "."}, std::nullopt, "././."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        Build(c.layout);
        const int height = static_cast<int>(c.layout.size());
        AChip* incoming = Gravity().FindIncomingChip(SlotAt(0, 0));
        if (!c.incomingFrom) {
            EXPECT_EQ(incoming, nullptr);
        } else {
            ASSERT_NE(incoming, nullptr);
            EXPECT_EQ(incoming->Slot()->Coord(), *c.incomingFrom);
        }
        Gravity().Initialize();
        ASSERT_TRUE(Settle());
        EXPECT_EQ(Filled(1, height), c.settled);
        // The named chip went all the way down.
        if (c.incomingFrom) {
            EXPECT_EQ(ChipIn(0, 0), incoming);
        }
    }
}

TEST_F(GravityTest, ACellBelowALockedEmptyCellWaitsForItAndTakesNoDiagonalChip) {
    Build({"ccc", "c.c", "c.c"});
    AChip* above = ChipIn(1, 2);
    Gravity().AddContentToGravityLocker(SlotAt(1, 1), LockReason::Matching, rule.Get());
    Gravity().Initialize();
    EXPECT_EQ(Gravity().FindIncomingChip(SlotAt(1, 0)), nullptr);
    StepFixed(60);
    EXPECT_EQ(Filled(3, 3), "ccc/c.c/c.c") << "nothing came in diagonally";

    Gravity().RemoveContentFromGravityLocker(SlotAt(1, 1), LockReason::Matching, rule.Get());
    ASSERT_TRUE(Settle());
    EXPECT_EQ(ChipIn(1, 0), above) << "the chip straight above came down through the unlocked cell";
    EXPECT_NE(ChipIn(1, 1), nullptr) << "then a diagonal neighbour filled the unlocked cell";
}

TEST_F(GravityTest, UnderABoxAChipComesDiagonallyTheLastUsedSideTriedLast) {
    Build({"cBc", "c.c"});
    AChip* left = ChipIn(0, 1);
    AChip* right = ChipIn(2, 1);
    Slot* cell = SlotAt(1, 0);
    struct Case {
        Side lastIn;
        AChip* expected;
    };
    for (const Case& c : std::vector<Case>{{Side::Right, left}, {Side::TopLeft, right}, {Side::TopRight, left}}) {
        SCOPED_TRACE(platform::ToString(c.lastIn));
        cell->FallPath->LastInSide = c.lastIn;
        EXPECT_EQ(Gravity().FindIncomingChip(cell), c.expected);
    }

    // Real falls: the first fill leaves its side on the cell, so the next comes from the other.
    cell->FallPath->LastInSide = Side::Right;
    Gravity().Initialize();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(ChipIn(1, 0), left);
    EXPECT_EQ(cell->FallPath->LastInSide, Side::TopLeft);
    RemoveChip(1, 0);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(ChipIn(1, 0), right);
}

TEST_F(GravityTest, ACellFedStraightFromTwoSidesAlternatesBetweenThem) {
    gravitation_test::Emit(*pool, gravitation_test::Data({{{1, 0}, Side::Left}, {{2, 0}, Side::Left}}));
    Build({"ccc", ".cc"});
    // Turned while the board prepares, so that turning lets nothing fall yet.
    rule->Play(false);
    for (int x : {1, 2}) SlotAt(x, 0)->FallPath->SetFallDirection(Side::Left);
    rule->Play(true);
    AChip* fromTop = ChipIn(0, 1);
    AChip* fromRight = ChipIn(1, 0);
    Slot* cell = SlotAt(0, 0);
    struct Case {
        Side lastIn;
        AChip* expected;
    };
    for (const Case& c : std::vector<Case>{{Side::Right, fromTop}, {Side::Top, fromRight}, {Side::Left, fromRight}}) {
        SCOPED_TRACE(platform::ToString(c.lastIn));
        cell->FallPath->LastInSide = c.lastIn;
        EXPECT_EQ(Gravity().FindIncomingChip(cell), c.expected);
    }

    cell->FallPath->LastInSide = Side::Right;
    Gravity().QueueToFill(cell);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(ChipIn(0, 0), fromTop);
    EXPECT_EQ(cell->FallPath->LastInSide, Side::Top);
    // Meanwhile the right-hand cells have passed their chips on; the next fill takes whichever
    // stands on the right now.
    RemoveChip(0, 0);
    AChip* onTheRight = ChipIn(1, 0);
    ASSERT_NE(onTheRight, nullptr);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(ChipIn(0, 0), onTheRight);
    EXPECT_EQ(cell->FallPath->LastInSide, Side::Right);
}

TEST_F(GravityTest, AChipFallingPastACellIsTakenOnlyWhenNoOtherDiagonalSourceHasAChip) {
    struct Case {
        const char* name;
        Layout layout;
        bool passingTaken;
    };
    for (const Case& c : std::vector<Case>{{"a resting chip on the other side", {"cBc", "..c", "..c"}, false},
                                          {"no other chip", {"cB.", "..c", "..c"}, true}}) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        Build(c.layout);
        AChip* passing = ChipIn(0, 2);
        passing->Mover().TryFall();
        ASSERT_TRUE(passing->Mover().IsFalling());
        ASSERT_EQ(passing->Slot(), SlotAt(0, 2)) << "still leaving its cell";
        AChip* incoming = Gravity().FindIncomingChip(SlotAt(1, 1));
        EXPECT_EQ(incoming, c.passingTaken ? passing : ChipIn(2, 2));
    }
}

TEST_F(GravityTest, ReleasingTheLastOfTwoLocksQueuesTheCellAndTheCellsThatWaitedForIt) {
    Build({"c", ".", "."});
    Slot* locked = SlotAt(0, 1);
    Slot* below = SlotAt(0, 0);
    auto other = GameObject::Create("Swapper")->AddComponent<slots_test::TestRule>();
    Gravity().AddContentToGravityLocker(locked, LockReason::Matching, rule.Get());
    Gravity().AddContentToGravityLocker(locked, LockReason::Swapping, other.Get());
    EXPECT_EQ(Gravity().FindIncomingChip(below), nullptr) << "registers the cell below with the locked one";
    Gravity().SlotsToFill.clear();

    Gravity().RemoveContentFromGravityLocker(locked, LockReason::Matching, rule.Get());
    EXPECT_TRUE(locked->IsGravityLocked());
    EXPECT_TRUE(Queued().empty());
    EXPECT_TRUE(Gravity().IsFieldActive()) << "a locked cell keeps the field active";

    Gravity().RemoveContentFromGravityLocker(locked, LockReason::Swapping, other.Get());
    EXPECT_FALSE(locked->IsGravityLocked());
    EXPECT_EQ(Queued(), (std::vector<Vector2Int>{{0, 1}, {0, 0}}));

    platform::LogCapture log;
    Gravity().RemoveContentFromGravityLocker(nullptr, LockReason::Matching, rule.Get());
    EXPECT_TRUE(log.Contains(platform::LogType::Error, "NO SLOT!!!"));
    EXPECT_EQ(Queued().size(), 2u);
}

TEST_F(GravityTest, ProcessGravityEndsInTheFirstFrameThatFindsTheFieldQuiet) {
    struct Case {
        const char* name;
        // Frames after which the test releases a lock it set before; -1: no lock.
        int releaseAfter;
    };
    for (const Case& c : std::vector<Case>{{"the last chip lands", -1}, {"a lock released late", 90}}) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        // A column of falling chips and a cell apart that nothing can fill.
        Build({"c .", "c  ", ".  ", ".  ", ".  "});
        Slot* apart = SlotAt(2, 4);
        if (c.releaseAfter >= 0) Gravity().AddContentToGravityLocker(apart, LockReason::ContentReplace, rule.Get());
        std::vector<std::string> events;
        int frame = 0;
        platform::Delegate<void()> allFall = [&] {
            events.push_back("all chips fall at " + std::to_string(frame));
            EXPECT_FALSE(Gravity().IsFieldActive());
        };
        platform::Delegate<void()> teleports = [&] { events.push_back("teleports"); };
        game::Project::OnAllChipsFall() += allFall;
        game::Teleport::OnMovesMadeEvent() += teleports;
        Gravity().Initialize();
        rule->StartCoroutine(Gravity().ProcessGravity());
        int quietFrom = -1;
        for (frame = 1; frame <= 200 && events.empty(); ++frame) {
            StepFixed(1);
            if (quietFrom < 0 && !Gravity().IsFieldActive()) quietFrom = frame;
            if (frame == c.releaseAfter)
                Gravity().RemoveContentFromGravityLocker(apart, LockReason::ContentReplace, rule.Get());
        }
        game::Project::OnAllChipsFall() -= allFall;
        game::Teleport::OnMovesMadeEvent() -= teleports;
        ASSERT_GT(quietFrom, 1);
        if (c.releaseAfter >= 0) {
            // The release itself queues the cell; the next fixed step empties the queue.
            EXPECT_EQ(quietFrom, c.releaseAfter + 1);
        }
        EXPECT_EQ(events, (std::vector<std::string>{"all chips fall at " + std::to_string(quietFrom), "teleports"}));
        StepFixed(5);
        EXPECT_EQ(events.size(), 2u) << "raised once";
    }
}

}  // namespace

namespace {

// Faults the controller outlives: fall directions that point at each other would make the
// search climb for ever, and a chip destroyed outright while falling would never land.
TEST_F(GravityTest, ALoopOfFallDirectionsOrAChipDestroyedMidFallDoesNotHoldTheField) {
    Build({".", "."});
    SlotAt(0, 0)->FallPath->StrightFallDirection = Side::Top;
    {
        platform::LogCapture log;
        EXPECT_EQ(Gravity().FindIncomingChip(SlotAt(0, 0)), nullptr);
        EXPECT_TRUE(log.Contains(platform::LogType::Error, "form a loop")) << log.Dump();
    }
    TearDown();
    SetUp();
    Build({"c", ".", "."});
    AChip* chip = ChipIn(0, 2);
    Gravity().Initialize();
    StepFixed(2);
    ASSERT_TRUE(chip->Mover().IsFalling());
    platform::Object::Destroy(Handle<platform::Object>(chip->gameObject()));
    StepFixed(1);
    EXPECT_TRUE(Settle());
}

}  // namespace
