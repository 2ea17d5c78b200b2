// The coins service: coins added at once or flown from a content to the counter, the double
// reward, the half second in fixed steps after an arrival, two coins under way, the reset that
// keeps the pool, and a pool without the coin's icon or the flying effect.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/contents/SlotContents.h"
#include "board/engine/Project.h"
#include "board/session/CoinsAssistant.h"
#include "content/board/SampleBasket.h"
#include "content/board/SampleBonus.h"
#include "content/board/SampleCrypt.h"
#include "content/board/SampleGoals.h"
#include "content/board/SampleJarOfJam.h"
#include "board/contents/effects/CollectionEffect.h"
#include "board/session/CoinsCounter.h"
#include "platform/audio/Audio.h"
#include "platform/log/Log.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Graphics.h"
#include "tests/board/slots/SlotsFixture.h"

namespace {

using game::CoinsAssistant;
using game::Project;
using platform::GameObject;
using platform::Handle;
using platform::Vector3;

// Adds nothing to ACoin; the tests need its type and picture on a template, not behaviour.
class TestCoin : public game::ACoin {};

// Counts bounces instead of playing them, so a test can tell one arrival from two.
class CountingCounter : public game::CoinsCounter {
public:
    int bounces = 0;
    void PlayBounceEffect() override { ++bounces; }
};

// 0.5 s as fixed steps at 60 frames a second: trunc(((0.5 / 0.02) * 60) / (1 / 0.02)).
constexpr int kCollectSteps = 30;
// A flight lasts 1 / (speed x fixed step) frames: 8 at this speed, without the pop before it.
constexpr float kFlightSpeed = 6.25f;

// Coins fly from a chip at (2, 3) to the counter's icon at (10, 8). The tests take templates away
// and call RefreshPool to see how the service copes without them.
class CoinsAssistantTest : public slots_test::BoardScene {
protected:
    void SetUp() override {
        BoardScene::SetUp();
        // The coin enters the template list first and the flying effect second. Later tests remove
        // them by position, with erase(begin()) and pop_back(), so this order matters.
        coinTemplate = AddTemplate("ACoin");
        coinTemplate->AddComponent<TestCoin>();
        auto art = GameObject::Create("Art");
        art->transform()->SetParent(coinTemplate->transform(), false);
        art->AddComponent<platform::SpriteRenderer>()->sprite = platform::Sprite::Named("coin_icon");

        auto fly = AddTemplate("CoinFly");
        effectTemplate = fly->AddComponent<game::CollectionEffect>();
        // Both speed values are equal and the delay is zero, so every flight takes 1 / (6.25 x
        // 0.02) = 8 frames. The test with two coins relies on this when it expects the arrivals
        // exactly three frames apart.
        effectTemplate->speed = {kFlightSpeed, kFlightSpeed};
        effectTemplate->_prepareDelay = 0.0f;
        auto flyIcon = GameObject::Create("Icon");
        flyIcon->transform()->SetParent(fly->transform(), false);
        effectTemplate->Icon = flyIcon->AddComponent<platform::SpriteRenderer>();
        RefreshPool();

        counterObject = GameObject::Create("CoinsCount");
        counter = counterObject->AddComponent<CountingCounter>();
        auto text = GameObject::Create("Text");
        text->transform()->SetParent(counterObject->transform(), false);
        label = text->AddComponent<platform::TextLabel>();
        auto icon = GameObject::Create("Icon");
        icon->transform()->SetParent(counterObject->transform(), false);
        icon->AddComponent<platform::Image>();
        icon->transform()->set_position({10.0f, 8.0f, 0.0f});
        iconNode = icon->transform();
        // Off at the start, so that the reset test can see the base reward switch it on.
        counterObject->SetActive(false);
        targets = GameObject::Create("Targets");

        // Designer values are in place before the object wakes.
        auto holder = GameObject::Create("Coins");
        holder->SetActive(false);
        coins = holder->AddComponent<CoinsAssistant>();
        coins->CoinsCount = counterObject;
        coins->RootTargetsObject = targets;
        coins->collectionEffect = effectTemplate;
        coins->spawnCoinSound = platform::AudioClip::Make("coin_spawn", 0.2f);
        coins->reachCoinSound = platform::AudioClip::Make("coin_reach", 0.2f);
        holder->SetActive(true);
        registry->CoinsAssistant = coins;

        // The handler captures this fixture, so TearDown has to clear the delegates. A call
        // without a clip is recorded as "none", which fails a comparison of the sounds instead of
        // crashing.
        Project::SoundClipCall() += [this](platform::AudioClip* clip) { sounds.push_back(clip ? clip->name : "none"); };
        chip = Make<slots_test::SampleChip>(game::samples::ChipName, "chip");
        chip->transform()->set_position({2.0f, 3.0f, 0.0f});
    }
    void TearDown() override {
        Project::ClearDelegates();
        BoardScene::TearDown();
    }

