// Reward fly-ins: how many icons fly, the two flight effects, the screen points of targets, and
// on a sample HUD the counter stepping as icons land, the player's balance changing only when
// the last one lands, the HUD piece brought out for the flight, own finish targets, pausing,
// targets that are gone, and requests that cannot fly.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "content/ui/SampleHud.h"
#include "content/ui/SampleHudCollector.h"
#include "content/ui/SampleHudTabs.h"
#include "core/Contexts.h"
#include "core/contexts/GameUIContext.h"
#include "core/contexts/PlayerDataContext.h"
#include "core/data/ResourceCollectTarget.h"
#include "core/resources/ContextsResources.h"
#include "platform/content/Content.h"
#include "platform/device/Application.h"
#include "platform/ecs/Systems.h"
#include "platform/harness/TestRuntime.h"
#include "platform/log/Log.h"
#include "platform/random/EngineRandom.h"
#include "platform/render/Texture.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/RectLayout.h"
#include "testkit/audio/AudioRecorder.h"
#include "services/config/ConfigurableRoot.h"
#include "ui/config/NotebookCollectionConfig.h"
#include "ui/hud/AResourceTab.h"
#include "ui/hud/HUD.h"
#include "ui/hud/HUDChildPanel.h"
#include "ui/hud/ResourceAnimationCollectorSystem.h"
#include "ui/hud/ResourceCollectorBehaviour.h"
#include "ui/hud/ResourceCollectorEffects.h"
#include "ui/hud/ResourceTabPresenter.h"
#include "ui/hud/TopPanelCommon.h"

