// The moving-field slot view as a player sees it: the stones of carried slots, the junction
// pieces where carried slots meet, the edge shadows, the gears on path edges, the shadow mask
// part, and the ordinary look given back when a platform lets a slot go.

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

#include "board/slots/Slot.h"
#include "board/slots/SlotView.h"
#include "content/board/SampleMovingFieldSlot.h"
#include "features/topology/MovingFieldPartView.h"
#include "features/topology/MovingPlatform.h"
#include "match3/ShadowMask.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"
#include "tests/board/slots/SlotsFixture.h"

namespace {

using game::MovingFieldPartView;
using game::MovingPlatform;
using game::Side;
using game::Slot;
using platform::GameObject;
using platform::Handle;
using platform::Vector2Int;

// An empty handle and a renderer without a sprite both give "", so callers can compare names
// without checking first. Whether the renderer is enabled does not count here.
std::string SpriteOf(const Handle<platform::SpriteRenderer>& renderer) {
    return renderer && renderer->sprite ? renderer->sprite->name : "";
}
// The piece's sprite while it is shown, else "".
std::string ShownSprite(const Handle<platform::SpriteRenderer>& renderer) {
    // A hidden piece may still hold the sprite it last showed, so the enabled flag is asked before
    // the name is read.
    return renderer && renderer->enabled() ? SpriteOf(renderer) : "";
}

// The cast gives null for a slot that has no such view or one of another type. Callers dereference
// the result unchecked, so they need slots made from the moving-field template.
MovingFieldPartView* PartOf(const Slot& slot) { return dynamic_cast<MovingFieldPartView*>(slot.MovingFieldPartView()); }

// Every piece of the slot's look that the view touches, as text, for comparing whole looks.
std::string Look(Slot& slot) {
    MovingFieldPartView& part = *PartOf(slot);
    game::SlotView& view = *slot.View;
    // The middle's sprite and sorting order are written down even if its renderer is off, while
    // the junctions count only when shown. A sprite left behind in a hidden junction therefore
    // does not make two looks differ.
    std::string look = "middle=" + SpriteOf(view.Middle) + "@" + std::to_string(view.Middle->sortingOrder) +
                       " overlay=" + (view.Overlay->enabled() ? "on" : "off") +
                       " view=" + (part.enabled() ? "on" : "off") + " mask=" +
                       (part._shadowMaskPart->enabled() ? "on" : "off") + " junctions=" +
                       ShownSprite(part._junctionTop) + "," + ShownSprite(part._junctionBottom) + "," +
                       ShownSprite(part._junctionRight) + " shadows=";
    for (const auto& shadow : part._shadow) look += shadow->enabled() ? "1" : "0";
    // The pieces are walked in one fixed order, the four sides first and then the eight corner
    // pieces, so a digit at a given place stands for the same piece in any two looks. The same
    // walk serves the ordinary and the moving borders.
    const auto borders = [&](const game::SlotBorders& b) {
        std::string shown;
        for (const auto* side : {&b.leftSide, &b.rightSide, &b.topSide, &b.bottomSide})
            for (const auto& piece : *side) shown += piece->activeSelf() ? "1" : "0";
        for (const auto* piece : {&b.leftTop_inObject, &b.rightTop_inObject, &b.rightBottom_inObject,
                                  &b.leftBottom_inObject, &b.leftTopObject, &b.rightTopObject,
                                  &b.rightBottomObject, &b.leftBottomObject})
            shown += (*piece)->activeSelf() ? "1" : "0";
        return shown;
    };
    look += " borders=" + borders(view.Borders) + " moving=" + borders(part._movingBorders) + " gears=";
    // Gears stay in the list after they are hidden, so they are left out here. Otherwise a slot
    // that once had a gear could not match its earlier look.
    for (const auto& gear : part.Gears)
        if (gear->gameObject()->activeSelf()) look += platform::EnumInfo<Side>::ToString(gear->_selfSide) + ";";
    return look;
}

// A 6-by-6 field of moving-field slots, all active, with the scene's shadow mask.
class MovingFieldView : public slots_test::BoardScene {
protected:
    void SetUp() override {
        BoardScene::SetUp();
        game::samples::UseMovingFieldSlot(*pool);
        // The template can be looked up by this name because the line above has just put it into
        // the pool.
        auto* slotTemplate = pool->GetPrefab<Slot>(game::samples::MovingFieldSlotName);
        for (int x = 0; x < 6; ++x)
            for (int y = 0; y < 6; ++y) {
                // The coordinate is set before the slot is handed to the manager, and Initialize
                // comes last, so it runs on a slot that already has its place in the field.
                Slot* slot = pool->Emit<Slot>(slotTemplate);
                slot->set_Coord({x, y});
                Manager().AddSlot({x, y}, slot);
                slot->Initialize();
            }
        // Linking waits until all 36 slots are in the manager: inside the loop the slots to the
        // right and above would not be there yet.
        Manager().UpdateNeighbours();
        for (Slot* slot : Manager().GetAll()) slot->ChangeActive(true, false);
        mask = GameObject::Create("ShadowMask")->AddComponent<game::ShadowMask>();
        platformA = NewPlatform();
    }

