// The basket and the basket goal on a playing board: items released by matches beside the
// basket, flown to the goal's counter or burst without a goal, the goal's total and smart-target
// answers, and the next move held until every flight has landed.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "board/contents/Presentation.h"
#include "board/data/LevelGoalInfo.h"
#include "board/data/LevelParameter.h"
#include "board/engine/Project.h"
#include "board/session/SessionInfo.h"
#include "board/slots/Slot.h"
#include "content/board/SampleBasket.h"
#include "features/obstacles/Basket.h"
#include "board/contents/effects/CollectionEffect.h"
#include "match3/goals/ItemFlyingToGoal.h"
#include "match3/goals/TargetCounter.h"
#include "platform/log/Log.h"
#include "platform/loop/Time.h"
#include "platform/render/Animator.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "tests/features/ObstacleFixture.h"

namespace {

using game::Basket;
using game::BasketGoal;
using obstacles_test::HitReason;
using obstacles_test::Vector2Int;
using platform::Handle;

class BasketScene : public obstacles_test::ObstacleScene {
protected:
    // A basket whose head is the cell; it covers the cell, the one to its right and the two
    // below them.
    Basket* BasketAt(Vector2Int at) {
        auto* basket = Make<Basket>(game::samples::BasketName, "basket");
        basket->Setup(SlotAt(at.x, at.y), {2, 2});
        game::SlotContent info(std::string(game::samples::BasketName), game::SlotContent::Type::Block);
        basket->ApplyContentSettings(SlotAt(at.x, at.y), &info);
        return basket;
    }
    // The session's basket goal with its counter shown away from the field.
    BasketGoal* AddGoal() {
        auto* goal = pool->Emit<BasketGoal>(pool->GetPrefab<BasketGoal>(game::samples::BasketGoalName), false, true);
        goal->SetInfo(platform::MakeRef<game::LevelGoalInfo>(std::string(game::samples::BasketGoalName)),
                      rule->Current(), nullptr);
        rule->Current()->Goals.emplace_back(goal);
        for (const auto& counter : goal->CreateCounters()) {
            counter->transform()->set_position({10.0f, 10.0f, 0.0f});
            goal->SubsribeToUpdate(counter.Get());
        }
        return goal;
    }
    static std::string Number(BasketGoal& goal) { return goal.Counters().front()->WinElements()->counter->text(); }
    // Steps until the goal's flights have all landed; false when they do not within the frames.
    bool LandAll(BasketGoal& goal, int maxFrames = 300) {
        for (int frame = 0; frame < maxFrames && goal.HasFlyingItems(); ++frame) StepFixed(1);
        return !goal.HasFlyingItems();
    }
    // Three chips of one match beside the basket at (1, 3): left of both rows and above it.
    void MatchBeside() {
        Rule().MatchDate = 1;
        Destroyed({0, 3}, HitReason::Matching);
        Destroyed({0, 2}, HitReason::Matching);
        Destroyed({1, 4}, HitReason::Matching);
    }
    std::vector<game::BottleCollectionEffect*> Bottles() {
        std::vector<game::BottleCollectionEffect*> found;
        if (const auto* copies = pool->CachedCopies(std::string(game::samples::BasketBottleName)))
            for (const auto& copy : *copies)
                if (auto* bottle = dynamic_cast<game::BottleCollectionEffect*>(copy.Get()); bottle && !bottle->FreeInPool)
                    found.push_back(bottle);
        return found;
    }
    std::vector<platform::Handle<game::ALiveContent>>& Held() { return rule->BeforePlayerMoveContentActivity; }
};

TEST_F(BasketScene, ThreeChipsOfOneMatchEmptyTheBasketIntoTheGoalOrBurstWithoutOne) {
    for (const bool withGoal : {true, false}) {
        SCOPED_TRACE(withGoal ? "with a goal" : "without a goal");
        TearDown();
        SetUp();
        BasketGoal* goal = withGoal ? AddGoal() : nullptr;
        Handle<Basket> basket(BasketAt({1, 3}));
        const std::vector<Handle<game::ALiveContent>> nails = basket->items;
        ASSERT_EQ(nails.size(), 3u);
        if (goal) game::Project::LevelCreated().Invoke(rule->Current());

        MatchBeside();

        // Each chip took one item; the last one broke the basket.
        ASSERT_TRUE(basket);
        EXPECT_EQ(basket->GetCount(), 0);
        EXPECT_TRUE(basket->IsDestroying());
        for (const auto& nail : nails) EXPECT_TRUE(!nail || nail->FreeInPool);
        const auto bottles = Bottles();
        ASSERT_EQ(bottles.size(), 3u);
        for (auto* bottle : bottles) EXPECT_EQ(bottle->_animator->GetBool("collecting"), withGoal);
        if (goal) {
            EXPECT_EQ(goal->InAir(), 3);
            EXPECT_TRUE(goal->IsComplete());
            EXPECT_EQ(Number(*goal), "3");
            EXPECT_EQ(Held().size(), 3u);
            ASSERT_TRUE(LandAll(*goal));
            EXPECT_EQ(goal->Count(), 0);
            EXPECT_EQ(Number(*goal), "0");
        }
        EXPECT_TRUE(Held().empty());
    }
}

TEST_F(BasketScene, TheBasketBreaksWithItsLastItemAndLeavesItsSlotsPartWayThrough) {
    AddGoal();
    Handle<Basket> basket(BasketAt({1, 3}));
    Rule().MatchDate = 1;
    Destroyed({0, 3}, HitReason::Matching);
    EXPECT_EQ(basket->NativeAnimator->CurrentClip(), "hit");
    EXPECT_EQ(basket->GetCount(), 2);
    EXPECT_FALSE(basket->IsDestroying());
    Destroyed({0, 2}, HitReason::Matching);
    Destroyed({3, 3}, HitReason::Matching);
    ASSERT_TRUE(basket->IsDestroying());
    // Its break starts with the destroy sequence's own step.
    for (int frame = 0; frame < 30 && basket->NativeAnimator->CurrentClip() != "Hide_box"; ++frame) StepFixed(1);
    ASSERT_EQ(basket->NativeAnimator->CurrentClip(), "Hide_box");
    // A late hit while it breaks changes nothing.
    Destroyed({3, 2}, HitReason::Matching);
    EXPECT_EQ(basket->NativeAnimator->CurrentClip(), "Hide_box");
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), "Basket_destroying"), sounds.end());
    const float start = platform::Time::fixedTime();
    for (int frame = 0; frame < 120 && SlotAt(2, 2)->Block(); ++frame) StepFixed(1);
    EXPECT_EQ(SlotAt(2, 2)->Block(), nullptr);
    EXPECT_EQ(SlotAt(1, 3)->Block(), nullptr);
    // 0.45 s counted as fixed frames, while the basket still shows its last state.
    const float expected =
        static_cast<float>(platform::Time::SecondsAsFixedFrames(0.45f)) * platform::Time::fixedDeltaTime();
    EXPECT_NEAR(platform::Time::fixedTime() - start, expected, 0.021f);
    EXPECT_TRUE(basket);
    StepFixed(60);
    EXPECT_FALSE(basket);
}

