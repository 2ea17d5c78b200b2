// The world icons of repeatable mini-games and their cooldown flags: icons made for flagged
// objects, the timer while the cooldown runs, taps during and after it, opening the zone behind
// the loading view, a zone request dropped while it waits, and a mini-game window that is not a
// zone.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/contexts/GameUIContext.h"
#include "core/contexts/MetaDataContext.h"
#include "core/data/CooldownComponent.h"
#include "core/generated/GameUIEntity.h"
#include "core/generated/PlayerDataEntity.h"
#include "platform/log/Log.h"
#include "platform/render/Texture.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Widgets.h"
#include "tests/support/IndicatorCanvas.h"
#include "tests/world/zoom_zones/ZoneFixture.h"
#include "ui/config/MetaLinks.h"
#include "ui/loading/Loading.h"
#include "ui/loading/LoadingScreen.h"
#include "ui/loading/LoadingView.h"
#include "world/objects/InteractiveObjectIcon.h"
#include "world/objects/MetaParameters.h"
#include "world/objects/MiniGameConfig.h"
#include "world/objects/MiniGameConfigs.h"
#include "world/objects/MiniGamesIconSystem.h"
#include "world/objects/MiniGamesSystem.h"

namespace zoom_test {
namespace {

using platform::GameObject;
using platform::Handle;

// Hands out one icon template for Interactive indicators.
class IconsUI final : public platform::Behaviour, public game::IGlobalUI, public game::IIndicatorsData {
public:
    Handle<GameObject> iconTemplate;
    game::IIndicatorsData& IndicatorsData() override { return *this; }
    void HidePanels() override {}
    bool TryToGetSetting(game::IndicatorType type, game::IndicatorSetting& setting) override {
        // For other types the setting is left as the caller passed it, and false tells the caller
        // not to use it.
        if (type != game::IndicatorType::Interactive) return false;
        setting.Type = type;
        setting.Prefab = iconTemplate;
        return true;
    }
};

// Prepares the UI, one configuration and the loading screen, but does not start the systems. Each
// test first makes its objects and cooldowns and then calls StartSystems, so the systems can find
// them as they start.
class MiniGames : public ZoneFixture {
protected:
    void SetUp() override {
        ZoneFixture::SetUp();
        auto ui = GameObject::Create("GlobalUI")->AddComponent<IconsUI>();
        // The template is in place before the UI is published in the context, so a system that
        // asks for the setting gets a usable one.
        ui->iconTemplate = IconTemplate();
        contexts()->gameUI()->SetGlobalUI(Handle<game::IGlobalUI>(ui.Get()));

        testsupport::InstallInteractiveCanvas(*contexts());

        auto parameters = GameObject::Create("Parameters");
        // Held inactive until the configuration list is filled, so the parameters do not wake up
        // empty.
        parameters->SetActive(false);
        auto meta = parameters->AddComponent<game::MetaParameters>();
        meta->MiniGameConfigs = platform::MakeRef<game::MiniGameConfigs>();
        auto config = platform::MakeRef<game::MiniGameConfig>();
        // The ID is made of the parent's name and the object's own, as MakeMiniGame builds them
        // under "Hall". This is the only configuration, so an object with another name has none.
        config->ID = "Hall/ZoomDoor";
        picture = platform::MakeRef<platform::Sprite>();
        config->Icon = picture;
        meta->MiniGameConfigs->_configs.push_back(config);
        parameters->SetActive(true);

        auto screenObject = GameObject::Create("LoadingScreen");
        auto screen = screenObject->AddComponent<game::LoadingScreen>();
        auto viewObject = GameObject::Create("DefaultView");
        viewObject->transform()->SetParent(screenObject->transform());
        screen->_defaultView = viewObject->AddComponent<game::LoadingView>();
        game::Loading::Create(contexts(), screen);
        // Loading starts switched off, so a view found active later was raised by the test's own
        // press.
        contexts()->shared()->loadingEntity()->set_isActive(false);
        loadingView = screen->_defaultView;
    }

    // Builds the smallest icon the system can work with: the button to press, a timer object that
    // can be shown or hidden, and an image for the picture. The icon only refers to its parts, so
    // each must be assigned here.
    static Handle<GameObject> IconTemplate() {
        auto root = GameObject::Create("MiniGameIcon", platform::TransformKind::Rect);
        auto button = root->AddComponent<platform::Button>();
        auto icon = root->AddComponent<game::InteractiveObjectIcon>();
        icon->button = button;
        icon->indicatorType = game::IndicatorType::Interactive;
        auto timer = GameObject::Create("Timer", platform::TransformKind::Rect);
        timer->transform()->SetParent(root->transform(), false);
        icon->timerObject = timer;
        auto picture = GameObject::Create("Picture", platform::TransformKind::Rect);
        picture->transform()->SetParent(root->transform(), false);
        icon->imageElement = picture->AddComponent<platform::Image>();
        return root;
    }

