// The game as a player starts it (sample content, the in-process loopback server, a real save
// folder): what its own start and scenes must carry, with no help from the test.

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "app/BoardDemo.h"
#include "app/GameStart.h"
#include "app/InfoPanelDemo.h"
#include "app/LocationActivities.h"
#include "app/LocationCharacters.h"
#include "app/MergeScene.h"
#include "activities_common/TrackableConfig.h"
#include "content/world/SampleDecorations.h"
#include "content/world/SampleLocation.h"
#include "core/data/Cooldown.h"
#include "core/data/Paths.h"
#include "core/Contexts.h"
#include "core/contexts/PlayerDataContext.h"
#include "core/data/DataTypes.h"
#include "core/data/Resource.h"
#include "core/generated/MetaDataEntity.h"
#include "core/ui/UIServices.h"
#include "core/contexts/CharacterContext.h"
#include "core/generated/WorldEntity.h"
#include "core/generated/WorldMatcher.h"
#include "platform/dialogue/DialogueManager.h"
#include "platform/dialogue/Lua.h"
#include "platform/dialogue/QuestLog.h"
#include "platform/base/EnumInfo.h"
#include "platform/files/Files.h"
#include "platform/json/Json.h"
#include "platform/log/Log.h"
#include "platform/loop/Runtime.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "platform/time/DateTime.h"
#include "platform/time/WallClock.h"
#include "merge_ui/TutorialManager.h"
#include "server/EmbeddedServer.h"
#include "testkit/AllocationCounter.h"
#include "ui/loading/Loading.h"
#include "world/buildings/IBuilding.h"
#include "world_loops/MetaEventsLoop.h"
#include "world/objects/WorldHelper.h"
#include "world/quests/QuestHelper.h"

