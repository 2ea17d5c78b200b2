/*
 * Sets off line bombs on a small live field and checks which cells they hit and which slots they
 * keep closed to gravity. A typical test draws the field, puts a bomb in a slot with PlaceBomb,
 * sets it off, and lets RunBomb step until the bomb is back in the pool before it reads the hits
 * and the remaining locks. The cross and diagonal kinds come from bare templates that have to be
 * registered before such a bomb is made; the row and column bombs use the sample templates. Line
 * shapes and early endings run as parameterized cases on fixtures derived from CrossBombs.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "board/slots/Slot.h"
#include "content/board/SampleCrossBombs.h"
#include "match3/ALevelGoal.h"
#include "match3/bombs/CrossBomb.h"
#include "board/contents/effects/ParticleEffect.h"
#include "platform/log/Log.h"
#include "platform/math/Color.h"
#include "platform/render/Renderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "tests/match3/bombs/ExplosionFixture.h"

namespace blast_test {
namespace {

using game::CrossBomb;
using game::LockReason;

// A goal that collects every line special, as a level asking for bombs would.
class BombGoal : public game::ALevelGoal {
public:
    // The cast accepts every kind derived from CrossBomb; other content, or null, gives false.
    bool CanCollectIt(game::ASlotContent* content) override {
        return dynamic_cast<CrossBomb*>(content) != nullptr;
    }
};

// Both ends are included: Columns(0, 2, 3) gives the nine cells of columns 0, 1 and 2 on a field
// three high.
std::vector<Vector2Int> Columns(int from, int to, int height) {
    std::vector<Vector2Int> cells;
    for (int x = from; x <= to; ++x)
        for (int y = 0; y < height; ++y) cells.push_back({x, y});
    return cells;
}

class CrossBombs : public BlastField {
protected:
    template <class T>
    T* PlaceBomb(std::string_view templateName, Vector2Int at, int offset) {
        // The template name decides the real kind of the bomb, so T may be the common base
        // CrossBomb even for a horizontal or diagonal one.
        auto* bomb = Make<T>(templateName, "bomb");
        // Half the width of a line: 0 hits a single row or column, 1 also the one on either side.
        bomb->offset = offset;
        bomb->Setup(SlotAt(at.x, at.y), {1, 1});
        bomb->TryMatch();
        return bomb;
    }
    // A template of kind T in the pool, without animation or effects.
    template <class T>
    void TestTemplate(const char* name) {
        auto root = platform::GameObject::Create(name);
        auto bomb = root->AddComponent<T>();
        // A bare object has no renderer, so the bomb is given one here by hand.
        bomb->_mainRend = root->AddComponent<platform::SpriteRenderer>();
        UseTemplate(root);
        pool->RefreshContents();
    }
    // Steps until the bomb is back in the pool (and some more, for the chips it hit to die).
    void RunBomb(CrossBomb* bomb) {
        platform::Handle<CrossBomb> handle(bomb);
        int i = 0;
        for (; i < 600 && !handle->FreeInPool; ++i) Step();
        // A fatal failure leaves this helper only; the calling test carries on with its own
        // checks.
        ASSERT_TRUE(handle->FreeInPool) << "the bomb never ended";
        for (int j = 0; j < 30; ++j) Step();
    }
    // Looks for one lock reason, while LockedSlots takes any. The first shows who holds a line,
    // the second that nothing at all is left behind.
    std::vector<Vector2Int> HeldSlots(LockReason reason) {
        std::vector<Vector2Int> held;
        for (game::Slot* slot : Manager().GetAll())
            if (slot->IsGravityLockedBy(reason)) held.push_back(slot->Coord());
        return Sorted(held);
    }
    std::vector<Vector2Int> LockedSlots() {
        std::vector<Vector2Int> held;
        for (game::Slot* slot : Manager().GetAll())
            if (slot->IsGravityLocked()) held.push_back(slot->Coord());
        return Sorted(held);
    }
    // The cells run from left to right with both ends included, so a row can be compared with the
    // sorted lists directly.
    static std::vector<Vector2Int> Row(int y, int from, int to) {
        std::vector<Vector2Int> cells;
        for (int x = from; x <= to; ++x) cells.push_back({x, y});
        return cells;
    }
};

struct BombCase {
    const char* name;
    // The dot leaves the slot free in which the bomb is then placed, so it stands at the
    // coordinate given by at.
    std::vector<std::string> rows;
    // "HorizontalBomb", "VerticalBomb", or a test template: "Cross", "Diagonal".
    std::string_view kind;
    Vector2Int at;
    int offset;
    // Set off by Explode, or destroyed by a hit of another blast.
    bool byExplode;
    std::vector<Vector2Int> hit;
};
// Lets the framework print a case by its name instead of as raw bytes.
void PrintTo(const BombCase& c, std::ostream* os) {
    *os << c.name;
}

class CrossBombLines : public CrossBombs, public ::testing::WithParamInterface<BombCase> {};

TEST_P(CrossBombLines, HitWhatTheirLinesReach) {
    const BombCase& c = GetParam();
    // Both test kinds are registered for every case, also for those that use a sample template, so
    // the body needs no branch on the kind.
    TestTemplate<CrossBomb>("Cross");
    TestTemplate<game::DiagonalCrossBomb>("Diagonal");
    DrawField(c.rows);
    CrossBomb* bomb = PlaceBomb<CrossBomb>(c.kind, c.at, c.offset);
    Snapshot();
    platform::LogCapture log;
    // Explode starts the bomb directly, whereas a hit on its slot takes the way another blast
    // would. Both have to reach the same lines.
    if (c.byExplode)
        bomb->Explode(game::HitReason::BoosterUse);
    else
        SlotAt(c.at.x, c.at.y)->HitAndScore(game::HitReason::Explosion, false);
    RunBomb(bomb);
    EXPECT_EQ(HitCells(), Sorted(c.hit));
    // Whatever the bomb locked, for whatever reason, has to be open again, or chips above could
    // not fall.
    EXPECT_EQ(LockedSlots(), std::vector<Vector2Int>{});
    EXPECT_EQ(log.Count(platform::LogType::Error), 0) << log.Dump();
}

// In StoneStopsTheRow the rocket starts at (0, 1) and ends on the stone at (2, 1), so (3, 1) and
// (4, 1) are missing from the expected hits. The case name becomes part of the test name and so
// may hold only letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Bombs, CrossBombLines,
    ::testing::Values(
        // From the leftmost column the row is hit to the right and nothing beyond the edge.
        BombCase{"HorizontalInColumnZero",
                 {"RGBR", ".GRB", "BRGY"},
                 game::samples::HorizontalBombName,
                 {0, 1},
                 0,
                 true,
                 {{0, 1}, {1, 1}, {2, 1}, {3, 1}}},
        BombCase{"VerticalOffsetOneHitsThreeColumns",
                 {"RGBRG", "G.RBY", "BRGYR"},
                 game::samples::VerticalBombName,
                 {1, 1},
                 1,
                 true,
                 Columns(0, 2, 3)},
        // A one-layer stone takes the rocket and spares what lies beyond.
        BombCase{"StoneStopsTheRow",
                 {"RGBRG", ".G1BY", "BRGYR"},
                 game::samples::HorizontalBombName,
                 {0, 1},
                 0,
                 true,
                 {{0, 1}, {1, 1}, {2, 1}}},
        // Destroyed by a hit instead of Explode: the lines are computed only when the rockets fly.
        BombCase{"DestroyedByAHit",
                 {"RGBR", "G.RB", "BRGY"},
                 game::samples::HorizontalBombName,
                 {1, 1},
                 0,
                 false,
                 {{0, 1}, {1, 1}, {2, 1}, {3, 1}}},
        BombCase{"CrossHitsRowAndColumn",
                 {"RGB", "G.R", "BRG"},
                 "Cross",
                 {1, 1},
                 0,
                 true,
                 {{1, 0}, {1, 1}, {1, 2}, {0, 1}, {2, 1}}},
        // Each diagonal is one line out to the edge.
        BombCase{"DiagonalHitsBothDiagonals",
                 {"RGB", "G.R", "BRG"},
                 "Diagonal",
                 {1, 1},
                 1,
                 true,
                 {{0, 0}, {2, 0}, {1, 1}, {0, 2}, {2, 2}}}),
    [](const ::testing::TestParamInfo<BombCase>& p) { return std::string(p.param.name); });

TEST_F(CrossBombs, SideOrdersOfEachKind) {
    TestTemplate<CrossBomb>("Cross");
    TestTemplate<game::DiagonalCrossBomb>("Diagonal");
    // The bombs are never put into a slot here, since their directions do not depend on one; the
    // smallest grid will do.
    MakeGrid(1, 1);
    using game::Side;
    const std::pair<std::string_view, std::vector<Side>> cases[] = {
        {"Cross", {Side::Top, Side::Right, Side::Bottom, Side::Left}},
        {"Diagonal", {Side::BottomLeft, Side::BottomRight, Side::TopLeft, Side::TopRight}},
        {game::samples::HorizontalBombName, {Side::Right, Side::Left}},
        {game::samples::VerticalBombName, {Side::Top, Side::Bottom}},
    };
    for (const auto& [kind, sides] : cases) {
        auto* bomb = Make<CrossBomb>(kind, "bomb");
        // The comparison is sensitive to order, so swapping two directions fails it even when the
        // set is the same.
        EXPECT_EQ(bomb->GetSides(), sides) << kind;
        // A copy: the caller's edits leave the blast's own list alone.
        std::vector<Side> copy = bomb->GetSides();
        copy.clear();
        EXPECT_EQ(bomb->Sides(), sides) << kind;
        bomb->Kill();
    }
}

TEST_F(CrossBombs, NothingFallsIntoTheLinesUntilTheRocketsStart) {
    DrawField({"RGBRG", ".GRBY", "BRGYR"});
    auto* bomb = PlaceBomb<CrossBomb>(game::samples::HorizontalBombName, {0, 1}, 0);
    Snapshot();
    bomb->Explode(game::HitReason::BoosterUse);
    const std::vector<Vector2Int> row = Row(1, 0, 4);
    // No step lies between Explode and this check: the whole row, the bomb's own slot included,
    // has to be held at once, before gravity gets a turn.
    EXPECT_EQ(HeldSlots(LockReason::WaitingForExplode), row);
    // Held through the bomb's animation, until the first rocket hits.
    int64_t firstHit = -1;
    // Keeps the last step at which the complete row was still held; a row held in part does not
    // count. The check after the loop turns the animation's length into steps at 60 a second and
    // allows one step less.
    int64_t heldUntil = -1;
    for (int i = 0; i < 120 && firstHit < 0; ++i) {
        Step();
        // Starts at 1 because the bomb itself sits at x = 0, and its own end is no rocket hit.
        for (int x = 1; x <= 4; ++x)
            if (DeathAt(x, 1) >= 0) firstHit = Steps();
        if (HeldSlots(LockReason::WaitingForExplode) == row) heldUntil = Steps();
    }
    ASSERT_GE(firstHit, 0) << "no rocket flew";
    // The animation alone lasts this long in fixed steps.
    EXPECT_GE(heldUntil - startStep,
              static_cast<int64_t>(game::samples::CrossBombDestroyingLength * 60.0f) - 1);
    // The first hit ends the waiting for the whole row, not just for the cell that was hit.
    EXPECT_EQ(HeldSlots(LockReason::WaitingForExplode), std::vector<Vector2Int>{});
    RunBomb(bomb);
    EXPECT_EQ(LockedSlots(), std::vector<Vector2Int>{});
}

enum class BombEnd { CollectedByAGoal, KilledBeforeTheRockets };
void PrintTo(BombEnd e, std::ostream* os) {
    *os << (e == BombEnd::CollectedByAGoal ? "Collected" : "Killed");
}

class HeldLines : public CrossBombs, public ::testing::WithParamInterface<BombEnd> {};

// Ways a bomb ends after Explode without its rockets: its lines must go free all the same, or
// gravity never settles and the turn hangs.
TEST_P(HeldLines, GoFreeWhenTheBombEndsWithoutRockets) {
    DrawField({"RGBRG", ".GRBY", "BRGYR"});
    auto* bomb = PlaceBomb<CrossBomb>(game::samples::HorizontalBombName, {0, 1}, 0);
    Snapshot();
    if (GetParam() == BombEnd::CollectedByAGoal) {
        auto flight = platform::GameObject::Create("Flight")->AddComponent<game::ParticleEffect>();
        auto goal = platform::GameObject::Create("BombGoal")->AddComponent<BombGoal>();
        goal->collectionEffect = flight;
        // The goal has to be in the session before Explode, so that the bomb finds it and is
        // collected instead of firing.
        registry->SessionAssistant->CurrentSession()->Goals.emplace_back(goal);
        bomb->Explode(game::HitReason::BoosterUse);
        // Being collected does not keep the bomb from holding its row at first, so there is
        // something to release.
        EXPECT_EQ(HeldSlots(LockReason::WaitingForExplode), Row(1, 0, 4));
        RunBomb(bomb);
    } else {
        bomb->Explode(game::HitReason::BoosterUse);
        // Two steps put the Kill into the bomb's animation, after the row is held and before a
        // rocket starts.
        StepFixed(2);
        bomb->Kill();
        // Long enough for a rocket to show itself if the killed bomb still sent one.
        StepFixed(60);
    }
    EXPECT_EQ(LockedSlots(), std::vector<Vector2Int>{});
    // The bomb's own record has to be empty as well as the slots' locks, or a reused copy would
    // start out with old slots.
    EXPECT_EQ(bomb->HeldSlotCount(), 0u);
    // No rocket flew.
    EXPECT_EQ(HitCells(), (std::vector<Vector2Int>{{0, 1}}));
}

INSTANTIATE_TEST_SUITE_P(Bombs, HeldLines,
                         ::testing::Values(BombEnd::CollectedByAGoal, BombEnd::KilledBeforeTheRockets),
                         [](const ::testing::TestParamInfo<BombEnd>& p) {
                             return std::string(p.param == BombEnd::CollectedByAGoal
                                                    ? "CollectedByAGoal"
                                                    : "KilledBeforeTheRockets");
                         });

TEST_F(CrossBombs, ReusedBombLooksNewAndFiresAgain) {
    DrawField({"RGBR", ".GRB", "BRGY"});
    auto* bomb = PlaceBomb<CrossBomb>(game::samples::HorizontalBombName, {0, 1}, 0);
    // A tint and half transparency that a fresh bomb would not have, so the check below proves a
    // reset and not just an untouched colour.
    bomb->GetMainRenderer()->color = platform::Color{1.0f, 0.0f, 0.0f, 0.5f};
    bomb->Explode(game::HitReason::BoosterUse);
    RunBomb(bomb);
    // Back in the pool it is white and full size again, not shrunk away by its blast.
    platform::Handle<platform::SpriteRenderer> renderer = bomb->GetMainRenderer();
    EXPECT_EQ(renderer->color, platform::Color::white());
    EXPECT_EQ(renderer->transform()->localScale(), platform::Vector3::one());
    // The freed cells are refilled by hand, as gravity would.
    for (int x = 0; x < 4; ++x)
        if (!SlotAt(x, 1)->CurrentContent()) Chip(x, 1, game::ItemColor::Red);
    // The refill also covers the slot the bomb had left, so that chip is cleared away to make room
    // for the second bomb.
    SlotAt(0, 1)->CurrentContent()->DestroyImmediately(game::HitReason::Unknown);

    auto* again = PlaceBomb<CrossBomb>(game::samples::HorizontalBombName, {0, 1}, 0);
    // With a different copy the rest of the test would say nothing about reuse.
    ASSERT_EQ(again, bomb) << "the pool did not hand out the same copy";
    Snapshot();
    again->Explode(game::HitReason::BoosterUse);
    RunBomb(again);
    EXPECT_EQ(HitCells(), Row(1, 0, 3));
}

TEST_F(CrossBombs, ExplodeWithoutASlotIsLoggedAndChangesNothing) {
    MakeGrid(3, 1);
    // Made but never set up, so the bomb has no slot although the grid has three.
    auto* bomb = Make<CrossBomb>(game::samples::HorizontalBombName, "bomb");
    platform::LogCapture log;
    bomb->Explode(game::HitReason::BoosterUse);
    // Time for a delayed start to show: the bomb must neither begin to destroy itself nor slip
    // back into the pool.
    StepFixed(30);
    EXPECT_TRUE(log.Contains(platform::LogType::Error, "Trying explode bomb without slot!")) << log.Dump();
    EXPECT_FALSE(bomb->IsDestroying());
    EXPECT_FALSE(bomb->FreeInPool);
    EXPECT_EQ(LockedSlots(), std::vector<Vector2Int>{});
}

}  // namespace
}  // namespace blast_test
