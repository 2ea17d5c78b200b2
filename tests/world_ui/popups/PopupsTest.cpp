// The popup base on the real routines and audio manager: one sound per show or hide however
// often asked, the clips, the return home after hiding, a show cutting a hide short and the
// instant hide dropping a pending timed hide. The level window over a table of levels, the
// update confirmation's button, and the link opener over safe and unsafe addresses.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "content/ui/SampleHud.h"
#include "content/ui/SampleWindows.h"
#include "core/Contexts.h"
#include "core/contexts/GameUIContext.h"
#include "core/contexts/PlayerDataContext.h"
#include "platform/content/Content.h"
#include "platform/device/Application.h"
#include "platform/harness/TestRuntime.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/render/Animation.h"
#include "platform/render/Animator.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Widgets.h"
#include "services/config/PlayerLevelsConfigData.h"
#include "services/config/RemoteConfigs.h"
#include "testkit/WindowScene.h"
#include "testkit/audio/AudioRecorder.h"
#include "ui/windows/WindowsController.h"
#include "world_ui_audio/TAudio.h"
#include "world/reactions/BasePopup.h"
#include "world_ui/tasks/LevelInfoWindow.h"
#include "world_ui/tasks/OpenHyperlink.h"
#include "world_ui/tasks/UpdateConfirmWindow.h"

namespace {

using game::BasePopup;
using game::LevelInfoWindow;
using game::TAudio;
using platform::GameObject;
using platform::Handle;
using platform::LogType;

// ---- popup base ----

class PopupFixture : public ::testing::Test {
protected:
    // The popup starts under the stage while its parentRoot is the home object, so AtHome turns
    // true only when the popup moves itself. Both clips last 0.5 s: the tests step 0.6 s to get
    // past a clip and 0.2 s to stop in the middle of one.
    void SetUp() override {
        home = GameObject::Create("Home");
        stage = GameObject::Create("Stage");
        Handle<GameObject> object = GameObject::Create("Popup");
        object->transform()->SetParent(stage->transform());
        anim = object->AddComponent<platform::Animation>();
        // With automatic play off, a playing clip can only have been started by the popup.
        anim->playAutomatically = false;
        anim->AddClip(platform::AnimationClip::Make("PopupShow", 0.5f), "PopupShow");
        anim->AddClip(platform::AnimationClip::Make("PopupHide", 0.5f), "PopupHide");
        popup = object->AddComponent<BasePopup>();
        popup->parentRoot = home->transform();
        popup->anim = anim;
        // Each list holds a single sound, so the recorded names are the same whichever entry the
        // popup takes.
        popup->barkShowAudios = {TAudio::click};
        popup->barkHideAudios = {TAudio::click_close};
        audio.Install();
    }

    bool AtHome() const { return popup->transform()->parent() == home->transform(); }