    Handle<GameObject> AddTemplate(const char* name) {
        auto root = GameObject::Create(name);
        templates.push_back(root);
        return root;
    }
    // Rebuilds the pool from nothing: the samples first, then the templates still in the list. The
    // samples come back here, so tests call DropTemplate after this, not before.
    void RefreshPool() {
        pool->Items.clear();
        game::samples::AddSampleTemplates(*pool);
        for (const auto& root : templates)
            if (root) UseTemplate(root, "Test");
        pool->RefreshContents();
    }

    // Steps until the pool changes; the number of frames taken, or -1.
    int StepUntilPoolIsNot(int32_t value, int maxFrames = 100) {
        // The check follows the step, so a change in the first frame gives 1, never 0. A caller
        // that asks for a result above zero also rules out the -1.
        for (int i = 1; i <= maxFrames; ++i) {
            StepFixed(1);
            if (coins->CoinsRewardPool != value) return i;
        }
        return -1;
    }
    // The live coin flights, in emission order.
    std::vector<game::CollectionEffect*> Flights() {
        return Live().GetAll<game::CollectionEffect>();
    }

    std::vector<Handle<GameObject>> templates;
    Handle<GameObject> coinTemplate;
    Handle<game::CollectionEffect> effectTemplate;
    Handle<GameObject> counterObject;
    Handle<CountingCounter> counter;
    Handle<platform::TextLabel> label;
    platform::Transform* iconNode = nullptr;
    Handle<GameObject> targets;
    Handle<CoinsAssistant> coins;
    slots_test::SampleChip* chip = nullptr;
    std::vector<std::string> sounds;
};

// With no content to fly from, the pool, the label and the collected answer are up to date when
// the call returns, and no sound plays. From 5, adding 10 gives 15 without a session or with a
// single reward, and 25 with the double one.
TEST_F(CoinsAssistantTest, CoinsWithoutAContentCountAtOnceDoubledUnderADoubleRewardRule) {
    struct Case {
        const char* name;
        bool session;
        bool doubleReward;
        int32_t added;
    };
    for (const Case& c : {
             Case{"no session", false, false, 10},
             Case{"single reward", true, false, 10},
             Case{"double reward", true, true, 20},
         }) {
        coins->CoinsRewardPool = 5;
        registry->SessionAssistant->set_CurrentSession(nullptr);
        if (c.session) StartSession(true)->set_IsDoubleReward(c.doubleReward);
        coins->AddCoinsToPool(10);
        EXPECT_EQ(coins->CoinsRewardPool, 5 + c.added) << c.name;
        EXPECT_EQ(label->text(), std::to_string(5 + c.added)) << c.name;
        EXPECT_TRUE(coins->IsAllCoinsCollected()) << c.name;
        EXPECT_TRUE(sounds.empty()) << c.name;
    }
}

// The pool is credited on arrival, not on launch, and the collected answer comes later still. Both
// rewards run in the same scene, so sounds, bounces and pool are cleared at the top of each round.
TEST_F(CoinsAssistantTest, FlyingCoinCountsOnArrivalAndIsCollectedHalfASecondLater) {
    for (bool doubleReward : {false, true}) {
        StartSession(true)->set_IsDoubleReward(doubleReward);
        sounds.clear();
        counter->bounces = 0;
        coins->CoinsRewardPool = 0;
        const int32_t expected = doubleReward ? 20 : 10;

        coins->AddCoinsToPool(10, chip);
        EXPECT_EQ(coins->CoinsRewardPool, 0);
        EXPECT_FALSE(coins->IsAllCoinsCollected());
        EXPECT_EQ(sounds, (std::vector<std::string>{"coin_spawn"}));
        std::vector<game::CollectionEffect*> flights = Flights();
        ASSERT_EQ(flights.size(), 1u);
        game::CollectionEffect* flight = flights[0];
        EXPECT_EQ(flight->transform()->parent(), folder->transform());
        // The flight has taken its first step from the chip already.
        EXPECT_EQ(flight->startPosition, chip->transform()->position());
        ASSERT_TRUE(flight->Icon && flight->Icon->sprite);
        // The picture comes from the renderer inside the coin template; the flying effect's own
        // icon was given no sprite.
        EXPECT_EQ(flight->Icon->sprite->name, "coin_icon");
        EXPECT_EQ(flight->target.Get(), iconNode);

        EXPECT_GT(StepUntilPoolIsNot(0), 0);
        EXPECT_EQ(coins->CoinsRewardPool, expected) << doubleReward;
        EXPECT_EQ(label->text(), std::to_string(expected));
        EXPECT_EQ(counter->bounces, 1);
        EXPECT_EQ(sounds, (std::vector<std::string>{"coin_spawn", "coin_reach"}));
        EXPECT_FALSE(coins->IsAllCoinsCollected());
        // The wait counts from the arrival: after 29 more steps the coin is still being collected,
        // and the 30th ends it.
        StepFixed(kCollectSteps - 1);
        EXPECT_FALSE(coins->IsAllCoinsCollected());
        StepFixed(1);
        EXPECT_TRUE(coins->IsAllCoinsCollected());
        EXPECT_EQ(coins->CoinsRewardPool, expected);
    }
}

// The second coin leaves three frames into the first one's flight of eight, so both are in the air
// together. The pool goes 0, 5, 12, with a bounce for each arrival.
TEST_F(CoinsAssistantTest, TwoCoinsArriveSeparatelyAndAreCollectedAfterTheLast) {
    coins->AddCoinsToPool(5, chip);
    StepFixed(3);
    coins->AddCoinsToPool(7, chip);
    EXPECT_EQ(Flights().size(), 2u);

    const int first = StepUntilPoolIsNot(0);
    ASSERT_GT(first, 0);
    EXPECT_EQ(coins->CoinsRewardPool, 5);
    EXPECT_EQ(counter->bounces, 1);
    // Equal flight times keep the launch gap, so the second coin lands three frames after the
    // first.
    ASSERT_EQ(StepUntilPoolIsNot(5), 3);
    EXPECT_EQ(coins->CoinsRewardPool, 12);
    EXPECT_EQ(counter->bounces, 2);
    EXPECT_EQ(label->text(), "12");

    // The first coin's half second ends while the second is still being collected.
    StepFixed(kCollectSteps - 1);
    // The first coin's wait ran out 30 - 3 = 27 steps after the second arrival, so at step 29 the
    // second coin alone keeps the answer false.
    EXPECT_FALSE(coins->IsAllCoinsCollected());
    StepFixed(1);
    EXPECT_TRUE(coins->IsAllCoinsCollected());
}

TEST_F(CoinsAssistantTest, ResetHidesTheCounterAndKeepsThePool) {
    coins->AddBaseRewardToPool(50);
    EXPECT_TRUE(counterObject->activeSelf());
    EXPECT_TRUE(coins->BaseRewardSet);
    EXPECT_EQ(label->text(), "50");
    targets->SetActive(false);
    // Still in the air when the reset comes. The reset makes the collected answer true at once,
    // although these 10 reach the pool later.
    coins->AddCoinsToPool(10, chip);

    coins->Reset();
    EXPECT_FALSE(counterObject->activeSelf());
    EXPECT_TRUE(targets->activeSelf());
    EXPECT_FALSE(coins->BaseRewardSet);
    EXPECT_EQ(coins->CoinsRewardPool, 50);
    EXPECT_TRUE(coins->IsAllCoinsCollected());
    // A coin already flying still counts when it arrives.
    EXPECT_GT(StepUntilPoolIsNot(50), 0);
    EXPECT_EQ(coins->CoinsRewardPool, 60);
}

TEST_F(CoinsAssistantTest, PoolWithoutTheCoinTemplateLogsOnceAndCoinsFlyWithoutAnIcon) {
    // Removes the fixture's coin, the first entry. RefreshPool adds the samples again, so the drop
    // by name has to follow it, and another refresh follows the drop.
    templates.erase(templates.begin());
    RefreshPool();
    DropTemplate(CoinsAssistant::CoinTemplateName);
    pool->RefreshContents();
    platform::LogCapture log;
    coins->AddCoinsToPool(5, chip);
    coins->AddCoinsToPool(7, chip);
    for (game::CollectionEffect* flight : Flights()) EXPECT_FALSE(flight->Icon->sprite);
    EXPECT_EQ(log.CountContaining(platform::LogType::Error, "ACoin"), 1) << log.Dump();
    EXPECT_EQ(log.Count(platform::LogType::Error), 1) << log.Dump();
    // Twenty frames outlast both flights of eight, and 5 + 7 = 12 are counted although neither
    // coin had a picture.
    StepFixed(20);
    EXPECT_EQ(coins->CoinsRewardPool, 12);
}

TEST_F(CoinsAssistantTest, CoinsThatCannotFlyAreNotLost) {
    // Without a flying effect in the pool, the coins count at once.
    templates.pop_back();
    coins->collectionEffect = nullptr;
    RefreshPool();
    // Nor the goals', the basket's or the bonus's flight among the samples.
    DropTemplate(game::samples::GoalFlightName);
    DropTemplate(game::samples::BasketBottleName);
    DropTemplate(game::samples::BombsBonusFlightName);
    DropTemplate(game::samples::CryptFlightName);
    DropTemplate(game::samples::JarOfJamFlightName);
    pool->RefreshContents();
    platform::LogCapture log;
    coins->AddCoinsToPool(5, chip);
    // The 5 are counted within the call even though a chip was given, just as for coins without a
    // content.
    EXPECT_EQ(coins->CoinsRewardPool, 5);
    EXPECT_TRUE(coins->IsAllCoinsCollected());
    EXPECT_TRUE(log.Contains(platform::LogType::Error, "no coin effect")) << log.Dump();
}

TEST_F(CoinsAssistantTest, FlightDestroyedOnTheWayIsNotWaitedFor) {
    coins->AddCoinsToPool(5, chip);
    ASSERT_EQ(Flights().size(), 1u);
    // Cuts the flight off before it arrives. The service stops waiting for it, but its 5 coins are
    // not credited: the pool is still 0 after twenty more frames, well past the eight of a whole
    // flight.
    platform::Object::Destroy(Handle<platform::Object>(Flights()[0]->gameObject()));
    StepFixed(1);
    EXPECT_TRUE(coins->IsAllCoinsCollected());
    StepFixed(20);
    EXPECT_EQ(coins->CoinsRewardPool, 0);
}

}  // namespace
