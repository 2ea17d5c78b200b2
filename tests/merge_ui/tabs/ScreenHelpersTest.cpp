// The board screen's helpers outside a board: the aspect adapter, the chapter background, the
// merge button over fake loader and windows, and the audio toggles.

#include <gtest/gtest.h>

#include <functional>
#include <string_view>
#include <string>
#include <vector>

#include "content/merge_ui/SampleTabs.h"
#include "content/ui/SampleHud.h"
#include "content/ui/SampleWindows.h"
#include "core/Contexts.h"
#include "core/contexts/CharacterContext.h"
#include "core/contexts/GameUIContext.h"
#include "core/contexts/MetaDataContext.h"
#include "core/ui/UIServices.h"
#include "board/engine/LevelEditorLink.h"
#include "merge_ui/tabs/AudioButtons.h"
#include "merge_ui/tabs/CoreBackground.h"
#include "merge_ui/tabs/MergeButton.h"
#include "merge_ui/tabs/UIRatioAdapter.h"
#include "platform/harness/TestRuntime.h"
#include "platform/content/Content.h"
#include "platform/log/Log.h"
#include "platform/prefs/Prefs.h"
#include "platform/random/EngineRandom.h"
#include "platform/render/Camera.h"
#include "platform/render/Texture.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Widgets.h"
#include "testkit/audio/AudioRecorder.h"
#include "world_ui_audio/ManagerAudioConfig.h"
#include "ui/windows/BaseWindow.h"
#include "ui/windows/WindowsController.h"
#include "testkit/FakeLevelEditor.h"