    // As the first member, the runtime exists before the recorder and the handles and outlives
    // them.
    platform::harness::TestRuntime t;
    testkit::AudioRecorder audio;
    Handle<GameObject> home, stage;
    Handle<platform::Animation> anim;
    Handle<BasePopup> popup;
};

// Follows one show and one hide, each asked for more often than needed: during the clip, and again
// after it has ended. The recorder must end up with one sound for each.
TEST_F(PopupFixture, RepeatedShowsAndHidesSoundOnceAndTheHiddenPopupGoesHome) {
    popup->Show();
    popup->Show();
    EXPECT_TRUE(anim->IsPlaying("PopupShow"));
    t.StepSeconds(0.6);
    // The ended show routine still counts: a third show does nothing either.
    popup->Show();
    EXPECT_EQ(audio.Played(), std::vector<std::string>({"click"}));
    EXPECT_TRUE(popup->IsShowing());

    popup->Hide();
    popup->Hide();
    // The showing state drops as soon as Hide is called, while the move home waits for the clip.
    // Code that asks IsShowing therefore gets false for a popup that is still visible.
    EXPECT_FALSE(popup->IsShowing());
    EXPECT_TRUE(anim->IsPlaying("PopupHide"));
    EXPECT_FALSE(AtHome()) << "the popup stays where it is until the hide clip's time is up";
    t.StepSeconds(0.6);
    EXPECT_TRUE(AtHome());
    // A hide on a popup that is already home must not add a second closing sound.
    popup->Hide();
    EXPECT_EQ(audio.Played(), std::vector<std::string>({"click", "click_close"}));
}

TEST_F(PopupFixture, AShowDuringTheHideStopsItAndTheHomeReturn) {
    popup->Show();
    t.StepSeconds(0.6);
    popup->Hide();
    t.StepSeconds(0.2);
    popup->Show();
    // Runs to 1.8 s, well past the moment when the stopped hide would have moved the popup.
    t.StepSeconds(1.0);
    EXPECT_TRUE(popup->IsShowing());
    EXPECT_FALSE(AtHome());
    EXPECT_EQ(audio.Played(), std::vector<std::string>({"click", "click_close", "click"}));
}

// A hide is scheduled one second ahead and HideInstant comes after 0.2 s. It has to take the popup
// home without waiting for the clip and also remove the scheduled call.
TEST_F(PopupFixture, HideInstantEndsAtOnceAndCancelsATimedHide) {
    popup->Show();
    popup->Invoke(BasePopup::HideMethod, 1.0f);
    t.StepSeconds(0.2);
    popup->HideInstant();
    EXPECT_FALSE(popup->IsShowing());
    EXPECT_TRUE(AtHome());
    // The hide clip is still started, even though the popup is home already.
    EXPECT_TRUE(anim->IsPlaying("PopupHide"));
    EXPECT_FALSE(popup->IsInvoking(BasePopup::HideMethod));

    // Shown again: the timed hide of the first show must not cut this one short.
    popup->Show();
    // Left in place, the timed hide would fire 0.8 s after this second show, so 1.5 s is long
    // enough to catch it.
    t.StepSeconds(1.5);
    EXPECT_TRUE(popup->IsShowing());
    // The second call finds the popup hidden and must stay silent, so the list ends with a single
    // closing sound.
    popup->HideInstant();
    popup->HideInstant();
    EXPECT_EQ(audio.Played(), std::vector<std::string>({"click", "click_close", "click", "click_close"}));
}

// With nothing to choose from, the popup must skip the sound and still run the whole show and
// hide, including the return home.
TEST_F(PopupFixture, EmptySoundListsPlayNothing) {
    popup->barkShowAudios.clear();
    popup->barkHideAudios.clear();
    popup->Show();
    t.StepSeconds(0.6);
    popup->Hide();
    t.StepSeconds(0.6);
    EXPECT_TRUE(audio.Played().empty());
    EXPECT_TRUE(AtHome());
}

// ---- level window ----

struct LevelCase {
    const char* name;
    bool table;           // a level table is configured
    int32_t level, experience;
    int32_t rowTarget;    // the player's level row's experience, when it has a row
    bool rowForLevel;     // the table has a row for the player's level
    int rewards;          // rewards in that row
    const char* counter;  // "" = left as it was
    // The share the bar ends on. A value of 0 also makes the test skip the check that the bar is
    // on its way.
    float fill;
    bool noMoreLevels;
    // Never more than the slots the window has: three rewards in a window with two slots give 2.
    int activeSlots;
};

class LevelWindow : public ::testing::Test {
protected:
    void SetUp() override {
        contexts = game::Contexts::sharedInstance();
        // The player data is initialized before the tests replace its level and experience.
        contexts->playerData()->Init();
    }

    // Builds a window with the given number of reward slots. The root stays inactive while the
    // fields are filled and is switched on last, so nothing that runs on activation meets a
    // half-built window.
    Handle<LevelInfoWindow> MakeWindow(int slots) {
        Handle<GameObject> root = GameObject::Create("LevelInfoWindow", platform::TransformKind::Rect);
        root->SetActive(false);
        Handle<LevelInfoWindow> window = root->AddComponent<LevelInfoWindow>();
        window->ID = "LevelInfoWindow";
        window->levelProgressFiller = Child(root, "Filler")->AddComponent<platform::Image>();
        // The bar starts empty, so the case without a table can expect 0 as the value that was
        // left alone.
        window->levelProgressFiller->set_fillAmount(0.0f);
        window->_currentLevel = Child(root, "Level")->AddComponent<platform::TextLabel>();
        window->_levelProgressCounter = Child(root, "Counter")->AddComponent<platform::TextLabel>();
        window->_noMoreLevels = Child(root, "NoMoreLevels");
        // Left on, as a previous show might have: the show must reset them.
        for (int i = 0; i < slots; ++i) {
            Handle<GameObject> slot = Child(root, "Reward" + std::to_string(i));
            window->_rewards.push_back({slot, Child(slot, "Icon")->AddComponent<platform::Image>()});
        }
        root->SetActive(true);
        return window;
    }