namespace {

using game::Resource;
using game::ResourceCollectTarget;
using game::ResourceType;
using platform::GameObject;
using platform::Handle;
using platform::RectTransform;
using platform::Vector2;
using platform::Vector3;

// For an object with a plain transform the cast fails and the handle is empty, so callers pass
// objects made with the Rect kind.
Handle<RectTransform> RectOf(const Handle<GameObject>& go) {
    return Handle<RectTransform>(dynamic_cast<RectTransform*>(go->transform()));
}

// The icon starts inactive, which lets a test see that the effect itself shows it.
Handle<RectTransform> MakeIcon(const char* name = "Icon") {
    auto go = GameObject::Create(name, platform::TransformKind::Rect);
    go->SetActive(false);
    return RectOf(go);
}

TEST(FlyInIcons, TheAmountSetsHowManyIconsFly) {
    struct Case {
        ResourceType type;
        double amount;
        int32_t icons;
    };
    // Coins rise in steps: 10 give four icons, 11 give eight, and 5000 give no more than that. 4.9
    // coins give two icons, and half a point of experience gives none, so an amount above zero can
    // still have nothing to fly.
    const std::vector<Case> cases = {
        {ResourceType::Coin, 2, 1},    {ResourceType::Coin, 3, 2},   {ResourceType::Coin, 4.9, 2},
        {ResourceType::Coin, 10, 4},   {ResourceType::Coin, 11, 8},  {ResourceType::Coin, 5000, 8},
        {ResourceType::Gem, 1, 1},     {ResourceType::Gem, 5, 4},    {ResourceType::Energy, 3, 3},
        {ResourceType::Energy, 20, 5}, {ResourceType::Energy, 0, 0}, {ResourceType::Experience, 0.5, 0},
    };
    // GetResourceCount is called on the class, so the table needs neither a HUD nor a runtime.
    for (const Case& c : cases)
        EXPECT_EQ(game::ResourceCollectorBehaviour::GetResourceCount(Resource(c.type, "", c.amount)), c.icons)
            << platform::EnumInfo<ResourceType>::ToString(c.type) << " " << c.amount;
}

class FlightEffects : public ::testing::Test {
protected:
    // Sounds recorded before the test body are dropped, because the tests compare the complete
    // list of what was played.
    void SetUp() override { audio.Clear(); }
    platform::harness::TestRuntime rt;
    testkit::AudioRecorder audio;
};

TEST_F(FlightEffects, AnIconShowsItselfFliesThroughTheMiddleAndTakesTheFinishSize) {
    Handle<RectTransform> icon = MakeIcon();
    icon->anchoredPosition = {100, 100};
    icon->sizeDelta = {40, 40};
    int landed = 0;
    // The finish holds a position and a size, both different from the icon's start, so each can be
    // seen to change.
    const ResourceCollectTarget finish{{400, 700, 0}, {90, 90, 0}};
    // The effect is a temporary that is gone when this statement ends, while the flight goes on
    // over later frames; the flight must therefore not depend on it. The counter is captured by
    // reference and has to outlive the flight.
    game::BaseResourceCollectorEffect().Animate(*icon, {100, 100, 0}, {200, 400, 0}, finish, [&] { ++landed; });
    rt.Step();
    EXPECT_TRUE(icon->gameObject()->activeSelf());
    EXPECT_EQ(audio.Played(), std::vector<std::string>{"count_coins_back"});
    // Under way, the width lies strictly between the start's 40 and the finish's 90, so the size
    // changes gradually and not in one jump.
    rt.StepSeconds(0.4);
    EXPECT_EQ(landed, 0);
    EXPECT_GT(icon->sizeDelta.x, 40.0f);
    EXPECT_LT(icon->sizeDelta.x, 90.0f);
    // About 0.85 seconds after the start the icon has landed, with position and size exactly those
    // of the finish.
    rt.StepSeconds(0.45);
    EXPECT_EQ(landed, 1);
    EXPECT_NEAR(icon->anchoredPosition.x, 400.0f, 1e-3f);
    EXPECT_NEAR(icon->anchoredPosition.y, 700.0f, 1e-3f);
    EXPECT_EQ(icon->sizeDelta, (Vector2{90, 90}));
    // A further second shows that the landing callback does not run again.
    rt.StepSeconds(1);
    EXPECT_EQ(landed, 1);
}

TEST_F(FlightEffects, ACardPartRestsAtTheScreenCentreAtItsSpriteSizeBeforeFlyingOn) {
    // The odd height makes the rounding visible: 1921 / 2 is 960 in integers, where a floating
    // half would be 960.5.
    platform::Screen::Set(1080, 1921);
    Handle<RectTransform> icon = MakeIcon("Card");
    // The sprite's 120 by 80 matches neither the start size nor the finish size, so the size at
    // rest can only come from the sprite.
    icon->gameObject()->AddComponent<platform::Image>()->sprite = platform::Sprite::Named("card_3_1", {120, 80});
    icon->sizeDelta = {30, 30};
    int landed = 0;
    const ResourceCollectTarget finish{{50, 60, 0}, {20, 20, 0}};
    // The middle point passed here is the origin, yet the icon rests at the screen centre: this
    // effect does not fly through that point.
    game::CardResourceCollectorEffect().Animate(*icon, {900, 900, 0}, {0, 0, 0}, finish, [&] { ++landed; });
    rt.StepSeconds(1.04);
    // Integer halves of the screen.
    EXPECT_EQ(icon->anchoredPosition, (Vector2{540, 960}));
    EXPECT_EQ(icon->sizeDelta, (Vector2{120, 80}));
    // 1.04 + 0.44 = 1.48 seconds after the start the card has not moved on.
    rt.StepSeconds(0.44);
    EXPECT_EQ(icon->anchoredPosition, (Vector2{540, 960})) << "still resting";
    EXPECT_EQ(landed, 0);
    // At 2.52 seconds the second leg is over and the finish size has replaced the sprite's.
    rt.StepSeconds(1.04);
    EXPECT_EQ(landed, 1);
    EXPECT_EQ(icon->anchoredPosition, (Vector2{50, 60}));
    EXPECT_EQ(icon->sizeDelta, (Vector2{20, 20}));
}

class Targets : public ::testing::Test {
protected:
    void SetUp() override {
        contexts = game::Contexts::sharedInstance();
        auto go = GameObject::Create("Canvas", platform::TransformKind::Rect);
        canvas = go->AddComponent<platform::Canvas>();
        // A scale other than one separates screen pixels from canvas units: every pixel coordinate
        // is halved on this canvas.
        canvas->scaleFactor = 2.0f;
        // FromWorldPosition gets no canvas as an argument, so the common canvas has to be
        // registered before it is called.
        contexts->gameUI()->ReplaceCommonCanvas(canvas);
    }
    platform::harness::TestRuntime rt;
    platform::Ref<game::Contexts> contexts;
    Handle<platform::Canvas> canvas;
};

TEST_F(Targets, ScreenPointsAreInCanvasUnitsAndSizesComeFromTheRectangle) {
    EXPECT_EQ(ResourceCollectTarget::Empty().Position, Vector3::zero());
    EXPECT_EQ(ResourceCollectTarget::Empty().SizeDelta, (Vector3{64, 64, 0}));

    // An overlay canvas: world units are screen pixels.
    const ResourceCollectTarget board = ResourceCollectTarget::FromWorldPosition({300, 500, 7});
    EXPECT_EQ(board.Position, (Vector3{150, 250, 0}));
    EXPECT_EQ(board.SizeDelta, ResourceCollectTarget::DefaultSize());

    auto counter = GameObject::Create("Counter", platform::TransformKind::Rect);
    counter->transform()->SetParent(canvas->transform(), false);
    RectOf(counter)->sizeDelta = {80, 30};
    // The world position is set after the parenting, so the new parent cannot shift it.
    counter->transform()->set_position({200, 120, 0});
    // The position is converted, 200 / 2 = 100 and 120 / 2 = 60, but the size is not: 80 by 30 is
    // already in the rectangle's own units.
    const ResourceCollectTarget onCanvas = game::ResourceCollectTargetExtensions::GetResourceCollectTargetData(*counter->transform());
    EXPECT_EQ(onCanvas.Position, (Vector3{100, 60, 0}));
    EXPECT_EQ(onCanvas.SizeDelta, (Vector3{80, 30, 0}));

    // Outside any canvas: the raw screen point; a plain transform has no size.
    auto loose = GameObject::Create("Loose");
    loose->transform()->set_position({200, 120, 0});
    const ResourceCollectTarget raw = game::ResourceCollectTargetExtensions::GetResourceCollectTargetData(*loose->transform());
    EXPECT_EQ(raw.Position, (Vector3{200, 120, 0}));
    EXPECT_EQ(raw.SizeDelta, Vector3::zero());

    Handle<RectTransform> icon = MakeIcon();
    // Applying a target writes only x and y, so the depth of 7 is lost.
    game::ResourceCollectTargetExtensions::ApplyTargetResourceCollectData(*icon, {{5, 6, 7}, {8, 9, 0}});
    EXPECT_EQ(icon->anchoredPosition, (Vector2{5, 6}));
    EXPECT_EQ(icon->sizeDelta, (Vector2{8, 9}));
}

// A sample HUD with its tabs and fly-in player, the player's balances, and the request system
// on a systems list the test runs by hand.
class FlyIn : public ::testing::Test {
protected:
    // The balances come first because the labels of the tabs are expected to count up from them.
    // The HUD must exist before tabs and the fly-in player can be added to it, and the request
    // system is initialized last.
    void SetUp() override {
        contexts = game::Contexts::sharedInstance();
        data = contexts->playerData();
        data->ReplaceCoins(100);
        data->ReplaceEnergy(50);
        data->ReplaceEventCup(0);
        data->ReplaceGems(0);
        data->ReplaceSouls(0);
        data->ReplaceResourceStatistics(nullptr);
        parts = game::samples::BuildSampleHud(contexts);
        game::samples::AddSampleResourceTabs(*parts.hud->TopPanel);
        collector = game::samples::AddSampleResourceCollector(*parts.hud);
        // Nothing runs this list by itself: a request is picked up only when a test, mostly
        // through Request, calls Execute.
        systems.Add(platform::MakeRef<game::ResourceAnimationCollectorSystem>(*contexts));
        systems.Initialize();
        // One frame lets the new HUD settle, and the sounds of the set-up are then cleared so that
        // they do not count in a test.
        rt.Step();
        audio.Clear();
    }
    // GoogleTest calls this before the members are destroyed, so the systems are torn down while
    // contexts and HUD still exist.
    void TearDown() override { systems.TearDown(); }

