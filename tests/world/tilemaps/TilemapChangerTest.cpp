/*
 * Checks how a building step paints its listed tiles into a tilemap, both when the step is
 * completed and when a save is restored. The fixture builds a grid, a map and a changer whose two
 * entries share one cell; the tests drive the changer and then read back tiles, cell scale and the
 * number of active tweens. Completing the step starts cells at scale zero, so time has to be
 * stepped before they reach full size, while a restore paints them at full size at once. Tweens
 * are counted globally, so leftovers are killed before a count is taken.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Contexts.h"
#include "core/contexts/PlayerDataContext.h"
#include "platform/harness/TestRuntime.h"
#include "platform/math/Matrix4x4.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/tilemap/Tilemap.h"
#include "platform/tween/Tween.h"
#include "world/buildings/BuildingSaveData.h"
#include "world/buildings/TilemapChanger.h"

namespace tilemaps_test {
namespace {

using game::BuildingState;
using platform::Handle;
using platform::Ref;
using platform::TileBase;
using platform::Vector3Int;

class TilemapChangerTest : public ::testing::Test {
protected:
    void SetUp() override {
        game::Contexts::sharedInstance()->playerData()->Init();
        auto grid = platform::GameObject::Create("Grid");
        grid->AddComponent<platform::Grid>();
        auto mapObject = platform::GameObject::Create("Floor");
        mapObject->transform()->SetParent(grid->transform());
        map = mapObject->AddComponent<platform::Tilemap>();
        map->SetTile(kept, stone);

        auto object = platform::GameObject::Create("Path");
        changer = object->AddComponent<game::TilemapChanger>();
        changer->set_ID("Path");
        changer->tilemap = map;
        // (1,0) is listed by both entries: the later one wins it.
        changer->tilesData = {{{{0, 0, 0}, {1, 0, 0}}, grass}, {{{1, 0, 0}, {2, 0, 0}}, sand}};
    }

    // The x component stands for the whole scale: 0 is a painted cell that has not popped in yet,
    // 1 is a cell at rest.
    float ScaleOf(Vector3Int cell) const { return map->GetTransformMatrix(cell).lossyScale().x; }

    // Members are constructed in the order they are declared, so the runtime exists before the
    // tiles below are made and outlives them.
    platform::harness::TestRuntime t;
    Ref<TileBase> grass = TileBase::Make("grass");
    Ref<TileBase> sand = TileBase::Make("sand");
    Ref<TileBase> stone = TileBase::Make("stone");
    // Lies outside both entries, so its tile and scale show whether painting spills over to cells
    // that are not listed.
    const Vector3Int kept{5, 5, 0};
    Handle<platform::Tilemap> map;
    Handle<game::TilemapChanger> changer;
};

TEST_F(TilemapChangerTest, DefaultsAndCellsListedOnceWhereTheyFirstAppear) {
    game::TilemapChanger fresh;
    EXPECT_FLOAT_EQ(fresh.timeAnimation, 0.15f);
    EXPECT_FLOAT_EQ(fresh.delayAnimation, 0.05f);
    // The entries hold four positions, but (1,0) appears in both, which leaves three in order of
    // first appearance.
    EXPECT_EQ(changer->GetTilePositions(), (std::vector<Vector3Int>{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}));
}

TEST_F(TilemapChangerTest, CompletingTheStepPaintsTheLaterTileOfASharedCellAndPopsEachCellOnce) {
    platform::Tweens::KillAll();
    changer->CompleteWork();
    EXPECT_EQ(map->GetTile({0, 0, 0}), grass);
    EXPECT_EQ(map->GetTile({1, 0, 0}), sand);
    EXPECT_EQ(map->GetTile({2, 0, 0}), sand);
    EXPECT_EQ(map->GetTile(kept), stone);
    // Three cell tweens (the shared cell once) and the closing call.
    EXPECT_EQ(platform::Tweens::TotalActiveTweens(), 4);
    for (const Vector3Int cell : changer->GetTilePositions()) EXPECT_EQ(ScaleOf(cell), 0.0f);
    EXPECT_EQ(changer->Status(), game::BuildingStatus::NotStarted);

    // The last cell starts at 0.1 s and ends at 0.25 s.
    t.StepSeconds(0.3);
    for (const Vector3Int cell : changer->GetTilePositions()) EXPECT_EQ(ScaleOf(cell), 1.0f);
    EXPECT_EQ(ScaleOf(kept), 1.0f);
}

TEST_F(TilemapChangerTest, RestoreRepaintsWithoutAnimationOnlyOnceAStepWasCompleted) {
    struct Case {
        BuildingState state;
        bool painted;
    } cases[] = {{BuildingState::Destroyed, false}, {BuildingState::State1, true}};
    for (const Case& c : cases) {
        // Empties the listed cells, so that a tile found after ApplyData can only have been
        // painted by that call.
        for (const Vector3Int cell : changer->GetTilePositions()) map->SetTile(cell, nullptr);
        platform::Tweens::KillAll();
        game::BuildingSaveData data;
        data.State = c.state;
        data.BuildState = c.state;
        changer->ApplyData(data);
        EXPECT_EQ(map->HasTile({0, 0, 0}), c.painted) << static_cast<int>(c.state);
        // The shared cell follows the same rule as on completion: the later entry's sand wins over
        // grass.
        EXPECT_EQ(map->GetTile({1, 0, 0}), c.painted ? sand : nullptr) << static_cast<int>(c.state);
        EXPECT_EQ(platform::Tweens::TotalActiveTweens(), 0) << static_cast<int>(c.state);
        if (c.painted) {
            EXPECT_EQ(ScaleOf({2, 0, 0}), 1.0f);
        }
    }
}

}  // namespace
}  // namespace tilemaps_test