    // A mini-game object whose scene object (and so its window) is named `name`.
    game::WorldEntity* MakeMiniGame(const std::string& name) {
        auto hall = GameObject::Create("Hall");
        auto go = GameObject::Create(name);
        go->transform()->SetParent(hall->transform());
        // Switched off before the components are added, so the object wakes with its mini-game
        // state already in its data.
        go->SetActive(false);
        object = go->AddComponent<game::InteractiveObject>();
        game::InteractiveState loop;
        loop.action = game::InteractiveActions::InteractiveMiniGameLoop;
        object->data.states = {loop};
        saver = go->AddComponent<game::InteractiveSaver>();
        go->SetActive(true);
        // The flag that asks for an icon is set by hand, and only after activation, because it
        // sits on the object's entity.
        object->Entity()->set_isMiniGameLoop(true);
        return object->Entity();
    }

    // An ID without a button gives an empty handle, which the callers test before they use it.
    Handle<game::InteractiveObjectIcon> Icon(const std::string& id) {
        Handle<game::InteractiveObjectIcon> icon;
        games->Buttons().TryGetValue(id, icon);
        return icon;
    }
    // Also false when the icon or its timer is missing, so a test that expects a hidden timer has
    // to make sure of the icon separately.
    bool TimerShown(const std::string& id) {
        Handle<game::InteractiveObjectIcon> icon = Icon(id);
        return icon && icon->timerObject && icon->timerObject->activeSelf();
    }
    void Press(const std::string& id) {
        Handle<game::InteractiveObjectIcon> icon = Icon(id);
        // In a helper this ends only the helper and marks the test as failed; the test itself goes
        // on after the call.
        ASSERT_TRUE(icon && icon->button);
        icon->button->Press();
        // Opening a window behind the loading view is not done within the press, so a few frames
        // run before the result is looked at.
        runtime.StepFrames(3);
    }
    // The order matters: the first system brings the cooldown flag up to date and the second shows
    // or hides the timer by it. The other way round, the icon would lag one pass behind.
    void Frame() {
        flags->Execute();
        games->Execute();
    }

    void StartSystems() {
        flags = std::make_unique<game::MiniGamesIconSystem>(contexts());
        games = std::make_unique<game::MiniGamesSystem>(contexts());
        // The same order as in Frame(), so that a cooldown already running shows its timer without
        // an extra pass.
        flags->Initialize();
        games->Initialize();
    }