TEST_F(BasketScene, TheGoalTakesNailsOnlyAndFindsItsBasketsAtLevelCreation) {
    // Baskets are made with the field, before the session adds its goals.
    Handle<Basket> first(BasketAt({0, 4}));
    Handle<Basket> second(BasketAt({3, 1}));
    second->Hit(HitReason::Explosion, false, false);  // bursts: no goal yet
    BasketGoal* goal = AddGoal();
    game::Project::LevelCreated().Invoke(rule->Current());
    EXPECT_EQ(goal->Count(), 5);
    EXPECT_EQ(goal->StaticCount(), 5);
    EXPECT_EQ(Number(*goal), "5");

    // Items of other goals pass by.
    auto escapist = platform::GameObject::Create("Escapist")->AddComponent<game::Escapist>();
    game::Project::ItemFlyToTarget().Invoke(escapist.Get());
    game::Project::ItemFlyToTarget().Invoke(ChipAt(4, 4));
    EXPECT_EQ(goal->InAir(), 0);
    EXPECT_FALSE(escapist->FreeInPool);

    // The basket made before the goal sends its item to it.
    first->Hit(HitReason::Explosion, false, false);
    EXPECT_EQ(goal->InAir(), 1);
    EXPECT_EQ(first->GetCount(), 2);
}