    // Makes a bare child under the parent; the caller adds whatever component it needs.
    static Handle<GameObject> Child(const Handle<GameObject>& parent, const std::string& name) {
        Handle<GameObject> child = GameObject::Create(name, platform::TransformKind::Rect);
        child->transform()->SetParent(parent->transform());
        return child;
    }

    platform::harness::TestRuntime t;
    platform::Ref<game::Contexts> contexts;
};

// Each case gets its own table, player values and window. 250 of 1000 and 10 of 40 both fill a
// quarter of the bar. Zero needed experience counts as a full bar, so there is no division by zero
// to show. Past the last level the counter reads 100/100 whatever the experience is.
TEST_F(LevelWindow, ShowsTheLevelTheCounterTheBarAndTheRewardSlots) {
    const LevelCase cases[] = {
        {"a quarter of the way", true, 1, 250, 1000, true, 1, "250/1000", 0.25f, false, 1},
        {"more rewards than slots", true, 1, 10, 40, true, 3, "10/40", 0.25f, false, 2},
        {"a level past the table", true, 7, 5, 1000, false, 2, "100/100", 1.0f, true, 0},
        {"a level that needs no experience", true, 1, 0, 0, true, 0, "0/0", 1.0f, false, 0},
        {"no table", false, 1, 250, 1000, true, 1, "", 0.0f, false, 0},
    };
    for (const LevelCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops the table of the case before; otherwise the case without a table would still find
        // one.
        game::RemoteConfigs::Clear();
        if (c.table) {
            auto levels = platform::MakeRef<game::PlayerLevelsConfigData>();
            // A case without a row for the player's level gets its row one level lower. For level
            // 7 the table holds only level 6, so the window finds a table that ends too early and
            // not an empty one.
            game::PlayerLevelData& row = levels->levels[c.rowForLevel ? c.level : c.level - 1];
            row.Experience = c.rowTarget;
            for (int i = 0; i < c.rewards; ++i) row.Rewards.elements.emplace_back(game::ResourceType::Coin, 10 + i);
            game::RemoteConfigs::SetConfig(game::ConfigType::PlayerLevelConfig, levels);
        }
        contexts->playerData()->ReplaceLevel(c.level);
        contexts->playerData()->ReplaceExperience(c.experience);

        Handle<LevelInfoWindow> window = MakeWindow(2);
        window->Show(nullptr);
        EXPECT_EQ(window->_currentLevel->text(), std::to_string(c.level));
        EXPECT_EQ(window->_levelProgressCounter->text(), c.counter);
        // The mark is created active, so a false here means that the show switched it off, also
        // when there is no table.
        EXPECT_EQ(window->_noMoreLevels->activeSelf(), c.noMoreLevels);
        int active = 0;
        for (const LevelInfoWindow::RewardObjectWrapper& slot : window->_rewards) active += slot.root->activeSelf() ? 1 : 0;
        EXPECT_EQ(active, c.activeSlots);

        // After 0.5 s the bar must be somewhere between empty and its target, and after 1.1 s in
        // total it must have arrived. A fill time outside these bounds fails the test.
        t.StepSeconds(0.5);
        if (c.fill > 0.0f) {
            EXPECT_GT(window->levelProgressFiller->fillAmount(), 0.0f) << "the bar fills over time";
            EXPECT_LT(window->levelProgressFiller->fillAmount(), c.fill);
        }
        t.StepSeconds(0.6);
        EXPECT_FLOAT_EQ(window->levelProgressFiller->fillAmount(), c.fill);
        // Removes this case's window and gives the runtime a step to finish that before the next
        // one is built.
        GameObject::Destroy(window->gameObject());
        t.Step();
    }
    // Counted over all cases together, so even a case with the right texts fails the test if it
    // logged an error.
    EXPECT_EQ(t.log().Count(LogType::Error), 0);
    EXPECT_EQ(t.log().Count(LogType::Exception), 0);
}

// Uses one window for two shows, unlike the test above, to prove that the second show leaves
// nothing of the first behind.
TEST_F(LevelWindow, AShowAfterAnotherResetsTheSlotsAndTheMark) {
    auto levels = platform::MakeRef<game::PlayerLevelsConfigData>();
    levels->levels[1].Experience = 100;
    levels->levels[1].Rewards.elements = {{game::ResourceType::Coin, 5}, {game::ResourceType::Gem, 1}};
    // This level has no rewards, so both slots that level 1 filled have to go off.
    levels->levels[2].Experience = 200;
    game::RemoteConfigs::SetConfig(game::ConfigType::PlayerLevelConfig, levels);
    contexts->playerData()->ReplaceLevel(1);
    contexts->playerData()->ReplaceExperience(50);
    Handle<LevelInfoWindow> window = MakeWindow(2);
    window->Show(nullptr);
    // Makes sure that the last slot is in use after the first show, so the later check sees a real
    // change.
    ASSERT_TRUE(window->_rewards[1].root->activeSelf());

    window->Hide(nullptr);
    contexts->playerData()->ReplaceLevel(2);
    contexts->playerData()->ReplaceExperience(150);
    window->Show(nullptr);
    EXPECT_FALSE(window->_rewards[0].root->activeSelf());
    EXPECT_FALSE(window->_rewards[1].root->activeSelf());
    EXPECT_EQ(window->_levelProgressCounter->text(), "150/200");
    t.StepSeconds(1.1);
    // 150 of 200 gives 0.75, not the 0.5 that the first show was heading for.
    EXPECT_FLOAT_EQ(window->levelProgressFiller->fillAmount(), 0.75f);
}

// ---- update confirmation ----

constexpr const char* UpdateConfirmName = "UpdateConfirmWindow";

// Fixture that registers its own small window template next to the sample windows and opens it
// through the real window controller, so closing goes the manager's way.
class UpdateConfirm : public ::testing::Test {
protected:
    UpdateConfirm() : runtime(Config()) {}

