/*
 * Checks a tilemap that sits under a grid: what each cell stores, how cell coordinates become
 * world positions, and what a handle is worth once its map is destroyed. The fixture builds a
 * parent object with the grid and a child with the map, so positions depend on the parent's
 * transform and cell size.
 */
#include <gtest/gtest.h>

#include <unordered_map>

#include "platform/base/Exception.h"
#include "platform/loop/Runtime.h"
#include "platform/scene/GameObject.h"
#include "platform/tilemap/Tilemap.h"

namespace platform {
namespace {

class TilemapTest : public ::testing::Test {
protected:
    void SetUp() override {
        grid = GameObject::Create("Grid");
        // Cells are 2 wide and 1 high, so mixing up the axes would show in the position test.
        grid->AddComponent<Grid>()->cellSize = {2, 1, 1};
        auto go = GameObject::Create("Ground");
        go->transform()->SetParent(grid->transform());
        map = go->AddComponent<Tilemap>();
    }
    Runtime rt;
    Handle<GameObject> grid;
    Handle<Tilemap> map;
};

TEST_F(TilemapTest, CellsKeepTilesMatricesAndFlags) {
    auto grass = Tile::Make("grass");
    const Vector3Int p{1, 2, 0};
    EXPECT_FALSE(map->GetTile(p));
    EXPECT_EQ(map->GetTransformMatrix(p), Matrix4x4::identity());
    map->SetTile(p, grass);
    EXPECT_EQ(map->GetTile(p), grass);
    Matrix4x4 m = Matrix4x4::TRS({0, 0, 0}, Quaternion::Euler({0, 0, 30}), {1, 1, 1});
    // Breaks the pure rotation, so the cell has to keep the whole matrix; rebuilding it from
    // position, rotation and scale would not give this one back.
    m(0, 0) = 1.5f;
    map->SetTransformMatrix(p, m);
    EXPECT_EQ(map->GetTransformMatrix(p), m);
    map->AddTileFlags(p, TileFlags::LockTransform);
    map->SetTransformMatrix(p, Matrix4x4::identity());  // locked: ignored
    EXPECT_EQ(map->GetTransformMatrix(p), m);
    map->SetTile(p, grass);  // setting again restores the tile's own matrix and flags
    EXPECT_EQ(map->GetTransformMatrix(p), Matrix4x4::identity());
    EXPECT_EQ(map->GetTileFlags(p), TileFlags::LockColor);
    map->SetTiles({{0, 0, 0}, {3, 0, 0}}, {grass, nullptr});
    // Cell p still holds grass and (0,0,0) now does too; the null tile at (3,0,0) adds nothing.
    EXPECT_EQ(map->GetUsedTilesCount(), 2);
    EXPECT_THROW(map->SetTiles({{0, 0, 0}}, {}), ArgumentError);
    map->SetTile(p, nullptr);
    EXPECT_FALSE(map->HasTile(p));
}

TEST_F(TilemapTest, CellPositionsThroughTheGrid) {
    grid->transform()->set_position({10, 0, 0});
    struct Case {
        Vector3Int cell;
        Vector3 world, centre;
    };
    // Second case: x = 10 + 2 * 2 = 14, and the centre adds half a cell, (1, 0.5). Going back, y =
    // -0.5 must round down to cell -1; cutting toward zero would give 0.
    const Case cases[] = {{{0, 0, 0}, {10, 0, 0}, {11, 0.5f, 0}}, {{2, -1, 0}, {14, -1, 0}, {15, -0.5f, 0}}};
    for (const Case& c : cases) {
        EXPECT_EQ(map->CellToWorld(c.cell), c.world);
        EXPECT_EQ(map->GetCellCenterWorld(c.cell), c.centre);
        EXPECT_EQ(map->WorldToCell(c.centre), c.cell);
    }
}

TEST_F(TilemapTest, HandlesAreKeysThatNeverMatchADestroyedMap) {
    std::unordered_map<Handle<Tilemap>, int> byMap;
    byMap[map] = 1;
    EXPECT_EQ(byMap.count(map), 1u);
    const Handle<Tilemap> old = map;
    Object::Destroy(Handle<Object>(map->gameObject()));
    rt.Step();
    EXPECT_FALSE(old);
    auto other = GameObject::Create("Other")->AddComponent<Tilemap>();
    EXPECT_FALSE(other == old);
}

}  // namespace
}  // namespace platform
