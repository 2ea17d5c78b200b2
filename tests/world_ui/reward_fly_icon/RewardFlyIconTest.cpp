// The quest reward's fly icon on the virtual clock: it flies 10.35 s after the start with a free
// screen, waits while the top panel is hidden or an important action runs, and still grants its
// reward when a scene load takes the icon away.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/Contexts.h"
#include "core/contexts/MetaDataContext.h"
#include "core/contexts/PlayerDataContext.h"
#include "core/generated/GameUIContext.h"
#include "core/generated/PlayerDataMatcher.h"
#include "core/generated/SharedContext.h"
#include "platform/harness/TestRuntime.h"
#include "platform/loop/Time.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Graphics.h"
#include "ui/elements/BasePanel.h"
#include "ui/hud/HUD.h"
#include "ui/hud/TopPanelCommon.h"
#include "world_ui/tasks/RewardFlyIcon.h"

namespace {

using game::ElementStatus;
using game::RewardFlyIcon;
using platform::GameObject;
using platform::Handle;

// Given to StartEffect and Fly, and expected back unchanged as the place in the reward's reason.
constexpr const char* Quest = "Kitchen Table";

// Fixture with an icon, a HUD with a top panel and a switch for scene loading. Tests start the
// icon, change what blocks it and watch for collect-animation entities, which stand for granted
// rewards.
class RewardFlyIconTest : public ::testing::Test {
protected:
    void SetUp() override {
        contexts = game::Contexts::sharedInstance();
        // Keeps the entity that carries the loading state, so a test can begin a scene load by
        // setting it active. It starts inactive.
        loading = contexts->shared()->SetLoading(nullptr);
        loading->set_isActive(false);
        Handle<game::HUD> hud = GameObject::Create("HUD")->AddComponent<game::HUD>();
        top = GameObject::Create("TopPanel", platform::TransformKind::Rect)->AddComponent<game::TopPanelCommon>();
        hud->TopPanel = top;
        contexts->gameUI()->ReplaceHUD(hud);
        SetTopPanel(true);
        Handle<GameObject> iconObject = GameObject::Create("RewardFlyIcon", platform::TransformKind::Rect);
        icon = iconObject->AddComponent<RewardFlyIcon>();
        // The picture is a child of the icon: the tests read the position from the icon and the
        // scale from the picture.
        Handle<GameObject> picture = GameObject::Create("Image", platform::TransformKind::Rect);
        picture->transform()->SetParent(iconObject->transform());
        icon->_image = picture->AddComponent<platform::Image>();
    }

    // Shows or hides the panel and insists that its status changes within the call, since the
    // tests depend on the block being in force from that moment.
    void SetTopPanel(bool shown) {
        game::BasePanel& panel = *top;
        if (shown) panel.Show(nullptr);
        else panel.Hide(nullptr);
        ASSERT_EQ(top->Status(), shown ? ElementStatus::Shown : ElementStatus::Hidden);
    }
    void Start() {
        // Taken just before the effect starts, so flight times are measured from the start and not
        // from the first step.
        startTime = platform::Time::time();
        icon->StartEffect(Quest, platform::Vector3{2.0f, 3.0f, 0.0f}, game::Resource(game::ResourceType::Coin, 25));
    }
    // The fly-in requests made so far.
    std::vector<game::PlayerDataEntity*> Flights() {
        // Requests stay here until a test destroys them, so the size of the list is the number of
        // rewards granted.
        return contexts->playerData()->GetGroup(game::PlayerDataMatcher::CollectResourceAnimation())->GetEntities();
    }
    // Steps until the first fly-in is requested; the seconds since Start, or -1.
    float RunUntilFlight(float maxSeconds) {
        // Turns seconds into a limit in frames of 0.02 s, so 15 s allows about 750 frames. If a
        // request is already there, it returns at once.
        const bool flew = runtime.RunUntil([&] { return !Flights().empty(); }, static_cast<int>(maxSeconds / 0.02f));
        return flew ? platform::Time::time() - startTime : -1.0f;
    }
    void ExpectOneQuestReward() {
        const auto flights = Flights();
        ASSERT_EQ(flights.size(), 1u);
        const auto& animation = *flights[0]->collectResourceAnimation();
        EXPECT_EQ(animation.resource.type, game::ResourceType::Coin);
        EXPECT_EQ(animation.resource.value, 25);
        EXPECT_EQ(animation.reason.Category, game::ResourceInfoCategory::QuestReward);
        EXPECT_EQ(animation.reason.PlaceIdentifier, Quest);
    }

