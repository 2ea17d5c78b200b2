// The automatic walkthrough's main loop over a small quest database: the order in which it
// advances quests, the target quest it stops before, its four preferences, the pause button and
// the resumption in the next scene's system, and the save copies' names.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/Contexts.h"
#include "core/contexts/GameUIContext.h"
#include "core/contexts/MetaDataContext.h"
#include "core/contexts/PlayerDataContext.h"
#include "core/data/Paths.h"
#include "core/generated/MetaDataEntity.h"
#include "core/meta/MetaDataTypes.h"
#include "platform/dialogue/DialogueManager.h"
#include "platform/dialogue/QuestLog.h"
#include "platform/files/Files.h"
#include "platform/harness/TestRuntime.h"
#include "platform/log/Log.h"
#include "platform/loop/Time.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Widgets.h"
#include "tools/walkthrough/AutoTestSystem.h"
#include "core/generated/SharedContext.h"
#include "core/ui/UIServices.h"
#include "world_loops/AutoTestSlot.h"
#include "world/quests/DialogueSystemWrapper.h"
#include "ui/config/MetaLinks.h"
#include "ui/windows/WindowProperties.h"
#include "ui/windows/WindowsController.h"

namespace {

using DState = platform::dialogue::QuestState;
using game::AutoTestStatus;
using game::walkthrough::AutoTestSystem;
using platform::Handle;
namespace PlayerPrefs = platform::PlayerPrefs;

// "t/plain" stands before the two injuries in the log; "t/game" is a mini-game the walkthrough
// leaves to the interactive objects.
constexpr const char* Database = R"json({
  "actors": [{"id": 1, "fields": {"Name": "Vexa", "IsPlayer": true}}],
  "items": [
    {"id": 1, "fields": {"Name": "ch0/q1", "State": "unassigned", "QuestType": "SimpleAction"}},
    {"id": 2, "fields": {"Name": "t/plain", "State": "unassigned", "QuestType": "SimpleAction"}},
    {"id": 3, "fields": {"Name": "t/game", "State": "unassigned", "QuestType": "MiniGame"}},
    {"id": 4, "fields": {"Name": "t/hurt", "State": "unassigned", "QuestType": "Injury"}},
    {"id": 5, "fields": {"Name": "t/hurt2", "State": "unassigned", "QuestType": "Injury"}}
  ],
  "conversations": []
})json";

// Records the scenes the walkthrough asks for.
struct RecordingLoading final : game::ILoading {
    std::vector<std::string> loads;
    void Load(const std::string& sceneName, game::LoadingScreenType type, bool unloadFirst) override {
        loads.push_back(sceneName + (type == game::LoadingScreenType::Default ? " default" : " dark") +
                        (unloadFirst ? " unload" : ""));
    }
    void Hide() override {}
};

std::string Advanced(const std::string& quest) { return "Added next quest state for quest:" + quest + "\n"; }

class Walkthrough : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(platform::dialogue::DialogueManager::Instance().LoadDatabase(Database));
        contexts = game::Contexts::sharedInstance();
        // As in the world: a quest that changes state gets its entity, which the walkthrough waits for.
        game::DialogueSystemWrapper::Attach();
        // The location is the scene being played: no reload.
        contexts->playerData()->ReplaceActiveLocation(platform::SceneManager::GetActiveScene().name());
    }
    void TearDown() override {
        game::DialogueSystemWrapper::Detach();
        if (system) system->TearDown();
        if (contexts->metaData()->autoTestEntity()) contexts->metaData()->RemoveAutoTest();
        platform::Time::set_timeScale(1.f);
    }

    static platform::dialogue::QuestLog& Log() { return platform::dialogue::DialogueManager::Instance().questLog(); }
    static void Activate(std::initializer_list<const char*> quests) {
        for (const char* quest : quests) Log().SetQuestState(quest, DState::Active);
    }

    // A location scene's system, set up as its tree does it.
    void NewSystem() {
        system = platform::MakeRef<AutoTestSystem>(contexts);
        system->Initialize();
    }
    void SetStatus(AutoTestStatus status) {
        contexts->metaData()->ReplaceAutoTest(status);
        system->Execute();
    }
    void Play() {
        if (!system) NewSystem();
        SetStatus(AutoTestStatus::Playing);
    }
    // Plays until the walkthrough ends by itself.
    void PlayToEnd() {
        Play();
        ASSERT_TRUE(system->IsRunning());
        ASSERT_TRUE(runtime.RunUntil([&] { return !system->IsRunning(); }, 600)) << runtime.log().Dump();
    }
    static bool LogFileExists() { return platform::File::Exists(game::Paths::AutoTestLogs()); }

    platform::harness::TestRuntime runtime;
    platform::Ref<game::Contexts> contexts;
    platform::Ref<AutoTestSystem> system;
};

