// The scene loader: views covering each change, board scenes over a location switching the
// location's systems and land off and on, dropped requests while a change runs, the span of the
// LoadingActive flag, the start screen's play button, language and buttons.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "content/ui/SampleScenes.h"
#include "core/Contexts.h"
#include "core/contexts/GameUIContext.h"
#include "core/contexts/InputContext.h"
#include "core/contexts/PlayerDataContext.h"
#include "core/data/SessionData.h"
#include "platform/harness/TestRuntime.h"
#include "platform/l10n/Localization.h"
#include "platform/log/Log.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Graphics.h"
#include "testkit/audio/AudioRecorder.h"
#include "ui/buttons/ConnectToFacebookButton.h"
#include "ui/loading/Loading.h"
#include "ui/loading/LoadingProgressPanel.h"
#include "ui/loading/LoadingScreen.h"
#include "ui/loading/LoadingView.h"
#include "ui/loading/StartScreen.h"
#include "core/world/Land.h"

namespace {

using game::Loading;
using game::LoadingScreenType;
using platform::SceneManager;

int Count(const std::vector<std::string>& list, const std::string& value) {
    return static_cast<int>(std::count(list.begin(), list.end(), value));
}

class LoadingTest : public ::testing::Test {
protected:
    void SetUp() override {
        contexts = game::Contexts::sharedInstance();
        game::samples::RegisterSampleScenes();
        sample = game::samples::BuildSampleLoading(contexts, 0.5);
        loading = sample.loading.get();
        Loading::OnLoadSceneAction() += [this](const std::string& name) {
            loaded.push_back(name + (SceneManager::GetActiveScene().name() == name ? " active" : " inactive"));
        };
        Loading::OnUnloadSceneAction() += [this](const std::string& name) { unloading.push_back(name); };
        contexts->systemsActivateEvent += [this] { ++activated; };
        contexts->systemsDeactivateEvent += [this] { ++deactivated; };
        audio.Clear();
    }

    bool Active() { return loading->IsActive(); }
    bool LoadingActive() { return contexts->shared()->isLoadingActive(); }
    platform::GameObject& Screen() { return *sample.screen->gameObject(); }
    game::LoadingView& View(LoadingScreenType type) {
        return type == LoadingScreenType::Default ? *sample.screen->_defaultView : *sample.screen->_darkView;
    }
    game::Meta::World::Land* Land() {
        return contexts->input()->hasLand() ? contexts->input()->land()->value.Get() : nullptr;
    }
    bool Loaded(const char* name) { return SceneManager::GetSceneByName(name).isLoaded(); }
    bool RunUntil(const std::function<bool()>& done) { return runtime.RunUntil(done, 600); }

    // The location is loaded and its set-up has ended the loading.
    void EnterMansion() {
        loading->Load(game::SceneNames::Mansion, LoadingScreenType::Dark, false);
        ASSERT_TRUE(RunUntil([&] { return !Active() && !Screen().activeSelf(); }));
        loaded.clear();
        activated = deactivated = 0;
        audio.Clear();
    }

