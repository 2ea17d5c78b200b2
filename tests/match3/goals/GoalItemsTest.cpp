// Escape chips with their escapists and buried content, magic hats with their candies, and the
// goals that count those items when they land.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/data/LevelDesign.h"
#include "board/data/LevelGoalInfo.h"
#include "board/data/LevelParameter.h"
#include "board/engine/Project.h"
#include "board/session/FieldAssistant.h"
#include "board/session/SessionInfo.h"
#include "content/board/SampleGoalItems.h"
#include "content/board/SampleGoals.h"
#include "content/board/SampleObstacles.h"
#include "features/topology/MovingPlatform.h"
#include "board/contents/SimpleChip.h"
#include "match3/goals/EscapeChip.h"
#include "match3/goals/EscapistGoal.h"
#include "match3/goals/ItemFlyingToGoal.h"
#include "match3/goals/MagicHat.h"
#include "match3/goals/MagicHatGoal.h"
#include "match3/goals/TargetCounter.h"
#include "platform/log/Log.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Graphics.h"
#include "tests/match3/bombs/ExplosionFixture.h"

namespace {

using game::EscapeChip;
using game::HitReason;
using platform::Vector2Int;

// A plain chip that remembers whether its cell's gravity was held for a replacement when it
// was put there.
class BuriedProbe : public game::SimpleChip {
public:
    // Stays false when the chip is set up with no slot or without the replacement lock; each Setup
    // overwrites it.
    bool placedUnderLock = false;
    // The lock is read before the base Setup runs, so the flag tells in what state the cell was
    // handed over.
    void Setup(game::Slot* slot, Vector2Int size) override {
        placedUnderLock = slot && slot->IsGravityLockedBy(game::Falling::LockReason::ContentReplace);
        game::SimpleChip::Setup(slot, size);
    }
};

// A missing renderer and a renderer without a sprite both give an empty name, which is how the
// tests expect a picture that is not shown.
std::string SpriteName(const platform::Handle<platform::SpriteRenderer>& renderer) {
    return renderer && renderer->sprite ? renderer->sprite->name : "";
}

class GoalItems : public blast_test::BlastField {
protected:
    void SetUp() override {
        BlastField::SetUp();
        // Subscribed after the base has built its scene and removed before it is torn down, so
        // events from those two stages are not recorded.
        game::Project::ItemFlyToTarget() += onFly;
        game::Project::SoundCall() += onSound;
    }
    void TearDown() override {
        game::Project::SoundCall() -= onSound;
        game::Project::ItemFlyToTarget() -= onFly;
        BlastField::TearDown();
    }

    game::SessionInfo& Session() { return *registry->SessionAssistant->CurrentSession(); }

    // An escape chip at (x, y) as the field builder configures it.
    EscapeChip* Escape(int x, int y, int layers, bool escapist = false, const std::string& buried = "") {
        auto* chip = Place<EscapeChip>(game::samples::EscapeChipName, x, y);
        game::SlotContent info(std::string(game::samples::EscapeChipName), game::SlotContent::Type::Chip);
        info.Item(game::ASlotContent::LayerKey)->set_Int(layers);
        if (escapist) info.Item(EscapeChip::EscapistKey)->set_Bool(true);
        if (!buried.empty()) info.Item(EscapeChip::BuriedChipKey)->Text = buried;
        chip->ApplyContentSettings(SlotAt(x, y), &info);
        return chip;
    }