    platform::Ref<platform::Sprite> picture;
    Handle<game::LoadingView> loadingView;
    std::unique_ptr<game::MiniGamesIconSystem> flags;
    std::unique_ptr<game::MiniGamesSystem> games;
};

TEST_F(MiniGames, ATapDuringTheCooldownDoesNothingAndItsCompletionClearsTheFlagAndHidesTheTimer) {
    game::WorldEntity* entity = MakeMiniGame(kZoneName);
    // Added before the systems start, so the flag and the timer must come from their
    // initialization alone.
    contexts()->playerData()->AddCooldown("Hall/ZoomDoor", 12);
    StartSystems();
    ASSERT_TRUE(Icon("Hall/ZoomDoor"));
    EXPECT_EQ(Icon("Hall/ZoomDoor")->imageElement->sprite, picture);
    EXPECT_TRUE(entity->isMiniGameCooldown());
    EXPECT_TRUE(TimerShown("Hall/ZoomDoor"));

    Press("Hall/ZoomDoor");
    EXPECT_FALSE(ZoneOpen()) << "the cooldown runs";

    game::PlayerDataEntity* timer = contexts()->playerData()->GetTimer("Hall/ZoomDoor");
    // The test does not wait for the cooldown: it moves the end time one second into the past and
    // sets the completed flag by hand, so that both agree that it is over.
    timer->cooldown()->value->set_DateTime(platform::DateTime::Now().AddSeconds(-1));
    timer->set_isCooldownCompleted(true);
    Frame();
    EXPECT_FALSE(entity->isMiniGameCooldown());
    EXPECT_FALSE(TimerShown("Hall/ZoomDoor"));

    Press("Hall/ZoomDoor");
    auto zone = LiveZone();
    ASSERT_TRUE(zone && zone->IsShown()) << runtime.log().Dump();
    EXPECT_EQ(zone->elements[0]->InteractiveID(), "Hall/ZoomDoor") << "set up for the object";
    EXPECT_EQ(Flags(), (std::vector<bool>{false, false, false}));
    EXPECT_FALSE(loadingView->gameObject()->activeSelf()) << "the loading view is down again";
}

TEST_F(MiniGames, AMiniGameWindowThatIsNotAZoneHidesTheLoadingViewAndLogsItsName) {
    MakeMiniGame(kPlainName);
    StartSystems();
    // The window exists but is of the wrong kind, so the failure shows up only after the press has
    // set the loading view in motion. That path has to take the view down too.
    Press("Hall/PlainWindow");
    EXPECT_TRUE(runtime.log().Contains(platform::LogType::Error, "\"PlainWindow\" is not a zoom zone"));
    EXPECT_FALSE(loadingView->gameObject()->activeSelf());
}

TEST_F(MiniGames, AMiniGameWhoseWindowDoesNotExistHidesTheLoadingViewAndLogsItsName) {
    MakeMiniGame("NoSuchWindow");
    StartSystems();
    // Here there is no window at all under the name, which is a different failure with its own
    // message but needs the same clean-up of the view.
    Press("Hall/NoSuchWindow");
    EXPECT_TRUE(runtime.log().Contains(platform::LogType::Error, "no window named \"NoSuchWindow\""));
    EXPECT_FALSE(loadingView->gameObject()->activeSelf()) << "the loading view does not stay up";
    EXPECT_FALSE(ZoneOpen());
}

TEST_F(MiniGames, AZoneRequestDroppedFromTheWaitListHidesTheLoadingView) {
    MakeMiniGame(kZoneName);
    StartSystems();
    // Content not ready: the zone's request waits instead of opening.
    game::Contexts::set_IsAddressablesInitialized(false);
    Press("Hall/ZoomDoor");
    ASSERT_FALSE(ZoneOpen());
    // A waiting request counts as a window, although no zone is open yet.
    ASSERT_TRUE(windows->HasAnyWindow()) << "the request waits";
    ASSERT_TRUE(loadingView->gameObject()->activeSelf()) << "the view is up while it waits";

    // Drops the waiting request. The zone will now never open, so the drop itself has to bring the
    // loading view down.
    windows->HideAllWindows();
    runtime.StepFrames(3);
    EXPECT_FALSE(windows->HasAnyWindow());
    EXPECT_FALSE(loadingView->gameObject()->activeSelf()) << "the dropped request takes the view down";
    EXPECT_TRUE(runtime.log().Contains(platform::LogType::Log, "Window request dropped: ZoomDoor"));
}

TEST_F(MiniGames, AnObjectWithoutAConfigurationGetsAnIconWithoutAPictureAndTheLackIsLogged) {
    MakeMiniGame("Unknown");
    StartSystems();
    // The missing configuration costs only the picture; the icon must still be made, and it is
    // checked here because the next line reads from it.
    ASSERT_TRUE(Icon("Hall/Unknown"));
    EXPECT_EQ(Icon("Hall/Unknown")->imageElement->sprite, nullptr);
    EXPECT_TRUE(runtime.log().Contains(platform::LogType::Error,
                                       "no mini-game configuration with the ID Hall/Unknown"));
}

TEST_F(MiniGames, EndingTheLoopDestroysTheIconAndClearDestroysTheRest) {
    game::WorldEntity* entity = MakeMiniGame(kZoneName);
    StartSystems();
    // The handle is kept across the destruction on purpose: it turns false once the icon is gone,
    // which a new lookup by ID could not show.
    auto icon = Icon("Hall/ZoomDoor");
    ASSERT_TRUE(icon);
    Press("Hall/ZoomDoor");
    ASSERT_TRUE(ZoneOpen());
    // The zone is closed before the loop ends, so the icon goes away with no window left open for
    // its object.
    LiveZone()->Close();
    runtime.StepFrames(2);
    entity->set_isMiniGameLoop(false);
    Frame();
    // The system removes the icon in its pass; the frame after it lets the destruction take effect
    // before the handle is tested.
    runtime.StepFrames(1);
    EXPECT_FALSE(icon) << "destroyed";
    EXPECT_FALSE(games->Buttons().ContainsKey("Hall/ZoomDoor"));

    entity->set_isMiniGameLoop(true);
    Frame();
    icon = Icon("Hall/ZoomDoor");
    ASSERT_TRUE(icon) << "a new loop makes a new icon";
    // Clear must work while the loop flag is still set: it removes every icon without waiting for
    // its object's loop to end.
    games->Clear();
    runtime.StepFrames(1);
    EXPECT_FALSE(icon);
    EXPECT_TRUE(games->Buttons().Empty());
}

TEST_F(MiniGames, TheCooldownFlagFollowsTheTimerAtEveryActivation) {
    game::WorldEntity* entity = MakeMiniGame(kZoneName);
    StartSystems();
    EXPECT_FALSE(entity->isMiniGameCooldown());
    EXPECT_FALSE(TimerShown("Hall/ZoomDoor"));
    // The cooldown is added while the flag system is off, so only its next activation can notice
    // it.
    flags->Deactivate();
    contexts()->playerData()->AddCooldown("Hall/ZoomDoor", 12);
    flags->Activate();
    EXPECT_TRUE(entity->isMiniGameCooldown());
    // Activate() has updated the entity's flag already. The icon belongs to the other system, so
    // its timer needs this pass.
    Frame();
    EXPECT_TRUE(TimerShown("Hall/ZoomDoor")) << "the icon follows the flag";
}

}  // namespace
}  // namespace zoom_test