    platform::harness::TestRuntime runtime;
    platform::Ref<game::Contexts> contexts;
    game::SharedEntity* loading = nullptr;
    Handle<game::TopPanelCommon> top;
    Handle<RewardFlyIcon> icon;
    float startTime = 0;
};

TEST_F(RewardFlyIconTest, WithAFreeScreenItPopsUpAndFliesAfterTenAndAThirdSeconds) {
    Start();
    runtime.StepSeconds(0.3);
    // The effect was started at height 3.
    EXPECT_NEAR(icon->transform()->position().y, 2.0f, 1e-4f) << "moved down by one";
    EXPECT_GT(icon->_image->transform()->localScale().x, 0.9f);
    const float flight = RunUntilFlight(15);
    // The tolerance is two and a half frames of 0.02 s.
    EXPECT_NEAR(flight, 10.35f, 0.05f);
    ExpectOneQuestReward();
    EXPECT_TRUE(icon->_isFlying);
    EXPECT_FALSE(icon->gameObject()->activeSelf()) << "released when it flies";
    runtime.StepSeconds(15);
    EXPECT_EQ(Flights().size(), 1u) << "granted once";
}

TEST_F(RewardFlyIconTest, ItWaitsWhileTheTopPanelIsHiddenOrAnImportantActionRuns) {
    struct Case {
        const char* name;
        float blockAt;  // seconds after the start
        std::function<void(bool)> block;
    };
    // Adding and removing must use the same key, or the action would go on blocking.
    auto important = [this](bool on) {
        if (on) contexts->metaData()->AddImportantAction("cutscene");
        else contexts->metaData()->RemoveImportantAction("cutscene");
    };
    // Every block begins at 10.2 s, only 0.15 s before the flight is due, so a condition checked
    // just once early on would miss it.
    const Case cases[] = {
        {"top panel hidden just before the flight", 10.2f, [this](bool on) { SetTopPanel(!on); }},
        {"important action just before the flight", 10.2f, important},
        // A scene load ends the wait at once; an important action running then would lose the
        // reward if the flight did not wait it out.
        {"scene load during an important action", 10.2f,
         [this, important](bool on) {
             important(on);
             if (on) loading->set_isActive(true);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Undoes the case before: old requests would end RunUntilFlight at once, the icon was
        // switched off and marked as flying, and the third case leaves the loading state on.
        for (game::PlayerDataEntity* e : Flights()) e->Destroy();
        icon->gameObject()->SetActive(true);
        icon->_isFlying = false;
        loading->set_isActive(false);
        Start();
        runtime.StepSeconds(c.blockAt);
        c.block(true);
        // Thirty seconds go far beyond the normal flight time, so the flight is really held back
        // and not merely late.
        EXPECT_EQ(RunUntilFlight(30), -1.0f) << "nothing flies while blocked";
        c.block(false);
        const float waited = platform::Time::time();
        EXPECT_GT(RunUntilFlight(1), 0.0f);
        // Once the block is gone, the flight must come within one check interval, plus a frame and
        // a half of slack.
        EXPECT_LE(platform::Time::time() - waited, RewardFlyIcon::CheckInterval + 0.03f);
        ExpectOneQuestReward();
        // Longer than a whole run of 10.35 s, so a second grant would show.
        runtime.StepSeconds(12);
        EXPECT_EQ(Flights().size(), 1u);
    }
}

// The hidden panel would keep the icon waiting, but the scene load ends that wait. The reward must
// then be granted even though the icon's object no longer exists.
TEST_F(RewardFlyIconTest, ASceneLoadHidesTheIconAndTheRewardIsStillGranted) {
    SetTopPanel(false);
    Start();
    runtime.StepSeconds(2);
    loading->set_isActive(true);
    runtime.StepSeconds(0.2);
    EXPECT_FALSE(icon->gameObject()->activeSelf()) << "released at the next check";
    // The new scene takes the icon's object away; the routine lives on its shared host.
    platform::Object::Destroy(icon->gameObject());
    runtime.Step();
    // Confirms that the object is really gone, so the request that follows cannot come from the
    // icon itself.
    ASSERT_FALSE(icon);
    EXPECT_GT(RunUntilFlight(15), 0.0f);
    ExpectOneQuestReward();
}

// Fly grants the reward at 2 s while the routine from Start is still under way. Losing the icon
// must not make that routine forget that the grant was made.
TEST_F(RewardFlyIconTest, AnIconFlownDirectlyIsNotGrantedAgainOnceASceneLoadTookItAway) {
    Start();
    runtime.StepSeconds(2);
    ASSERT_TRUE(icon->Fly(Quest));
    ExpectOneQuestReward();
    loading->set_isActive(true);
    runtime.StepSeconds(0.2);
    platform::Object::Destroy(icon->gameObject());
    runtime.Step();
    ASSERT_FALSE(icon);
    // Passes the 10.35 s at which the routine would have flown; the count must still be one.
    runtime.StepSeconds(15);
    ExpectOneQuestReward();
}

}  // namespace