    // Emits a copy of the goal template, gives it its entry, adds it to the session and then makes
    // its counters. Old subscribers are cleared before the new ones join, and the forced update
    // fills in the text before anything is collected. A second call replaces the counters member,
    // so CounterText then reads the newer goal.
    template <class Goal>
    Goal* AddGoal(std::string_view name, int count) {
        auto* goal = pool->Emit<Goal>(pool->GetPrefab<Goal>(name), false, true);
        auto info = platform::MakeRef<game::LevelGoalInfo>(std::string(name));
        info->Item("count")->set_Int(count);
        goal->SetInfo(info, &Session(), nullptr);
        Session().Goals.emplace_back(goal);
        counters = goal->CreateCounters();
        goal->ClearSubscribes();
        for (const auto& counter : counters) {
            // Well away from the 3 by 3 field, so an item is in the air long enough to check the
            // time between release and landing.
            counter->transform()->set_position({10.0f, 10.0f, 0.0f});
            goal->SubsribeToUpdate(counter.Get());
        }
        goal->ForceUpdateCounters(false);
        return goal;
    }
    std::string CounterText() const {
        return counters.empty() ? "" : counters.front()->WinElements()->counter->text();
    }
    // Plain chips again in every cell of the 3 by 3 field.
    void Refill() {
        for (int x = 0; x < 3; ++x)
            for (int y = 0; y < 3; ++y) {
                // A block, such as a hat from the previous case, has to leave its cell before a
                // chip goes there. It is detached before Kill, so the slot does not hold on to a
                // killed block.
                if (game::ABlock* block = SlotAt(x, y)->Block()) {
                    SlotAt(x, y)->DetachContent(block);
                    block->Kill();
                }
                Place<game::SimpleChip>(game::samples::SimpleChipName, x, y);
            }
        PlaceOnField();
    }
    game::MagicHat* Hat(int x, int y) {
        if (game::ASlotContent* old = SlotAt(x, y)->CurrentContent()) {
            SlotAt(x, y)->DetachContent(old);
            old->Kill();
        }
        auto* hat = pool->Emit<game::MagicHat>(pool->GetPrefab<game::MagicHat>(game::samples::MagicHatName), false, true);
        hat->Setup(SlotAt(x, y), {1, 1});
        return hat;
    }
    // The tests call this on chips with one layer, so a single hit finishes them.
    void Break(EscapeChip* chip) {
        chip->Hit(HitReason::Explosion, true, false);
    }

