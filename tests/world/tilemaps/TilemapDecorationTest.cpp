/*
 * Exercises a decoration that repaints a list of tilemap cells with one of several tile variants
 * and reports through save data, an entity and an icon. Make builds it over its cells with three
 * variants; variant i reads back as the state numbered i + 1, so variant 1 is State2. The tests
 * set a variant by plain view, animated view, preview, finished step or restore, then read tiles,
 * cell scale and signals. Animated paths need time to be stepped before cells reach full size and
 * the finish is announced. Contexts and tweens are global, so tests reset what they rely on.
 */
#include <gtest/gtest.h>

#include <any>
#include <array>
#include <string>
#include <vector>

#include "core/Contexts.h"
#include "core/contexts/CharacterContext.h"
#include "core/contexts/PlayerDataContext.h"
#include "core/generated/CharacterEntity.h"
#include "core/generated/WorldEntity.h"
#include "platform/harness/TestRuntime.h"
#include "platform/loop/Time.h"
#include "platform/math/Matrix4x4.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/tilemap/Tilemap.h"
#include "platform/tween/Tween.h"
#include "core/contexts/WorldContext.h"
#include "world/buildings/BuildingHelper.h"
#include "world/buildings/DecorationIcon.h"
#include "world/buildings/DecorationSaveData.h"
#include "world/buildings/DecorationSaver.h"
#include "world/buildings/TilemapDecoration.h"

namespace tilemaps_test {
namespace {

using game::BuildingState;
using platform::Handle;
using platform::Ref;
using platform::TileBase;
using platform::Vector3Int;

class TilemapDecorationTest : public ::testing::Test {
protected:
    void SetUp() override {
        game::Contexts::sharedInstance()->playerData()->Init();
        auto grid = platform::GameObject::Create("Grid");
        grid->AddComponent<platform::Grid>();
        auto mapObject = platform::GameObject::Create("Lawn");
        mapObject->transform()->SetParent(grid->transform());
        map = mapObject->AddComponent<platform::Tilemap>();
    }

    // A decoration over `cells` cells in a row, each holding the scene's own tile.
    Handle<game::TilemapDecoration> Make(int cells) {
        auto object = platform::GameObject::Create("Lawn");
        // The object stays inactive until id, map, cells and variants are in place, so the
        // components wake up with their data already set.
        object->SetActive(false);
        auto decoration = object->AddComponent<game::TilemapDecoration>();
        decoration->set_ID("Lawn");
        decoration->tilemap = map;
        for (int i = 0; i < cells; ++i) {
            decoration->AddTile({i, 0, 0});
            map->SetTile({i, 0, 0}, scene);
        }
        // The position in this list is the variant index that SetView, SetPreview and GetState
        // take, so the order of `variants` matters to the expectations.
        for (const Ref<TileBase>& tile : variants) {
            game::Meta::World::TileMapCustomizableState state;
            state.tile = tile;
            decoration->states.push_back(state);
        }
        object->SetActive(true);
        return decoration;
    }

    // With an empty cell list this is true for any tile, so the zero-cell case passes it without
    // proving that anything was painted.
    bool AllCells(const game::TilemapDecoration& d, const Ref<TileBase>& tile) const {
        for (const Vector3Int cell : d.tiles)
            if (map->GetTile(cell) != tile) return false;
        return true;
    }
    float ScaleOf(Vector3Int cell) const { return map->GetTransformMatrix(cell).lossyScale().x; }

