// The start scene's small systems: the first run's interface language with its fallbacks, the
// launch count kept across runs, the run's single scene loader, the outside services started
// only by the start scene, and the scene-load request.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/Contexts.h"
#include "core/contexts/PlayerDataContext.h"
#include "core/generated/InputContext.h"
#include "core/generated/PluginsContext.h"
#include "core/generated/SharedContext.h"
#include "core/ui/UIServices.h"
#include "platform/ecs/Systems.h"
#include "platform/harness/TestRuntime.h"
#include "platform/l10n/LocaleSettings.h"
#include "platform/l10n/Localization.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "services/analytics/TechnicalAnalyticData.h"
#include "services_startup/FirstLaunchInitializeSystem.h"
#include "services_startup/InitializeLoadScreenSystem.h"
#include "services_startup/InitializePluginsSystem.h"
#include "services_startup/LoadGameSceneSystems.h"
#include "services_startup/StartLanguage.h"
#include "testkit/Loading.h"
#include "tests/services/analytics/AnalyticsRecorder.h"
#include "ui/loading/Loading.h"
#include "ui/loading/LoadingScreen.h"

using namespace game;
namespace L = platform::LocalizationManager;
namespace LS = platform::LocalizationSettings;

namespace {

// Three enabled languages and the engine's locales in the same order.
void SetUpLanguages() {
    // The position in this list is the number kept under "Language": 0 is English, 1 Russian, 2
    // Spanish. The locale list below must keep the same order, because one index is used to look
    // up both.
    L::AddLanguage("English", "en");
    L::AddLanguage("Russian", "ru");
    L::AddLanguage("Spanish", "es");
    L::SetCurrentLanguage("English");
    LS::SetAvailableLocales({{"en", {}}, {"ru", {}}, {"es", {}}});
}

// With no metadata given, the locale offers no fallback, so only its own code can match.
platform::Locale DeviceLocale(std::string code, std::vector<platform::Ref<platform::ILocaleMetadata>> metadata = {}) {
    return {std::move(code), std::move(metadata)};
}

platform::Ref<platform::ILocaleMetadata> Fallback(std::string code) {
    return platform::MakeRef<platform::FallbackLocale>(std::move(code));
}

// Some other metadata a locale may carry.
class OtherMetadata final : public platform::ILocaleMetadata {};

// Each case runs CheckLanguage with no stored choice and checks three results together: the saved
// index, the current language and the selected locale.
TEST(StartLanguageTest, TheFirstRunChoosesByDeviceLocaleThenFallbackThenTheSecondLanguage) {
    // The index points into both lists made by SetUpLanguages, so it must agree with the language
    // named beside it.
    struct Case {
        const char* name;
        platform::Locale device;
        int index;
        const char* language;
    };
    // The "pt-BR" case with four entries shows the search order: no locale has that code, the null
    // and the unrelated entry are passed over, and the first fallback, "es", gives index 2. The
    // later "en" is not reached. Where neither the code nor a fallback matches, the result is
    // index 1.
    const std::vector<Case> cases = {
        {"an exact match", DeviceLocale("es"), 2, "Spanish"},
        {"no match, no metadata", DeviceLocale("de-DE"), 1, "Russian"},
        // Only exact codes count: "en-GB" does not pick "en" by its language part.
        {"a nearby code only", DeviceLocale("en-GB"), 1, "Russian"},
        {"no device locale", DeviceLocale(""), 1, "Russian"},
        {"a fallback after empty and other entries",
         DeviceLocale("pt-BR", {nullptr, platform::MakeRef<OtherMetadata>(), Fallback("es"), Fallback("en")}), 2,
         "Spanish"},
        {"a fallback to an unknown locale", DeviceLocale("pt-BR", {Fallback("pt")}), 1, "Russian"},
        {"an exact match wins over the fallback", DeviceLocale("en", {Fallback("es")}), 0, "English"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The runtime is made anew for each case, since a "Language" value left by the case before
        // would count as a stored choice and CheckLanguage would keep it.
        platform::harness::TestRuntime t;
        SetUpLanguages();
        LS::SetSelectedLocale(c.device);
        StartLanguage::CheckLanguage();
        // The default of -1 equals no expected index, so a key that was not written fails here
        // instead of passing for English at 0.
        EXPECT_EQ(platform::PlayerPrefs::GetInt("Language", -1), c.index);
        EXPECT_EQ(L::CurrentLanguage(), c.language);
        // The engine's locale moves to the chosen entry even when the device's code was not in the
        // list: "de-DE" ends as "ru".
        EXPECT_EQ(LS::SelectedLocale().code, LS::AvailableLocales()[static_cast<size_t>(c.index)].code);
    }
}

TEST(StartLanguageTest, AStoredChoiceStandsAndMinusOneCountsAsNone) {
    platform::harness::TestRuntime t;
    SetUpLanguages();
    // The device asks for Spanish while the stored choice is English, so the two sources would
    // give different results, 2 and 0, and the checks can tell which one won.
    LS::SetSelectedLocale(DeviceLocale("es"));
    // Zero is a real choice, the first language, and must not be taken for a missing value.
    platform::PlayerPrefs::SetInt("Language", 0);
    StartLanguage::CheckLanguage();
    EXPECT_EQ(platform::PlayerPrefs::GetInt("Language"), 0);
    EXPECT_EQ(L::CurrentLanguage(), "English");
    EXPECT_EQ(LS::SelectedLocale().code, "es") << "the engine's locale is left alone too";

    // The device locale is still "es", so once the stored value counts as none, the same call
    // picks index 2.
    platform::PlayerPrefs::SetInt("Language", -1);
    StartLanguage::CheckLanguage();
    EXPECT_EQ(platform::PlayerPrefs::GetInt("Language"), 2);
    EXPECT_EQ(L::CurrentLanguage(), "Spanish");
}

TEST(StartLanguageTest, ABuildWithOneLanguageKeepsItAndLogs) {
    platform::harness::TestRuntime t;
    // The list ends at index 0, so the default index 1 has no language behind it. The index is
    // saved all the same, while the current language and the engine's locale stay as they were.
    L::AddLanguage("English", "en");
    LS::SetAvailableLocales({{"en", {}}});
    LS::SetSelectedLocale(DeviceLocale("fr"));
    StartLanguage::CheckLanguage();
    EXPECT_EQ(platform::PlayerPrefs::GetInt("Language"), 1);
    EXPECT_EQ(L::CurrentLanguage(), "English");
    EXPECT_EQ(LS::SelectedLocale().code, "fr");
    EXPECT_TRUE(t.log().Contains(platform::LogType::Warning, "No enabled language at index 1"));
}

TEST(FirstLaunchTest, EachLaunchCountsOnAndOnlyTheFirstIsTheFirstStart) {
    platform::harness::TestRuntime t;
    for (int launch = 1; launch <= 3; ++launch) {
        SCOPED_TRACE(launch);
        // The restart stands for a new launch. The saved preferences must survive it, as the count
        // is expected to go 1, 2, 3 across the passes.
        if (launch > 1) t.Restart();
        // The recorder has to exist before Initialize runs, or the events sent there would be
        // missed.
        analytics_test::AnalyticsRecorder recorder;
        const platform::Ref<Contexts>& contexts = Contexts::sharedInstance();
        FirstLaunchInitializeSystem(*contexts).Initialize();
        EXPECT_EQ(platform::PlayerPrefs::GetInt("first_launch"), launch);
        ASSERT_TRUE(contexts->shared()->hasLaunchCounter());
        EXPECT_EQ(contexts->shared()->launchCounter()->Value, launch);
        // The first run counts as the first start also after its count is stored.
        EXPECT_EQ(FirstLaunchInitializeSystem::IsFirstStart(), launch == 1);
        // Only the first launch sends the flushed first-launch milestone; every launch sends the
        // start-up step and the device data.
        const auto events = recorder.Events();
        // Comparing the whole list of names checks the order and the number of events as well, and
        // the assertion stops the test before the indexing below could go out of range.
        std::vector<std::string> names;
        for (const auto& e : events) names.push_back(e.name);
        const std::vector<std::string> expected =
            launch == 1 ? std::vector<std::string>{"prologue", "technical", "tech_data"}
                        : std::vector<std::string>{"technical", "tech_data"};
        ASSERT_EQ(names, expected);
        if (launch == 1) {
            EXPECT_EQ(events[0].Get("action_type"), "FirstLaunch");
            EXPECT_TRUE(events[0].flush);
        }
        // The step is second from the end in both shapes of the list: index 1 of three events on
        // the first launch, index 0 of two on later ones.
        const auto& step = events[events.size() - 2];
        EXPECT_EQ(step.Get(TechnicalAnalyticData::KeyStepName), "Start");
        EXPECT_EQ(step.Get(TechnicalAnalyticData::KeyFirstStart), launch == 1 ? "True" : "False");
        EXPECT_FALSE(events.back().flush);
        // The count is saved before the next pass restarts the runtime.
        platform::PlayerPrefs::Save();
    }
}

// The test framework builds a new fixture for each test, so every test starts with its own runtime
// and contexts.
class StartSystemsTest : public ::testing::Test {
protected:
    // Records the loads asked of the shared loader.
    using RecordingLoading = testkit::RecordingLoading;

    // Members are built in order of declaration and destroyed in reverse, so the runtime is ready
    // before the shared contexts are fetched and outlives this reference to them.
    platform::harness::TestRuntime t;
    platform::Ref<Contexts> contexts = Contexts::sharedInstance();
};

TEST_F(StartSystemsTest, TheLoadScreenSystemMakesOneLoaderOverACopyOfTheTemplate) {
    // Two different templates are used so that a later run with the second one would show if it
    // replaced the first loader or its screen.
    platform::Handle<LoadingScreen> first = platform::GameObject::Create("LoadingScreen")->AddComponent<LoadingScreen>();
    platform::Handle<LoadingScreen> second = platform::GameObject::Create("OtherScreen")->AddComponent<LoadingScreen>();
    InitializeLoadScreenSystem(contexts, first).Initialize();
    ASSERT_TRUE(contexts->shared()->hasLoading());
    Loading* loading = Loading::Current();
    ASSERT_NE(loading, nullptr);
    platform::Handle<LoadingScreen> instance = loading->GetLoadingScreen();
    ASSERT_TRUE(instance);
    EXPECT_NE(instance.Get(), first.Get()) << "the loader works on an instance, not on the template";

    // Later scenes' copies of the system find the loader and make nothing.
    InitializeLoadScreenSystem(contexts, second).Initialize();
    InitializeLoadScreenSystem(contexts, first).Initialize();
    EXPECT_EQ(Loading::Current(), loading);
    EXPECT_EQ(loading->GetLoadingScreen().Get(), instance.Get());
    // The three are the two templates and the single instance made by the first run.
    EXPECT_EQ(platform::Object::FindObjectsOfType<LoadingScreen>(true).size(), 3u) << "no further instance";

    // The instance outlives the scene it was made in.
    platform::SceneManager::RegisterScene("other", [] {});
    // The new scene is registered with an empty builder, so nothing in it could make another
    // screen. The step lets the load take effect before the handle is checked.
    platform::SceneManager::LoadScene("other");
    t.Step();
    EXPECT_TRUE(instance);
}

TEST_F(StartSystemsTest, TheLoadScreenSystemWithoutATemplateLogsAndMakesNoLoader) {
    InitializeLoadScreenSystem(contexts, {}).Initialize();
    EXPECT_EQ(Loading::Current(), nullptr);
    EXPECT_TRUE(t.log().Contains(platform::LogType::Warning, "no loading-screen template"));
    // A later scene with a template still makes the run's loader.
    platform::Handle<LoadingScreen> screen = platform::GameObject::Create("LoadingScreen")->AddComponent<LoadingScreen>();
    // The failed attempt leaves nothing behind that would block this one.
    InitializeLoadScreenSystem(contexts, screen).Initialize();
    EXPECT_NE(Loading::Current(), nullptr);
}

TEST_F(StartSystemsTest, OnlyTheStartScreenStartsTheOutsideServices) {
    analytics_test::AnalyticsRecorder recorder;
    // Emptying the list first means that anything found in it later was put there by the system
    // under test.
    recorder.manager->analyticsList.clear();
    InitializePluginsSystem(contexts, false).Initialize();
    EXPECT_FALSE(contexts->plugins()->hasFacebook());
    EXPECT_TRUE(recorder.manager->analyticsList.empty());

    InitializePluginsSystem(contexts, true).Initialize();
    ASSERT_TRUE(contexts->plugins()->hasFacebook());
    EXPECT_FALSE(recorder.manager->analyticsList.empty()) << "the dispatcher made its adapters";
    // The manager is kept from the first start, so the comparison below would notice a replacement
    // made by the second.
    const platform::Ref<FacebookManager> manager = contexts->plugins()->facebook()->value;
    InitializePluginsSystem(contexts, true).Initialize();
    EXPECT_EQ(contexts->plugins()->facebook()->value, manager) << "a present manager is kept";
}

TEST_F(StartSystemsTest, TheStartScreenWithoutADispatcherStillMakesTheSocialLogin) {
    // No recorder is made in this test, so there is no analytics dispatcher, and the login manager
    // must not depend on one.
    InitializePluginsSystem(contexts, true).Initialize();
    EXPECT_TRUE(contexts->plugins()->hasFacebook());
}

TEST_F(StartSystemsTest, ALoadSceneRequestLoadsTheActiveLocationUnderTheDefaultScreen) {
    auto loading = platform::MakeRef<RecordingLoading>();
    // The recording loader takes the place of the real one in the shared context, so the request
    // is noted and no scene is loaded.
    contexts->shared()->ReplaceLoading(loading);
    contexts->playerData()->ReplaceActiveLocation("beach");
    platform::ecs::Systems systems;
    systems.Add(platform::MakeRef<LoadGameSceneSystems>(*contexts));
    systems.Initialize();
    systems.Execute();
    EXPECT_TRUE(loading->calls.empty()) << "nothing asked yet";

    // The request is a flag on a new input entity and carries no scene name; the scene comes from
    // the active location set above.
    contexts->input()->CreateEntity()->set_isLoadScene(true);
    systems.Execute();
    ASSERT_EQ(loading->calls.size(), 1u);
    EXPECT_EQ(loading->calls[0].scene, "beach");
    EXPECT_EQ(loading->calls[0].type, LoadingScreenType::Default);
    EXPECT_FALSE(loading->calls[0].unloadFirst);
    // Running again without a new request must not repeat the load.
    systems.Execute();
    EXPECT_EQ(loading->calls.size(), 1u) << "one request, one load";
}

TEST_F(StartSystemsTest, ALoadSceneRequestBeforeTheLoaderExistsIsLoggedNotACrash) {
    platform::ecs::Systems systems;
    systems.Add(platform::MakeRef<LoadGameSceneSystems>(*contexts));
    contexts->input()->CreateEntity()->set_isLoadScene(true);
    // This test puts no loader in the shared context, so the request has nowhere to go. Execute
    // must return normally and leave an error in the log.
    systems.Execute();
    EXPECT_TRUE(t.log().Contains(platform::LogType::Error, "before the scene loader exists"));
}

}  // namespace