    // Used for counting only: the items may be gone by the time a test looks, so the pointers are
    // not followed.
    std::vector<game::ALiveContent*> flown;
    std::vector<std::string> sounds;
    std::vector<platform::Handle<game::TargetCounter>> counters;
    // Kept as a member because TearDown has to remove the same delegate that SetUp added.
    platform::Delegate<void(game::ALiveContent*)> onFly = [this](game::ALiveContent* c) { flown.push_back(c); };
    platform::Delegate<void(const std::string&)> onSound = [this](const std::string& s) { sounds.push_back(s); };
};

TEST_F(GoalItems, PicturesFollowTheLayersLeft) {
    DrawField({"RGB", "GBR", "BRG"});
    PlaceOnField();
    struct Case {
        int layers;
        const char* decor;
        const char* escapist;
        // Equals layers - 1, capped at 2, so 5, 4 and 3 layers share band 2.
        int band;
    };
    const Case cases[] = {
        {5, "escape_decor_1", "escapist_0", 2},
        {4, "escape_decor_0", "escapist_1", 2},
        {3, "", "escapist_2", 2},
        {2, "", "escapist_2", 1},
        {1, "", "escapist_2", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layers);
        EscapeChip* chip = Escape(1, 1, c.layers, true);
        ASSERT_TRUE(chip->HasEscapist());
        EXPECT_EQ(SpriteName(chip->_layerDecor), c.decor);
        // Each band takes three orders in a row for ground, decor and escapist: 11, 12, 13 with
        // five layers and 5, 6, 7 with one, so the bands do not overlap.
        EXPECT_EQ(chip->_layerDecor->sortingOrder, 3 * c.band + 6);
        EXPECT_EQ(SpriteName(chip->CurrentEscapist()->_icon), c.escapist);
        EXPECT_EQ(chip->CurrentEscapist()->_icon->sortingOrder, 3 * c.band + 7);
        EXPECT_EQ(chip->_art->_part[0]->sortingOrder, 3 * c.band + 5);
        EXPECT_EQ(chip->GetSortingIndex(), 3 * c.band + 5);
    }
    // A hit takes the pictures down with the layer.
    EscapeChip* chip = Escape(1, 1, 5, true);
    // Two hits walk the table from 5 to 4 to 3 layers: the decor changes once and then disappears,
    // while the escapist takes its next picture each time.
    chip->Hit(HitReason::Explosion, false, false);
    EXPECT_EQ(chip->Layer(), 4);
    EXPECT_EQ(SpriteName(chip->_layerDecor), "escape_decor_0");
    EXPECT_EQ(SpriteName(chip->CurrentEscapist()->_icon), "escapist_1");
    chip->Hit(HitReason::Explosion, false, false);
    EXPECT_EQ(SpriteName(chip->_layerDecor), "");
    EXPECT_EQ(SpriteName(chip->CurrentEscapist()->_icon), "escapist_2");
}

TEST_F(GoalItems, AnEscapistHopsOnlyToAFreeStraightNeighbour) {
    DrawField({"RGB", "GBR", "BRG"});
    struct Case {
        const char* name;
        std::vector<Vector2Int> free;      // escape chips without an escapist
        std::vector<Vector2Int> occupied;  // escape chips holding one
        bool hops;
        Vector2Int to;
    };
    // The escapist starts in the centre at (1, 1). In the third case the free chip at (0, 2) is
    // diagonal and the straight one at (1, 2) is taken, so it has nowhere to go. In the fourth it
    // picks (1, 0) although (2, 2) is free too.
    const Case cases[] = {
        {"straight", {{2, 1}}, {}, true, {2, 1}},
        {"diagonal only", {{2, 2}, {0, 0}}, {}, false, {}},
        {"straight neighbour taken", {{0, 2}}, {{1, 2}}, false, {}},
        {"diagonal and straight", {{2, 2}, {1, 0}}, {}, true, {1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Refill();
        EscapeChip* chip = Escape(1, 1, 1, true);
        for (Vector2Int at : c.free) Escape(at.x, at.y, 2);
        for (Vector2Int at : c.occupied) Escape(at.x, at.y, 2, true);
        // Emptied after the setup, so the count below covers this break alone.
        flown.clear();
        Break(chip);
        StepFixed(30);
        int holders = 0;
        for (Vector2Int at : c.free) {
            auto* other = dynamic_cast<EscapeChip*>(SlotAt(at.x, at.y)->Chip());
            ASSERT_NE(other, nullptr);
            const bool holds = other->HasEscapist();
            holders += holds ? 1 : 0;
            EXPECT_EQ(holds, c.hops && at == c.to) << at.x << "," << at.y;
        }
        EXPECT_EQ(holders, c.hops ? 1 : 0);
        // Without a hop the escapist flies to its goal.
        EXPECT_EQ(flown.size(), c.hops ? 0u : 1u);
    }
}

TEST_F(GoalItems, AHitLeavesTheEscapistAMomentBeforeItHops) {
    DrawField({"RGB", "GBR", "BRG"});
    PlaceOnField();
    EscapeChip* chip = Escape(1, 1, 3, true);
    EscapeChip* next = Escape(1, 2, 3);
    chip->Hit(HitReason::Explosion, false, false);
    EXPECT_EQ(chip->Layer(), 2);
    EXPECT_TRUE(chip->HasEscapist());
    // The delay is checked from both sides: after 3 steps the escapist is still on the old chip,
    // after 13 it has moved.
    StepFixed(3);
    EXPECT_TRUE(chip->HasEscapist()) << "hops only after 0.15 s";
    StepFixed(10);
    EXPECT_FALSE(chip->HasEscapist());
    EXPECT_TRUE(next->HasEscapist());
    // The hop takes the picture of its new ground.
    EXPECT_EQ(SpriteName(next->CurrentEscapist()->_icon), "escapist_2");
    EXPECT_EQ(next->CurrentEscapist()->transform()->parent(), next->transform());
}

TEST_F(GoalItems, BuriedContentIsLeftInTheCellUnderAGravityHold) {
    // The probe has to be a known template before a chip can leave it behind, so it is registered,
    // the pool refreshed and PrepareContent run before the field is drawn.
    auto root = platform::GameObject::Create("BuriedProbe");
    auto probe = root->AddComponent<BuriedProbe>();
    probe->ShortName = "probe";
    UseTemplate(root);
    pool->RefreshContents();
    registry->FieldAssistant->StartCoroutine(
        registry->FieldAssistant->PrepareContent(platform::MakeRef<game::LevelDesign>()));
    StepFixed(1);
    DrawField({"RGB", "GBR", "BRG"});
    PlaceOnField();
    // The name is that of the template object, not the ShortName set above.
    EscapeChip* chip = Escape(1, 1, 1, false, R"({"name":"BuriedProbe","type":0,"parameters":[]})");
    ASSERT_TRUE(chip->BuriedChipData());
    platform::LogCapture log;
    Break(chip);
    StepFixed(3);
    auto* left = dynamic_cast<BuriedProbe*>(SlotAt(1, 1)->Chip());
    ASSERT_NE(left, nullptr) << "the buried chip takes the cell" << log.Dump();
    // This flag was taken inside Setup, while the next check reads the lock after the swap, so
    // together they show it held and then released.
    EXPECT_TRUE(left->placedUnderLock);
    EXPECT_FALSE(SlotAt(1, 1)->IsGravityLocked()) << "the hold ends with the replacement";
    StepFixed(30);
    EXPECT_EQ(SlotAt(1, 1)->Chip(), left);
}

TEST_F(GoalItems, BadBuriedTextIsLoggedAndTheChipStillBreaks) {
    DrawField({"RGB", "GBR", "BRG"});
    // In order: text that is not JSON, an object without a name, an array in place of an object,
    // and an object cut off halfway.
    const char* texts[] = {"not json", R"({"type":0})", "[1, 2]", R"({"name":)"};
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        Refill();
        platform::LogCapture log;
        EscapeChip* chip = Escape(2, 0, 1, false, text);
        EXPECT_FALSE(chip->BuriedChipData());
        EXPECT_TRUE(log.Contains(platform::LogType::Error, "at (2, 0): the buried content")) << log.Dump();
        // Taken before the break, because the raw pointer must not be read once the chip is
        // destroyed. An empty handle and a chip marked free in the pool both count as gone.
        platform::Handle<EscapeChip> held(chip);
        Break(chip);
        StepFixed(30);
        EXPECT_TRUE(!held || held->FreeInPool) << "the chip is gone";
        EXPECT_EQ(SlotAt(2, 0)->Chip(), nullptr);
    }
}

TEST_F(GoalItems, LayersOutsideOneToFiveAreClampedAndLogged) {
    DrawField({"RGB", "GBR", "BRG"});
    // Given and kept layers: 0 and -3 rise to 1, 9 drops to 5, and the two ends of the range pass
    // unchanged.
    const std::pair<int, int> cases[] = {{0, 1}, {-3, 1}, {9, 5}, {5, 5}, {1, 1}};
    for (const auto& [given, kept] : cases) {
        SCOPED_TRACE(given);
        platform::LogCapture log;
        EscapeChip* chip = Escape(0, 0, given);
        EXPECT_EQ(chip->Layer(), kept);
        // The error is expected exactly when the value was changed, so a valid count that logs one
        // fails too.
        EXPECT_EQ(log.Contains(platform::LogType::Error, "outside 1..5"), given != kept) << log.Dump();
    }
}

TEST_F(GoalItems, ATopBorderBetweenTwoLayerCountsShowsOnTheLowerChipOnly) {
    DrawField({"RGB", "GBR", "BRG"});
    struct Case {
        int lower;
        int upper;
        bool border;
    };
    // The border needs more layers below than above. Layer counts decide and not drawing bands: 5
    // and 3 share a band, yet 5 under 3 shows it.
    const Case cases[] = {{5, 3, true}, {3, 5, false}, {4, 4, false}, {2, 1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.lower) + " under " + std::to_string(c.upper));
        Refill();
        EscapeChip* lower = Escape(1, 0, c.lower);
        Escape(1, 1, c.upper);
        // Called once both chips are in place, since the result depends on the one above.
        lower->UpdateTopBorder();
        // Alone in its row: both halves end the patch.
        EXPECT_EQ(SpriteName(lower->_topBorderDecor[1]), c.border ? "escape_border_2" : "");
        EXPECT_EQ(SpriteName(lower->_topBorderDecor[0]), c.border ? "escape_border_5" : "");
    }
}

TEST_F(GoalItems, EscapistsCountOnLandingAndTheCounterStopsAtZero) {
    DrawField({"RGB", "GBR", "BRG"});
    PlaceOnField();
    auto* goal = AddGoal<game::EscapistGoal>(game::samples::EscapistGoalName, 1);
    EXPECT_EQ(CounterText(), "1");
    // The two chips stand in opposite corners, so neither escapist has a free straight neighbour
    // to hop to and both fly to the goal.
    EscapeChip* first = Escape(0, 0, 1, true);
    EscapeChip* second = Escape(2, 2, 1, true);
    EXPECT_TRUE(goal->CanCollectIt(first));
    EXPECT_TRUE(goal->CanCompleteNow(first));
    Break(first);
    StepFixed(2);
    EXPECT_EQ(goal->CurrentCount(), 1) << "counted on landing, not on release";
    EXPECT_TRUE(goal->IsComplete()) << "the one in the air is enough";
    EXPECT_TRUE(goal->HasFlyingItems());
    StepFixed(200);
    EXPECT_FALSE(goal->HasFlyingItems());
    EXPECT_EQ(goal->CurrentCount(), 0);
    EXPECT_EQ(CounterText(), "0");
    // One more than asked still lands; the count keeps it, the counter does not go below 0.
    Break(second);
    StepFixed(200);
    EXPECT_EQ(goal->CurrentCount(), -1);
    EXPECT_EQ(CounterText(), "0");
}

TEST_F(GoalItems, TwoQuickHitsOnAMagicHatSendTwoCandies) {
    DrawField({"RGB", "GBR", "BRG"});
    PlaceOnField();
    auto* goal = AddGoal<game::MagicHatGoal>(game::samples::MagicHatGoalName, 3);
    auto* hat = Hat(1, 1);
    ASSERT_FALSE(hat->Completed());
    // The value is 100 while more than one candy is still needed and 150 when the next one is
    // enough. Candies in the air count: with two flying, 3 - 2 = 1, so the later check gives 150
    // before any has landed.
    EXPECT_EQ(goal->EvaluateContent(hat), 100);
    hat->Hit(HitReason::NearMatch, false, false);
    StepFixed(2);
    // This hit comes before the first candy has left the hat, so both have to be queued.
    hat->Hit(HitReason::NearMatch, false, false);
    EXPECT_EQ(hat->PendingCollects(), 2);
    EXPECT_TRUE(flown.empty()) << "the candy waits for the hat's animation";
    StepFixed(30);
    ASSERT_EQ(flown.size(), 2u);
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "MagicHat/Generate"), 2);
    EXPECT_EQ(goal->InAir(), 2);
    EXPECT_EQ(goal->EvaluateContent(hat), 150) << "the next candy completes the goal";
    StepFixed(200);
    // Both candies have landed, leaving 3 - 2 = 1, and the hat is still in its cell: hits draw
    // candies from it without using it up.
    EXPECT_EQ(goal->CurrentCount(), 1);
    EXPECT_FALSE(hat->IsDestroying());
    EXPECT_EQ(SlotAt(1, 1)->Block(), hat);
}

