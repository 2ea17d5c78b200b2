/*
 * Checks how cells are indexed by coordinate, which border pieces they show, and how their views,
 * highlights and gears react. The index tests build a grid and ask the manager, while most of the
 * border tests drive a hand-made SlotBorders directly and compare the names of its active pieces.
 * Later tests go through the view of a real cell, or send platform events to a gear. Project
 * events are reached through static accessors, so a listener with references to locals is taken
 * off before its test ends.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "SlotsFixture.h"
#include "board/slots/SlotView.h"
#include "content/board/SampleObstacles.h"
#include "board/engine/Utils.h"
#include "features/topology/MovingPlatform.h"
#include "platform/physics2d/Physics2D.h"
#include "platform/render/Particles.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"

namespace {

using game::Side;
using game::Slot;
using game::SlotBorders;
using slots_test::GameObject;
using slots_test::Handle;
using slots_test::Vector2Int;

// No grid in the set-up: the first test asks the empty index before it builds one, and the tests
// need different sizes.
class SlotIndex : public slots_test::BoardScene {};

TEST_F(SlotIndex, LookupsKeepAllSlotsApartFromTheActiveOnes) {
    // With no cells at all the bounds come out as 0, so callers get a usable number from an empty
    // field.
    EXPECT_EQ(Manager().GetMaxActiveX(), 0);
    EXPECT_EQ(Manager().GetMinActiveY(), 0);
    MakeGrid(game::SlotManager::Width, game::SlotManager::Height);
    // The grid is 12 wide and 9 high, so x ends at 11 and y at 8. One step outside gives null,
    // which is what lets code look for neighbours at the edge without checking the range first.
    EXPECT_EQ(Manager().GetSlot({12, 0}), nullptr);
    EXPECT_EQ(Manager().GetSlot({0, -1}), nullptr);
    // A switched-off cell leaves the active lookup but stays in the full one. The bounds keep
    // their values, since (5, 5) lies inside and the outer rows and columns still have active
    // cells.
    SlotAt(5, 5)->ChangeActive(false, false);
    EXPECT_EQ(Manager().GetActiveSlot({5, 5}), nullptr);
    EXPECT_NE(Manager().GetSlot({5, 5}), nullptr);
    EXPECT_EQ(Manager().GetMaxActiveX(), 11);
    EXPECT_EQ(Manager().GetMaxActiveY(), 8);
    EXPECT_EQ(Manager().GetMinActiveX(), 0);

    // Insertion order: column by column.
    std::vector<Slot*> all = Manager().GetAll();
    ASSERT_EQ(all.size(), 108u);
    // A column holds nine cells, so index 1 is one step up in the first column and index 9 is the
    // foot of the second.
    EXPECT_EQ(all[1]->Coord(), (Vector2Int{0, 1}));
    EXPECT_EQ(all[9]->Coord(), (Vector2Int{1, 0}));
    all.clear();
    EXPECT_EQ(Manager().GetAll().size(), 108u);

    // The plain chip is no bonus; any other chip, the simple test chip too, is one.
    Make<game::AChip>(game::samples::SimpleChipName, "plain")->Setup(SlotAt(0, 0), {1, 1});
    EXPECT_EQ(Manager().CountBonus(), 0);
    ChipAt(1, 0);
    EXPECT_EQ(Manager().CountBonus(), 1);
    // The block covers the whole field first and column 3 is then released, so the order of these
    // two calls matters. The neighbouring column is checked to show that the release does not
    // spread.
    Manager().BlockAllSlotsForTutor(true);
    Manager().UnblockForTutorThisColumn(3);
    EXPECT_FALSE(SlotAt(3, 7)->IsBlockedByTutor);
    EXPECT_TRUE(SlotAt(4, 7)->IsBlockedByTutor);
}

TEST_F(SlotIndex, NeighbourMapsHoldEverySideAndNull) {
    MakeGrid(3, 3);
    Slot* corner = SlotAt(0, 0);
    EXPECT_EQ((*corner)[Side::TopRight], SlotAt(1, 1));
    EXPECT_EQ((*corner)[Side::Left], nullptr);
    // A corner of a 3 by 3 grid has three neighbours, yet the map holds nine keys: the eight sides
    // and Null. Missing neighbours are entries with a null value, so a lookup by side does not
    // fail on an absent key.
    EXPECT_EQ(corner->FallPath->NearSlot.Count(), 9);
    EXPECT_TRUE(corner->FallPath->NearSlot.ContainsKey(Side::Null));
}

TEST_F(SlotIndex, MovedFieldIsReindexedWithFillersInTheFreedPlaces) {
    MakeGrid(game::SlotManager::Width, game::SlotManager::Height);
    auto& platform = *platform::GameObject::Create("Platform")->AddComponent<game::MovingPlatform>();
    Slot* carried = SlotAt(0, 0);
    Slot* filler = SlotAt(11, 8);
    // The filler is the cell that will have to give way: its place is the one the platform moves
    // the carried cell into.
    filler->ChangeActive(false, false);
    carried->ChangeActive(false, false);
    carried->set_ParentPlatform(&platform);
    // From here until the update, two cells claim (11, 8) and none claims (0, 0), so the index
    // does not match the coordinates.
    carried->set_Coord({11, 8});  // the platform moved it into the inactive corner's place

    // The update settles the clash in favour of the carried cell and sends the inactive one to the
    // freed place. The total stays at 108 with no hole, and the filler stays inactive at (0, 0),
    // so it fills the index without becoming playable.
    Manager().UpdateMovedField();
    EXPECT_EQ(Manager().All.Count(), 108);
    for (int x = 0; x < game::SlotManager::Width; ++x)
        for (int y = 0; y < game::SlotManager::Height; ++y) ASSERT_NE(Manager().GetSlot({x, y}), nullptr);
    EXPECT_EQ(Manager().GetSlot({11, 8}), carried);
    EXPECT_EQ(Manager().GetActiveSlot({11, 8}), carried);  // carried cells count as active
    EXPECT_EQ(Manager().GetSlot({0, 0}), filler);
    EXPECT_EQ(filler->Coord(), (Vector2Int{0, 0}));
    EXPECT_EQ(Manager().GetActiveSlot({0, 0}), nullptr);
}

// The border pieces a cell shows for the neighbours it has.
class Borders : public slots_test::BoardScene {
protected:
    void SetUp() override {
        BoardScene::SetUp();
        root = GameObject::Create("Borders");
        // The pieces hang under one root so that Shown can find them by walking its children; a
        // piece made elsewhere would be missing from the result.
        auto piece = [&](const char* name) {
            auto p = GameObject::Create(name);
            p->transform()->SetParent(root->transform(), false);
            return p;
        };
        // Piece 1 is the middle of an open side and the other two are its ends. On the top and
        // bottom sides 0 is the left end; on the right side 0 is the upper end and 2 the lower.
        const char* ends[] = {"0", "1", "2"};
        for (int i = 0; i < 3; ++i) {
            b.leftSide[i] = piece((std::string("left") + ends[i]).c_str());
            b.rightSide[i] = piece((std::string("right") + ends[i]).c_str());
            b.topSide[i] = piece((std::string("top") + ends[i]).c_str());
            b.bottomSide[i] = piece((std::string("bottom") + ends[i]).c_str());
        }
        b.leftTop_inObject = piece("leftTop_in");
        b.rightTop_inObject = piece("rightTop_in");
        b.rightBottom_inObject = piece("rightBottom_in");
        b.leftBottom_inObject = piece("leftBottom_in");
        b.leftTopObject = piece("leftTop");
        b.rightTopObject = piece("rightTop");
        b.rightBottomObject = piece("rightBottom");
        b.leftBottomObject = piece("leftBottom");
    }
    std::vector<std::string> Shown() const {
        std::vector<std::string> shown;
        for (int i = 0; i < root->transform()->childCount(); ++i) {
            auto* child = root->transform()->GetChild(i)->gameObject();
            if (child->activeSelf()) shown.push_back(child->name());
        }
        // The expected lists have to be written in this order. It is plain character order, with
        // digits before capitals, so "right1" comes ahead of "rightBottom".
        std::sort(shown.begin(), shown.end());
        return shown;
    }
    Handle<GameObject> root;
    SlotBorders b;
};

// A side without a neighbour shows its middle piece. What stands at its end depends on the side
// around the corner: if that is open too, an outer corner; if it has a neighbour but the diagonal
// is missing, an end piece; if the diagonal is there as well, an inner corner. With a left
// neighbour alone, the open top gives top1, top0 at the left end and rightTop at the right.
struct BorderCase {
    const char* what;
    // The flags stand in the order of Apply's parameters. The diagonals go left column first, top
    // before bottom, and not clockwise, which is easy to mix up when a case is added.
    bool left, right, top, bottom, leftTop, leftBottom, rightTop, rightBottom;
    std::vector<std::string> shown;
};

TEST_F(Borders, PiecesFollowTheNeighbours) {
    const BorderCase cases[] = {
        {"surrounded", true, true, true, true, true, true, true, true, {}},
        {"four sides, no corners", true, true, true, true, false, false, false, false, {}},
        {"isolated",
         false,
         false,
         false,
         false,
         false,
         false,
         false,
         false,
         {"bottom1", "left1", "leftBottom", "leftTop", "right1", "rightBottom", "rightTop", "top1"}},
        {"left and top only",
         true,
         false,
         true,
         false,
         false,
         false,
         false,
         false,
         {"bottom0", "bottom1", "right0", "right1", "rightBottom"}},
        {"left and top with their corner",
         true,
         false,
         true,
         false,
         true,
         false,
         false,
         false,
         {"bottom0", "bottom1", "right0", "right1", "rightBottom"}},
        {"right column edge with inner corners",
         true,
         false,
         true,
         true,
         true,
         true,
         true,
         true,
         {"right1", "rightBottom_in", "rightTop_in"}},
        {"left neighbour only",
         true,
         false,
         false,
         false,
         false,
         false,
         false,
         false,
         {"bottom0", "bottom1", "right1", "rightBottom", "rightTop", "top0", "top1"}},
        {"top edge between two cells",
         true,
         true,
         false,
         true,
         false,
         true,
         false,
         true,
         {"top0", "top1", "top2"}},
    };
    for (const BorderCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one set of pieces, so the reset keeps what one row has shown out of the
        // next.
        b.Reset();
        b.Apply(c.left, c.right, c.top, c.bottom, c.leftTop, c.leftBottom, c.rightTop, c.rightBottom);
        EXPECT_EQ(Shown(), c.shown);
    }
}

TEST_F(Borders, JointsReplaceInnerCornersWhoseDiagonalIsMissing) {
    b.Reset();
    // The right side is open while the cells above, below and on all diagonals exist, which gives
    // an inner corner at both ends of the right edge.
    b.Apply(true, false, true, true, true, true, true, true);
    ASSERT_EQ(Shown(), (std::vector<std::string>{"right1", "rightBottom_in", "rightTop_in"}));
    // The first flag is false, and the lower right end is what changes: rightBottom_in gives way
    // to the end piece right2, while rightTop_in stays. The flags are thus not in the order Apply
    // uses for its diagonals.
    b.UpdateBordersJoints(false, true, true, true);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"right1", "right2", "rightTop_in"}));
}

TEST_F(Borders, TheSlotViewDrawsFromItsCellsNeighbours) {
    MakeGrid(2, 2);
    // Borders are drawn after the whole grid exists, because a cell drawn before its neighbours
    // were there would show edges towards them.
    for (Slot* slot : Manager().GetAll()) slot->UpdateBorders();
    auto shown = [](const SlotBorders& borders) {
        // Three pieces that must be shown, the left and bottom edges and the corner between them,
        // are followed by two that must not, the right and top edges towards existing cells.
        std::vector<const SlotBorders::Piece*> pieces = {&borders.leftSide[1], &borders.bottomSide[1],
                                                         &borders.leftBottomObject, &borders.rightSide[1],
                                                         &borders.topSide[1]};
        std::vector<bool> out;
        for (const auto* p : pieces) out.push_back((*p)->activeSelf());
        return out;
    };
    // The bottom-left cell of a 2 by 2 field: edges on the left and the bottom only.
    EXPECT_EQ(shown(SlotAt(0, 0)->View->Borders), (std::vector<bool>{true, true, true, false, false}));
}

TEST_F(Borders, SelectionEmitsOneFrameButAnnouncesEachSelect) {
    MakeGrid(1, 1);
    int announced = 0;
    platform::Delegate<void(Slot*)> listener = [&](Slot*) { ++announced; };
    game::Project::OnSlotSelection() += listener;
    auto& view = *SlotAt(0, 0)->View;
    // Taking the selection off a cell that has none stays silent, so listeners do not hear of a
    // change that did not happen.
    view.UnSelect();
    EXPECT_EQ(announced, 0);
    view.Select();
    // The second call is announced again but makes no second frame: the pool still has one copy.
    // Listeners therefore have to cope with hearing of the same cell twice.
    view.Select();
    EXPECT_EQ(announced, 2);
    EXPECT_EQ(pool->CachedCopies(game::samples::SelectionName)->size(), 1u);
    view.UnSelect();
    EXPECT_EQ(announced, 3);
    // The frame goes back to the pool and is not destroyed, so the cached copy can still be read
    // here. Taking the selection off is the third announcement.
    EXPECT_TRUE(pool->CachedCopies(game::samples::SelectionName)->front()->FreeInPool);
    // The listener counts into a local variable, so it must not stay on the event after the test.
    game::Project::OnSlotSelection() -= listener;
}

}  // namespace

namespace {

using game::Side;
using game::Slot;
using slots_test::GameObject;
using slots_test::Handle;
using slots_test::Vector2Int;

class Views : public slots_test::BoardScene {};

TEST_F(Views, CheckerboardIndicationAndGradeMark) {
    MakeGrid(2, 1);
    auto& even = *SlotAt(0, 0)->View;
    // The two sprites alternate with the coordinates: (0, 0) shows the even one, and its neighbour
    // at (1, 0) the odd one.
    auto& odd = *SlotAt(1, 0)->View;
    EXPECT_EQ(even.Overlay->sprite->name, "cell_even");
    EXPECT_EQ(odd.Overlay->sprite->name, "cell_odd");
    EXPECT_EQ(even._collider->size.x, 1.0f);
    odd.SetIndication(game::SlotIndication::InCollection);
    EXPECT_EQ(odd.Overlay->sprite->name, "cell_in_collection");
    // An indication cast from 7 brings back the checkerboard sprite, so the collection look set
    // just before does not stick.
    odd.SetIndication(static_cast<game::SlotIndication>(7));
    EXPECT_EQ(odd.Overlay->sprite->name, "cell_odd");
    odd.UpdateGradeIndicator(true);
    EXPECT_TRUE(odd._gradeIndicator->enabled());
    // Switching the cell off also hides the middle part of its view.
    SlotAt(1, 0)->ChangeActive(false, false);
    EXPECT_FALSE(odd.Middle->gameObject()->activeSelf());
}

TEST_F(Views, AHighlightTintsItsRenderersAndParticles) {
    auto highlight = GameObject::Create("Highlight")->AddComponent<game::ColoredSlotHighlight>();
    auto part = GameObject::Create("Glow");
    part->transform()->SetParent(highlight->transform(), false);
    auto renderer = part->AddComponent<platform::SpriteRenderer>();
    auto particles = part->AddComponent<platform::ParticleSystem>();
    // The part is inactive before the highlight gathers what it will tint, so the search has to
    // include inactive children. Otherwise SetColor would leave this renderer and its particles in
    // their old colour.
    part->SetActive(false);
    highlight->OnAdditionalValidate();
    const platform::Color green{0.0f, 1.0f, 0.0f, 1.0f};
    highlight->SetColor(green);
    EXPECT_EQ(renderer->color, green);
    EXPECT_EQ(particles->main.startColor, green);
}

// One turn of a gear: the side on which it touches the platform's line, the platform's step, and
// the direction expected.
struct GearCase {
    Side gearSide;
    Vector2Int move;
    bool clockWise;
};

TEST_F(Views, AGearTurnsWithAPlatformOnItsLine) {
    MakeGrid(6, 6);
    auto& platform = *platform::GameObject::Create("Platform")->AddComponent<game::MovingPlatform>();
    platform.Slots = {Handle<Slot>(SlotAt(3, 2))};
    // When the platform slides along the touching side, the gear turns as if its rim were dragged:
    // a step to the right over its top is clockwise, a step down on its left is not. The rows Left
    // with {1, 0} and Bottom with {0, 1} move square to that side and still give a fixed
    // direction.
    const GearCase cases[] = {{Side::Top, {1, 0}, true},    {Side::Top, {-1, 0}, false},
                              {Side::Left, {1, 0}, false},  {Side::Left, {0, -1}, false},
                              {Side::Right, {0, -1}, true}, {Side::Bottom, {0, 1}, true}};
    for (const GearCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.gearSide));
        auto gear = GameObject::Create("Gear")->AddComponent<game::SlotGear>();
        // The gear's cell sits one step from the platform's row or column, on its side.
        const Vector2Int self = game::Utils::WithSide({3, 2}, game::SideExtension::OppositeSide(c.gearSide));
        gear->SetPlacement(Manager().GetSlot(self), c.gearSide, {});
        gear->_startSlot->PassingPlatforms = {&platform};
        // A move sent before this step would not be heard, and the gear would stand still for the
        // wrong reason.
        runtime->Step();  // Start subscribes
        game::Project::PlatformMove().Invoke(&platform, c.move);
        EXPECT_TRUE(gear->_isRotating);
        EXPECT_EQ(gear->_isClockWise, c.clockWise);
        // The gear turns between the two events: the move starts it and this one stops it.
        game::Project::AfterPlatformMove().Invoke(&platform);
        EXPECT_FALSE(gear->_isRotating);
        // The cell outlives the gear, and the two Top cases use the same one, so its list is
        // emptied before the next gear comes.
        gear->_startSlot->PassingPlatforms.clear();
        // The old gear is destroyed and a step is run before the next case, so it is out of the
        // way when the next move is sent.
        platform::Object::Destroy(gear->gameObject());
        runtime->Step();
    }
    // A platform off the gear's line leaves it still.
    auto gear = GameObject::Create("Gear")->AddComponent<game::SlotGear>();
    // The platform is listed as passing this cell as well, but its own cell (3, 2) is not in row
    // 5, where the gear's right side points. The list alone is therefore not enough to turn a
    // gear.
    gear->SetPlacement(SlotAt(0, 5), Side::Right, {});
    gear->_startSlot->PassingPlatforms = {&platform};
    runtime->Step();
    game::Project::PlatformMove().Invoke(&platform, {0, 1});
    EXPECT_FALSE(gear->_isRotating);
}

}  // namespace
