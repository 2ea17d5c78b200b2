// Moving ways on a small field: a hit moves the pet one slot and hits during a step are lost, what
// stands ahead is knocked out and waited for or shoved back, walls across the road break, the
// last jump and the shared candy, the pet's facing, the road tiles' look, and bad way data.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "board/data/LevelExtensionInfo.h"
#include "board/data/LevelParameter.h"
#include "board/data/SlotSettings.h"
#include "board/engine/Project.h"
#include "board/session/FieldAssistant.h"
#include "board/slots/Slot.h"
#include "content/board/SampleMovingWays.h"
#include "content/board/SampleWalls.h"
#include "features/topology/MovingWays.h"
#include "features/topology/Walls.h"
#include "match3/Falling.h"
#include "platform/log/Log.h"
#include "platform/render/Renderer.h"
#include "platform/render/Skeleton.h"
#include "platform/render/Texture.h"
#include "platform/scene/Transform.h"
#include "tests/board/chips/ChipsFixture.h"
#include "tests/board/slots/SlotsFixture.h"
#include "testkit/GravitationData.h"

namespace {

using game::BeeExtension;
using game::HitReason;
using game::MovingWayView;
using game::Pet;
using platform::Vector2Int;

using Road = std::vector<Vector2Int>;

// Fixture: a 5 by 5 field with a settings entry for each slot, a gravity driver and a record of
// the sounds played. The helpers turn plain position lists into ways, so a test reads as roads,
// hits and steps.
class MovingWaysField : public slots_test::BoardScene {
protected:
    void SetUp() override {
        BoardScene::SetUp();
        hub = platform::GameObject::Create("Hub")->AddComponent<game::Project>();
        hub->FallSpeed = 0.25f;
        MakeGrid(5, 5);
        for (int x = 0; x < 5; ++x)
            for (int y = 0; y < 5; ++y)
                registry->FieldAssistant->SlotSettingsMap[{x, y}] = platform::MakeRef<game::SlotSettings>(Vector2Int{x, y});
        StartSession(true);
        // Falling advances through this component's step callback, so chips come down as the tests
        // step the scene with StepFixed().
        auto driver = platform::GameObject::Create("GravityDriver")->AddComponent<chips_test::FallingDriver>();
        driver->step = [this] { rule->Falling->Update(); };
        // The delegate captures the fixture and SoundCall() is static, so TearDown() has to take
        // it off again or a later sound would call into a dead fixture.
        game::Project::SoundCall() += recordSound;
    }
    void TearDown() override {
        game::Project::SoundCall() -= recordSound;
        BoardScene::TearDown();
    }

    // Writes the roads with the game's own saving code and reads the text back, so no test depends
    // on the format. A way's number is its index in the list. Nothing is checked here, which lets
    // bad roads through to the loader.
    static std::string WaysText(const std::vector<Road>& roads) {
        game::MovingWayCollections collections;
        for (size_t i = 0; i < roads.size(); ++i) {
            game::MovingWay way(static_cast<int32_t>(i));
            way.Positions = roads[i];
            collections.Ways.push_back(way);
        }
        game::LevelExtensionInfo info;
        info.SaveWaysCollection(collections);
        return info.Item(game::LevelExtensionInfo::MovingWayParameter, false)->Text;
    }
    // Takes raw text rather than roads so that unreadable data can be fed in too. The extension is
    // emitted from its prefab, initialized, and only then set up with the info.
    BeeExtension* BuildText(const std::string& text) {
        auto info = platform::MakeRef<game::LevelExtensionInfo>(std::string(game::samples::MovingWaysName));
        info->Item(game::LevelExtensionInfo::MovingWayParameter, true)->Text = text;
        auto* extension =
            pool->Emit<BeeExtension>(pool->GetPrefab<BeeExtension>(game::samples::MovingWaysName), false, true);
        extension->Initialize();
        extension->Setup(info);
        return extension;
    }
    BeeExtension* Build(const std::vector<Road>& roads) { return BuildText(WaysText(roads)); }
    // The key picks which wall of the slot is meant: "v" at (1, 2) blocks the left side of that
    // slot, between (0, 2) and (1, 2).
    void BuildWall(Vector2Int at, const char* key, int layers) {
        auto info = platform::MakeRef<game::LevelExtensionInfo>(std::string(game::samples::WallsName));
        info->Item(at, true)->Item(key)->set_Int(layers);
        auto* walls = pool->Emit<game::Walls>(pool->GetPrefab<game::Walls>(game::samples::WallsName), false, true);
        walls->Initialize();
        walls->Setup(info);
    }