TEST_F(GoalItems, AMagicHatRestsOnceItsGoalCompletesOrWithoutOne) {
    DrawField({"RGB", "GBR", "BRG"});
    for (const bool withGoal : {true, false}) {
        SCOPED_TRACE(withGoal ? "goal completed" : "no goal");
        Refill();
        // The goal of the first pass has to leave the session, or the pass without a goal would
        // still find it.
        Session().Goals.clear();
        game::MagicHatGoal* goal = withGoal ? AddGoal<game::MagicHatGoal>(game::samples::MagicHatGoalName, 1) : nullptr;
        auto* hat = Hat(1, 1);
        if (goal) {
            EXPECT_EQ(goal->EvaluateContent(hat), 150);
            hat->Hit(HitReason::NearMatch, false, false);
            // Covers the hat's animation and the candy's flight, so the goal has reached 0 before
            // the extra hit.
            StepFixed(240);
            EXPECT_EQ(goal->CurrentCount(), 0);
        }
        EXPECT_TRUE(hat->Completed());
        // Drops what the first candy recorded, so the empty lists below speak for the extra hit
        // alone.
        flown.clear();
        sounds.clear();
        hat->Hit(HitReason::NearMatch, false, false);
        // A resting hat queues nothing, so no candy or sound can follow later.
        EXPECT_EQ(hat->PendingCollects(), 0);
        StepFixed(60);
        EXPECT_TRUE(flown.empty());
        EXPECT_TRUE(sounds.empty());
        if (goal) {
            EXPECT_EQ(goal->CurrentCount(), 0);
        }
    }
}

}  // namespace