    // Each call makes a separate object, so a test can have slots carried by different platforms
    // side by side.
    MovingPlatform* NewPlatform() {
        return GameObject::Create("Platform")->AddComponent<MovingPlatform>().Get();
    }
    Slot* At(int x, int y) { return SlotAt(x, y); }
    MovingFieldPartView& View(int x, int y) { return *PartOf(*At(x, y)); }
    // The slot goes on the platform's list before its parent is set, so whatever
    // set_ParentPlatform sets off already finds it listed. Cells are taken in the order given, and
    // earlier calls for the same platform stay in force.
    void Carry(MovingPlatform* platform, std::initializer_list<Vector2Int> cells) {
        for (Vector2Int c : cells) {
            platform->Slots.push_back(Handle<Slot>(At(c.x, c.y)));
            At(c.x, c.y)->set_ParentPlatform(platform);
        }
    }
    // Holes a platform can pass over.
    void Path(MovingPlatform* platform, std::initializer_list<Vector2Int> cells) {
        // The cell becomes a hole and also learns which platform passes it; a hole without that
        // entry is an ordinary gap. No borders are redrawn here, so a test calls RefreshAll before
        // it looks at the result.
        for (Vector2Int c : cells) {
            At(c.x, c.y)->ChangeActive(false, false);
            At(c.x, c.y)->PassingPlatforms.push_back(platform);
        }
        // A hole drops out of its neighbours' maps; the platform's refresh links it back.
        Manager().UpdateNeighbours();
    }
    void RefreshAll() {
        for (Slot* slot : Manager().GetAll()) slot->UpdateBorders();
    }
    // Counts the entries instead of asking whether there is one, so a part that was added twice
    // shows up as 2.
    int Listings(Slot* slot) {
        const Handle<game::ShadowMaskPart> part = PartOf(*slot)->_shadowMaskPart;
        return static_cast<int>(std::count(mask->Parts().begin(), mask->Parts().end(), part));
    }
    // The sides come in the order of the Gears list, not sorted, so the expected lists in the
    // tests depend on the order in which the gears were made.
    std::vector<std::string> ShownGears(int x, int y) {
        std::vector<std::string> sides;
        for (const auto& gear : View(x, y).Gears)
            if (gear->gameObject()->activeSelf()) sides.push_back(platform::EnumInfo<Side>::ToString(gear->_selfSide));
        return sides;
    }