// Injuries first, in the log's order, even behind a plain quest; the mini-game is never made
// grantable, and once it is all that is left the walkthrough ends with the status still Playing.
TEST_F(Walkthrough, AdvancesInjuriesFirstAndLeavesMiniGamesAlone) {
    Log().SetQuestState("ch0/q1", DState::Success);
    Activate({"t/plain", "t/game", "t/hurt", "t/hurt2"});
    PlayToEnd();
    EXPECT_EQ(system->Logs(), Advanced("t/hurt") + Advanced("t/hurt2") + Advanced("t/plain"));
    EXPECT_EQ(Log().GetQuestState("t/hurt"), DState::Grantable);
    EXPECT_EQ(Log().GetQuestState("t/plain"), DState::Grantable);
    EXPECT_EQ(Log().GetQuestState("t/game"), DState::Active);
    AutoTestStatus status = AutoTestStatus::None;
    ASSERT_TRUE(contexts->metaData()->TryGetAutoTestStatus(status));
    EXPECT_EQ(status, AutoTestStatus::Playing);
    EXPECT_EQ(platform::Time::timeScale(), 1.f);
}

// With nothing active, the first pass activates the story's first quest and a second pass
// advances it.
TEST_F(Walkthrough, ActivatesTheFirstQuestWhenNoneIsActive) {
    PlayToEnd();
    EXPECT_EQ(system->Logs(), Advanced("ch0/q1"));
    EXPECT_EQ(Log().GetQuestState("ch0/q1"), DState::Grantable);
}

// Played outside the location's scene: the location is loaded (no unloading first) and the
// walkthrough goes on from there.
TEST_F(Walkthrough, ReloadsTheLocationFromAnotherScene) {
    auto loading = platform::MakeRef<RecordingLoading>();
    contexts->shared()->ReplaceLoading(loading);
    contexts->playerData()->ReplaceActiveLocation("Elsewhere");
    contexts->playerData()->ReplaceSyncVersion(3);
    PlayToEnd();
    EXPECT_EQ(loading->loads, std::vector<std::string>{"Elsewhere default"});
    EXPECT_FALSE(contexts->playerData()->hasSyncVersion()) << "the location reads its saves again";
    EXPECT_EQ(system->Logs(), "Loading meta-scene!\n" + Advanced("ch0/q1"));
}

// The executables' start-up fills the world loop's slot with this system.
TEST_F(Walkthrough, TheInstallFillsTheWorldLoopsSlot) {
    game::AutoTestSystemFactory before = game::GetAutoTestSystemFactory();
    game::walkthrough::InstallAutoTestSystem();
    ASSERT_NE(game::GetAutoTestSystemFactory(), nullptr);
    platform::Ref<platform::ecs::ISystem> made = game::GetAutoTestSystemFactory()(contexts);
    EXPECT_NE(dynamic_cast<AutoTestSystem*>(made.get()), nullptr);
    game::SetAutoTestSystemFactory(before);
}

// The target quest comes up: the walkthrough ends before advancing it, still Playing, and writes
// its log file.
TEST_F(Walkthrough, StopsBeforeTheTargetQuest) {
    Log().SetQuestState("ch0/q1", DState::Success);
    Activate({"t/hurt", "t/plain"});
    PlayerPrefs::SetString(AutoTestSystem::QuestKey, "t/plain");
    PlayerPrefs::SetInt(AutoTestSystem::SessionKey, 1);
    PlayToEnd();
    EXPECT_EQ(system->TargetQuestName(), "t/plain");
    EXPECT_EQ(Log().GetQuestState("t/hurt"), DState::Grantable);
    EXPECT_EQ(Log().GetQuestState("t/plain"), DState::Active);
    EXPECT_TRUE(contexts->metaData()->IsAutoTest());
    ASSERT_TRUE(LogFileExists());
    EXPECT_EQ(platform::File::ReadAllText(game::Paths::AutoTestLogs()), Advanced("t/hurt"));
}

