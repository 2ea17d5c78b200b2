/*
 * Checks which sides a chip may fall to from a cell, given gravity, walls and the ban on
 * diagonals, and which cells its whole way down covers. The fixture puts a wall set and a gravity
 * extension beside a 5 by 5 grid, and the tests rewrite both in place before they ask the cell's
 * FallPath again. The later tests call UpdatePath and compare the coordinates in Outcoming, with a
 * fake falling controller where a diagonal step has to be approved.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "SlotsFixture.h"
#include "features/topology/AntiGravitation.h"
#include "features/topology/Walls.h"
#include "testkit/GravitationData.h"

namespace {

using game::FallPath;
using game::Side;
using game::Slot;
using game::WallView;
using slots_test::Vector2Int;

// Wall entries by coordinate: "H" a top wall, "V" a left wall, "HV" both, "" an entry whose
// parts have no layers left.
struct WallFixture {
    Vector2Int at;
    std::string parts;
};

class FallingSides : public slots_test::BoardScene {
protected:
    // The base SetUp comes first, because the grid and the pool used here belong to the scene. The
    // wall set is reached through the static Current, so it has to be put there before a path is
    // asked for its sides.
    void SetUp() override {
        BoardScene::SetUp();
        MakeGrid(5, 5);
        walls = platform::GameObject::Create("Walls")->AddComponent<game::Walls>();
        game::Walls::set_Current(walls.Get());
        gravityData = gravitation_test::Data({});
        gravitation_test::Emit(*pool, gravityData);
    }
    // Current is static and would outlive the scene, so it is reset before the base takes the
    // scene down.
    void TearDown() override {
        game::Walls::set_Current(nullptr);
        BoardScene::TearDown();
    }
    // Replaces the whole wall set, so nothing of the previous case stays in the map. A fixture
    // with empty parts still makes an entry, with both layers 0, which is not the same as having
    // no entry at that coordinate.
    void Build(const std::vector<WallFixture>& fixtures) {
        views.clear();
        walls->WallsMap.Clear();
        for (const WallFixture& f : fixtures) {
            platform::Handle<WallView> view = platform::GameObject::Create("WallView")->AddComponent<game::WallView>();
            view->Horizontal.Layer = f.parts.find('H') != std::string::npos ? 1 : 0;
            view->Vertical.Layer = f.parts.find('V') != std::string::npos ? 1 : 0;
            walls->WallsMap[f.at] = view.Get();
            views.push_back(view);
        }
    }
    platform::Handle<game::Walls> walls;
    // The live extension reads these on every query, so a case rewrites them in place.
    platform::Ref<game::LevelExtensionInfo> gravityData;
    std::vector<platform::Handle<WallView>> views;
};

// One row of the table. `sides` is compared as a vector, so the order counts: the straight side
// comes first, if it is open, then the diagonals.
struct SidesCase {
    const char* what;
    Side gravity;
    bool diagonalRestricted;
    std::vector<WallFixture> walls;
    std::vector<Side> sides;
};

// The cell under test is (2, 2).
TEST_F(FallingSides, SidesPerGravityWithWalls) {
    // A diagonal has two routes round the corner. With "H" on (2, 1) the way down from (2, 2) is
    // shut, and with "V" on (3, 2) the way right is shut too, so the lower right cell is out of
    // reach. The lower left one can still be reached through (1, 2), until a left wall on (2, 2)
    // or a top wall on (1, 1) closes that route as well.
    const SidesCase cases[] = {
        {"bottom, open", Side::Bottom, false, {}, {Side::Bottom, Side::BottomLeft, Side::BottomRight}},
        {"bottom, diagonals restricted", Side::Bottom, true, {}, {Side::Bottom}},
        {"bottom, walled under and right of the lower right route",
         Side::Bottom,
         false,
         {{{2, 1}, "H"}, {{3, 2}, "V"}},
         {Side::BottomLeft}},
        {"bottom, the same with a left wall on the cell",
         Side::Bottom,
         false,
         {{{2, 1}, "H"}, {{3, 2}, "V"}, {{2, 2}, "V"}},
         {}},
        {"bottom, the same with a top wall on the lower left cell",
         Side::Bottom,
         false,
         {{{2, 1}, "H"}, {{3, 2}, "V"}, {{1, 1}, "H"}},
         {}},
        {"bottom, a broken entry under the cell",
         Side::Bottom,
         false,
         {{{2, 1}, ""}},
         {Side::Bottom, Side::BottomLeft, Side::BottomRight}},
        {"bottom, a broken entry under the cell and a left wall",
         Side::Bottom,
         false,
         {{{2, 1}, ""}, {{2, 2}, "V"}},
         {Side::Bottom, Side::BottomRight}},
        {"top, open", Side::Top, false, {}, {Side::Top, Side::TopLeft, Side::TopRight}},
        {"top, own top wall and a wall left of the upper right cell",
         Side::Top,
         false,
         {{{2, 2}, "H"}, {{3, 3}, "V"}},
         {Side::TopLeft, Side::TopRight}},
        {"top, a broken entry to the right closes the upper right route",
         Side::Top,
         false,
         {{{2, 2}, "H"}, {{3, 3}, "V"}, {{3, 2}, ""}},
         {Side::TopLeft}},
        {"left, own left wall", Side::Left, false, {{{2, 2}, "V"}}, {Side::BottomLeft, Side::TopLeft}},
        {"left, open", Side::Left, false, {}, {Side::Left, Side::BottomLeft, Side::TopLeft}},
        {"right, wall on the right neighbour's left edge",
         Side::Right,
         false,
         {{{3, 2}, "V"}},
         {Side::BottomRight, Side::TopRight}},
        {"right, restricted and walled", Side::Right, true, {{{3, 2}, "V"}}, {}},
    };
    FallPath& path = *SlotAt(2, 2)->FallPath;
    for (const SidesCase& c : cases) {
        SCOPED_TRACE(c.what);
        Build(c.walls);
        // The direction goes both into the level data for this cell and into the path itself,
        // after the walls are built, so that the sides are asked for with all three in agreement.
        gravitation_test::SetDirection(*gravityData, {2, 2}, c.gravity);
        gravitation_test::SetRestricted(*gravityData, c.diagonalRestricted);
        path.SetFallDirection(c.gravity);
        EXPECT_EQ(path.GetFallingSides(), c.sides);
        EXPECT_EQ(path.StrightFallDirection, c.gravity);
    }
}

// A top wall on (2, 1) lies under (2, 2), so that cell is blocked and (2, 3) above it is not. With
// gravity turned to the left, it is the cell's own left wall that blocks (2, 3).
TEST_F(FallingSides, WallsBlockTheCellTowardsItsGravity) {
    Build({{{2, 1}, "H"}});
    EXPECT_TRUE(SlotAt(2, 2)->FallPath->IsBlockedByWall());
    EXPECT_FALSE(SlotAt(2, 3)->FallPath->IsBlockedByWall());
    gravitation_test::SetDirection(*gravityData, {2, 3}, Side::Left);
    Build({{{2, 3}, "V"}});
    EXPECT_TRUE(SlotAt(2, 3)->FallPath->IsBlockedByWall());
}

TEST_F(FallingSides, AStandardPathAndAClearedOne) {
    FallPath fresh(SlotAt(0, 0));
    EXPECT_EQ(fresh.LastOutSide, Side::Right);
    EXPECT_EQ(fresh.LastInSide, Side::Right);
    fresh.SetStandartFalling();
    // Bottom is already among the standard sides, and adding it again must not list it twice.
    fresh.TryAddFallingSide(Side::Bottom);
    EXPECT_EQ(fresh.GetFallingSides(),
              (std::vector<Side>{Side::Bottom, Side::BottomLeft, Side::BottomRight}));
    fresh.Clear();
    EXPECT_EQ(fresh.LastOutSide, Side::Null);
    EXPECT_TRUE(fresh.GetFallingSides().empty());
}

std::vector<Vector2Int> Coords(const FallPath& path) {
    std::vector<Vector2Int> out;
    for (const auto& slot : path.Outcoming) out.push_back(slot->Coord());
    return out;
}

// The path begins with the chip's own cell. The locked (1, 0) ends it at (1, 1), and a chip put on
// (1, 2) then ends it at (1, 3). The second result is shorter, so UpdatePath has to rebuild the
// list and not append to it.
TEST_F(FallingSides, ThePathRunsStraightDownToTheFirstBlockedCell) {
    ChipAt(1, 4);
    SlotAt(1, 0)->LockGravity(game::LockReason::Matching, SlotAt(1, 0));
    FallPath& path = *SlotAt(1, 4)->FallPath;
    path.UpdatePath();
    EXPECT_EQ(Coords(path), (std::vector<Vector2Int>{{1, 4}, {1, 3}, {1, 2}, {1, 1}}));
    ChipAt(1, 2);
    path.UpdatePath();
    EXPECT_EQ(Coords(path), (std::vector<Vector2Int>{{1, 4}, {1, 3}}));
}

// A falling controller that offers both diagonals and reports a given chip as incoming.
class FakeFalling : public game::Falling {
public:
    game::AChip* incoming = nullptr;
    std::vector<Slot*> diagonals;
    // Gives the same answer for whichever slot is asked about, so a test sets it just once.
    game::AChip* FindIncomingChip(Slot*) override { return incoming; }
    game::FallSlots GetOrderedDiagonalOutcoming(Slot*) override {
        game::FallSlots out;
        for (Slot* slot : diagonals) out.PushBack(slot);
        return out;
    }
};

TEST_F(FallingSides, ADiagonalStepNeedsTheControllerToNameThisChip) {
    auto* session = StartSession(false);
    auto falling = platform::MakeRef<FakeFalling>();
    session->Falling = falling;
    auto* chip = ChipAt(2, 4);
    ChipAt(2, 3);  // the straight way is taken
    falling->diagonals = {SlotAt(1, 3), SlotAt(3, 3)};
    // Some other chip is named as the incoming one, so the path must stay on its own cell although
    // two diagonals are on offer.
    falling->incoming = ChipAt(4, 4);
    FallPath& path = *SlotAt(2, 4)->FallPath;
    path.UpdatePath();
    EXPECT_EQ(Coords(path), (std::vector<Vector2Int>{{2, 4}}));

    // Now the controller names the chip standing on the cell. The path takes the first diagonal
    // offered, (1, 3), and from there runs straight down to (1, 0).
    falling->incoming = chip;
    path.UpdatePath();
    EXPECT_EQ(Coords(path), (std::vector<Vector2Int>{{2, 4}, {1, 3}, {1, 2}, {1, 1}, {1, 0}}));
}

}  // namespace
