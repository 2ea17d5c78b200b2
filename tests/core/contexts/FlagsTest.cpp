// The game flags on the root: stored switches across a restart, the server choice, the cached
// tutorial switch, the derived loading and tutorial state, and the start of the board game.

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/Contexts.h"
#include "core/behaviours/Gameplay.h"
#include "core/flags/ContextsFlags.h"
#include "platform/harness/TestRuntime.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"

using namespace game;
namespace Flags = game::ContextsFlags;
using platform::PlayerPrefs::GetInt;
using platform::PlayerPrefs::HasKey;

namespace {

// One stored switch as a row: its preference key and the accessor pair that must agree on it. The
// getters and setters are held as function objects, so one loop body puts all three switches
// through the same steps.
struct SwitchCase {
    const char* key;
    std::function<bool()> read;
    std::function<void(bool)> write;
};

TEST(FlagsTest, StoredSwitchesAreOneOnlyAndSurviveARestart) {
    const std::vector<SwitchCase> cases = {
        {"dev_content", Flags::IsDevContent, Flags::set_IsDevContent},
        {"no_cost", Flags::NoCost, Flags::set_NoCost},
        {"no_activities", Flags::NoActivities, Flags::set_NoActivities},
    };
    for (const SwitchCase& c : cases) {
        SCOPED_TRACE(c.key);
        // Built inside the loop body, so each switch gets its own runtime, which is destroyed
        // before the next row begins.
        platform::harness::TestRuntime runtime;
        EXPECT_FALSE(c.read()) << "absent";
        // A stored 2 tells a comparison with 1 from a mere non-zero test: the getter must still
        // answer false.
        platform::PlayerPrefs::SetInt(c.key, 2);
        EXPECT_FALSE(c.read()) << "only 1 is true";
        c.write(true);
        EXPECT_EQ(GetInt(c.key), 1);
        // No save call stands between the write and the restart, so the setter itself must make
        // the value durable.
        runtime.Restart();
        EXPECT_TRUE(c.read()) << "saved at once";
        c.write(false);
        EXPECT_EQ(GetInt(c.key), 0);
        runtime.Restart();
        EXPECT_FALSE(c.read());
    }
}

TEST(FlagsTest, CurrentServerIsStoredAndProductionWithoutPreferenceOrConfiguration) {
    platform::harness::TestRuntime runtime;
    EXPECT_EQ(Flags::CurrentServer(), NetworkServer::Production);
    Flags::set_CurrentServer(NetworkServer::LocalHost);
    // The stored number is part of the contract: LocalHost is kept as 1, so renumbering the enum
    // would change the meaning of choices already stored.
    EXPECT_EQ(GetInt("current_network_server"), 1);
    runtime.Restart();
    EXPECT_EQ(Flags::CurrentServer(), NetworkServer::LocalHost);
}

TEST(FlagsTest, DisabledTutorialsIsReadOnceAndAnUnchangedWriteTouchesNoPreference) {
    platform::harness::TestRuntime runtime;
    platform::PlayerPrefs::SetInt("DisableTutorials", 1);
    // The preference is set before the first read, because that read fills the cache and later
    // changes to the preference are not seen.
    Contexts& root = *Contexts::sharedInstance();
    EXPECT_TRUE(Flags::DisabledTutorials(root));
    platform::PlayerPrefs::SetInt("DisableTutorials", 0);
    EXPECT_TRUE(Flags::DisabledTutorials(root)) << "served from the cache";

    // With the key gone, HasKey shows whether the setter wrote anything. Writing true equals the
    // cached true and must leave the key absent, while the following false differs and must store
    // 0.
    platform::PlayerPrefs::DeleteKey("DisableTutorials");
    Flags::set_DisabledTutorials(root, true);
    EXPECT_FALSE(HasKey("DisableTutorials")) << "the cached value was written";
    Flags::set_DisabledTutorials(root, false);
    // The default of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(GetInt("DisableTutorials", -1), 0);

    runtime.Restart();
    // The shared instance is fetched anew, since the reference taken above belongs to the run
    // before the restart. The new run has an empty cache and reads the stored 0.
    EXPECT_FALSE(Flags::DisabledTutorials(*Contexts::sharedInstance()));
}

struct FakeTutorial : ITutorial {
    bool IsActive() override { return active; }
    bool active = false;
};

TEST(FlagsTest, TutorialAndLoadingStateFollowTheSharedContext) {
    // A context of its own is enough here, because these flags take the root as an argument.
    Contexts root;
    EXPECT_FALSE(Flags::IsTutorial(root));
    FakeTutorial meta, merge;
    auto list = platform::MakeRef<platform::HashSet<ITutorial*>>();
    list->Add(&meta);
    root.shared()->ReplaceTutorial(list);
    // A registered tutorial that is not active does not count: the answer needs at least one whose
    // IsActive is true.
    EXPECT_FALSE(Flags::IsTutorial(root));
    list->Add(&merge);  // engines add themselves in place
    merge.active = true;
    EXPECT_TRUE(Flags::IsTutorial(root));
    // The asking system is left out of the search. Only merge is active, so meta sees another
    // active one and merge does not.
    EXPECT_TRUE(root.shared()->tutorial()->HasAnotherActiveSystem(&meta));
    EXPECT_FALSE(root.shared()->tutorial()->HasAnotherActiveSystem(&merge));

    EXPECT_TRUE(Flags::IsLoading(root)) << "loading until the loader exists";
    // The loader passed is null, yet loading now reads as false: the entity's presence and its
    // active flag decide, not the loader object.
    SharedEntity* loading = root.shared()->SetLoading(nullptr);
    EXPECT_FALSE(Flags::IsLoading(root));
    loading->set_isActive(true);
    EXPECT_TRUE(Flags::IsLoading(root));
}

// ---- the board game start ----

struct FakeLoading : ILoading {
    // Each accepted load adds one entry to all three lists, so the same index in each describes
    // the same call. A call made while busy leaves no trace.
    void Load(const std::string& sceneName, LoadingScreenType type, bool unloadFirst) override {
        if (busy) return;
        loads.push_back(sceneName);
        types.push_back(type);
        unloads.push_back(unloadFirst);
    }
    void Hide() override {}
    bool busy = false;
    std::vector<std::string> loads;
    std::vector<LoadingScreenType> types;
    std::vector<bool> unloads;
};

// A behaviour as well as the interface: AddComponent can create it on an object, and its handle
// can then be registered as the windows controller.
struct FakeWindows : platform::Behaviour, IWindowsController {
    void Show(WindowType, std::function<void(IWindow*)>, WindowSource) override {}
    void HideAllWindows() override { ++hides; }
    int hides = 0;
};

// Serves as its own indicator data, so the one component answers both interfaces. TryToGetSetting
// reports false and leaves the output argument as it was.
struct FakeGlobalUI : platform::Behaviour, IGlobalUI, IIndicatorsData {
    IIndicatorsData& IndicatorsData() override { return *this; }
    void HidePanels() override { ++hides; }
    bool TryToGetSetting(IndicatorType, IndicatorSetting&) override { return false; }
    int hides = 0;
};

// Sets up what starting the board game touches: a loader, a windows controller and the global UI,
// all registered on the shared root. Each fake counts or records its calls, and Mode supplies the
// gameplay object whose type selects the scene.
struct StartCoreGameTest : ::testing::Test {
    void SetUp() override {
        auto ui = platform::GameObject::Create("ui");
        windows = ui->AddComponent<FakeWindows>();
        globalUI = ui->AddComponent<FakeGlobalUI>();
        root.gameUI()->RegisterWindowsController(platform::Handle<IWindowsController>(windows.Get()));
        root.gameUI()->RegisterGlobalUI(platform::Handle<IGlobalUI>(globalUI.Get()), nullptr, nullptr);
        root.shared()->SetLoading(loading);
    }
    // The designer's value is set right after the behaviour registered itself.
    static platform::Handle<platform::GameObject> Mode(GameplayType type) {
        auto go = platform::GameObject::Create("gameplay");
        go->AddComponent<Gameplay>()->_type = type;
        return go;
    }
    // Declared first because members are initialised in this order: the runtime must exist before
    // the next line asks for the shared contexts. Destruction runs in reverse, so the runtime also
    // goes last.
    platform::harness::TestRuntime runtime;
    Contexts& root = *Contexts::sharedInstance();
    platform::Ref<FakeLoading> loading = platform::MakeRef<FakeLoading>();
    platform::Handle<FakeWindows> windows;
    platform::Handle<FakeGlobalUI> globalUI;
};

TEST_F(StartCoreGameTest, LoadsTheSceneOfTheGameModeOverTheLocation) {
    const std::vector<std::pair<GameplayType, std::string>> cases = {{GameplayType::Merge, "Merge"},
                                                                      {GameplayType::Match3, "Match3"}};
    for (const auto& [type, scene] : cases) {
        // Only the scene names are cleared. The types and unload flags keep growing over both
        // cases, which is why the checks below compare the types with a list of equal length and
        // look only at the last unload flag.
        loading->loads.clear();
        auto go = Mode(type);
        Flags::StartCoreGame(root);
        EXPECT_EQ(loading->loads, std::vector<std::string>{scene});
        EXPECT_EQ(loading->types, std::vector<LoadingScreenType>(loading->types.size(), LoadingScreenType::Default));
        EXPECT_FALSE(loading->unloads.back());
        // The object of this mode has to be gone before the next one is made, or the Match3 case
        // would start with the Merge gameplay still present.
        platform::Object::DestroyImmediate(go);
    }
    // Two starts, one hide each. The counters are not reset between the cases.
    EXPECT_EQ(windows->hides, 2);
    EXPECT_EQ(globalUI->hides, 2);
}

TEST_F(StartCoreGameTest, DuringAnotherLoadItLoadsNothingButStillHidesWindowsAndPanels) {
    Mode(GameplayType::Merge);
    loading->busy = true;
    Flags::StartCoreGame(root);
    EXPECT_TRUE(loading->loads.empty());
    EXPECT_EQ(windows->hides, 1);
    EXPECT_EQ(globalUI->hides, 1);
}

}  // namespace
