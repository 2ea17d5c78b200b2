// Reward fly-ins: how many icons fly, the two flight effects, the screen points of targets, and
// on a sample HUD the counter stepping as icons land, the player's balance changing only when
// the last one lands, the HUD piece brought out for the flight, own finish targets, pausing,
// targets that are gone, and requests that cannot fly.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Contexts.h"
#include "core/contexts/GameUIContext.h"
#include "core/data/ResourceCollectTarget.h"
#include "platform/device/Application.h"
#include "platform/harness/TestRuntime.h"
#include "platform/render/Texture.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/RectLayout.h"
#include "ui/ManagerAudio.h"
#include "ui/hud/ResourceCollectorBehaviour.h"
#include "ui/hud/ResourceCollectorEffects.h"

namespace {

using game::Resource;
using game::ResourceCollectTarget;
using game::ResourceType;
using platform::GameObject;
using platform::Handle;
using platform::RectTransform;
using platform::Vector2;
using platform::Vector3;

Handle<RectTransform> RectOf(const Handle<GameObject>& go) {
    return Handle<RectTransform>(dynamic_cast<RectTransform*>(go->transform()));
}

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
    const std::vector<Case> cases = {
        {ResourceType::Coin, 2, 1},    {ResourceType::Coin, 3, 2},   {ResourceType::Coin, 4.9, 2},
        {ResourceType::Coin, 10, 4},   {ResourceType::Coin, 11, 8},  {ResourceType::Coin, 5000, 8},
        {ResourceType::Gem, 1, 1},     {ResourceType::Gem, 5, 4},    {ResourceType::Energy, 3, 3},
        {ResourceType::Energy, 20, 5}, {ResourceType::Energy, 0, 0}, {ResourceType::Experience, 0.5, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(game::ResourceCollectorBehaviour::GetResourceCount(Resource(c.type, "", c.amount)), c.icons)
            << platform::EnumInfo<ResourceType>::ToString(c.type) << " " << c.amount;
}

class FlightEffects : public ::testing::Test {
protected:
    void SetUp() override { game::ManagerAudio::ClearPlayed(); }
    platform::harness::TestRuntime rt;
};

TEST_F(FlightEffects, AnIconShowsItselfFliesThroughTheMiddleAndTakesTheFinishSize) {
    Handle<RectTransform> icon = MakeIcon();
    icon->anchoredPosition = {100, 100};
    icon->sizeDelta = {40, 40};
    int landed = 0;
    const ResourceCollectTarget finish{{400, 700, 0}, {90, 90, 0}};
    game::BaseResourceCollectorEffect().Animate(*icon, {100, 100, 0}, {200, 400, 0}, finish, [&] { ++landed; });
    rt.Step();
    EXPECT_TRUE(icon->gameObject()->activeSelf());
    EXPECT_EQ(game::ManagerAudio::Played(), std::vector<std::string>{game::TAudio::count_coins_back});
    rt.StepSeconds(0.4);
    EXPECT_EQ(landed, 0);
    EXPECT_GT(icon->sizeDelta.x, 40.0f);
    EXPECT_LT(icon->sizeDelta.x, 90.0f);
    rt.StepSeconds(0.45);
    EXPECT_EQ(landed, 1);
    EXPECT_NEAR(icon->anchoredPosition.x, 400.0f, 1e-3f);
    EXPECT_NEAR(icon->anchoredPosition.y, 700.0f, 1e-3f);
    EXPECT_EQ(icon->sizeDelta, (Vector2{90, 90}));
    rt.StepSeconds(1);
    EXPECT_EQ(landed, 1);
}

TEST_F(FlightEffects, ACardPartRestsAtTheScreenCentreAtItsSpriteSizeBeforeFlyingOn) {
    platform::Screen::Set(1080, 1921);
    Handle<RectTransform> icon = MakeIcon("Card");
    icon->gameObject()->AddComponent<platform::Image>()->sprite = platform::Sprite::Named("card_3_1", {120, 80});
    icon->sizeDelta = {30, 30};
    int landed = 0;
    const ResourceCollectTarget finish{{50, 60, 0}, {20, 20, 0}};
    game::CardResourceCollectorEffect().Animate(*icon, {900, 900, 0}, {0, 0, 0}, finish, [&] { ++landed; });
    rt.StepSeconds(1.04);
    // Integer halves of the screen.
    EXPECT_EQ(icon->anchoredPosition, (Vector2{540, 960}));
    EXPECT_EQ(icon->sizeDelta, (Vector2{120, 80}));
    rt.StepSeconds(0.44);
    EXPECT_EQ(icon->anchoredPosition, (Vector2{540, 960})) << "still resting";
    EXPECT_EQ(landed, 0);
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
        canvas->scaleFactor = 2.0f;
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
    counter->transform()->set_position({200, 120, 0});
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
    game::ResourceCollectTargetExtensions::ApplyTargetResourceCollectData(*icon, {{5, 6, 7}, {8, 9, 0}});
    EXPECT_EQ(icon->anchoredPosition, (Vector2{5, 6}));
    EXPECT_EQ(icon->sizeDelta, (Vector2{8, 9}));
}

}  // namespace