TEST_F(BasketScene, LevelWithoutBasketsHasItsGoalCompleteAtOnce) {
    BasketGoal* goal = AddGoal();
    game::Project::LevelCreated().Invoke(rule->Current());
    EXPECT_EQ(goal->StaticCount(), 0);
    EXPECT_TRUE(goal->IsComplete());
}

TEST_F(BasketScene, TheNextMoveWaitsForEachFlightAndNoLongerOnceTheGoalIsGone) {
    BasketGoal* goal = AddGoal();
    Handle<Basket> basket(BasketAt({1, 3}));
    game::Project::LevelCreated().Invoke(rule->Current());
    basket->Hit(HitReason::Explosion, false, false);
    StepFixed(3);
    basket->Hit(HitReason::Explosion, false, false);
    EXPECT_EQ(Held().size(), 2u);
    // The first flight lands first and lets go of its own entry only.
    for (int frame = 0; frame < 300 && goal->InAir() == 2; ++frame) StepFixed(1);
    EXPECT_EQ(goal->InAir(), 1);
    EXPECT_EQ(Held().size(), 1u);
    EXPECT_EQ(goal->Count(), 2);

    basket->Hit(HitReason::Explosion, false, false);
    EXPECT_EQ(Held().size(), 2u);
    // A goal killed with flights in the air does not hold the next move for ever.
    goal->Kill();
    EXPECT_TRUE(Held().empty());
}

TEST_F(BasketScene, SmartTargetsAskWhetherTheBasketWouldCompleteTheGoal) {
    struct Case {
        const char* name;
        int hitsBefore;         // items already on their way, of three
        std::vector<Vector2Int> selected;
        int expected;
    };
    const std::vector<Case> cases = {
        {"three needed, none chosen", 0, {}, 100},
        {"one needed beyond the flights", 2, {}, 150},
        {"two needed, two cells chosen", 1, {{1, 3}, {2, 2}}, 150},
        {"three needed, two cells chosen", 0, {{1, 3}, {2, 2}}, 100},
        {"all on their way", 3, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        BasketGoal* goal = AddGoal();
        Basket* basket = BasketAt({1, 3});
        game::Project::LevelCreated().Invoke(rule->Current());
        // A stand-in with the basket's place and size keeps the answers apart from its breaking.
        Basket* probe = BasketAt({1, 3});
        for (int i = 0; i < c.hitsBefore; ++i) basket->FlyToTarget();
        for (Vector2Int at : c.selected) SlotAt(at.x, at.y)->IsSelectedAsSmartTarget = true;
        EXPECT_EQ(goal->EvaluateContent(probe), c.expected);
        EXPECT_EQ(goal->EvaluateContent(ChipAt(4, 0)), 0);
    }
}

TEST_F(BasketScene, ABasketWithoutItemsIsLoggedAndBreaksAtItsFirstHit) {
    AddGoal();
    auto* basket = Make<Basket>(game::samples::BasketName, "basket");
    basket->items.clear();
    basket->Setup(SlotAt(1, 3), {2, 2});
    platform::LogCapture log;
    game::SlotContent info(std::string(game::samples::BasketName), game::SlotContent::Type::Block);
    basket->ApplyContentSettings(SlotAt(1, 3), &info);
    EXPECT_TRUE(log.Contains(platform::LogType::Warning, "Basket at (1, 3) holds no items")) << log.Dump();
    Handle<Basket> alive(basket);
    Rule().MatchDate = 1;
    Destroyed({0, 3}, HitReason::Matching);
    ASSERT_TRUE(alive);
    EXPECT_TRUE(alive->IsDestroying());
}

}  // namespace
