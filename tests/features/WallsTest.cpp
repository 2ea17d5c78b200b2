// Walls built from level data on a small field: which sides they block, how explosions and pets
// take their layers, and that the fall sides open again once a segment is gone.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/data/LevelExtensionInfo.h"
#include "board/data/LevelParameter.h"
#include "board/data/SlotSettings.h"
#include "board/engine/Project.h"
#include "content/board/SampleWalls.h"
#include "features/topology/Walls.h"
#include "match3/Falling.h"
#include "tests/board/chips/ChipsFixture.h"
#include "tests/board/slots/SlotsFixture.h"
#include "testkit/GravitationData.h"

namespace {

using game::Side;
using game::Walls;
using platform::Vector2Int;

struct WallData {
    Vector2Int at;
    const char* key;
    int layers;
};

class WallsField : public slots_test::BoardScene {
protected:
    // A 5-by-5 design with the walls of the list, built by the extension from its level data.
    Walls* Build(const std::vector<WallData>& walls) {
        MakeGrid(5, 5);
        for (int x = 0; x < 5; ++x)
            for (int y = 0; y < 5; ++y)
                registry->FieldAssistant->SlotSettingsMap[{x, y}] = platform::MakeRef<game::SlotSettings>(Vector2Int{x, y});
        auto info = platform::MakeRef<game::LevelExtensionInfo>(std::string(game::samples::WallsName));
        for (const WallData& w : walls) info->Item(w.at, true)->Item(w.key)->set_Int(w.layers);
        Walls* extension = pool->Emit<Walls>(pool->GetPrefab<Walls>(game::samples::WallsName), false, true);
        extension->Initialize();
        extension->Setup(info);
        return extension;
    }
};

TEST_F(WallsField, BothSlotsOfAnEdgeAskTheSameSegment) {
    Build({{{4, 4}, "v", 1}, {{3, 3}, "h", 1}, {{0, 2}, "v", 1}, {{-1, 2}, "h", 1}, {{2, 0}, "v", 0}});
    struct Case {
        Vector2Int at;
        Side side;
        bool blocked;
    };
    const Case cases[] = {
        {{3, 4}, Side::Right, true},       {{4, 4}, Side::Left, true},     {{3, 4}, Side::Bottom, true},
        {{3, 3}, Side::Top, true},         {{0, 2}, Side::Left, true},     {{3, 4}, Side::Left, false},
        {{4, 4}, Side::Top, false},        {{3, 3}, Side::Right, false},   {{2, 0}, Side::Left, false},
        {{3, 4}, Side::BottomRight, false}, {{4, 4}, Side::TopLeft, false}, {{3, 3}, Side::TopRight, false},
        {{4, 3}, Side::TopLeft, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Walls::IsBlocking(c.at, c.side), c.blocked)
            << "(" << c.at.x << ", " << c.at.y << ") side " << static_cast<int>(c.side);
    // The edge segment is built from the outside coordinate's visit; the one between two outside
    // coordinates and the zero-layer one are never built.
    ASSERT_NE(Walls::GetWallAt({0, 2}), nullptr);
    EXPECT_EQ(Walls::GetWallAt({0, 2})->Vertical.Layer, 1);
    EXPECT_EQ(Walls::GetWallAt({-1, 2}), nullptr);
    EXPECT_EQ(Walls::GetWallAt({2, 0}), nullptr);
}

TEST_F(WallsField, HitsTakeLayersOnlyWhenBothSlotsAreInTheList) {
    struct Case {
        const char* name;
        std::vector<Vector2Int> slots;
        bool pet;
        int vertical;
        int horizontal;
    };
    // The wall coordinate (2, 2): its vertical segment towards (1, 2), its horizontal towards (2, 3).
    const Case cases[] = {
        {"one slot of a pair", {{2, 2}}, false, 2, 2},
        {"a slot and a diagonal one", {{2, 2}, {1, 3}}, false, 2, 2},
        {"both slots of the vertical", {{1, 2}, {2, 2}}, false, 1, 2},
        {"all three slots", {{2, 3}, {2, 2}, {1, 2}}, false, 1, 1},
        {"a pet's path", {{1, 2}, {2, 2}, {2, 3}}, true, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        Build({{{2, 2}, "v", 2}, {{2, 2}, "h", 2}});
        if (c.pet) {
            std::vector<game::Slot*> path;
            for (Vector2Int at : c.slots) path.push_back(SlotAt(at.x, at.y));
            game::Project::PetMove().Invoke(path);
        } else {
            game::Project::ExplosionHit().Invoke(c.slots, nullptr, c.slots.front());
        }
        const game::WallView* view = Walls::GetWallAt({2, 2});
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->Vertical.Layer, c.vertical);
        EXPECT_EQ(view->Horizontal.Layer, c.horizontal);
        EXPECT_EQ(Walls::IsBlocking({1, 2}, Side::Right), c.vertical > 0);
        EXPECT_EQ(Walls::IsBlocking({2, 3}, Side::Bottom), c.horizontal > 0);
    }
}

TEST_F(WallsField, TheLastLayerGoneOpensTheFallAcrossTheEdge) {
    Build({{{2, 1}, "h", 2}});
    game::FallPath& above = *SlotAt(2, 2)->FallPath;
    EXPECT_FALSE(above.HasFallingSide(Side::Bottom));
    Walls::TryDestroyWalls({{2, 1}, {2, 2}}, false);
    // One layer left: the sprite is gone but the segment still blocks.
    EXPECT_FALSE(above.HasFallingSide(Side::Bottom));
    EXPECT_TRUE(Walls::IsBlocking({2, 2}, Side::Bottom));
    Walls::TryDestroyWalls({{2, 1}, {2, 2}}, false);
    EXPECT_TRUE(above.HasFallingSide(Side::Bottom));
    EXPECT_FALSE(Walls::IsBlocking({2, 1}, Side::Top));
}

TEST_F(WallsField, AChipHeldByTheLastLayerFallsAcrossTheEdgeOnceItGoes) {
    auto hub = platform::GameObject::Create("Hub")->AddComponent<game::Project>();
    hub->FallSpeed = 0.25f;
    StartSession(true);
    auto driver = platform::GameObject::Create("GravityDriver")->AddComponent<chips_test::FallingDriver>();
    driver->step = [this] { rule->Falling->Update(); };
    Build({{{2, 1}, "h", 1}});
    // Straight falls only, so that the chip's one way down is across the wall.
    gravitation_test::Emit(*pool, gravitation_test::Data({}, true));
    game::AChip* chip = ChipAt(2, 2);
    chip->Mover().TryFall();
    StepFixed(60);
    ASSERT_EQ(SlotAt(2, 2)->Chip(), chip) << "the wall holds it";
    Walls::TryDestroyWalls({{2, 1}, {2, 2}}, false);
    for (int frames = 0; frames < 600 && SlotAt(2, 0)->Chip() != chip; ++frames) StepFixed(1);
    EXPECT_EQ(SlotAt(2, 0)->Chip(), chip);
}

TEST_F(WallsField, KillingTheExtensionForgetsItsViewsAndHits) {
    Walls* walls = Build({{{2, 2}, "v", 1}});
    walls->Kill();
    EXPECT_EQ(Walls::Current(), nullptr);
    EXPECT_EQ(Walls::GetWallAt({2, 2}), nullptr);
    EXPECT_FALSE(Walls::IsBlocking({2, 2}, Side::Left));
    // No listener is left behind: a later explosion finds nothing to damage.
    game::Project::ExplosionHit().Invoke({{1, 2}, {2, 2}}, nullptr, {2, 2});
}

}  // namespace