    platform::harness::TestRuntime t;
    Ref<TileBase> scene = TileBase::Make("scene");
    std::vector<Ref<TileBase>> variants{TileBase::Make("moss"), TileBase::Make("clover"), TileBase::Make("roses")};
    Handle<platform::Tilemap> map;
};

TEST_F(TilemapDecorationTest, SettingWithAnimationPopsTheCellsAndFinishesAfterTheLastPopOnUnscaledTime) {
    struct Case {
        int cells;
        float timeScale;
        double finishAt;
    } cases[] = {{10, 1.0f, 0.65}, {10, 0.5f, 0.65}, {0, 1.0f, 0.15}};
    for (const Case& c : cases) {
        // Tweens of the previous case would otherwise keep running, since its decoration works on
        // the same map.
        platform::Tweens::KillAll();
        platform::Time::set_timeScale(c.timeScale);
        Handle<game::TilemapDecoration> decoration = Make(c.cells);
        game::WorldEntity* entity = decoration->Entity();
        ASSERT_NE(entity, nullptr);
        ASSERT_TRUE(entity->hasCustomizable());

        decoration->SetViewWithAnimation(1);
        EXPECT_EQ(decoration->CurrentState(), BuildingState::State2);  // variant 1
        EXPECT_TRUE(AllCells(*decoration, variants[1]));
        for (const Vector3Int cell : decoration->tiles) EXPECT_EQ(ScaleOf(cell), 0.0f);

        double finishedAt = -1.0, elapsed = 0.0;
        // The limit of 100 frames is 2 s of counted time. If the signal never comes, finishedAt
        // stays at -1 and the comparison below fails instead of the loop hanging.
        for (int frame = 0; frame < 100 && finishedAt < 0; ++frame) {
            t.Step();
            // Each frame counts as a full 0.02 s whatever the time scale is, so this sum is
            // unscaled time.
            elapsed += 0.02;
            if (entity->hasDecorationSignal()) finishedAt = elapsed;
        }
        // The signal is only looked for once per frame, so the time found can be off by one 0.02 s
        // frame; the extra 0.001 absorbs rounding.
        EXPECT_NEAR(finishedAt, c.finishAt, 0.021) << c.cells << " cells at scale " << c.timeScale;
        ASSERT_TRUE(entity->hasDecorationSignal());
        EXPECT_EQ(entity->decorationSignal()->value, game::DecorationSignal::Finish);
        EXPECT_EQ(entity->decorationSignal()->source, game::DecorationSource::None);
        t.StepSeconds(1.0);
        for (const Vector3Int cell : decoration->tiles) EXPECT_EQ(ScaleOf(cell), 1.0f);
    }
    // The time scale is set through a static call and not on an object of this test, so it is left
    // at its normal value.
    platform::Time::set_timeScale(1.0f);
}

TEST_F(TilemapDecorationTest, RestoreRepaintsTheSavedVariantAndAnswersTheUnlockedVariantsFromItsRecord) {
    struct Case {
        const char* name;
        bool restored;
        BuildingState state;
        bool updated;
        std::array<bool, 4> slots;
        int unlocked;
        size_t slotCount;
    } cases[] = {
        {"never restored", false, BuildingState::Destroyed, false, {true, false, false, false}, 0, 0},
        {"destroyed", true, BuildingState::Destroyed, false, {true, true, false, false}, 0, 0},
        {"not updated at 0", true, BuildingState::State1, false, {true, false, false, false}, 1, 4},
        {"not updated at 2", true, BuildingState::State3, false, {true, false, false, false}, 2, 4},
        {"updated", true, BuildingState::State2, true, {true, true, false, true}, 3, 4},
    };
    // The unlocked count is more than a tally of true slots. The record at State3 that is not
    // updated has one true slot yet counts 2, while the updated one counts its three true slots.
    // Without a built variant the count is 0 and the slot list is empty, even if the record has
    // slots set.
    for (const Case& c : cases) {
        // Make writes the scene's tile back into the same three cells, so paint from the previous
        // case cannot satisfy this one.
        Handle<game::TilemapDecoration> decoration = Make(3);
        if (c.restored) {
            // Handed in by value, as a saver may: the decoration must not keep pointing into it.
            game::DecorationSaveData record;
            record.State = c.state;
            record.BuildState = c.state;
            record.Updated = c.updated;
            record.Slots = c.slots;
            decoration->ApplyData(record);
        }
        // A destroyed record is restored without painting and leaves Data() null, just like a
        // decoration that was never restored. The state is used as an index into `variants` only
        // when this is true: State1 casts to 0, State2 to 1 and State3 to 2.
        const bool painted = c.restored && c.state != BuildingState::Destroyed;
        EXPECT_TRUE(AllCells(*decoration, painted ? variants[static_cast<size_t>(c.state)] : scene)) << c.name;
        EXPECT_EQ(decoration->Data() != nullptr, painted) << c.name;
        EXPECT_EQ(decoration->GetUnlockedStates(), c.unlocked) << c.name;
        const std::vector<bool> slots = decoration->GetCustomizableStates();
        ASSERT_EQ(slots.size(), c.slotCount) << c.name;
        for (size_t i = 0; i < slots.size(); ++i) EXPECT_EQ(slots[i], c.slots[i]) << c.name << " slot " << i;
    }
}

TEST_F(TilemapDecorationTest, ABoundSaverRecordIsTheOneAnsweredFromAndARestoreWritesIntoIt) {
    Handle<game::TilemapDecoration> decoration = Make(2);
    game::DecorationSaveData saverRecord;
    // The decoration keeps this address and does not copy the record, so the record has to live as
    // long as the decoration is asked about it.
    decoration->set_Data(&saverRecord);
    // A new game: the saver's new record answers.
    EXPECT_EQ(decoration->GetCustomizableStates(), (std::vector<bool>{true, false, false, false}));

    game::DecorationSaveData loaded;
    loaded.State = BuildingState::State3;  // variant 2
    loaded.Updated = true;
    loaded.Slots = {true, true, true, false};
    // std::any matches on the exact stored type, so the cast to the base pointer decides what
    // ApplyData finds inside. Here it is a pointer to the loaded record, whereas the restore test
    // hands over the record itself.
    decoration->ApplyData(std::any(static_cast<game::BuildingSaveData*>(&loaded)));
    // The restore copies the loaded values into the bound record and keeps the binding; pointing
    // at `loaded` instead would cut the saver off from later changes.
    EXPECT_EQ(decoration->Data(), &saverRecord);
    EXPECT_EQ(saverRecord.State, BuildingState::State3);
    EXPECT_EQ(decoration->GetUnlockedStates(), 3);
    // Changing the bound record directly raises the count from 3 to 4, so the answer is worked out
    // from the record on each call and not remembered from the restore.
    saverRecord.Slots[3] = true;
    EXPECT_EQ(decoration->GetUnlockedStates(), 4);
}

// The saver on the decoration's object binds its record when it wakes, as it does for a plain
// decoration: a new game answers the record's first slot, not an empty list.
TEST_F(TilemapDecorationTest, ItsSaverOnTheSameObjectBindsItsRecordFromTheStart) {
    Handle<game::TilemapDecoration> decoration = Make(2);
    platform::GameObject& object = *decoration->gameObject();
    // Make returns an active object. Switching it off lets the saver receive its building before
    // it wakes, which is when it binds its record.
    object.SetActive(false);
    Handle<game::DecorationSaver> saver = object.AddComponent<game::DecorationSaver>();
    saver->buildingObject = Handle<game::ABuilding>(decoration.Get());
    object.SetActive(true);
    EXPECT_EQ(decoration->GetCustomizableStates(), (std::vector<bool>{true, false, false, false}));
    EXPECT_EQ(decoration->GetUnlockedStates(), 0) << "nothing is unlocked before its step has been built";
}

TEST_F(TilemapDecorationTest, PreviewRepaintsAndPunchesEachCellStoppingItsRunningAnimation) {
    // The totals below are global, so tweens left from elsewhere must not be part of them.
    platform::Tweens::KillAll();
    Handle<game::TilemapDecoration> decoration = Make(4);
    EXPECT_EQ(decoration->previewScaleAnimation.x, 0.3f);
    EXPECT_EQ(decoration->previewScaleAnimation.y, 0.2f);
    EXPECT_EQ(decoration->vibratoAnimation, 1);
    EXPECT_EQ(decoration->elasticyAnimation, 0.0f);
    decoration->SetView(2);
    EXPECT_TRUE(AllCells(*decoration, variants[2]));

    // A pop-in under way: the preview of the variant already shown replaces its tweens.
    game::BuildingHelper::AnimateTiles(map.Get(), decoration->tiles, 0.15f, 0.05f, platform::Delegate<void()>());
    // Taken while the pop-in is running. An equal total after the preview means that its tweens
    // took the place of the running ones; stacking them on top would raise the number.
    const int before = platform::Tweens::TotalActiveTweens();
    // Variant 2 is already shown, so the tiles look the same before and after the preview. Only
    // the map's change counter reveals that the cells were painted again.
    const int changes = map->ChangeCount();
    decoration->SetPreview(2);
    EXPECT_GT(map->ChangeCount(), changes);
    EXPECT_TRUE(AllCells(*decoration, variants[2]));
    EXPECT_EQ(platform::Tweens::TotalActiveTweens(), before);
    // Restarted from full size, not from the pop-in's zero.
    for (const Vector3Int cell : decoration->tiles) EXPECT_EQ(ScaleOf(cell), 1.0f);
    // A moment inside the punch, when the first cell is away from full size. The whole scale is
    // compared because the punch has different strengths on x and y, 0.3 and 0.2.
    t.StepSeconds(0.08);
    EXPECT_NE(map->GetTransformMatrix({0, 0, 0}).lossyScale(), platform::Vector3(1.0f, 1.0f, 1.0f));
    t.StepSeconds(1.0);
    // A punch is a passing effect: each cell has to come back to exactly 1, or repeated previews
    // would leave the tiles distorted.
    for (const Vector3Int cell : decoration->tiles) EXPECT_EQ(ScaleOf(cell), 1.0f);
    EXPECT_EQ(decoration->CurrentState(), BuildingState::State3);  // variant 2
}

TEST_F(TilemapDecorationTest, FinishingTheStepPopsTheVariantInAndReleasesTheMinionsWhenThePopInEnds) {
    // The character context has to be initialised before the minion entity is created in it.
    game::Contexts::sharedInstance()->character()->Init();
    game::CharacterEntity* minion = game::Contexts::sharedInstance()->character()->CreateEntity();
    minion->AddName("M1");
    minion->set_isMignon(true);
    minion->AddState(game::Meta::Characters::State::InWork, game::Meta::Characters::State::InWork);
    // This is the id that Make gives the decoration, and it ties the minion to the step being
    // finished. Losing this component is how the test sees the release.
    minion->AddBuildingId("Lawn");
    platform::Tweens::KillAll();
    Handle<game::TilemapDecoration> decoration = Make(2);

    // Tile and state change at once, in the same call; only the scale and the release of the
    // minion wait for time to pass.
    decoration->FinishWork(1);
    EXPECT_EQ(decoration->CurrentState(), BuildingState::State2);  // variant 1
    EXPECT_TRUE(AllCells(*decoration, variants[1]));
    for (const Vector3Int cell : decoration->tiles) EXPECT_EQ(ScaleOf(cell), 0.0f);
    // Two cells: the pop-in ends at 2 x 0.05 + 0.15 = 0.25 s.
    t.StepSeconds(0.2);
    // At 0.2 s the pop-in is still 0.05 s from its end, so the minion must be held; the next step
    // reaches 0.3 s and passes it.
    EXPECT_TRUE(minion->hasBuildingId());
    t.StepSeconds(0.1);
    EXPECT_FALSE(minion->hasBuildingId());
    for (const Vector3Int cell : decoration->tiles) EXPECT_EQ(ScaleOf(cell), 1.0f);
}

TEST_F(TilemapDecorationTest, CellListToolsKeepEachCellOnceAndBoundsWithoutColliderAreEmptyAtTheOrigin) {
    // Starts with no cells, so the list holds just what the calls below put there.
    Handle<game::TilemapDecoration> decoration = Make(0);
    decoration->AddTile({1, 1, 0});
    decoration->AddTile({2, 1, 0});
    // Adding (1,1) again neither lengthens the list nor moves the cell to the end.
    decoration->AddTile({1, 1, 0});
    EXPECT_EQ(decoration->GetTiles(), (std::vector<Vector3Int>{{1, 1, 0}, {2, 1, 0}}));
    EXPECT_TRUE(decoration->ContainTile({2, 1, 0}));
    decoration->RemoveTile({1, 1, 0});
    EXPECT_FALSE(decoration->ContainTile({1, 1, 0}));
    EXPECT_EQ(decoration->GetTiles().size(), 1u);
    EXPECT_EQ(decoration->GetTilemap(), map.Get());

    // Moved away from the origin first, so that a zero centre cannot be mistaken for the
    // decoration's own position.
    decoration->transform()->set_position({4.0f, 5.0f, 0.0f});
    const platform::Bounds bounds = decoration->GetBounds();
    EXPECT_EQ(bounds.center(), platform::Vector3(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(bounds.size(), platform::Vector3(0.0f, 0.0f, 0.0f));

    // Variants outside the list paint nothing and have no state.
    EXPECT_EQ(decoration->GetState(3), nullptr);
    EXPECT_EQ(decoration->GetState(-1), nullptr);
    decoration->SetView(7);
    // AddTile only lists a cell and does not paint it, so this cell has been empty from the start
    // and stays empty when the index 7 falls outside the three variants.
    EXPECT_FALSE(map->HasTile({2, 1, 0}));
}

// The icon takes the decoration's id and shows only once a variant is set; a tap on it opens the
// choice from the indicator, and a long click enters decoration mode only once it is built.
TEST_F(TilemapDecorationTest, TheIconShowsOnceBuiltAndTheLongClickNeedsAVariant) {
    auto object = platform::GameObject::Create("Path");
    // Inactive while the parts are wired together: the icon gets its id when the object is
    // switched on, and by then both the id and the icon must be set.
    object->SetActive(false);
    auto iconObject = platform::GameObject::Create("Icon");
    iconObject->transform()->SetParent(object->transform());
    auto icon = iconObject->AddComponent<game::DecorationIcon>();
    auto decoration = object->AddComponent<game::TilemapDecoration>();
    decoration->set_ID("Path");
    decoration->tilemap = map;
    decoration->icon = icon;
    decoration->AddTile({0, 0, 0});
    game::Meta::World::TileMapCustomizableState state;
    state.tile = variants[0];
    decoration->states.push_back(state);
    object->SetActive(true);
    game::WorldContext& world = *game::Contexts::sharedInstance()->world();
    // The flag sits in the shared world context. It starts off, so that finding it on later can
    // only be the work of OnLongClick.
    world.set_isDecorationMode(false);

    EXPECT_EQ(icon->decorationID, "Path");
    // No variant is set yet, so the update hides the icon's object instead of leaving it as it
    // was.
    decoration->UpdateIcon();
    EXPECT_FALSE(iconObject->activeSelf());
    EXPECT_FALSE(decoration->CanLongClick());
    // Called although CanLongClick has just said no: the method has to refuse by itself and not
    // rely on the caller having asked.
    decoration->OnLongClick();
    EXPECT_FALSE(world.isDecorationMode()) << "not before it is built";

    // Setting the variant refreshes the icon on its own; no further UpdateIcon call is made before
    // the check.
    decoration->SetView(0);
    EXPECT_TRUE(iconObject->activeSelf());
    icon->OnClick();
    ASSERT_TRUE(decoration->Entity()->hasDecorationSignal());
    EXPECT_EQ(decoration->Entity()->decorationSignal()->value, game::DecorationSignal::Start);
    // The source tells who asked. A tap on the icon reports Indicator, while the finish of an
    // animated change reports None.
    EXPECT_EQ(decoration->Entity()->decorationSignal()->source, game::DecorationSource::Indicator);
    decoration->OnLongClick();
    EXPECT_TRUE(world.isDecorationMode());
    // Decoration mode is shared state, so it is switched off again before the test ends.
    world.set_isDecorationMode(false);
}

}  // namespace
}  // namespace tilemaps_test