namespace {

namespace fs = std::filesystem;
namespace dialogue = platform::dialogue;
using game::samples::StatueId;
using game::samples::StatueQuest;

constexpr int SceneFrames = 600;

class StartedGame : public ::testing::Test {
protected:
    void SetUp() override {
        folder = fs::path(fs::is_directory("/dev/shm") ? "/dev/shm" : fs::temp_directory_path()) /
                 ("vexa-started-game-" + std::to_string(::getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override {
        Close();
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }

    bool Open() {
        runtime.emplace(platform::RuntimeConfig{});
        if (clock) platform::WallClock::Set(*clock);
        vexa::UseFolders(folder.string(), folder.string());
        server = std::make_unique<loopback::EmbeddedServer>();
        if (!server->Start(folder.string())) return false;
        vexa::GameStartup startup;
        return vexa::StartToLocation(*runtime, *server, startup);
    }
    // As a crash leaves it: nothing more is written.
    void Close() {
        if (!runtime) return;
        clock = platform::WallClock::UtcNow();
        server.reset();
        runtime.reset();
    }

    dialogue::QuestLog& Quests() { return dialogue::DialogueManager::Instance().questLog(); }
    game::IBuilding* Statue() {
        game::WorldEntity* entity = nullptr;
        if (!game::WorldHelper::TryToGetWorldEntity(StatueId, game::WorldMatcher::Building(), entity)) return nullptr;
        return entity->building()->target.Get();
    }
    int64_t Coins() { return game::Contexts::sharedInstance()->playerData()->coins()->value; }
    // The day's chores as the game holds them; null before the activities are loaded.
    const game::DailyTasksTrackable* Chores() {
        const game::TrackableConfig* saved = game::TrackableConfig::Saved(*game::Contexts::sharedInstance());
        return saved ? saved->DailyTasks.get() : nullptr;
    }
    // The day's chores as the activities' file on disk holds them.
    std::optional<game::DailyTasksTrackable> SavedChores() {
        const std::string& path = game::Paths::EventsDataFilePath();
        if (!platform::File::Exists(path)) return std::nullopt;
        try {
            const std::optional<game::TrackableConfig> saved =
                platform::JsonUtility::FromJson<game::TrackableConfig>(platform::File::ReadAllText(path));
            if (saved && saved->DailyTasks) return *saved->DailyTasks;
        } catch (const platform::Exception&) {
        }
        return std::nullopt;
    }
    // When the day of chores ends; none without the day's timer.
    std::optional<platform::DateTime> DayEnd() {
        game::PlayerDataContext& data = *game::Contexts::sharedInstance()->playerData();
        const std::string id = platform::EnumInfo<game::CooldownTypes>::ToString(game::CooldownTypes::DailyTasks);
        game::PlayerDataEntity* timer = data.HasTimer(id) ? data.GetTimer(id) : nullptr;
        if (!timer || !timer->hasCooldown() || !timer->cooldown()->value || timer->cooldown()->value->IsComplete())
            return std::nullopt;
        return timer->cooldown()->value->DateTime();
    }

    fs::path folder;
    std::optional<platform::Runtime> runtime;
    std::unique_ptr<loopback::EmbeddedServer> server;
    std::optional<platform::DateTime> clock;
    platform::LogCapture log;
};

// Closed as a crash leaves it right after a quest became grantable and before its start ran, the
// saved quest is grantable while its building step never began. After the restart the player
// completes it again from its task: it pays once and its step starts; completed again while the
// step runs, it pays nothing more.
TEST_F(StartedGame, AGrantableQuestSavedBeforeItsStartPaysOnceAndStartsItsStepAfterTheRestart) {
    ASSERT_TRUE(Open());
    // The task done, and saved, in the frame before the quest states take it up: the state is
    // written as the cut-off start leaves it, without the change the quest states react to.
    Quests().SetQuestState(StatueQuest, dialogue::QuestState::Active);
    runtime->StepFrames(2);
    for (int32_t entry = 1; entry <= Quests().GetQuestEntryCount(StatueQuest); ++entry)
        Quests().SetQuestEntryState(StatueQuest, entry, dialogue::QuestState::Success);
    runtime->StepFrames(2);
    dialogue::DialogueManager::Instance().lua().SetQuestField(StatueQuest, "State", "grantable");
    game::Contexts::sharedInstance()->playerData()->ReplaceCoins(100);
    bool saved = false;
    game::Contexts::sharedInstance()->playerData()->SaveForce(game::DataTypes::All, [&saved] { saved = true; });
    ASSERT_TRUE(runtime->RunUntil([&] { return saved; }, SceneFrames));
    Close();

    ASSERT_TRUE(Open());
    ASSERT_EQ(Quests().GetQuestState(StatueQuest), dialogue::QuestState::Grantable);
    ASSERT_NE(Statue(), nullptr);
    ASSERT_FALSE(Statue()->InWork());
    runtime->StepSeconds(1);
    EXPECT_FALSE(Statue()->InWork()) << "nothing starts the step before the player does";

    int64_t cost = 0;
    for (const game::Resource& resource : game::QuestHelper::GetQuestCondition(StatueQuest).resources)
        if (resource.type == game::ResourceType::Coin) cost += static_cast<int64_t>(resource.value);
    ASSERT_GT(cost, 0);
    const int64_t before = Coins();
    ASSERT_GE(before, cost);

    game::QuestHelper::SetNextQuestState(StatueQuest);
    EXPECT_TRUE(runtime->RunUntil([&] { return Statue()->InWork(); }, SceneFrames * 3))
        << "the step of the quest completed again did not start\n" << log.Dump();
    EXPECT_EQ(Coins(), before - cost);

    // Completed again while its step runs, it goes on as it is.
    game::QuestHelper::SetNextQuestState(StatueQuest);
    runtime->StepFrames(5);
    game::QuestHelper::SetNextQuestState(StatueQuest);
    runtime->StepSeconds(1);
    EXPECT_EQ(Coins(), before - cost) << "the quest was paid twice";
}

// Closed as a crash leaves it right after the save that the day's start asked for: the restart
// finds the same day of chores with its timer running, not the old day's timer run out and a
// new day started in its place.
TEST_F(StartedGame, TheDaysChoresSavedAtTheirStartGoOnAfterARestart) {
    ASSERT_TRUE(Open());
    game::Contexts& contexts = *game::Contexts::sharedInstance();
    ASSERT_TRUE(vexa::PlayLocationActivities(contexts, *runtime)) << log.Dump();
    ASSERT_NE(Chores(), nullptr);
    ASSERT_TRUE(Chores()->IsStarted);
    const game::DailyTasksTrackable day = *Chores();
    ASSERT_FALSE(day.Tasks.empty());
    const std::optional<platform::DateTime> end = DayEnd();
    ASSERT_TRUE(end.has_value()) << "the started day has no timer running";
    // The day's start may already be on disk; otherwise the crash comes as soon as it is.
    ASSERT_TRUE(runtime->RunUntil(
        [&] {
            const std::optional<game::DailyTasksTrackable> saved = SavedChores();
            return saved && saved->IsStarted && saved->DaysCount == day.DaysCount;
        },
        SceneFrames));
    Close();

    ASSERT_TRUE(Open());
    // The location's own systems take the saved day up as it starts.
    runtime->StepSeconds(1.0);
    ASSERT_NE(Chores(), nullptr);
    EXPECT_TRUE(Chores()->IsStarted);
    EXPECT_EQ(Chores()->DaysCount, day.DaysCount) << "the day turned at the restart";
    ASSERT_EQ(Chores()->Tasks.size(), day.Tasks.size());
    for (size_t i = 0; i < day.Tasks.size(); ++i) EXPECT_EQ(Chores()->Tasks[i].ID, day.Tasks[i].ID) << "chore " << i;
    const std::optional<platform::DateTime> endAfter = DayEnd();
    ASSERT_TRUE(endAfter.has_value()) << "the day's timer was lost";
    EXPECT_EQ(endAfter->ToString("yyyy-MM-dd HH:mm:ss"), end->ToString("yyyy-MM-dd HH:mm:ss"));
}

// The board entered over the location as the game enters it: a meta lesson finished over the
// board (as the meta tutorial raises it) completes the board's tutorial of that step.
TEST_F(StartedGame, AMetaLessonFinishedOverTheBoardCompletesTheBoardsTutorial) {
    ASSERT_TRUE(Open());
    game::Loading* loading = game::Loading::Current();
    ASSERT_NE(loading, nullptr);
    loading->Load(game::SceneNames::Merge, game::LoadingScreenType::Default, false);
    ASSERT_TRUE(runtime->RunUntil(
        [] { return platform::SceneManager::GetActiveScene().name() == game::SceneNames::Merge; }, SceneFrames));
    vexa::UseMergeTables();
    vexa::UseInfoPanelData();
    vexa::BoardDemo board = vexa::BoardDemo::Build();
    vexa::MergeScene scene;
    ASSERT_TRUE(vexa::EnterMergeScene(board, *runtime, scene));
    scene.AddLoop();
    runtime->StepFrames(2);

    const std::string step = "Order1Complete";
    ASSERT_FALSE(scene.tutorials->IsTutorialComplete(step));
    game::Contexts::sharedInstance()->metaData()->CreateEntity()->AddTutorialStepFinishTrigger(step);
    runtime->StepFrames(3);
    EXPECT_NE(game::MetaEventsLoop::Systems(), nullptr) << "the board's scene runs no meta events loop";
    EXPECT_TRUE(scene.tutorials->IsTutorialComplete(step)) << log.Dump();
}

// Closed as a crash leaves it while the heroine is down in the cellar: the game opens there
// again, and the start job takes her up to the mansion, whose objects the rest of its run plays.
TEST_F(StartedGame, TheHeroineSavedInTheCellarGoesUpToTheMansionAfterTheRestart) {
    ASSERT_TRUE(Open());
    game::Contexts& contexts = *game::Contexts::sharedInstance();
    ASSERT_TRUE(vexa::ReturnToMansion(contexts, *runtime)) << "the game's first start is in the mansion";
    game::WorldHelper::ToNextScene(game::samples::MansionToCellar());
    ASSERT_TRUE(runtime->RunUntil(
        [&] {
            game::CharacterEntity* heroine = contexts.character()->GetPlayer();
            return platform::SceneManager::GetActiveScene().name() == game::samples::SampleCellarScene && heroine &&
                   !heroine->hasFromScene();
        },
        SceneFrames))
        << log.Dump();
    bool saved = false;
    contexts.playerData()->SaveForce(game::DataTypes::All, [&saved] { saved = true; });
    ASSERT_TRUE(runtime->RunUntil([&] { return saved; }, SceneFrames));
    Close();

    ASSERT_TRUE(Open());
    ASSERT_EQ(platform::SceneManager::GetActiveScene().name(), game::samples::SampleCellarScene)
        << "the restart did not open where the heroine was saved";
    game::Contexts& reopened = *game::Contexts::sharedInstance();
    ASSERT_TRUE(vexa::ReturnToMansion(reopened, *runtime)) << log.Dump();
    EXPECT_EQ(platform::SceneManager::GetActiveScene().name(), game::samples::SampleLocationScene);
    game::WorldEntity* door = nullptr;
    ASSERT_TRUE(game::WorldHelper::TryToGetWorldEntity(game::samples::StoreroomDoorId, game::WorldMatcher::ID(), door));
    EXPECT_TRUE(door->hasView()) << "the mansion's storeroom door has no view";
    EXPECT_EQ(log.Count(platform::LogType::Error), 0) << log.Dump();
}

// Left idle on the location, the game's frames allocate nothing once the start has settled:
// the contact pass over its trigger zones, the conditions its activities check and the quest
// states its camera bounds and screens read included.
TEST_F(StartedGame, TheIdleLocationsFramesAllocateNothingOnceWarm) {
    ASSERT_TRUE(Open()) << log.Dump();
    runtime->StepFrames(100);
    testkit::AllocationCounter count;
    runtime->StepFrames(SceneFrames);
    EXPECT_EQ(count.Allocations(), 0);
    EXPECT_EQ(log.Count(platform::LogType::Error), 0) << log.Dump();
}

// Closed as a crash leaves a new player's first start right after its first upload, which went
// up before the device's first save, and before the device kept the copy's name: the server's
// copy holds no progress. The restart takes nothing from it and sends this device's progress up
// in its place, with no error.
TEST_F(StartedGame, AnEmptyServerCopyFromACutShortFirstStartIsReplacedByTheDevicesProgress) {
    ASSERT_TRUE(Open());
    const std::string resources = game::Paths::ResourceFilePath();
    const std::string record = game::Paths::PlayerDataMetaPath();
    Close();
    // What the crash came before: the device's first save and the record of the upload's copy.
    fs::remove(resources);
    fs::remove(record);
    // And the copy as that first upload left it on the server, before any later one filled it.
    const std::string profiles = (folder / "server" / "profiles.json").string();
    std::string copy = platform::File::ReadAllText(profiles);
    const size_t data = copy.find("\"data\": \"");
    ASSERT_NE(data, std::string::npos) << copy;
    const size_t begin = data + std::string("\"data\": \"").size();
    copy.erase(begin, copy.find('"', begin) - begin);
    platform::File::WriteAllText(profiles, copy);

    ASSERT_TRUE(Open()) << log.Dump();
    ASSERT_TRUE(runtime->RunUntil([] { return platform::File::Exists(game::Paths::PlayerDataMetaPath()); }, SceneFrames))
        << "the device never kept the name of the server's copy\n" << log.Dump();
    EXPECT_TRUE(platform::File::Exists(game::Paths::ResourceFilePath()));
    EXPECT_EQ(log.Count(platform::LogType::Error), 0) << log.Dump();
}

}  // namespace