    platform::harness::TestRuntime runtime;
    testkit::AudioRecorder audio;
    platform::Ref<game::Contexts> contexts;
    game::samples::SampleLoading sample;
    Loading* loading = nullptr;
    std::vector<std::string> loaded, unloading;
    int activated = 0, deactivated = 0;
};

TEST_F(LoadingTest, TheRunsLoaderIsTheSharedContextsLoadingEntity) {
    EXPECT_EQ(Loading::Current(), loading);
    EXPECT_EQ(contexts->shared()->loading()->value.get(), loading);
    EXPECT_FALSE(Active());
    EXPECT_FALSE(Screen().activeSelf());
}

// Each single load covers the change with the chosen view; LoadingActive spans only the scene
// steps, the load notice comes once the scene is loaded and active, and a location without a
// set-up keeps its loading until something hides it.
TEST_F(LoadingTest, SingleLoadCoversWithTheChosenViewUntilTheSceneIsReady) {
    struct Case {
        LoadingScreenType type;
        const char* scene;
        bool sound;       // the default view plays the loader sounds
        bool setsUp;      // "Mansion" ends its own loading, "beach" has no set-up
    } cases[] = {
        {LoadingScreenType::Dark, game::SceneNames::Mansion, false, true},
        {LoadingScreenType::Default, game::SceneNames::Beach, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        if (Active()) loading->Hide();
        ASSERT_TRUE(RunUntil([&] { return !Screen().activeSelf(); }));
        loaded.clear();
        audio.Clear();

        loading->Load(c.scene, c.type, false);
        EXPECT_TRUE(Active());
        EXPECT_TRUE(LoadingActive());
        EXPECT_TRUE(Screen().activeSelf());
        EXPECT_EQ(sample.screen->LastUsedView().Get(), &View(c.type));
        EXPECT_TRUE(View(c.type).gameObject()->activeSelf());
        const LoadingScreenType other = c.type == LoadingScreenType::Dark ? LoadingScreenType::Default : LoadingScreenType::Dark;
        EXPECT_FALSE(View(other).gameObject()->activeSelf());
        EXPECT_EQ(Count(audio.Played(), "loader_down"), c.sound ? 1 : 0);

        runtime.StepSeconds(0.25);  // the view is still coming down
        EXPECT_TRUE(loaded.empty());
        EXPECT_TRUE(LoadingActive());

        ASSERT_TRUE(RunUntil([&] { return !loaded.empty(); }));
        EXPECT_EQ(loaded, std::vector<std::string>{std::string(c.scene) + " active"});
        EXPECT_FALSE(LoadingActive());
        EXPECT_EQ(audio.MusicCalls(), (std::vector<std::string>{"StopAudioAll", "PlayMetaMusic"}));
        EXPECT_EQ(SceneManager::sceneCount(), 1) << "a location replaces every loaded scene";

        runtime.StepSeconds(1.0);
        EXPECT_EQ(Active(), !c.setsUp);
        EXPECT_EQ(Screen().activeSelf(), !c.setsUp);
        EXPECT_EQ(Count(audio.Played(), "loader_up"), c.sound && c.setsUp ? 1 : 0);
    }
}

// The board loads over the location, which goes quiet (its systems and land switched off) until
// the board is unloaded; the board ends its own loading and leaves the screen object up.
TEST_F(LoadingTest, BoardSceneOverALocationSwitchesItsSystemsAndLandOffAndOn) {
    EnterMansion();
    ASSERT_NE(Land(), nullptr);
    platform::GameObject& root = *Land()->Root;
    EXPECT_TRUE(root.activeSelf()) << "the set-up shows the location";

    loading->Load(game::SceneNames::Merge, LoadingScreenType::Default, false);
    ASSERT_TRUE(RunUntil([&] { return !loaded.empty(); }));
    EXPECT_EQ(loaded, std::vector<std::string>{"Merge active"});
    EXPECT_EQ(deactivated, 1);
    EXPECT_EQ(activated, 0);
    EXPECT_FALSE(root.activeSelf());
    EXPECT_TRUE(Loaded(game::SceneNames::Mansion)) << "the board is additive";
    EXPECT_TRUE(Active()) << "the board's owner ends the loading";

    // The board's field is ready.
    Loading::set_IsLoadingViewShown(false);
    EXPECT_FALSE(Active());
    runtime.StepSeconds(1.0);
    EXPECT_TRUE(Screen().activeSelf());
    EXPECT_FALSE(View(LoadingScreenType::Default).gameObject()->activeSelf());

    bool calledBack = false, activeAtCallback = false, viewUpAtCallback = false;
    Loading::Unload(game::SceneNames::Merge, LoadingScreenType::Default, true, true, [&] {
        calledBack = true;
        activeAtCallback = Active();
        viewUpAtCallback = View(LoadingScreenType::Default).gameObject()->activeSelf();
    });
    EXPECT_EQ(unloading, std::vector<std::string>{"Merge"}) << "raised when the unload begins";
    EXPECT_TRUE(Active());
    ASSERT_TRUE(RunUntil([&] { return calledBack; }));
    EXPECT_FALSE(Loaded(game::SceneNames::Merge));
    EXPECT_EQ(activated, 1);
    EXPECT_TRUE(root.activeSelf());
    EXPECT_TRUE(activeAtCallback && viewUpAtCallback) << "the callback does not wait for the hide";
    ASSERT_TRUE(RunUntil([&] { return !Active(); }));
    EXPECT_FALSE(Screen().activeSelf());
}

// While a change runs every further load and unload is dropped, without a callback.
TEST_F(LoadingTest, RequestsWhileALoadingIsActiveAreDropped) {
    EnterMansion();
    loading->Load(game::SceneNames::Merge, LoadingScreenType::Default, false);
    loading->Load(game::SceneNames::Beach, LoadingScreenType::Dark, false);
    bool calledBack = false;
    Loading::Unload(game::SceneNames::Mansion, LoadingScreenType::Dark, true, true, [&] { calledBack = true; });
    EXPECT_TRUE(unloading.empty());
    ASSERT_TRUE(RunUntil([&] { return !loaded.empty(); }));
    runtime.StepSeconds(2.0);
    EXPECT_EQ(loaded, std::vector<std::string>{"Merge active"});
    EXPECT_FALSE(calledBack);
    EXPECT_FALSE(Loaded(game::SceneNames::Beach));
    EXPECT_TRUE(Loaded(game::SceneNames::Mansion));
    EXPECT_EQ(deactivated, 1);
    EXPECT_EQ(activated, 0);
    EXPECT_EQ(sample.screen->LastUsedView().Get(), &View(LoadingScreenType::Default));
}

// A load with the screen still up from the previous change shows no second view animation; an
// unload that keeps its view leaves the loading active after its callback.
TEST_F(LoadingTest, ScreenLeftUpIsReusedAndAKeptViewKeepsTheLoading) {
    EnterMansion();
    loading->Load(game::SceneNames::Merge, LoadingScreenType::Default, false);
    ASSERT_TRUE(RunUntil([&] { return !loaded.empty(); }));
    Loading::set_IsLoadingViewShown(false);
    runtime.StepSeconds(1.0);

    bool calledBack = false;
    Loading::Unload(game::SceneNames::Merge, LoadingScreenType::Default, true, false, [&] { calledBack = true; });
    ASSERT_TRUE(RunUntil([&] { return calledBack; }));
    runtime.StepSeconds(1.0);
    EXPECT_TRUE(Active());
    EXPECT_TRUE(Screen().activeSelf());
    EXPECT_TRUE(View(LoadingScreenType::Default).gameObject()->activeSelf());

    loading->Hide();
    runtime.StepSeconds(1.0);
    loaded.clear();
    // Left up: the next load goes straight to the scene steps.
    Screen().SetActive(true);
    audio.Clear();
    loading->Load(game::SceneNames::Merge, LoadingScreenType::Default, false);
    EXPECT_EQ(deactivated, 2) << "the first step is the deactivation";
    EXPECT_EQ(Count(audio.Played(), "loader_down"), 0);
    EXPECT_FALSE(View(LoadingScreenType::Default).gameObject()->activeSelf());
    ASSERT_TRUE(RunUntil([&] { return !loaded.empty(); }));
    Loading::set_IsLoadingViewShown(false);
    EXPECT_FALSE(Active()) << "the board ends its loading though no view came down";
}

// A name no scene carries would leave a loading nothing ever ends; destroying the screen object
// stops a running sequence.
TEST_F(LoadingTest, UnknownSceneIsRefusedAndDestroyingTheScreenCancelsTheSteps) {
    loading->Load("NoSuchScene", LoadingScreenType::Dark, false);
    EXPECT_TRUE(runtime.log().Contains(platform::LogType::Error, "NoSuchScene"));
    EXPECT_FALSE(Active());
    EXPECT_FALSE(LoadingActive());

    loading->Load(game::SceneNames::Mansion, LoadingScreenType::Dark, false);
    runtime.StepSeconds(0.1);
    platform::Object::Destroy(platform::Handle<platform::Object>(&Screen()));
    runtime.StepSeconds(3.0);
    EXPECT_TRUE(loaded.empty());
    EXPECT_FALSE(Loaded(game::SceneNames::Mansion));
}

class StartScreenTest : public LoadingTest {
protected:
    game::StartScreen* Start() {
        return contexts->gameUI()->hasStartScreen() ? contexts->gameUI()->startScreen()->value.Get() : nullptr;
    }
};

// The play button starts the game once: the location was loaded under the menu, the first
// loading unloads "menu" and the location's set-up ends the loading.
TEST_F(StartScreenTest, PlayButtonStartsTheFirstLoadingOnce) {
    SceneManager::LoadScene(game::SceneNames::Mansion);
    SceneManager::LoadScene(game::SceneNames::Menu, platform::LoadSceneMode::Additive);
    SceneManager::LoadScene(game::SceneNames::Start, platform::LoadSceneMode::Additive);
    runtime.Step();
    ASSERT_NE(Start(), nullptr);
    game::PlayButton& play = *Start()->PlayButton;

    play.Click();
    play.Click();
    EXPECT_EQ(Count(audio.Played(), "click_big_button"), 1);
    EXPECT_EQ(Count(audio.Played(), "click"), 2) << "the base click still sounds";
    ASSERT_TRUE(contexts->playerData()->hasSessionData());
    EXPECT_EQ(contexts->playerData()->sessionData()->value->SessionNumber, 1);
    EXPECT_EQ(unloading, std::vector<std::string>{"menu"});
    EXPECT_EQ(sample.screen->LastUsedView().Get(), &View(LoadingScreenType::Dark));
    ASSERT_TRUE(RunUntil([&] { return !Active(); }));
    EXPECT_FALSE(Loaded(game::SceneNames::Menu));
    EXPECT_TRUE(Land()->Root->activeSelf());
    EXPECT_EQ(Land()->Root->GetComponent<game::samples::SampleMetaGame>()->setups, 1);
}

// The start screen stands in the game-UI context while it lives and takes the stored language.
TEST_F(StartScreenTest, StartScreenRegistersAndSetsTheStoredLanguage) {
    platform::LocalizationManager::AddLanguage("English", "en");
    platform::LocalizationManager::AddLanguage("German", "de");
    struct Case {
        int stored;  // -2: no stored preference
        const char* language;
        int storedAfter;
        const char* message;
    } cases[] = {
        {-2, "English", 0, "SET PREF LANG INDEX: 0"},
        {1, "German", 1, "GET PREF LANG: German"},
        {7, "German", 7, "out of range"},  // kept as it was
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        if (c.stored == -2) platform::PlayerPrefs::DeleteKey(game::StartScreen::LanguageKey);
        else platform::PlayerPrefs::SetInt(game::StartScreen::LanguageKey, c.stored);
        SceneManager::LoadScene(game::SceneNames::Start);
        runtime.Step();
        ASSERT_NE(Start(), nullptr);
        EXPECT_EQ(platform::LocalizationManager::CurrentLanguage(), c.language);
        EXPECT_EQ(platform::PlayerPrefs::GetInt(game::StartScreen::LanguageKey), c.storedAfter);
        EXPECT_TRUE(runtime.log().Contains(platform::LogType::Log, c.message) ||
                    runtime.log().Contains(platform::LogType::Warning, c.message));
    }
    SceneManager::LoadScene(game::SceneNames::Menu);
    runtime.Step();
    EXPECT_EQ(Start(), nullptr) << "gone with its scene";
}

// The buttons follow the social login; the login button shrinks away once the profile is in.
TEST_F(StartScreenTest, ButtonsFollowTheSocialLogin) {
    SceneManager::LoadScene(game::SceneNames::Start);
    runtime.Step();
    ASSERT_NE(Start(), nullptr);
    game::UpdateStartScreenSystem system(contexts);
    platform::GameObject& play = *Start()->PlayButton->gameObject();
    platform::GameObject& login = *Start()->ConnectToFacebookButton->gameObject();
    for (bool loggedIn : {true, false, true}) {
        contexts->shared()->set_isFacebookLoggedIn(loggedIn);
        system.Execute();
        EXPECT_EQ(play.activeSelf(), !loggedIn);
        EXPECT_EQ(login.activeSelf(), !loggedIn);
    }
    contexts->shared()->set_isFacebookLoggedIn(false);
    system.Execute();
    Start()->UpdateButtons();
    runtime.StepSeconds(0.25);
    EXPECT_TRUE(login.activeSelf());
    runtime.StepSeconds(0.5);
    EXPECT_FALSE(login.activeSelf());
    EXPECT_FLOAT_EQ(login.transform()->localScale().x, 0.0f);
}

// The percentage truncates toward zero, an empty title keeps the label, and the hints cycle
// through every token (its text, or the token itself without one) until the panel hides.
TEST_F(LoadingTest, ProgressPanelShowsTruncatedPercentAndCyclesHints) {
    platform::GameObject& object = *platform::GameObject::Create("Progress");
    game::LoadingProgressPanel& panel = *object.AddComponent<game::LoadingProgressPanel>();
    auto label = [&](const char* name) { return platform::GameObject::Create(name)->AddComponent<platform::TextLabel>(); };
    panel.progressTitle = label("Title");
    panel.progressTextView = label("Percent");
    panel.progressImageView = platform::GameObject::Create("Bar")->AddComponent<platform::Image>();
    panel.titleTokens = {"hint/a", "hint/b"};
    platform::LocalizationManager::AddLanguage("English", "en");
    platform::LocalizationManager::SetTerm("hint/a", "en", "First hint");

    struct Case {
        const char* title;
        float value;
        const char* percent;
        const char* titleAfter;
    } cases[] = {{"Loading", 0.5f, "50%", "Loading"}, {"", 0.999f, "99%", "Loading"}, {"Saves", 1.0f, "100%", "Saves"}};
    for (const Case& c : cases) {
        panel.SetProgress(c.title, c.value);
        EXPECT_EQ(panel.progressTextView->text(), c.percent);
        EXPECT_FLOAT_EQ(panel.progressImageView->fillAmount(), c.value);
        EXPECT_EQ(panel.progressTitle->text(), c.titleAfter);
    }

    panel.Show(nullptr);
    runtime.Step();
    EXPECT_EQ(panel.progressTextView->text(), "0%");
    std::vector<std::string> seen{panel.progressTitle->text()};
    for (int i = 0; i < 3; ++i) {
        runtime.StepSeconds(1.0);
        seen.push_back(panel.progressTitle->text());
    }
    EXPECT_NE(seen[0], seen[1]);
    EXPECT_EQ(seen[0], seen[2]) << "wraps after the last token";
    EXPECT_EQ(Count(seen, "First hint") + Count(seen, "hint/b"), 4);

    panel.Hide(nullptr);
    runtime.StepSeconds(0.1);
    EXPECT_EQ(panel.progressTextView->text(), "100%");
    const std::string last = panel.progressTitle->text();
    runtime.StepSeconds(3.0);
    EXPECT_EQ(panel.progressTitle->text(), last) << "the hints stop with the panel";
}

}  // namespace