    static platform::harness::HarnessConfig Config() {
        platform::harness::HarnessConfig config;
        // The template is registered from the runtime's start hook under the same name that SetUp
        // later writes into the window's asset key. The controller finds the window by that key,
        // so the two must stay equal.
        config.onStart = [] {
            game::samples::RegisterSampleWindows();
            // Registers a function that builds the window, not a finished object, so each call
            // makes a new root with its own button.
            platform::Content::RegisterTemplate(UpdateConfirmName, [] {
                Handle<GameObject> root = GameObject::Create(UpdateConfirmName, platform::TransformKind::Rect);
                Handle<game::UpdateConfirmWindow> window = root->AddComponent<game::UpdateConfirmWindow>();
                window->ID = UpdateConfirmName;
                Handle<GameObject> button = GameObject::Create("Confirm", platform::TransformKind::Rect);
                button->transform()->SetParent(root->transform());
                window->confirmButton = button->AddComponent<platform::Button>();
                return root;
            });
        };
        return config;
    }

    // The contexts and the HUD come before the controller. The extra window has to be in the
    // configuration by then, as the controller takes it over by move.
    void SetUp() override {
        contexts = testkit::StartContexts();
        game::samples::BuildSampleHud(contexts);
        game::WindowsConfig config = game::samples::SampleWindowsConfig();
        game::WindowProperties update;
        update.name = UpdateConfirmName;
        update.type = game::WindowType::UpdateConfirmWindow;
        update.assetReference.key = UpdateConfirmName;
        update.priority = 0;
        config.windows.push_back(update);
        controller = game::WindowsController::Create(std::move(config));
    }
    void TearDown() override { game::Contexts::set_IsAddressablesInitialized(false); }

    // The controller returns a general window. If it is of another type the cast yields null and
    // the handle is empty, which the test asserts against.
    Handle<game::UpdateConfirmWindow> Open() {
        game::IWindow* shown = testkit::ShowWindow(*controller, runtime, game::WindowType::UpdateConfirmWindow);
        return Handle<game::UpdateConfirmWindow>(dynamic_cast<game::UpdateConfirmWindow*>(shown));
    }