namespace {

// Asks for the corner's picture at the time of the call, so one chip can be checked again after
// its neighbours change.
std::string Quarter(EscapeChip* chip, game::FourSquaredMultislotSlicing::Corner corner) {
    platform::Ref<platform::Sprite> sprite = chip->_art->QuarterSprite(corner);
    return sprite ? sprite->name : "";
}

TEST_F(GoalItems, APatchJoinsByLayerAndByPlatformState) {
    using Corner = game::FourSquaredMultislotSlicing::Corner;
    DrawField({"RGB", "GBR", "BRG"});
    PlaceOnField();
    // Side by side in the middle row, with plain chips above them, so their top corners can join
    // only across the side they share.
    EscapeChip* thin = Escape(0, 1, 1);
    EscapeChip* thick = Escape(1, 1, 2);
    // Thin ground joins the thicker one beside it, not the other way round.
    EXPECT_EQ(Quarter(thin, Corner::TopRight), "escape_side_0");
    EXPECT_EQ(Quarter(thick, Corner::TopLeft), "escape_outer_1");
    // A neighbour of more than two layers joins any ground; one of two does not join five.
    EscapeChip* deep = Escape(2, 1, 5);
    Escape(2, 2, 3);
    EXPECT_EQ(Quarter(deep, Corner::TopRight), "escape_side_vertical_0");
    Escape(2, 2, 2);
    EXPECT_EQ(Quarter(deep, Corner::TopRight), "escape_outer_0");

    // Only the first escape chip follows platform moves, for all of them.
    ASSERT_NE(EscapeChip::MainInstance(), nullptr);
    auto& platform = *platform::GameObject::Create("Platform")->AddComponent<game::MovingPlatform>();
    // The platform carries the thin chip's cell and no other, so the thick chip must not be marked
    // as riding.
    platform.Slots.emplace_back(SlotAt(0, 1));
    game::Project::BeforePlatformMove().Invoke(&platform);
    EXPECT_TRUE(thin->IssMovingOnPlatform());
    EXPECT_FALSE(thick->IssMovingOnPlatform());
    // A riding chip stands apart from the patch.
    EXPECT_EQ(Quarter(thin, Corner::TopRight), "escape_outer_0");
    // The end of the move clears the riding state, and the thin chip joins its neighbour again
    // with the same picture as before.
    game::Project::AfterPlatformMove().Invoke(&platform);
    EXPECT_FALSE(thin->IssMovingOnPlatform());
    EXPECT_EQ(Quarter(thin, Corner::TopRight), "escape_side_0");
}

}  // namespace