namespace {

using game::AspectAdaptation;
using game::AspectAdaptationData;

// Members are built from top to bottom, so the runtime exists before the recorder is made and
// before root binds to the shared contexts. Moving root up would bind it before there is a
// runtime.
struct Helpers : ::testing::Test {
    platform::harness::TestRuntime runtime;
    testkit::AudioRecorder audio;
    game::Contexts& root = *game::Contexts::sharedInstance();
};

// ---- the aspect adapter ----

TEST_F(Helpers, AnAdaptationRunsFromMinToMaxBetweenItsAspects) {
    struct Case {
        const char* label;
        float minAspect, maxAspect, aspect, value;
    };
    // Between the bounds the value is interpolated: aspect 0.75 gives (0.75 - 0.5) / (1.0 - 0.5) =
    // 0.5, so 10 + 0.5 * 10 = 15. Outside them it stays at Min or Max. Equal bounds would make
    // that divisor zero, and the row expects Min although 0.75 lies above both.
    const Case cases[] = {
        {"at MinAspect", 0.5f, 1.0f, 0.5f, 10.0f},  {"below MinAspect", 0.5f, 1.0f, 0.25f, 10.0f},
        {"halfway", 0.5f, 1.0f, 0.75f, 15.0f},      {"at MaxAspect", 0.5f, 1.0f, 1.0f, 20.0f},
        {"beyond MaxAspect", 0.5f, 1.0f, 2.0f, 20.0f}, {"equal bounds", 0.5f, 0.5f, 0.75f, 10.0f},
    };
    for (const Case& c : cases) {
        AspectAdaptationData data;
        data.Min = 10.0f;
        data.Max = 20.0f;
        data.MinAspect = c.minAspect;
        data.MaxAspect = c.maxAspect;
        // The comparison is exact, which works because the table holds halves, quarters and whole
        // numbers that a float stores without rounding. A row with an aspect such as 0.6 may need
        // a tolerance.
        EXPECT_EQ(data.ValueFor(c.aspect), c.value) << c.label;
    }
}

TEST_F(Helpers, TheAdapterSetsEachKindWhenTheCameraAspectChanges) {
    auto object = platform::GameObject::Create("Adapter");
    // The object stays inactive until the camera and the adaptations are in place, so the adapter
    // first becomes active with complete data.
    object->SetActive(false);
    auto adapter = object->AddComponent<game::UIAspectAdapter>();
    adapter->_camera = platform::GameObject::Create("Camera")->AddComponent<platform::Camera>();
    adapter->_camera->set_aspect(0.5f);
    auto rect = platform::Handle<platform::RectTransform>(dynamic_cast<platform::RectTransform*>(platform::GameObject::Create("Rect", platform::TransformKind::Rect)->transform()));
    rect->anchoredPosition = {1.0f, 2.0f};
    rect->sizeDelta = {3.0f, 4.0f};
    // All four adaptations share one rectangle, and each takes its range from its enumerator:
    // value 0 runs from 100 to 200, value 3 from 103 to 203. A write to the wrong axis therefore
    // leaves a recognisable wrong number.
    for (AspectAdaptation kind :
         {AspectAdaptation::PositionX, AspectAdaptation::PositionY, AspectAdaptation::Width, AspectAdaptation::Heigth})
        adapter->_adaptations.push_back({kind, 100.0f + static_cast<float>(kind), 200.0f + static_cast<float>(kind),
                                         0.5f, 1.0f, rect});
    object->SetActive(true);
    runtime.StepFrames(1);
    // The camera stands at MinAspect, so each field holds its Min and nothing is left of the
    // starting 1, 2, 3, 4.
    EXPECT_EQ(rect->anchoredPosition, (platform::Vector2{100.0f, 101.0f}));
    EXPECT_EQ(rect->sizeDelta, (platform::Vector2{102.0f, 103.0f}));

    adapter->_camera->set_aspect(1.0f);
    // Setting the aspect touches just the camera; the adapter is expected to notice the difference
    // in the next frame.
    runtime.StepFrames(1);
    EXPECT_EQ(adapter->_actualAspect, 1.0f);
    EXPECT_EQ(rect->anchoredPosition, (platform::Vector2{200.0f, 201.0f}));
    EXPECT_EQ(rect->sizeDelta, (platform::Vector2{202.0f, 203.0f}));
}

// ---- the background ----

struct Background : Helpers {
    // The chapter is written "Beach" while the picture list in the first test says "beach", so
    // finding the picture depends on ignoring case.
    void SetUp() override {
        root.character()->Init();
        auto* player = root.character()->CreateEntity();
        player->AddName("Vexa");
        player->AddState(game::Meta::Characters::State::UnderPlayerControl, game::Meta::Characters::State::None);
        player->AddChapter("Beach");
    }
    // Reads the result two frames after activation. To make the background choose again,
    // deactivate it before the next call, otherwise SetActive(true) changes nothing.
    std::string Shown(game::CoreBackground& background) {
        background.gameObject()->SetActive(true);
        runtime.StepFrames(2);
        return background._backImage->spriteName();
    }
};

TEST_F(Background, TheLevelEditorShowsTheGardenAndTheWorldTheChapter) {
    auto background = game::samples::BuildSampleBackground({"beach", "Cellar"});
    EXPECT_EQ(Shown(*background), "back_beach") << "the chapter, lower-cased, on both sides";
    // The counter is not tied to this background, so the test keeps its present value and checks
    // for a rise of exactly one.
    const int released = platform::Content::ReleaseCount();
    background->gameObject()->SetActive(false);
    EXPECT_EQ(platform::Content::ReleaseCount(), released + 1);
    EXPECT_EQ(background->_backImage->sprite, nullptr);
    EXPECT_EQ(background->_currentBack, nullptr) << "released when disabled";

    // The fake editor is created while the background is inactive, so the next activation finds
    // it. The player's chapter is still "Beach", which shows that the editor takes precedence over
    // the chapter.
    testkit::FakeLevelEditor editor;
    EXPECT_EQ(Shown(*background), "back_garden");
}

TEST_F(Background, AChapterWithoutPicturesPicksAmongAllAndAnEmptyListShowsNothing) {
    auto background = game::samples::BuildSampleBackground({"cellar"});
    // The player's chapter is not in the list, so the picture comes from a random draw. Forcing
    // the draw makes the result the same on each run.
    platform::EngineRandom::ForceInt(1);
    EXPECT_EQ(Shown(*background), "back_cellar");

    auto empty = game::samples::BuildSampleBackground({});
    // Cleared by hand, so the list is empty whatever the builder puts in besides the chapters it
    // is given.
    empty->_backs.clear();
    // The capture has to exist before the background is activated, because the warning is logged
    // during that activation.
    platform::LogCapture log;
    EXPECT_EQ(Shown(*empty), "");
    EXPECT_TRUE(log.Contains(platform::LogType::Warning, "no pictures"));
}

// ---- the merge button ----

struct FakeLoading : game::ILoading {
    // Keeps one entry per call and drops the other arguments, so the size of loads is the number
    // of times a scene start was requested.
    void Load(const std::string& sceneName, game::LoadingScreenType, bool) override { loads.push_back(sceneName); }
    void Hide() override {}
    std::vector<std::string> loads;
};

// Has no behaviour of its own; the test needs its address as a non-null top window.
struct FakeWindow : game::IWindow {};

struct FakeWindows : platform::Behaviour, game::IWindowsController {
    void Show(game::WindowType, std::function<void(game::IWindow*)>, game::WindowSource) override {}
    void HideAllWindows() override {}
    game::IWindow* GetTopWindow() override { return top; }
    // Set directly by the test and not owned. The window it points to must outlive its use, or the
    // pointer must go back to null first.
    game::IWindow* top = nullptr;
};

// Serves as its own indicator data, so one component covers both interfaces. TryToGetSetting
// reports false and leaves the output argument as it was.
struct FakeGlobalUI : platform::Behaviour, game::IGlobalUI, game::IIndicatorsData {
    game::IIndicatorsData& IndicatorsData() override { return *this; }
    void HidePanels() override {}
    bool TryToGetSetting(game::IndicatorType, game::IndicatorSetting&) override { return false; }
};

TEST_F(Helpers, TheMergeButtonStartsTheBoardOnlyWithoutOpenWindowsOrImportantActions) {
    auto ui = platform::GameObject::Create("ui");
    auto windows = ui->AddComponent<FakeWindows>();
    auto globalUI = ui->AddComponent<FakeGlobalUI>();
    root.gameUI()->RegisterWindowsController(platform::Handle<game::IWindowsController>(windows.Get()));
    root.gameUI()->RegisterGlobalUI(platform::Handle<game::IGlobalUI>(globalUI.Get()), nullptr, nullptr);
    auto loading = platform::MakeRef<FakeLoading>();
    root.shared()->SetLoading(loading);
    auto button = game::samples::BuildSampleMergeButton();
    EXPECT_EQ(button->textElement->text(), "MERGE");

    // The two refusals are kept apart: the first click meets an open window and no important
    // action, the second an important action and no window. Either condition alone must therefore
    // be enough to stop the start.
    FakeWindow open;
    windows->top = &open;
    button->Click();
    root.metaData()->AddImportantAction("Cutscene");
    windows->top = nullptr;
    button->Click();
    EXPECT_TRUE(loading->loads.empty());
    // The whole list is compared, so the refused clicks must each give one sound and nothing else
    // may have played.
    EXPECT_EQ(audio.Played(), (std::vector<std::string>{"click", "click"})) << "each click sounds";

    root.metaData()->RemoveImportantAction("Cutscene");
    button->Click();
    EXPECT_EQ(loading->loads.size(), 1u);
}

// ---- the audio toggles ----

TEST_F(Helpers, TheAudioTogglesShowTheStoredSwitchesAndStoreAChangeAtOnce) {
    // Stored before the buttons are built, since they take their first state from the preferences.
    // The sound switch is left unset here, which exercises its default.
    platform::PlayerPrefs::SetInt(game::ManagerAudioConfig::MusicVolumeKey, 0);
    auto buttons = game::samples::BuildSampleAudioButtons();
    EXPECT_FALSE(buttons->Music->isOn());
    EXPECT_TRUE(buttons->Sound->isOn()) << "sound is on until turned off";
    EXPECT_EQ(buttons->targetMusic->spriteName(), "music_off");
    EXPECT_EQ(buttons->targetSound->spriteName(), "sound_on");

    // Drops anything recorded while the buttons were built, so the list checked at the end holds
    // just the sounds of the two changes below.
    audio.Clear();
    // No frame is stepped between these changes and the checks, so storing the switch and swapping
    // the sprite must happen inside the change itself.
    buttons->Music->set_isOn(true);
    buttons->Sound->set_isOn(false);
    EXPECT_TRUE(game::ManagerAudioConfig::IfMusicEnabled());
    EXPECT_FALSE(game::ManagerAudioConfig::IfSoundEnabled());
    EXPECT_EQ(buttons->targetMusic->spriteName(), "music_on");
    EXPECT_EQ(buttons->targetSound->spriteName(), "sound_off");
    EXPECT_EQ(audio.Played(), (std::vector<std::string>{"click", "click"}));
}

}  // namespace

