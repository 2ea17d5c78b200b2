// Scale tweens on tile-map cells and their per-cell registry.

#include <gtest/gtest.h>

#include "core/helpers/TileTweenExtension.h"
#include "platform/harness/TestRuntime.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Quaternion.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"
#include "platform/tilemap/Tilemap.h"
#include "platform/tween/Tween.h"

using namespace game;
using platform::Vector2;
using platform::Vector3Int;

namespace {

// Runs scale tweens on single cells of a tile map and reads the outcome from each cell's transform
// matrix. The fixture fills two cells of one map, so a test can work on one and see that the other
// is left alone. Running tweens are listed by map and then by cell, and an entry leaves its list
// when the tween ends or is killed. Time advances only as the tests step the runtime.
class TileTweenTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto go = platform::GameObject::Create("ground");
        go->AddComponent<platform::Grid>();
        map = go->AddComponent<platform::Tilemap>();
        // Both cells share this one tile, so a scale that shows on one cell only must be stored
        // with the cell and not with the tile.
        auto tile = platform::Tile::Make("grass");
        tile->flags = platform::TileFlags::None;
        map->SetTile(cell, tile);
        map->SetTile(other, tile);
    }
    // The diagonal equals the scale only while the cell is not rotated, so the test with a rotated
    // cell compares the whole matrix instead.
    Vector2 ScaleOf(Vector3Int c) const {
        const platform::Matrix4x4 m = map->GetTransformMatrix(c);
        return {m(0, 0), m(1, 1)};
    }
    platform::harness::TestRuntime runtime;
    platform::Handle<platform::Tilemap> map;
    Vector3Int cell{1, 2, 0}, other{3, 3, 0};
};

TEST_F(TileTweenTest, ScaleRunsAfterItsDelayToTheEndAndLeavesTheList) {
    // A start scale other than 1 makes the delay visible: 0.2 seconds in, the cell must still show
    // 0.5, since the tween starts at 0.25 and ends at 0.75.
    TileTweenExtension::SetScale(*map, cell, {0.5f, 0.5f});
    TileTweenExtension::DOScale(*map, cell, {2.0f, 1.5f}, 0.5f, 0.25f);
    EXPECT_EQ(TileTweenExtension::CellTweens(*map, cell).size(), 1u);
    runtime.StepSeconds(0.2);
    EXPECT_EQ(ScaleOf(cell), Vector2(0.5f, 0.5f)) << "still in the delay";
    runtime.StepSeconds(1.0);
    EXPECT_EQ(ScaleOf(cell), Vector2(2.0f, 1.5f));
    EXPECT_TRUE(TileTweenExtension::CellTweens(*map, cell).empty());
    EXPECT_EQ(ScaleOf(other), Vector2(1.0f, 1.0f)) << "other cells untouched";
}

TEST_F(TileTweenTest, KillInTheMiddleKeepsTheLastScaleAndEmptiesTheList) {
    TileTweenExtension::DOScale(*map, cell, {3.0f, 3.0f}, 1.0f, 0.0f);
    // Runs beside the tween that is killed, to show that killing one cell's tweens leaves another
    // cell's running to their end.
    TileTweenExtension::DOPunchScale(*map, other, {0.5f, 0.5f}, 1.0f, 0.0f);
    runtime.StepSeconds(0.5);
    const Vector2 midway = ScaleOf(cell);
    EXPECT_GT(midway.x, 1.0f);
    EXPECT_LT(midway.x, 3.0f);
    TileTweenExtension::DOKill(*map, cell);
    EXPECT_TRUE(TileTweenExtension::CellTweens(*map, cell).empty());
    // Long enough for the killed tween to have finished, had it still been running; the scale must
    // stay exactly where the kill left it.
    runtime.StepSeconds(1.0);
    EXPECT_EQ(ScaleOf(cell), midway);
    EXPECT_NEAR(ScaleOf(other).x, 1.0f, 1e-4f) << "a punch springs back to its start";
    EXPECT_TRUE(TileTweenExtension::CellTweens(*map, other).empty());
}

TEST_F(TileTweenTest, KillWithoutTweensDoesNothingAndMapsKeepOneRecord) {
    TileTweenExtension::DOKill(*map, cell);
    // Killing on a map that has no tweens must not create a record for it.
    EXPECT_TRUE(TileTweenExtension::tilemapTweens().empty());
    TileTweenExtension::DOScale(*map, cell, {2, 2}, 0.1f, 0.0f);
    TileTweenExtension::DOScale(*map, other, {2, 2}, 0.1f, 0.0f);
    // A cell without tweens, on a map that has some: the two running ones stay listed under the
    // map's single record.
    TileTweenExtension::DOKill(*map, Vector3Int{9, 9, 0});
    EXPECT_EQ(TileTweenExtension::tilemapTweens().size(), 1u);
    EXPECT_EQ(TileTweenExtension::CellTweens(*map, cell).size(), 1u);

    auto secondGo = platform::GameObject::Create("water");
    secondGo->AddComponent<platform::Grid>();
    auto second = secondGo->AddComponent<platform::Tilemap>();
    // The same cell coordinates on a second map, which must not reach the tweens of the first.
    TileTweenExtension::DOKill(*second, cell);
    EXPECT_TRUE(TileTweenExtension::CellTweens(*second, cell).empty()) << "another map's cell is its own";
}

TEST_F(TileTweenTest, SetScaleReplacesOnlyTheDiagonalOfARotatedCell) {
    // With a turn of 30 degrees the first two diagonal entries start at about 0.866 and become 2
    // and 3. The off-diagonal entries of about 0.5 in size and the offset (0.25, 0.5) must stay as
    // they were.
    const platform::Matrix4x4 rotated = platform::Matrix4x4::TRS(
        {0.25f, 0.5f, 0}, platform::Quaternion::Euler(0, 0, 30), {1, 1, 1});
    map->SetTransformMatrix(cell, rotated);
    TileTweenExtension::SetScale(*map, cell, {2.0f, 3.0f});
    const platform::Matrix4x4 m = map->GetTransformMatrix(cell);
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            const float expected = r == 0 && c == 0 ? 2.0f : (r == 1 && c == 1 ? 3.0f : rotated(r, c));
            EXPECT_FLOAT_EQ(m(r, c), expected) << r << "," << c;
        }
}

}  // namespace