    // With execute set to false the request waits, so a test can add a finish target or a flag
    // before the system reads it. Otherwise the request may already be over on return, as a
    // resource that cannot fly is granted inside Execute.
    game::PlayerDataEntity* Request(Resource resource, ResourceCollectTarget from = {{100, 100, 0}, {30, 30, 0}},
                                    bool execute = true) {
        game::PlayerDataEntity* entity = game::ContextsResources::AddAnimatedResource(
            *contexts, std::move(resource), game::ResourceInfoChange(), from, [this] { ++callbacks; });
        if (execute) systems.Execute();
        return entity;
    }
    // Counts the entities that still carry the request component, which covers requests in flight
    // as well as those not yet picked up.
    int Pending() { return data->GetGroup(game::PlayerDataMatcher::CollectResourceAnimation())->count(); }
    // The handle stays empty for a type without a tab. Label and Piece use it unchecked, so they
    // are only for types that have one.
    Handle<game::AResourceTab> Tab(ResourceType type) {
        Handle<game::AResourceTab> tab;
        parts.hud->TopPanel->TryGetResourceTab(type, tab);
        return tab;
    }
    std::string Label(ResourceType type) { return Tab(type)->presenter->countText->text(); }
    Handle<game::HUDChildPanel> Piece(ResourceType type) { return Tab(type)->GetComponent<game::HUDChildPanel>(); }
    // The icon launched last is drawn below the others.
    Handle<RectTransform> LastLaunched() {
        // Child 0 changes with the next launch, so a test takes this handle right after its
        // request and keeps it.
        return Handle<RectTransform>(dynamic_cast<RectTransform*>(collector->root->GetChild(0)));
    }
    // Steps frames until no request is left (and a second more), recording every label change
    // of the type's tab together with the player's balance at that moment.
    struct Change {
        std::string label;
        int32_t balance;
        // The defaulted comparison lets a whole vector of changes be compared in one expectation.
        friend bool operator==(const Change&, const Change&) = default;
    };
    std::vector<Change> Record(ResourceType type, const std::function<int32_t()>& balance) {
        std::vector<Change> changes;
        std::string last = Label(type);
        // At least 50 frames are stepped, also when nothing is pending, and at most 200, so a
        // request that never completes ends in a failed check and not in an endless loop.
        for (int frame = 0; frame < 200 && (Pending() > 0 || frame < 50); ++frame) {
            rt.Step();
            // The label is compared once a frame, so two changes within a frame are recorded as
            // one, with the balance after both. The braces evaluate from left to right, so the
            // label is read before the balance.
            if (Label(type) != last) changes.push_back({last = Label(type), balance()});
        }
        return changes;
    }