    // The index is a place in the current list, not the way's number: finished ways leave the list
    // and later ones move down. A missing index throws instead of reading past the end.
    static Pet* PetOf(BeeExtension* extension, size_t way) { return extension->Ways.at(way)->Pet.Get(); }
    // Null both for an empty slot and for one whose block is something other than a pet.
    Pet* PetAt(int x, int y) { return dynamic_cast<Pet*>(SlotAt(x, y)->Block()); }
    // A match next to the pet: the chip is matched where it lies.
    void MatchNextTo(int x, int y) {
        // The date goes up before the hit, so two calls in a row count as separate matches.
        ++rule->MatchDate;
        auto* chip = ChipAt(x, y, "matched");
        chip->Hit(HitReason::Matching, false, true);
    }
    // The condition is tested before each step, so one that already holds takes no step at all.
    // Waiting for !IsMoving() straight after a hit therefore relies on the move having begun
    // inside Hit(). Running into the limit is silent; the expectations after the call have to
    // catch it.
    void StepUntil(const std::function<bool()>& done, int limit = 600) {
        for (int i = 0; i < limit && !done(); ++i) StepFixed(1);
    }
    // Counts over the fixture's whole life: SetUp() does not clear the list, so a test that calls
    // it twice would add up both rounds.
    size_t Heard(const std::string& id) const { return static_cast<size_t>(std::count(sounds.begin(), sounds.end(), id)); }