// The two flags: lines recorded or not, log file written or not; the save copies are taken
// whatever they say.
TEST_F(Walkthrough, TheLogAndSessionPreferences) {
    struct Case {
        int log, session;
        bool lines, file;
    };
    for (const Case c : {Case{1, 1, true, true}, Case{1, 0, true, false}, Case{0, 1, false, true}, Case{0, 0, false, false}}) {
        SCOPED_TRACE("AutoTestLog " + std::to_string(c.log) + ", AutoTestSession " + std::to_string(c.session));
        if (LogFileExists()) platform::File::Delete(game::Paths::AutoTestLogs());
        PlayerPrefs::SetInt(AutoTestSystem::LogKey, c.log);
        PlayerPrefs::SetInt(AutoTestSystem::SessionKey, c.session);
        for (const char* quest : {"ch0/q1", "t/plain"}) Log().SetQuestState(quest, DState::Unassigned);
        Log().SetQuestState("t/plain", DState::Active);
        NewSystem();  // a fresh log, as in a new scene
        PlayToEnd();
        EXPECT_EQ(system->WithLogs(), c.lines);
        EXPECT_EQ(system->WithSave(), c.file);
        EXPECT_EQ(system->Logs(), c.lines ? Advanced("t/plain") + Advanced("ch0/q1") : "");
        ASSERT_EQ(LogFileExists(), c.file);
        if (c.file) {
            EXPECT_EQ(platform::File::ReadAllText(game::Paths::AutoTestLogs()), system->Logs());
        }
        const std::string copy = "ch0/session" + std::to_string(c.log) + std::to_string(c.session);
        EXPECT_TRUE(system->Save(copy));
        EXPECT_TRUE(platform::Directory::Exists(game::Paths::AutoTestSaves() + copy));
    }
}

// The missing time scale is stored as 10 and played at, and set back to 1 at a stop; a stored
// scale that would stop game time plays at 1 (logged), so the walkthrough still ends.
TEST_F(Walkthrough, TheTimeScale) {
    Activate({"t/game"});
    Log().SetQuestState("ch0/q1", DState::Success);
    ASSERT_FALSE(PlayerPrefs::HasKey(AutoTestSystem::TimeScaleKey));
    Play();
    EXPECT_EQ(PlayerPrefs::GetFloat(AutoTestSystem::TimeScaleKey), 10.f);
    EXPECT_EQ(platform::Time::timeScale(), 10.f);
    SetStatus(AutoTestStatus::Paused);
    EXPECT_FALSE(system->IsRunning());
    EXPECT_EQ(platform::Time::timeScale(), 1.f);

    for (const float stored : {0.f, -3.f}) {
        SCOPED_TRACE(stored);
        PlayerPrefs::SetFloat(AutoTestSystem::TimeScaleKey, stored);
        const int warnings = runtime.log().CountContaining(platform::LogType::Warning, "time scale");
        PlayToEnd();
        EXPECT_EQ(runtime.log().CountContaining(platform::LogType::Warning, "time scale"), warnings + 1);
        EXPECT_EQ(platform::Time::timeScale(), 1.f);
    }
}

// A log file that cannot be written is logged, and the walkthrough goes on to its end.
TEST_F(Walkthrough, AnUnwritableLogFileIsLogged) {
    PlayerPrefs::SetInt(AutoTestSystem::SessionKey, 1);
    platform::Directory::CreateDirectory(game::Paths::AutoTestLogs());  // a folder where the file goes
    PlayToEnd();
    EXPECT_EQ(Log().GetQuestState("ch0/q1"), DState::Grantable);
    EXPECT_GE(runtime.log().CountContaining(platform::LogType::Error, "log file could not be written"), 1);
}