    platform::harness::TestRuntime rt;
    testkit::AudioRecorder audio;
    platform::Ref<game::Contexts> contexts;
    game::PlayerDataContext* data = nullptr;
    game::samples::SampleHud parts;
    Handle<game::ResourceCollectorBehaviour> collector;
    // Declared after the contexts and therefore destroyed before them.
    platform::ecs::Systems systems;
    // Shared by all requests of a test; tests that loop over cases set it back to zero for each.
    int callbacks = 0;
};

TEST_F(FlyIn, TheCounterStepsAsIconsLandAndTheBalanceChangesOnlyWithTheLast) {
    struct Case {
        ResourceType type;
        int32_t amount;
        std::vector<Change> changes;
    };
    // The balance is looked up again at each call, so the reader also works after the component
    // has been replaced.
    const std::function<int32_t()> coins = [this] { return data->coins()->value; };
    const std::function<int32_t()> energy = [this] { return data->energy()->value; };
    // The cases add up: coins go 100, 105, 112. Seven coins on four icons make 7 / 4 = 1 each, so
    // the label shows 106, 107, 108 and then 112, as the last step and the remainder of 3 arrive
    // together. Twenty energy on five icons make 4 each with nothing left over.
    const std::vector<Case> cases = {
        // Four icons of one coin each; the last landing's step and the grant share a frame, and
        // the grant brings the remainder.
        {ResourceType::Coin, 5, {{"101", 100}, {"102", 100}, {"103", 100}, {"105", 105}}},
        {ResourceType::Coin, 7, {{"106", 105}, {"107", 105}, {"108", 105}, {"112", 112}}},
        {ResourceType::Energy, 20, {{"54", 50}, {"58", 50}, {"62", 50}, {"66", 50}, {"70", 70}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount);
        callbacks = 0;
        Request(Resource(c.type, "", c.amount));
        // The request stays pending during the flight, which is what holds the grant back.
        EXPECT_EQ(Pending(), 1);
        EXPECT_EQ(Record(c.type, c.type == ResourceType::Coin ? coins : energy), c.changes);
        EXPECT_EQ(Pending(), 0);
        EXPECT_EQ(callbacks, 1);
        EXPECT_EQ(collector->FlyingCount(c.type), 0);
    }
    // Every icon went back to its pool.
    EXPECT_EQ(collector->PoolSize(ResourceType::Coin), game::ResourceCollectorBehaviour::PoolCount);
}

TEST_F(FlyIn, ARequestOfMoreIconsThanThePoolHoldsGrowsThePoolForGood) {
    // Eleven coins need eight icons, more than the pool starts with.
    Request(Resource(ResourceType::Coin, "", 11));
    Record(ResourceType::Coin, [this] { return data->coins()->value; });
    EXPECT_EQ(data->coins()->value, 111);
    // The additional icons are kept after landing: the pool does not shrink back to PoolCount.
    EXPECT_EQ(collector->PoolSize(ResourceType::Coin), 8);
    EXPECT_NE(collector->StateText().find("Coin: 0 flying, 8 icons free"), std::string::npos) << collector->StateText();
    // The match is on the whole name, so the launch sound count_coins_back is not counted.
    const int count = std::count(audio.Played().begin(), audio.Played().end(), std::string("count_coins"));
    EXPECT_EQ(count, 8) << "one landing sound per coin icon";
}

TEST_F(FlyIn, FourIconsOrMoreStartScatteredAroundTheStartAndFewerStartOnIt) {
    // The draws are the random vectors a request uses up: one for each icon when at least four
    // fly, none below that. Four coins make fewer than four icons and so draw nothing.
    struct Case {
        Resource resource;
        int draws;
    };
    const std::vector<Case> cases = {
        {Resource(ResourceType::Coin, "", 10), 4},
        {Resource(ResourceType::Energy, "", 5), 5},
        {Resource(ResourceType::Energy, "", 3), 0},
        {Resource(ResourceType::Coin, "", 4), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.resource.value);
        // Vectors left over from the previous case would spoil the count, so each case starts with
        // exactly eight.
        platform::EngineRandom::ClearForced();
        for (int i = 0; i < 8; ++i) platform::EngineRandom::ForceVector2({0.6f, -0.8f});
        Request(c.resource, {{100, 200, 0}, {30, 30, 0}});
        // The first icon is placed as the request is handed over.
        const Vector2 expected = c.draws > 0 ? Vector2{136, 152} : Vector2{100, 200};
        EXPECT_EQ(LastLaunched()->anchoredPosition, expected);
        EXPECT_EQ(LastLaunched()->sizeDelta, (Vector2{30, 30}));
        // The flight is run to its end because the other icons launch, and draw, in later frames.
        Record(c.resource.type, [] { return 0; });
        EXPECT_EQ(8 - platform::EngineRandom::PendingForced(), c.draws);
    }
    // Unused vectors are removed so that they do not decide random values after this test.
    platform::EngineRandom::ClearForced();
}

TEST_F(FlyIn, CardPartsTakeTheCardFlightAndEverythingElseTheCurve) {
    EXPECT_TRUE(dynamic_cast<game::CardResourceCollectorEffect*>(
        game::ResourceCollectorBehaviour::GetEffect(Resource(ResourceType::CollectionCardPart, "3_1", 1)).get()));
    for (ResourceType type : {ResourceType::Coin, ResourceType::MergeElement, ResourceType::Energy}) {
        auto effect = game::ResourceCollectorBehaviour::GetEffect(Resource(type, "", 1));
        // The null check matters: a dynamic_cast of null is null as well, so a missing effect
        // would otherwise pass as not being a card effect.
        EXPECT_TRUE(effect && !dynamic_cast<game::CardResourceCollectorEffect*>(effect.get()));
    }
}

TEST_F(FlyIn, ACardPartShowsThePartItsIdNamesAndRestsMidScreenOnItsWay) {
    auto config = platform::MakeRef<game::NotebookCollectionConfig>();
    game::CardData card;
    // The id 3_1 means card 3 and part 1, with parts counted from zero, so it picks the second
    // sprite in the list.
    card.cardId = 3;
    for (const char* part : {"card_3_part_0", "card_3_part_1"}) card.parts.push_back({platform::Sprite::Named(part, {90, 120})});
    config->cards.push_back(card);
    auto root = GameObject::Create("Config")->AddComponent<game::ConfigurableRoot>();
    root->NotebookConfig = config;
    // The root is put in place explicitly, so that the sprite lookup finds this notebook and no
    // other.
    contexts->assets()->ReplaceConfigurableRoot(root);

    struct Case {
        std::string id;
        std::string sprite;
        bool error;
    };
    // An id with the wrong separator cannot be resolved: the generic reward sprite is shown and an
    // error is logged, but the card part still flies and completes.
    for (const Case& c : {Case{"3_1", "card_3_part_1", false}, Case{"3-1", "reward_CollectionCardPart", true}}) {
        SCOPED_TRACE(c.id);
        platform::LogCapture log;
        // Card part requests come with their id already chosen.
        game::PlayerDataEntity* entity = data->CreateEntity();
        entity->AddCollectResourceAnimation(Resource(ResourceType::CollectionCardPart, c.id, 1), game::ResourceInfoChange(),
                                            ResourceCollectTarget{{100, 100, 0}, {30, 30, 0}}, [this] { ++callbacks; });
        // A finish target of its own spares the request from needing a counter tab for card parts.
        entity->AddCollectResourceFinishTarget(ResourceCollectTarget{{900, 1800, 0}, {40, 40, 0}});
        systems.Execute();
        Handle<RectTransform> icon = LastLaunched();
        EXPECT_EQ(icon->GetComponent<platform::Image>()->spriteName(), c.sprite);
        EXPECT_EQ(log.Contains(platform::LogType::Error, "card_part"), c.error);
        // 1.25 seconds falls into the rest at the centre, which lasts at least from 1.04 to 1.48
        // seconds.
        rt.StepSeconds(1.25);
        EXPECT_EQ(icon->anchoredPosition, (Vector2{540, 960}));
        // A resolved part takes its sprite's size; the fallback rests at 48 by 48.
        EXPECT_EQ(icon->sizeDelta, c.error ? (Vector2{48, 48}) : (Vector2{90, 120}));
        EXPECT_EQ(Pending(), 1);
        rt.StepSeconds(1.5);
        EXPECT_EQ(Pending(), 0);
    }
}

TEST_F(FlyIn, ALockedCounterPieceComesOutOnceForTwoRequestsAndGoesBack200msAfterTheLastLanding) {
    // Hide and Show take a name, and the same one has to be used below to lift this hold again.
    parts.hud->Hide("Test");
    Handle<game::HUDChildPanel> piece = Piece(ResourceType::Coin);
    ASSERT_TRUE(piece);
    ASSERT_EQ(piece->Status(), game::ElementStatus::Hidden);
    // Counts how often the piece comes out; a second request during the flight must not bring it
    // out again.
    int shown = 0;
    piece->OnShownAction += platform::Delegate<void()>([&] { ++shown; });

    Request(Resource(ResourceType::Coin, "", 2));
    EXPECT_EQ(piece->Status(), game::ElementStatus::Shown);
    // The delay makes the second request land clearly later than the first.
    rt.StepSeconds(0.3);
    Request(Resource(ResourceType::Coin, "", 2));
    EXPECT_EQ(shown, 1);
    // The first request lands (about 0.8 s in) and 200 ms pass; the second is still flying.
    rt.RunUntil([this] { return data->coins()->value == 102; }, 100);
    // 0.25 seconds is past the 200 ms counted from the first landing, so a piece that went by that
    // landing alone would be hidden by now.
    rt.StepSeconds(0.25);
    EXPECT_EQ(piece->Status(), game::ElementStatus::Shown);
    rt.RunUntil([this] { return data->coins()->value == 104; }, 100);
    // 0.18 seconds is just short of the 200 ms; the 0.04 added below makes 0.22 and passes it.
    rt.StepSeconds(0.18);
    EXPECT_EQ(piece->Status(), game::ElementStatus::Shown);
    rt.StepSeconds(0.04);
    EXPECT_EQ(piece->Status(), game::ElementStatus::Hidden);
    EXPECT_EQ(shown, 1);
    EXPECT_FALSE(collector->IsNeedReTarget());
    // Unlocked, the top panel brings the piece back as usual.
    parts.hud->Show("Test");
    rt.StepSeconds(0.25);
    EXPECT_EQ(piece->Status(), game::ElementStatus::Shown);
    EXPECT_TRUE(Tab(ResourceType::Coin)->gameObject()->activeInHierarchy());
}

TEST_F(FlyIn, ARequestWithItsOwnTargetShowsNoPieceAndKeepsItsStartSizeUnlessAskedToChange) {
    parts.hud->Hide("Test");
    Handle<game::HUDChildPanel> piece = Piece(ResourceType::Coin);
    for (bool changeSize : {false, true}) {
        SCOPED_TRACE(changeSize);
        // Execution is put off because the finish target and the size flag must be on the entity
        // before the system reads it.
        game::PlayerDataEntity* entity = Request(Resource(ResourceType::Coin, "", 2), {{100, 100, 0}, {30, 30, 0}}, false);
        entity->AddCollectResourceFinishTarget(ResourceCollectTarget{{500, 900, 0}, {100, 100, 0}});
        entity->set_isCollectResourceAnimationChangeSize(changeSize);
        systems.Execute();
        Handle<RectTransform> icon = LastLaunched();
        // At 0.7 seconds the icon is close to landing but still in the air: a changing size is
        // past 80 on its way from 30 to 100, and the height is past 600 on its way from 100 to
        // 900.
        rt.StepSeconds(0.7);
        EXPECT_EQ(piece->Status(), game::ElementStatus::Hidden);
        if (changeSize)
            EXPECT_GT(icon->sizeDelta.x, 80.0f);
        else
            EXPECT_EQ(icon->sizeDelta, (Vector2{30, 30}));
        EXPECT_GT(icon->anchoredPosition.y, 600.0f) << "on its way to its own target";
        // The flight is finished before the next round, so both grants arrive: 100 + 2 + 2 = 104.
        Record(ResourceType::Coin, [] { return 0; });
        EXPECT_EQ(Pending(), 0);
    }
    EXPECT_EQ(data->coins()->value, 104);
}

TEST_F(FlyIn, AnInterruptionGrantsEveryRunningRequestOnceAndLaterLandingsLeaveTheCounter) {
    // Each case pairs an interruption with the step that undoes it, so the next case starts with a
    // working player.
    struct Case {
        const char* name;
        std::function<void()> interrupt;
        std::function<void()> after;
    };
    const std::vector<Case> cases = {
        {"pause", [] { platform::Application::SimulatePause(true); }, [] { platform::Application::SimulatePause(false); }},
        {"quit", [this] { collector->OnApplicationQuit(); }, [] {}},
        {"teardown", [this] { systems.TearDown(); }, [this] { systems.Initialize(); }},
    };
    // The expected balance runs on through the cases: 110, 120 and 130 after the three
    // interruptions.
    int32_t coins = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        callbacks = 0;
        Request(Resource(ResourceType::Coin, "", 10));  // four icons of two coins
        // Waits for the first landing, so the interruption hits a request with one icon down and
        // three in the air.
        rt.RunUntil([&] { return Label(ResourceType::Coin) == std::to_string(coins + 2); }, 100);
        EXPECT_EQ(data->coins()->value, coins);
        c.interrupt();
        coins += 10;
        // The full ten coins are there without a further frame, so the grant happens inside the
        // interruption and does not wait for the icons.
        EXPECT_EQ(data->coins()->value, coins);
        EXPECT_EQ(callbacks, 1);
        EXPECT_EQ(Pending(), 0);
        // The label jumps from the partial 102 to 110 in the first case.
        EXPECT_EQ(Label(ResourceType::Coin), std::to_string(coins)) << "the tab shows the true value";
        const int landings = 3;
        // The other three icons still land during these frames. If they stepped the counter, it
        // would climb above the balance that has already been paid.
        for (int frame = 0; frame < 30; ++frame) {
            rt.Step();
            EXPECT_EQ(Label(ResourceType::Coin), std::to_string(coins));
        }
        // The late landings must not complete the request a second time.
        EXPECT_EQ(callbacks, 1);
        EXPECT_EQ(collector->FlyingCount(ResourceType::Coin), 0) << landings << " icons still landed";
        c.after();
        rt.StepSeconds(1);
    }
    // After the resume a request flies again and waits for its last icon.
    Request(Resource(ResourceType::Coin, "", 2));
    // One icon is still flying at 0.3 seconds, so nothing is granted yet; after a full second it
    // has landed and 130 becomes 132.
    rt.StepSeconds(0.3);
    EXPECT_EQ(data->coins()->value, coins);
    rt.StepSeconds(0.7);
    EXPECT_EQ(data->coins()->value, coins + 2);
}

TEST_F(FlyIn, ARequestWhoseTargetIsGoneStillCompletesAndGrants) {
    struct Case {
        const char* name;
        ResourceType type;
        std::function<void()> breakIt;  // during the flight
    };
    // What a case breaks stays broken, so each one uses a different resource type, and the
    // destroyed player comes last.
    const std::vector<Case> cases = {
        {"tab destroyed", ResourceType::Energy, [this] { platform::Object::Destroy(Tab(ResourceType::Energy)->gameObject()); }},
        {"counter destroyed", ResourceType::Gem,
         [this] { platform::Object::Destroy(Tab(ResourceType::Gem)->presenter->countText->gameObject()); }},
        {"pooled icons destroyed", ResourceType::Coin, [this] { platform::Object::Destroy(collector->root->gameObject()); }},
        {"player deactivated", ResourceType::Experience, [this] { collector->gameObject()->SetActive(false); }},
        {"player destroyed", ResourceType::Souls, [this] { platform::Object::Destroy(collector->gameObject()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        callbacks = 0;
        // The types start from different balances, so the check compares with the value before the
        // request.
        const double before = game::ContextsResources::GetResource(*contexts, Resource(c.type, "", 0));
        Request(Resource(c.type, "", 3));
        rt.StepSeconds(0.02);  // one icon out, the others still to launch
        c.breakIt();
        // Two seconds leave time for the icons still to be launched as well as for those in the
        // air.
        rt.StepSeconds(2);
        EXPECT_EQ(Pending(), 0);
        EXPECT_EQ(callbacks, 1);
        EXPECT_EQ(game::ContextsResources::GetResource(*contexts, Resource(c.type, "", 0)), before + 3);
    }
}

TEST_F(FlyIn, RequestsThatCannotFlyAreGrantedOnTheSpot) {
    // The expected cups and coins are totals after the case, not differences: the four cups of the
    // first case remain in the later ones.
    struct Case {
        const char* name;
        Resource resource;
        std::function<void()> before;
        int32_t cups, coins;
        const char* warning;
    };
    const std::vector<Case> cases = {
        {"no icon entry for the type", Resource(ResourceType::EventCup, "", 4), [] {}, 4, 100, nullptr},
        {"no icon for the amount", Resource(ResourceType::Energy, "", 0), [] {}, 4, 100, nullptr},
        {"no HUD", Resource(ResourceType::Coin, "", 5),
         [this] { contexts->gameUI()->hUDEntity()->Destroy(); }, 4, 105, "No HUD"},
    };
    // Removing the HUD entity is not undone, which is why that case comes last.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        callbacks = 0;
        c.before();
        // The capture starts after the preparation, so only what the request itself logs is
        // searched.
        platform::LogCapture log;
        Request(c.resource);
        // No frame has been stepped: the grant and the callback both happen inside Execute. An
        // amount of zero completes in the same way, with its callback but no change in balance.
        EXPECT_EQ(Pending(), 0);
        EXPECT_EQ(callbacks, 1);
        EXPECT_EQ(data->eventCup()->value, c.cups);
        EXPECT_EQ(data->coins()->value, c.coins);
        // A null warning means that the log is not checked, not that it has to be empty.
        if (c.warning) {
            EXPECT_TRUE(log.Contains(platform::LogType::Warning, c.warning));
        }
        EXPECT_EQ(collector->FlyingCount(ResourceType::Coin), 0);
    }
}

// A negative amount is ignored as a reward: it neither flies nor changes the balance, and its
// request goes, so nothing that waits for running fly-ins is held back by it.
TEST_F(FlyIn, ARequestOfANegativeAmountIsDroppedUnpaid) {
    callbacks = 0;
    platform::LogCapture log;
    Request(Resource(ResourceType::Coin, "", -30));
    EXPECT_EQ(Pending(), 0);
    // Unlike an amount of zero, a dropped request does not run its callback, so a caller cannot
    // count on being told.
    EXPECT_EQ(callbacks, 0);
    EXPECT_EQ(data->coins()->value, 100);
    EXPECT_TRUE(log.Contains(platform::LogType::Warning, "negative amount is dropped unpaid"));
    EXPECT_EQ(collector->FlyingCount(ResourceType::Coin), 0);
    // The next request flies and pays as usual.
    Request(Resource(ResourceType::Coin, "", 5));
    rt.StepSeconds(3);
    EXPECT_EQ(Pending(), 0);
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(data->coins()->value, 105);
}

TEST_F(FlyIn, ABrokenSetUpIsLoggedAndItsRequestsStillComplete) {
    // A second coins entry, and an energy icon that is not a rectangle.
    platform::Content::RegisterTemplate("PlainIcon", [] { return GameObject::Create("PlainIcon"); });
    platform::LogCapture log;
    auto holder = GameObject::Create("BrokenCollector", platform::TransformKind::Rect);
    // The object is inactive while the component is added, so the component does not wake before
    // its icon list is filled; it would otherwise set up its pools from an empty list.
    holder->SetActive(false);
    auto broken = holder->AddComponent<game::ResourceCollectorBehaviour>();
    game::ResourceCollectTargetData coins = collector->resourceIcons.front();
    broken->resourceIcons = {coins, coins};
    broken->resourceIcons.push_back({ResourceType::Energy, platform::Content::GetTemplate("PlainIcon"),
                                     Tab(ResourceType::Energy)->presenter->countText->transform(), {}});
    // Activation wakes the component, which reads the list and logs both problems.
    holder->SetActive(true);
    EXPECT_TRUE(log.Contains(platform::LogType::Warning, "second icon entry for Coin"));
    EXPECT_TRUE(log.Contains(platform::LogType::Error, "no rect transform"));
    // The duplicate coins entry adds no icons of its own, and the unusable energy icon leaves an
    // empty pool.
    EXPECT_EQ(broken->PoolSize(ResourceType::Coin), game::ResourceCollectorBehaviour::PoolCount);
    EXPECT_EQ(broken->PoolSize(ResourceType::Energy), 0);

    // The system reaches the player through the HUD, so swapping it here sends the next request to
    // the broken one.
    parts.hud->resourceCollectorBehaviour = broken;
    Request(Resource(ResourceType::Energy, "", 3));
    // No icon can be made, so each lands as it launches.
    rt.StepSeconds(0.1);
    EXPECT_EQ(Pending(), 0);
    EXPECT_EQ(data->energy()->value, 53);
    EXPECT_EQ(callbacks, 1);
}

}  // namespace