namespace {

// With the real window manager and the sample windows and HUD.
class MergeButtonWithWindows : public ::testing::Test {
protected:
    // Config is static because it runs while the first member is still being initialised, when the
    // fixture's other members do not exist yet.
    MergeButtonWithWindows() : runtime(Config()) {}
    static platform::harness::HarnessConfig Config() {
        platform::harness::HarnessConfig config;
        config.onStart = [] { game::samples::RegisterSampleWindows(); };
        return config;
    }
    void SetUp() override {
        // This flag is static and outlives the fixture, so TearDown sets it back to false for the
        // tests that follow.
        game::Contexts::set_IsAddressablesInitialized(true);
        root.shared()->SetLoading(loading);
        game::samples::BuildSampleHud(game::Contexts::sharedInstance());
        controller = game::WindowsController::Create(game::samples::SampleWindowsConfig());
        globalUI = platform::GameObject::Create("GlobalUI")->AddComponent<FakeGlobalUI>();
        root.gameUI()->SetGlobalUI(platform::Handle<game::IGlobalUI>(globalUI.Get()));
    }
    void TearDown() override { game::Contexts::set_IsAddressablesInitialized(false); }
    // Two frames pass between the request and the lookup, so the window can appear. The handle
    // starts empty and is filled by the lookup, so callers check it before use.
    platform::Handle<game::BaseWindow> Open(std::string_view name) {
        controller->Show(std::string(name));
        runtime.StepFrames(2);
        platform::Handle<game::BaseWindow> window;
        controller->GetWindowInstance(std::string(name), window);
        return window;
    }
    platform::harness::TestRuntime runtime;
    game::Contexts& root = *game::Contexts::sharedInstance();
    platform::Ref<FakeLoading> loading = platform::MakeRef<FakeLoading>();
    platform::Handle<game::WindowsController> controller;
    platform::Handle<FakeGlobalUI> globalUI;
};

TEST_F(MergeButtonWithWindows, ItClosesItsWindowFirstAndStartsTheBoardOnceNoOtherIsOpen) {
    auto settings = Open(game::samples::SettingsWindowName);
    auto reward = Open(game::samples::RewardWindowName);
    ASSERT_TRUE(settings && reward);
    auto button = game::samples::BuildSampleMergeButton();
    // Clicking closes the window assigned here before the check for open windows. The reward
    // window goes away, but the settings window still blocks the start.
    button->window = reward;

    button->Click();
    EXPECT_NE(reward->Status(), game::ElementStatus::Shown);
    EXPECT_TRUE(loading->loads.empty()) << "the settings window is still open";

    // Gives the reward window time to finish closing, so that settings is the last one open for
    // the second click.
    runtime.StepFrames(2);
    button->window = settings;
    // The check follows without a frame step, so the board must start within the same click that
    // closes the window.
    button->Click();
    EXPECT_EQ(loading->loads.size(), 1u) << "its own window was the last one open";
}

}  // namespace