// Copies go under "/Saves/" with "/" between chapter and quest; a name that would leave that
// folder, or that the file system would not keep, takes no copy and is logged.
TEST_F(Walkthrough, SaveCopyNames) {
    NewSystem();
    const std::string saves = game::Paths::AutoTestSaves();
    struct Case {
        const char* name;
        bool taken;
    };
    for (const Case c : {Case{"ch0/q1", true}, Case{"intro", true}, Case{"ch1/a..b", true}, Case{"..", false},
                         Case{"../out", false}, Case{"ch0/../../out", false}, Case{"ch0\\..\\out", false},
                         Case{"/tmp/out", false}, Case{"ch0//q1", false}, Case{"ch0/", false}, Case{"", false},
                         Case{"ch0/q\n1", false}, Case{"ch0/q\t1", false}}) {
        SCOPED_TRACE(c.name);
        const int errors = runtime.log().CountContaining(platform::LogType::Error, "takes no save copy");
        const std::string root = platform::FileRoots::PersistentDataPath();
        const auto before = std::distance(std::filesystem::recursive_directory_iterator(root), {});
        EXPECT_EQ(system->Save(c.name), c.taken);
        const auto after = std::distance(std::filesystem::recursive_directory_iterator(root), {});
        if (c.taken) {
            EXPECT_TRUE(platform::Directory::Exists(saves + c.name));
        } else {
            EXPECT_EQ(after, before) << "a refused name writes nothing";
            EXPECT_EQ(runtime.log().CountContaining(platform::LogType::Error, "takes no save copy"), errors + 1);
        }
    }
    // A plain file where the chapter's folder goes: the copy fails, logged, and nothing throws.
    platform::File::WriteAllText(saves + "blocked", "x");
    EXPECT_FALSE(system->Save("blocked/q1"));
    EXPECT_EQ(runtime.log().CountContaining(platform::LogType::Error, "save copy \"blocked/q1\" failed"), 1);
}

// The pause button: made once under the windows' canvas, one click action per showing, a click
// pauses; pausing, playing again and pausing again stops the walkthrough both times.
TEST_F(Walkthrough, ThePauseButtonPausesEveryTime) {
    Handle<game::WindowsController> windows = game::WindowsController::Create(game::WindowsConfig{});
    contexts->gameUI()->ReplaceWindowsController(Handle<game::IWindowsController>(windows.Get()));
    auto linksObject = platform::GameObject::Create("MetaLinks");
    Handle<game::MetaLinks> links = linksObject->AddComponent<game::MetaLinks>();
    auto pauseTemplate = platform::GameObject::Create("PauseButton", platform::TransformKind::Rect);
    pauseTemplate->AddComponent<platform::Button>();
    links->autoTestPauseButtonPrefab = pauseTemplate;
    contexts->metaData()->ReplaceMetaLinks(Handle<game::IMetaLinks>(links.Get()));
    Activate({"t/game"});  // a pass takes half a second: the walkthrough runs while the test clicks
    Log().SetQuestState("ch0/q1", DState::Success);

    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        Play();
        ASSERT_TRUE(system->IsRunning());
        std::vector<Handle<platform::Button>> buttons =
            windows->gameObject()->GetComponentsInChildren<platform::Button>(true);
        ASSERT_EQ(buttons.size(), 1u) << "one button, made once";
        EXPECT_TRUE(buttons[0]->gameObject()->activeSelf());
        EXPECT_EQ(buttons[0]->onClick.GetListenerCount(), 1);
        buttons[0]->onClick.Invoke();
        AutoTestStatus status = AutoTestStatus::None;
        ASSERT_TRUE(contexts->metaData()->TryGetAutoTestStatus(status));
        EXPECT_EQ(status, AutoTestStatus::Paused);
        system->Execute();
        EXPECT_FALSE(system->IsRunning());
        EXPECT_FALSE(buttons[0]->gameObject()->activeSelf());
        EXPECT_EQ(platform::Time::timeScale(), 1.f);
    }
    // The walkthrough ends by itself: the button is hidden though the status stays Playing.
    PlayToEnd();
    EXPECT_FALSE(windows->gameObject()->GetComponentsInChildren<platform::Button>(true)[0]->gameObject()->activeSelf());
}

// A scene change while Playing: the old scene's system stops at its tear-down, and the new
// scene's system continues from its start-up with a log of its own.
TEST_F(Walkthrough, TheNextSceneSystemContinues) {
    Log().SetQuestState("ch0/q1", DState::Success);
    Activate({"t/game"});
    Play();
    ASSERT_TRUE(system->IsRunning());
    platform::Ref<AutoTestSystem> old = system;
    old->TearDown();
    EXPECT_FALSE(old->IsRunning());
    EXPECT_TRUE(contexts->metaData()->IsAutoTest());

    Activate({"t/plain"});
    NewSystem();
    EXPECT_TRUE(system->IsRunning()) << "resumed from the status the scene change kept";
    ASSERT_TRUE(runtime.RunUntil([&] { return !system->IsRunning(); }, 600));
    EXPECT_EQ(system->Logs(), Advanced("t/plain"));
    EXPECT_EQ(old->Logs(), "");

    // A paused status does not start the next scene's walkthrough.
    SetStatus(AutoTestStatus::Paused);
    NewSystem();
    EXPECT_FALSE(system->IsRunning());
}

}  // namespace