    platform::Handle<game::Project> hub;
    std::vector<std::string> sounds;
    // Kept as a member so that the very same delegate can be added in SetUp() and removed in
    // TearDown().
    platform::Delegate<void(const std::string&)> recordSound = [this](const std::string& id) { sounds.push_back(id); };
};

TEST_F(MovingWaysField, OneMatchMovesThePetOneSlotAndASecondDuringTheStepIsLost) {
    BeeExtension* ways = Build({{{0, 2}, {1, 2}, {2, 2}, {3, 2}}});
    Pet* pet = PetOf(ways, 0);
    ASSERT_EQ(PetAt(0, 2), pet);
    // (0, 1) is the slot below the pet, so the pet gets its hit from the match beside it and not
    // directly.
    MatchNextTo(0, 1);
    MovingWayView& view = *ways->Ways[0];
    StepUntil([&] { return view.IsMoving(); }, 60);
    ASSERT_TRUE(view.IsMoving());
    // During a step both the slot being left and the one being entered are locked, so nothing can
    // fall into either.
    EXPECT_TRUE(SlotAt(0, 2)->IsGravityLockedBy(game::LockReason::PetMove));
    EXPECT_TRUE(SlotAt(1, 2)->IsGravityLockedBy(game::LockReason::PetMove));
    EXPECT_FALSE(pet->CanReceiveDamage(HitReason::NearMatch));
    // Matches next to both of its slots while it walks.
    MatchNextTo(0, 3);
    MatchNextTo(1, 1);
    // Far longer than one step takes. Had a hit been stored instead of lost, the pet would have
    // gone on and the progress would be 2.
    StepFixed(120);
    EXPECT_FALSE(view.IsMoving());
    EXPECT_EQ(view.PetMoveProgress, 1);
    EXPECT_EQ(PetAt(1, 2), pet);
    EXPECT_EQ(SlotAt(0, 2)->Block(), nullptr);
    EXPECT_FALSE(SlotAt(0, 2)->IsGravityLockedBy(game::LockReason::PetMove));
    EXPECT_FALSE(SlotAt(1, 2)->IsGravityLockedBy(game::LockReason::PetMove));
    // The rest of the path includes the slot the pet stands on: (1, 2), (2, 2) and (3, 2).
    EXPECT_EQ(view.PathLeft.size(), 3u);
    EXPECT_EQ(Heard("Pet/Idle"), 1u);
    // The straight tile the pet stands on now was drawn in to half its length.
    EXPECT_FLOAT_EQ(view.AllPath[1].RoadTile->RoadRenderer->size.y, 0.5f);
    // The next match, after the step, moves it again.
    MatchNextTo(1, 3);
    // Not moving is also true before the match has reached the pet, so the progress has to be part
    // of the condition.
    StepUntil([&] { return view.PetMoveProgress == 2 && !view.IsMoving(); }, 120);
    EXPECT_EQ(PetAt(2, 2), pet);
}

TEST_F(MovingWaysField, AHittableChipAheadIsKnockedOutAndWaitedFor) {
    BeeExtension* ways = Build({{{0, 2}, {1, 2}, {2, 2}, {3, 2}}});
    auto* ahead = ChipAt(1, 2, "ahead");
    Pet* pet = PetOf(ways, 0);
    // Hitting the pet's slot directly skips the match, so the step starts within this call and can
    // be checked without stepping.
    SlotAt(0, 2)->Hit(HitReason::NearMatch, false);
    // The chip may still be playing its destruction or may already be back in the pool; either
    // counts as knocked out.
    EXPECT_TRUE(ahead->IsDestroying() || ahead->FreeInPool);
    EXPECT_EQ(PetAt(0, 2), pet) << "the pet waits until the chip is gone";
    StepUntil([&] { return PetAt(1, 2) == pet && !ways->Ways[0]->IsMoving(); });
    EXPECT_EQ(PetAt(1, 2), pet);
    EXPECT_FALSE(SlotAt(1, 2)->IsGravityLocked());
}

TEST_F(MovingWaysField, AnUndamageableChipIsShovedBackAndThenFalls) {
    // Straight falls only, so that the shoved chip's way down is the column it lands in.
    gravitation_test::Emit(*pool, gravitation_test::Data({}, true));
    BeeExtension* ways = Build({{{0, 2}, {1, 2}, {2, 2}, {3, 2}}});
    auto* ahead = ChipAt(1, 2, "stubborn");
    // Only the pet's own hit is ignored, which leaves the chip in the way and forces the shove.
    ahead->IgnoredHitReasons = {HitReason::PetMove};
    Pet* pet = PetOf(ways, 0);
    SlotAt(0, 2)->Hit(HitReason::NearMatch, false);
    EXPECT_FALSE(ahead->IsDestroying());
    StepUntil([&] { return !ways->Ways[0]->IsMoving(); });
    EXPECT_EQ(PetAt(1, 2), pet);
    EXPECT_FALSE(ahead->IsDestroying());
    // Shoved from (1, 2) into the slot the pet left, the chip has column 0 free below it and falls
    // from (0, 2) through (0, 1) to (0, 0).
    StepUntil([&] { return SlotAt(0, 0)->Chip() == ahead; });
    EXPECT_EQ(SlotAt(0, 0)->Chip(), ahead) << "shoved into (0, 2), then fallen to the bottom";
    EXPECT_EQ(SlotAt(1, 2)->Chip(), nullptr);
}

TEST_F(MovingWaysField, OneStepBreaksATwoLayerWallAcrossTheRoad) {
    BuildWall({1, 2}, "v", 2);
    BeeExtension* ways = Build({{{0, 2}, {1, 2}, {2, 2}, {3, 2}}});
    ASSERT_TRUE(game::Walls::IsBlocking({1, 2}, game::Side::Left));
    SlotAt(0, 2)->Hit(HitReason::NearMatch, false);
    // No step has run since the hit, so both layers must go at once, within the call. The wall
    // object stays and can still be asked for its layer, now 0.
    EXPECT_FALSE(game::Walls::IsBlocking({1, 2}, game::Side::Left));
    EXPECT_EQ(game::Walls::GetWallAt({1, 2})->Vertical.Layer, 0);
    StepUntil([&] { return !ways->Ways[0]->IsMoving(); });
    EXPECT_EQ(PetAt(1, 2), PetOf(ways, 0));
}

TEST_F(MovingWaysField, ATwoPositionWayMakesOnlyTheLastJump) {
    BeeExtension* ways = Build({{{0, 2}, {1, 2}}});
    ASSERT_EQ(ways->Ways.size(), 1u);
    Pet* pet = PetOf(ways, 0);
    // Pet and candy are fetched now because the way that leads to them is gone from the list by
    // the time they are checked.
    game::Candy* candy = ways->Ways[0]->Candy.Get();
    ASSERT_NE(candy, nullptr);
    int finished = 0;
    ways->WayFinished += [&finished] { ++finished; };
    SlotAt(0, 2)->Hit(HitReason::NearMatch, false);
    // The way leaves the list first; pet and candy may return to the pool later, hence the second
    // wait below.
    StepUntil([&] { return ways->Ways.empty(); });
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(Heard("Pet/Idle"), 0u) << "no ordinary step";
    StepUntil([&] { return pet->FreeInPool && candy->FreeInPool; });
    EXPECT_TRUE(pet->FreeInPool);
    EXPECT_TRUE(candy->FreeInPool);
    EXPECT_EQ(Heard("Pet/Away"), 1u);
    EXPECT_EQ(SlotAt(0, 2)->Block(), nullptr);
    EXPECT_EQ(SlotAt(1, 2)->Block(), nullptr);
    EXPECT_FALSE(SlotAt(0, 2)->IsGravityLocked());
    EXPECT_FALSE(SlotAt(1, 2)->IsGravityLocked());
}

TEST_F(MovingWaysField, TwoWaysIntoOneCandyEatItAfterTheSecondPet) {
    // Both roads end at (2, 2), one coming from the left and one from below. With three positions
    // each has one ordinary step and then the last jump.
    BeeExtension* ways = Build({{{0, 2}, {1, 2}, {2, 2}}, {{2, 0}, {2, 1}, {2, 2}}});
    ASSERT_EQ(ways->Ways.size(), 2u);
    game::Candy* candy = ways->Ways[0]->Candy.Get();
    EXPECT_EQ(ways->Ways[1]->Candy.Get(), candy) << "one candy for both";
    // Walks one pet to its end: the first hit takes it to the middle slot, and 60 steps let that
    // move finish before the second hit, which would otherwise be lost.
    auto walk = [&](Vector2Int start, Vector2Int middle) {
        SlotAt(start.x, start.y)->Hit(HitReason::NearMatch, false);
        StepFixed(60);
        SlotAt(middle.x, middle.y)->Hit(HitReason::NearMatch, false);
        StepFixed(120);
    };
    walk({0, 2}, {1, 2});
    EXPECT_EQ(ways->Ways.size(), 1u);
    // The remaining way now sits at index 0 but keeps its number 1. Three positions make two
    // steps, hence 0/2.
    EXPECT_EQ(ways->Describe(), "way 1: pet (2, 0) step 0/2, candy (2, 2)");
    // Extra time shows that the candy is really being kept for the second pet and is not just late
    // in going.
    StepFixed(120);
    EXPECT_FALSE(candy->FreeInPool);
    EXPECT_FALSE(candy->IsDestroying());
    walk({2, 0}, {2, 1});
    EXPECT_TRUE(ways->Ways.empty());
    StepUntil([&] { return candy->FreeInPool; });
    EXPECT_TRUE(candy->FreeInPool);
}

TEST_F(MovingWaysField, APetWaitsForAPetAheadThatCannotLeaveYet) {
    // The roads cross at (1, 2).
    BeeExtension* ways = Build({{{0, 2}, {1, 2}, {2, 2}, {3, 2}}, {{1, 0}, {1, 1}, {1, 2}, {1, 3}, {1, 4}}});
    Pet* first = PetOf(ways, 0);
    Pet* second = PetOf(ways, 1);
    SlotAt(0, 2)->Hit(HitReason::NearMatch, false);
    SlotAt(1, 0)->Hit(HitReason::NearMatch, false);
    // Each pet has now made one step: the first stands on the crossing and the second right below
    // it, with the crossing as its next slot.
    StepFixed(60);
    ASSERT_EQ(PetAt(1, 2), first);
    ASSERT_EQ(PetAt(1, 1), second);
    // The first pet now waits for the chip ahead of it to go; the second one steps towards it.
    ChipAt(2, 2, "ahead");
    SlotAt(1, 2)->Hit(HitReason::NearMatch, false);
    SlotAt(1, 1)->Hit(HitReason::NearMatch, false);
    EXPECT_EQ(PetAt(1, 2), first);
    EXPECT_EQ(PetAt(1, 1), second) << "it does not walk into the first pet";
    // One wait covers the whole chain: the chip at (2, 2) goes, the first pet moves there, and
    // that frees the crossing for the second.
    StepUntil([&] { return !ways->Ways[0]->IsMoving() && !ways->Ways[1]->IsMoving(); });
    EXPECT_EQ(PetAt(2, 2), first);
    EXPECT_EQ(PetAt(1, 2), second);
    // Slot and pet each point at the other, so both directions are checked after the handover.
    EXPECT_EQ(first->Slot(), SlotAt(2, 2));
    EXPECT_EQ(second->Slot(), SlotAt(1, 2));
    // The crossing is where one pet starts and the other arrives, so a lock left over from either
    // move would show here.
    for (game::Slot* slot : Manager().GetAll()) EXPECT_FALSE(slot->IsGravityLockedBy(game::LockReason::PetMove));
}

TEST_F(MovingWaysField, ThePetFacesTheWayItWalksAndRightAfterAVerticalStep) {
    const Road road = {{3, 0}, {2, 0}, {2, 1}, {1, 1}, {0, 1}, {0, 2}, {1, 2}, {2, 2}, {2, 3}};
    // Nine positions make eight steps, but the eighth is the last jump and is left out. Left from
    // (3, 0) to (2, 0) gives -1, up to (2, 1) gives 1, two steps left give -1 each, up to (0, 2)
    // gives 1, and two steps right give 1 each.
    const int expected[] = {-1, 1, -1, -1, 1, 1, 1};
    for (bool skeletal : {false, true}) {
        SCOPED_TRACE(skeletal ? "skeleton" : "scale");
        // Each round gets a fresh field. This first drops the one that is already set up; the
        // framework's own TearDown() then closes the last round.
        TearDown();
        SetUp();
        BeeExtension* ways = Build({road});
        Pet* pet = PetOf(ways, 0);
        platform::SkeletonAnimation* skeleton = nullptr;
        if (skeletal) {
            auto art = platform::GameObject::Create("Art");
            art->transform()->SetParent(pet->transform(), false);
            skeleton = art->AddComponent<platform::SkeletonAnimation>().Get();
            auto data = platform::MakeRef<platform::SkeletonDataAsset>();
            // The names come from the pet's own fields, so the animations it asks for exist in
            // this made-up skeleton.
            data->animations = {{pet->_runAnimation, 0.45f}, {pet->_idleLoopAnimation, 0.5f}, {pet->_finishAnimation, 0.3f}};
            skeleton->set_skeletonDataAsset(data);
        }
        MovingWayView& view = *ways->Ways[0];
        for (size_t i = 0; i < std::size(expected); ++i) {
            SCOPED_TRACE("step " + std::to_string(i + 1));
            // The hit follows the pet to its current slot, so the loop needs no coordinates.
            pet->Slot()->Hit(HitReason::NearMatch, false);
            StepUntil([&] { return !view.IsMoving(); });
            EXPECT_EQ(pet->ScaleX, expected[i]);
            // With a skeleton the facing goes into the skeleton's own scale and the transform
            // stays at 1; without one the transform itself is flipped.
            EXPECT_FLOAT_EQ(pet->transform()->localScale().x, skeletal ? 1.0f : static_cast<float>(expected[i]));
            if (skeleton) {
                EXPECT_FLOAT_EQ(skeleton->Skeleton().ScaleX, static_cast<float>(expected[i]));
                ASSERT_TRUE(skeleton->AnimationState().GetCurrent(0));
                EXPECT_EQ(skeleton->AnimationState().GetCurrent(0)->animationName, pet->_idleLoopAnimation);
            }
            EXPECT_EQ(pet->Slot(), SlotAt(road[i + 1].x, road[i + 1].y));
        }
    }
}

TEST_F(MovingWaysField, RoadTilesShowTheirPlaceOnTheRoad) {
    // First tile, corner (from the left, on upwards), straight upwards, last.
    BeeExtension* ways = Build({{{0, 2}, {1, 2}, {1, 3}, {1, 4}}});
    struct Case {
        const char* sprite;
        float rotation;
        platform::Vector3 position;
        bool angle;
    };
    // The middle tile runs upwards unrotated, so the first one, which leads to the right, is
    // turned by -90 and shifted half a slot along x instead of y.
    const Case cases[] = {
        {"road_first_", -90.0f, {0.5f, 0.0f, 0.0f}, false},
        {"road_angle_", 90.0f, {0.5f, 0.0f, 0.0f}, true},
        {"road_middle_", 0.0f, {0.0f, 0.5f, 0.0f}, false},
        {"road_last", 0.0f, {0.0f, 0.5f, 0.0f}, false},
    };
    const auto& path = ways->Ways[0]->AllPath;
    ASSERT_EQ(path.size(), std::size(cases));
    for (size_t i = 0; i < path.size(); ++i) {
        SCOPED_TRACE("tile " + std::to_string(i));
        game::RoadTileCompositeVisual* visual = path[i].RoadTile->_compositeVisual.Get();
        ASSERT_NE(visual, nullptr);
        ASSERT_TRUE(visual->_rend->sprite);
        // Only the start of the name is compared, as the name may go on after it.
        EXPECT_TRUE(visual->_rend->sprite->name.starts_with(cases[i].sprite)) << visual->_rend->sprite->name;
        EXPECT_FLOAT_EQ(visual->Rotation, cases[i].rotation);
        const platform::Vector3 at = visual->_rend->transform()->localPosition();
        EXPECT_FLOAT_EQ(at.x, cases[i].position.x);
        EXPECT_FLOAT_EQ(at.y, cases[i].position.y);
        EXPECT_EQ(visual->IsAngle, cases[i].angle);
        EXPECT_EQ(path[i].RoadTile->Slot(), path[i].Slot.Get());
    }
    // The road starts in the middle of the first slot, so that tile has half length from the
    // beginning.
    EXPECT_EQ(path[0].RoadTile->_compositeVisual->_rend->size.y, 0.5f);

    // The first step folds the first tile away and turns the corner under the pet straight.
    game::RoadTile* first = path[0].RoadTile.Get();
    game::RoadTileCompositeVisual* corner = path[1].RoadTile->_compositeVisual.Get();
    SlotAt(0, 2)->Hit(HitReason::NearMatch, false);
    StepUntil([&] { return !ways->Ways[0]->IsMoving(); });
    EXPECT_TRUE(first->FreeInPool);
    EXPECT_EQ(first->RoadRenderer->size.y, 1.0f) << "a killed tile is reset";
    EXPECT_FALSE(corner->IsAngle);
    EXPECT_TRUE(corner->_rend->sprite->name.starts_with("road_middle_")) << corner->_rend->sprite->name;
    EXPECT_EQ(corner->_rend->size.y, 0.5f);
    // The road goes on from (1, 2) to (1, 3), so the former corner now matches the upward straight
    // tile in the table: no rotation.
    EXPECT_FLOAT_EQ(corner->Rotation, 0.0f);
}

TEST_F(MovingWaysField, APetKilledMidStepLeavesNoSlotLocked) {
    BeeExtension* ways = Build({{{0, 2}, {1, 2}, {2, 2}}});
    Pet* pet = PetOf(ways, 0);
    SlotAt(0, 2)->Hit(HitReason::NearMatch, false);
    // A few steps only, to stop in the middle of the move; the assertion on the lock below
    // confirms that it is still under way.
    StepFixed(5);
    ASSERT_TRUE(SlotAt(1, 2)->IsGravityLockedBy(game::LockReason::PetMove));
    pet->Kill();
    EXPECT_EQ(Heard("Pet/Away"), 1u);
    EXPECT_FALSE(SlotAt(0, 2)->IsGravityLocked());
    EXPECT_FALSE(SlotAt(1, 2)->IsGravityLocked());
    // Enough time for an ordinary step to finish, so a move that went on without its pet would
    // have landed by now.
    StepFixed(60);
    EXPECT_EQ(SlotAt(1, 2)->Block(), nullptr) << "the stopped step does not land";
}

TEST_F(MovingWaysField, BadWayDataLaysNoRoadAndIsLogged) {
    // Switched off for all the cases, though only the road through (3, 3) is there to test it.
    SlotAt(3, 3)->ChangeActive(false, false);
    // `ways` is how many ways survive loading. A null `logged` means that no error may be logged
    // at all.
    struct Case {
        const char* name;
        std::string text;
        size_t ways;
        const char* logged;
    };
    // 26 positions on a field of 25 slots, filled row by row. The last is (0, 5), already off the
    // field, and (3, 3) is passed on the way, yet the error looked for is the one about length.
    const Road longRoad = [] {
        Road r;
        for (int i = 0; i < 26; ++i) r.push_back({i % 5, i / 5});
        return r;
    }();
    // A bad way is dropped alone: in the second case (-1, 0) costs the first road, while the one
    // from (2, 2) to (2, 1) is still laid. A single position gives no way and no error either.
    const Case cases[] = {
        {"unreadable text", "{not json", 0, "not readable"},
        {"outside the field", WaysText({{{0, 0}, {-1, 0}}, {{2, 2}, {2, 1}}}), 1, "outside the field"},
        {"longer than the field", WaysText({longRoad}), 0, "more than the field"},
        {"no active slot", WaysText({{{3, 2}, {3, 3}, {3, 4}}}), 0, "no active slot"},
        {"one position", WaysText({{{1, 1}}}), 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new capture for each case, so an error from an earlier one cannot satisfy or spoil
        // this one.
        platform::LogCapture log;
        BeeExtension* ways = BuildText(c.text);
        EXPECT_EQ(ways->Ways.size(), c.ways);
        if (c.logged)
            EXPECT_TRUE(log.Contains(platform::LogType::Error, c.logged));
        else
            EXPECT_EQ(log.Count(platform::LogType::Error), 0);
        // The cases share one field, so each has to take its pets and candies with it. The check
        // matters most for the second case, where a road was really laid.
        ways->Kill();
        for (game::Slot* slot : Manager().GetAll()) EXPECT_EQ(slot->Block(), nullptr);
    }
}

}  // namespace