    Handle<game::ShadowMask> mask;
    MovingPlatform* platformA = nullptr;
};

TEST_F(MovingFieldView, EveryEmittedSlotHasItsViewRegistered) {
    for (Slot* slot : Manager().GetAll()) {
        // This has to be an ASSERT, since the next lines dereference the view. The view is
        // expected to be off because no platform carries the slot yet.
        ASSERT_NE(slot->MovingFieldPartView(), nullptr) << slot->name();
        EXPECT_EQ(PartOf(*slot)->_self.Get(), slot);
        EXPECT_FALSE(PartOf(*slot)->enabled());
    }
}

TEST_F(MovingFieldView, CarriedSlotsShowStonesByParity) {
    // The stone follows the parity of x + y: (2, 3) gives 5, odd and dark, while (2, 4) and (3, 3)
    // give 6, even and light. The cells are taken one after another and all stay on the same
    // platform.
    const struct {
        Vector2Int at;
        const char* stone;
    } cases[] = {{{2, 3}, "moving_field_stone_dark"},
                 {{2, 4}, "moving_field_stone_light"},
                 {{3, 3}, "moving_field_stone_light"},
                 {{0, 1}, "moving_field_stone_dark"}};
    for (const auto& c : cases) {
        Carry(platformA, {c.at});
        const game::SlotView& view = *At(c.at.x, c.at.y)->View;
        EXPECT_EQ(SpriteOf(view.Middle), c.stone) << c.at.x << "," << c.at.y;
        EXPECT_EQ(view.Middle->sortingOrder, 5);
        EXPECT_FALSE(view.Overlay->enabled());
        EXPECT_TRUE(View(c.at.x, c.at.y).enabled());
    }
}

// The three pieces of one slot of a carried group: upper right, lower right, upper left.
TEST_F(MovingFieldView, JunctionsShowWhereCarriedSlotsMeet) {
    // A shared corner is drawn by one slot of the group, which is why the right slot of a pair and
    // the upper slot of a column expect nothing. A square has five shared corners: the lower left
    // slot draws three, the middle one with the four-way piece, and the upper left and lower right
    // slots draw one each.
    const std::string j2 = "moving_field_junction_2", j4 = "moving_field_junction_4";
    const struct {
        const char* name;
        std::vector<Vector2Int> cells;
        Vector2Int at;
        std::string top, bottom, right;
    } cases[] = {
        {"lone", {{2, 2}}, {2, 2}, "", "", ""},
        {"left of a pair", {{2, 2}, {3, 2}}, {2, 2}, j2, j2, ""},
        {"right of a pair", {{2, 2}, {3, 2}}, {3, 2}, "", "", ""},
        {"below in a column", {{2, 2}, {2, 3}}, {2, 2}, j2, "", j2},
        {"above in a column", {{2, 2}, {2, 3}}, {2, 3}, "", "", ""},
        {"lower left of a square", {{2, 2}, {3, 2}, {2, 3}, {3, 3}}, {2, 2}, j4, j2, j2},
        {"upper left of a square", {{2, 2}, {3, 2}, {2, 3}, {3, 3}}, {2, 3}, j2, "", ""},
        {"lower right of a square", {{2, 2}, {3, 2}, {2, 3}, {3, 3}}, {3, 2}, j2, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new platform for each case keeps the cells of earlier cases out of its Slots list.
        MovingPlatform* platform = NewPlatform();
        // Turned on one by one, as a platform takes its cells: a later cell refreshes earlier ones.
        for (Vector2Int cell : c.cells) {
            platform->Slots.push_back(Handle<Slot>(At(cell.x, cell.y)));
            At(cell.x, cell.y)->set_ParentPlatform(platform);
        }
        MovingFieldPartView& view = View(c.at.x, c.at.y);
        EXPECT_EQ(ShownSprite(view._junctionTop), c.top);
        EXPECT_EQ(ShownSprite(view._junctionBottom), c.bottom);
        EXPECT_EQ(ShownSprite(view._junctionRight), c.right);
        // The cases use the same cells again, so these are let go before the next one starts.
        for (Vector2Int cell : c.cells) At(cell.x, cell.y)->set_ParentPlatform(nullptr);
    }
}

TEST_F(MovingFieldView, JunctionPiecesSitOnTheSharedCorners) {
    // For two slots side by side the shared edge is the right one of (2, 2), so both pieces sit at
    // its ends, 0.523 above and below the slot's centre, and the lower one is turned half round.
    Carry(platformA, {{2, 2}, {3, 2}});
    const MovingFieldPartView& pair = View(2, 2);
    const platform::Vector3 top = pair._junctionTop->transform()->localPosition();
    const platform::Vector3 bottom = pair._junctionBottom->transform()->localPosition();
    EXPECT_FLOAT_EQ(top.x, 0.5f);
    EXPECT_FLOAT_EQ(top.y, 0.523f);
    EXPECT_FLOAT_EQ(bottom.y, -0.523f);
    EXPECT_NEAR(pair._junctionBottom->transform()->localEulerAngles().z, 180.0f, 1e-3f);

    MovingPlatform* column = NewPlatform();
    // In a column the shared edge is the top one of the lower slot. Its pieces sit at the left and
    // right ends of that edge, at x -0.5 for _junctionRight, and are turned a quarter either way.
    // The column stands next to the pair but belongs to another platform.
    Carry(column, {{4, 2}, {4, 3}});
    const MovingFieldPartView& lower = View(4, 2);
    EXPECT_FLOAT_EQ(lower._junctionRight->transform()->localPosition().x, -0.5f);
    EXPECT_NEAR(lower._junctionRight->transform()->localEulerAngles().z, 90.0f, 1e-3f);
    EXPECT_NEAR(lower._junctionTop->transform()->localEulerAngles().z, 270.0f, 1e-3f);
    EXPECT_FLOAT_EQ(lower._junctionTop->transform()->localPosition().y, 0.5f);
}

TEST_F(MovingFieldView, ShadowsFallOnSidesWithAnUncarriedNeighbour) {
    // In (2, 2) the first digit is 0 because the right neighbour is carried too; the neighbours
    // above, left and below are not, which gives 0111.
    Carry(platformA, {{2, 2}, {3, 2}});
    Carry(NewPlatform(), {{0, 0}});
    const auto shadows = [&](int x, int y) {
        std::string shown;
        for (const auto& shadow : View(x, y)._shadow) shown += shadow->enabled() ? "1" : "0";
        return shown;
    };
    // Right, Top, Left, Bottom.
    EXPECT_EQ(shadows(2, 2), "0111");
    // The third digit stands for the left side, where the carried (2, 2) lies.
    EXPECT_EQ(shadows(3, 2), "1101");
    EXPECT_EQ(shadows(0, 0), "1100");  // no neighbours beyond the field's edge
}

TEST_F(MovingFieldView, GearsOnEveryPathSideAreReusedAndHiddenAwayFromThePath) {
    // Both holes touch (2, 2), one on its right and one above, so one slot needs two gears at
    // once.
    Path(platformA, {{3, 2}, {2, 3}});
    RefreshAll();
    EXPECT_EQ(ShownGears(2, 2), (std::vector<std::string>{"Right", "Top"}));
    MovingFieldPartView& view = View(2, 2);
    ASSERT_EQ(view.Gears.size(), 2u);
    for (const auto& gear : view.Gears) {
        EXPECT_EQ(gear->_selfSlot.Get(), At(2, 2));
        EXPECT_EQ(gear->transform()->parent(), view.transform());
        // The number of the side times 45 degrees is the gear's turn, so the order of the values
        // in Side matters to how gears are drawn.
        EXPECT_NEAR(gear->transform()->localEulerAngles().z, 45.0f * static_cast<int>(gear->_selfSide), 1e-3f);
    }
    // The right path edge ends against a fixed slot above it: the gear sits by the inner corner.
    const platform::Vector3 root = view.Gears[0]->_root->transform()->localPosition();
    EXPECT_FLOAT_EQ(root.x, 0.7f);
    EXPECT_FLOAT_EQ(root.y, 0.4f);
    // Holes, and slots beside no path, show none.
    EXPECT_TRUE(ShownGears(3, 2).empty());
    EXPECT_TRUE(ShownGears(0, 0).empty());

    // The cells stay holes here and lose only their platform, which shows that gears depend on the
    // path and not on the gap.
    At(3, 2)->PassingPlatforms.clear();
    At(2, 3)->PassingPlatforms.clear();
    RefreshAll();
    EXPECT_TRUE(ShownGears(2, 2).empty());

    // This cell is still an active slot, so being listed as passed is enough to bring out a gear
    // on the side facing it.
    At(1, 2)->PassingPlatforms.push_back(platformA);
    RefreshAll();
    RefreshAll();
    EXPECT_EQ(ShownGears(2, 2), (std::vector<std::string>{"Left"}));
    // There were two gears from before and one side is needed now. One of them is moved to the
    // left side and the other stays hidden; a third would mean that gears are made anew on a
    // refresh.
    EXPECT_EQ(view.Gears.size(), 2u);
}

TEST_F(MovingFieldView, PathBordersDrawTowardsThePathAndJoinTheOrdinaryOnes) {
    Path(platformA, {{3, 2}});
    At(2, 1)->ChangeActive(false, false);  // a hole no platform passes
    // Path rebuilt the neighbour maps before (2, 1) became a hole, so they have to be rebuilt once
    // more before the borders are drawn.
    Manager().UpdateNeighbours();
    RefreshAll();
    const game::SlotBorders& ordinary = At(2, 2)->View->Borders;
    const game::SlotBorders& moving = View(2, 2)._movingBorders;
    EXPECT_FALSE(ordinary.rightSide[1]->activeSelf());  // the path counts as field
    EXPECT_TRUE(moving.rightSide[1]->activeSelf());
    // Below lies a gap without a platform, so here the two sets change roles: the ordinary border
    // is drawn and the path border is not. On the left is a fixed slot, where the path set draws
    // nothing.
    EXPECT_TRUE(ordinary.bottomSide[1]->activeSelf());
    EXPECT_FALSE(moving.bottomSide[1]->activeSelf());
    EXPECT_FALSE(moving.leftSide[1]->activeSelf());
    // The two sets meet at the lower right corner: the outer corner of the path set, drawn
    // behind the fixed slot below the path.
    EXPECT_TRUE(moving.rightBottomObject->activeSelf());
    EXPECT_FALSE(moving.rightBottom_inObject->activeSelf());
    EXPECT_FALSE(ordinary.rightBottom_inObject->activeSelf());
    EXPECT_EQ(moving.rightBottomObject->GetComponent<platform::SpriteRenderer>()->sortingOrder, -1);
}

TEST_F(MovingFieldView, MaskPartIsOnOnlyBesideAPathAndListedOnce) {
    Path(platformA, {{3, 2}});
    RefreshAll();
    // The second refresh changes nothing on the field; it is there to catch a part that adds
    // itself to the mask again each time.
    RefreshAll();
    EXPECT_TRUE(View(4, 3)._shadowMaskPart->enabled());  // diagonal to the path
    EXPECT_EQ(Listings(At(4, 3)), 1);
    EXPECT_FALSE(View(0, 0)._shadowMaskPart->enabled());
    EXPECT_FALSE(View(3, 2)._shadowMaskPart->enabled());  // the hole itself
    EXPECT_EQ(Listings(At(3, 2)), 0);

    // The slot is still diagonal to the path, but once it is carried its part has to switch off
    // and leave the mask's list.
    Carry(NewPlatform(), {{4, 3}});
    RefreshAll();
    EXPECT_FALSE(View(4, 3)._shadowMaskPart->enabled());
    EXPECT_EQ(Listings(At(4, 3)), 0);
}

TEST_F(MovingFieldView, TurningOffGivesBackTheOrdinaryLook) {
    // The path runs along the left of both slots, so the look to be given back is not a bare one:
    // its mask part is on and listed.
    Path(platformA, {{1, 2}, {1, 3}});
    RefreshAll();
    const std::string ordinary = Look(*At(2, 2));
    Carry(platformA, {{2, 2}, {2, 3}});
    RefreshAll();
    // Without this check the comparison below would also pass if being carried had changed
    // nothing.
    ASSERT_NE(Look(*At(2, 2)), ordinary);

    // No RefreshAll follows, so letting the slots go must restore the look by itself. The upper
    // slot goes first, which leaves (2, 2) carried alone for a moment.
    At(2, 3)->set_ParentPlatform(nullptr);
    At(2, 2)->set_ParentPlatform(nullptr);
    EXPECT_EQ(Look(*At(2, 2)), ordinary);
    EXPECT_EQ(Listings(At(2, 2)), 1);
}

// The field builder makes every slot from the pool's first slot template.
TEST_F(MovingFieldView, OnlyAMovingFieldPoolPutsItsSlotFirst) {
    // The list is fetched anew on each call, so the answer follows the changes made to the pool in
    // between.
    const auto firstSlot = [&] { return pool->GetPrefabList<Slot>().front()->name(); };
    EXPECT_EQ(firstSlot(), game::samples::MovingFieldSlotName);
    game::samples::UseMovingFieldSlot(*pool);
    EXPECT_EQ(pool->GetPrefabList<Slot>().size(), 2u);  // in front once, however often asked
    // Passing false takes the moving-field slot out again, and the ordinary slot is the one
    // template left.
    game::samples::UseMovingFieldSlot(*pool, false);
    EXPECT_EQ(firstSlot(), game::samples::SlotName);
    EXPECT_EQ(pool->GetPrefabList<Slot>().size(), 1u);

    // This pool is filled with the sample templates alone, without the call that SetUp makes, to
    // show that the ordinary slot comes first by default.
    auto ordinary = GameObject::Create("Pool")->AddComponent<game::ContentPool>();
    game::samples::AddSampleTemplates(*ordinary);
    EXPECT_EQ(ordinary->GetPrefabList<Slot>().front()->name(), game::samples::SlotName);
}

}  // namespace