    platform::harness::TestRuntime runtime;
    platform::Ref<game::Contexts> contexts;
    Handle<game::WindowsController> controller;
};

// The update flow goes on from the window's hidden event; the button is the window's only way
// there, and it serves once.
TEST_F(UpdateConfirm, TheButtonHidesTheWindowThroughTheManagerOnce) {
    Handle<game::UpdateConfirmWindow> window = Open();
    ASSERT_TRUE(window);
    ASSERT_TRUE(controller->IsWindowActive(game::WindowType::UpdateConfirmWindow));
    // A counter and not a flag, so a hidden event that fires twice is noticed. It is captured by
    // reference and has to outlive the steps below.
    int hidden = 0;
    window->OnHiddenAction += [&hidden] { ++hidden; };
    ASSERT_TRUE(window->confirmButton);
    // A handle of its own, so that the button can still be examined after the press, whatever the
    // window does with its field.
    Handle<platform::Button> button = window->confirmButton;
    button->Press();
    // No frame has been stepped since the press, so the button must still exist and its listeners
    // can be counted.
    ASSERT_TRUE(button);
    EXPECT_EQ(button->onClick.GetListenerCount(), 0) << "the window lets go of its button once closed";
    // The hidden event and the manager's state are checked after two frames, as the close may need
    // them to finish.
    runtime.StepFrames(2);
    EXPECT_EQ(hidden, 1);
    EXPECT_FALSE(controller->IsWindowActive(game::WindowType::UpdateConfirmWindow));
    EXPECT_FALSE(runtime.log().Contains(LogType::Error, ""));
}

// ---- text links ----

class Links : public ::testing::Test {
protected:
    // Builds a label with a single link whose area is entered by hand: x from 0 to 100 and y from
    // 0 to 40. The tests only replace the address and choose where to tap.
    void SetUp() override {
        Handle<GameObject> object = GameObject::Create("Label", platform::TransformKind::Rect);
        label = object->AddComponent<platform::TextLabel>();
        label->set_text("Read the <link=\"a\">terms</link> here.");
        label->links.push_back({"", platform::Rect{0.0f, 0.0f, 100.0f, 40.0f}});
        link = object->AddComponent<game::OpenHyperlink>();
        // One step lets the new components start before the first tap reaches them.
        t.Step();
    }

    // Taps at a screen point: no camera here, so screen and label space are one.
    void TapAt(platform::Vector2 point) {
        // The point is given both to the simulated mouse and to the event, so the two agree
        // whichever of them is read.
        platform::InputScript::MoveMouse(point);
        t.Step();
        platform::PointerEventData data;
        data.position = point;
        // The handler is called directly and no event system is involved, so the tests cover the
        // link lookup and the address check only.
        link->OnPointerClick(data);
    }

    platform::harness::TestRuntime t;
    Handle<platform::TextLabel> label;
    Handle<game::OpenHyperlink> link;
};

// Taps the same spot for each address. An address opens when it is absolute, has http or https in
// any letter case and names a host; a query, a fragment or a user part is fine.
TEST_F(Links, OnlyAbsoluteWebAddressesAreOpened) {
    struct Case {
        const char* address;
        bool opened;
    };
    const Case cases[] = {
        {"https://example.org/terms?lang=en#top", true},
        {"http://example.org", true},
        {"HTTPS://Example.org/", true},
        {"https://user@example.org/", true},
        {"javascript:alert(1)", false},
        {"file:///data/data/game/files/save.dat", false},
        {"intent://scan/#Intent;scheme=zxing;end", false},
        {"terms.html", false},
        {"/terms", false},
        {"//example.org/terms", false},
        {"https://", false},
        {"https:///terms", false},
        {"https://example.org@/", false},
        {"https://example.org/a b", false},
        {" https://example.org", false},
        {"https://example.org/\nfile:///x", false},
        {"https:\\\\example.org", false},
        {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        // The opened addresses and the log grow over the whole loop, so each case compares with
        // the counts from just before its tap.
        const size_t before = platform::Application::OpenedURLs().size();
        const int warnings = t.log().Count(LogType::Warning);
        const int refused = t.log().CountContaining(LogType::Warning, game::OpenHyperlink::RefusedWarning);
        label->links[0].id = c.address;
        TapAt({50.0f, 20.0f});
        const std::vector<std::string>& opened = platform::Application::OpenedURLs();
        // An accepted address is handed on exactly as written, capitals included, and causes no
        // warning.
        if (c.opened) {
            ASSERT_EQ(opened.size(), before + 1);
            EXPECT_EQ(opened.back(), c.address);
            EXPECT_EQ(t.log().Count(LogType::Warning), warnings);
        } else {
            // A refusal must open nothing and leave exactly one warning with the known text, so it
            // can be told from a tap that found no link.
            EXPECT_EQ(opened.size(), before);
            EXPECT_EQ(t.log().CountContaining(LogType::Warning, game::OpenHyperlink::RefusedWarning), refused + 1);
        }
    }
}

// The address is one that would open, so only the position decides. The first tap is 50 to the
// right of the link's area and the second 20 beyond its height; the last one hits the corner
// exactly.
TEST_F(Links, PlainTextOutsideAnyLinkOpensNothing) {
    label->links[0].id = "https://example.org";
    TapAt({150.0f, 20.0f});
    TapAt({50.0f, 60.0f});
    EXPECT_TRUE(platform::Application::OpenedURLs().empty());
    TapAt({100.0f, 40.0f});
    EXPECT_EQ(platform::Application::OpenedURLs().size(), 1u) << "the link's edge still belongs to it";
}

}  // namespace
