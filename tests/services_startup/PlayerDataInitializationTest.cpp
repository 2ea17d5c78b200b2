// The profile between the save files and the player data: the first read of a run with its
// defaults and the save lock's release, later scenes that skip the files, re-initialisation on
// request with and without a location reload, the reload's loading screen, and the statistics
// session of a location saved at once when the location goes.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "activities_common/ActivitiesHelper.h"
#include "activities_common/TrackableConfig.h"
#include "core/Contexts.h"
#include "core/contexts/MetaDataContext.h"
#include "core/contexts/PlayerDataContext.h"
#include "core/data/DataTypes.h"
#include "core/data/Paths.h"
#include "core/data/PlayerProgress.h"
#include "core/data/ResourceData.h"
#include "core/data/SessionData.h"
#include "core/data/StatisticData.h"
#include "core/extensions/FileExtensions.h"
#include "core/generated/SharedContext.h"
#include "core/ui/UIServices.h"
#include "platform/ecs/Systems.h"
#include "platform/files/Files.h"
#include "platform/harness/TestRuntime.h"
#include "platform/json/Json.h"
#include "services/saves/AESTool.h"
#include "services_startup/InitializePlayerDataSystem.h"
#include "services_startup/InitializePlayerStatisticsSystem.h"
#include "services_startup/MetaReloadSystem.h"
#include "testkit/Loading.h"

using namespace game;
namespace Json = platform::JsonUtility;

namespace {

using testkit::RecordingLoading;

// Fixture for the profile tests: a test writes a profile file, calls StartLocation to have it read
// into the player context, changes the context or the files, then calls Frame and checks the
// context and the recorded loads. The runtime is declared first, so it is built before the
// contexts are fetched and destroyed after them.
class PlayerDataInitializationTest : public ::testing::Test {
protected:
    PlayerDataInitializationTest() {
        // The cipher goes in before any test writes a profile through SaveEncryptedText. Tests
        // that call t.Restart() repeat this step and fetch the contexts again.
        AESTool::InstallSaveCipher();
        contexts->shared()->ReplaceLoading(loading);
    }

    // The sync version of 7 differs from the new player's 1, so a profile that was read can be
    // told from the defaults; the coins mark which write it came from.
    static ResourceData Profile(int coins, std::string location = "beach") {
        ResourceData r = ResourceData::Default();
        r.Coins = coins;
        r.Location = std::move(location);
        r.SyncVersion = 7;
        return r;
    }
    static void WriteProfile(const ResourceData& r) { WriteProfileText(Json::ToJson(r)); }
    // Takes raw text, so a test can write what no ResourceData would serialise to, such as a null
    // location. It still goes through the cipher, so only the content is wrong.
    static void WriteProfileText(const std::string& json) {
        FileExtensions::SaveEncryptedText(Paths::ResourceFilePath(), json);
    }
    PlayerDataContext& Data() { return *contexts->playerData(); }
    // The location's list as the loops order it: the profile first, the reload later.
    void StartLocation() {
        // A new list over the same contexts stands for a new scene: whatever the last one left in
        // the player context decides whether the files are read again. The order matters too,
        // because a re-initialisation can ask for a reload that MetaReloadSystem must still see in
        // the same Execute.
        systems = std::make_unique<platform::ecs::Systems>();
        systems->Add(platform::MakeRef<InitializePlayerDataSystem>(contexts));
        systems->Add(platform::MakeRef<MetaReloadSystem>(contexts));
        systems->Initialize();
    }
    void Frame() {
        t.Step();
        systems->Execute();
        systems->Cleanup();
    }
    // Counts the reload requests still waiting; zero after a frame that had one means it was
    // consumed.
    size_t MetaReloadRequests() { return contexts->metaData()->GetGroup(MetaDataMatcher::MetaReload())->count(); }

    platform::harness::TestRuntime t;
    platform::Ref<Contexts> contexts = Contexts::sharedInstance();
    platform::Ref<RecordingLoading> loading = platform::MakeRef<RecordingLoading>();
    std::unique_ptr<platform::ecs::Systems> systems;
};

TEST_F(PlayerDataInitializationTest, WithoutSaveFilesANewPlayerStartsInTheMansionAndSavingIsUnlocked) {
    // The test takes the lock itself, so its absence at the end shows that the first read released
    // it, not that it was never there.
    Data().LockSave(nullptr);
    StartLocation();
    EXPECT_EQ(Data().activeLocation()->value, "Mansion");
    EXPECT_EQ(Data().version()->value, 1);
    EXPECT_EQ(Data().syncVersion()->value, 1u);
    EXPECT_EQ(Data().level()->value, 1);
    EXPECT_EQ(Data().lastRewardLevel()->value, 1);
    EXPECT_EQ(Data().coins()->value, 0);
    EXPECT_EQ(Data().gems()->value, 50);
    EXPECT_EQ(Data().energy()->value, 100);
    EXPECT_TRUE(Data().hasSessionData());
    EXPECT_TRUE(Data().hasResourceStatistics());
    EXPECT_TRUE(Data().keyValueData()->value->Count() == 0);
    EXPECT_FALSE(Data().hasMergeData());
    EXPECT_FALSE(Data().hasSaveDataLock()) << "the batched saves may write again";
    // A missing file and an unreadable one both lead to the defaults. IsSettled tells them apart:
    // true here, false for the damaged profile below.
    EXPECT_TRUE(PlayerProgress::IsSettled()) << "no file is no damage";
}

TEST_F(PlayerDataInitializationTest, TheSaveFilesAreReadAndAProfileWithoutLocationStartsInTheMansion) {
    struct Case {
        const char* name;
        std::string location;  // as written in "/data"
        const char* expected;
    };
    // The cases are fragments of JSON text because Location is a std::string and could not hold
    // the null of the second case.
    const Case cases[] = {
        {"a location", "\"Location\":\"beach\"", "beach"},
        {"a null location", "\"Location\":null", "Mansion"},
        {"an empty location", "\"Location\":\"\"", "Mansion"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a run that has not read its files yet; in the same run a second
        // StartLocation would keep the first case's profile.
        t.Restart();
        AESTool::InstallSaveCipher();
        contexts = Contexts::sharedInstance();
        std::string json = Json::ToJson(Profile(321));
        const size_t at = json.find("\"Location\":\"beach\"");
        // Guards the edit below: if the serialised form ever changed, find would give npos and
        // replace would throw instead of naming the cause.
        ASSERT_NE(at, std::string::npos) << json;
        json.replace(at, std::string("\"Location\":\"beach\"").size(), c.location);
        WriteProfileText(json);
        // The merge save is written as plain text, unlike the profile, and is expected back in the
        // context character for character.
        platform::File::WriteAllText(Paths::MergeFilePath(), "{\"board\":3}");
        StartLocation();
        EXPECT_EQ(Data().activeLocation()->value, c.expected);
        EXPECT_EQ(Data().coins()->value, 321);
        EXPECT_EQ(Data().syncVersion()->value, 7u);
        ASSERT_TRUE(Data().hasMergeData());
        EXPECT_EQ(Data().mergeData()->value, "{\"board\":3}");
    }
}

TEST_F(PlayerDataInitializationTest, ADamagedProfileGivesANewPlayerWithoutOverwritingTheFile) {
    WriteProfileText("not a profile");
    StartLocation();
    EXPECT_EQ(Data().activeLocation()->value, "Mansion");
    EXPECT_EQ(Data().gems()->value, 50);
    EXPECT_FALSE(PlayerProgress::IsSettled()) << "the defaults must not be saved over the damaged file";
}

TEST_F(PlayerDataInitializationTest, ALaterSceneInTheSameRunNeitherRereadsTheFilesNorReleasesTheLock) {
    WriteProfile(Profile(10));
    StartLocation();
    ASSERT_EQ(Data().coins()->value, 10);
    Data().ReplaceCoins(15);  // earned in the location, not yet saved
    // Three amounts tell the outcomes apart: 99 would mean the files were read again, 10 that the
    // first read was applied again, and 15 that the context was left alone.
    WriteProfile(Profile(99));
    Data().LockSave(nullptr);  // held by a progress download, say

    // The board scene's list and then the next location's.
    for (int scene = 0; scene < 2; ++scene) {
        // Each pass builds its own system, so the knowledge that the profile was already read
        // cannot come from a member of an earlier instance; it has to be in the contexts.
        InitializePlayerDataSystem board(contexts);
        board.Initialize();
        EXPECT_EQ(Data().coins()->value, 15);
        EXPECT_TRUE(Data().hasSaveDataLock());
    }
}

TEST_F(PlayerDataInitializationTest, AReinitialisationReplacesProfileAndActivitiesAndReloadsOnlyWhenAsked) {
    for (const bool withReload : {false, true}) {
        SCOPED_TRACE(withReload ? "with reload" : "without reload");
        t.Restart();
        AESTool::InstallSaveCipher();
        contexts = Contexts::sharedInstance();
        loading = platform::MakeRef<RecordingLoading>();
        contexts->shared()->ReplaceLoading(loading);
        WriteProfile(Profile(10, "Mansion"));
        StartLocation();
        // The old config is kept so that the check after the request can show that the context
        // holds a different object, not the old one refilled.
        const platform::Ref<TrackableConfig> before = TrackableConfig::Default();
        contexts->shared()->ReplaceTrackableConfig(before);
        ActivitiesHelper::CreateWaiter("offer_window", [] {});
        // Without a waiter known to be queued here, the later count of 0 would not show that the
        // re-initialisation cleared the queue.
        ASSERT_EQ(ActivitiesHelper::QueuedCount(), 1);
        // A frame without a request comes first. A reload started here would also be recorded and
        // would break the later expectation of exactly one call, or of none.
        Frame();

        // A downloaded profile has just been written.
        WriteProfile(Profile(500, "beach"));
        TrackableConfig downloaded;
        downloaded.JournalData = "{\"journal\":1}";
        downloaded.Save(Paths::EventsDataFilePath());
        // Unlike the first read of a run, a re-initialisation must leave the lock alone, since
        // whoever wrote the files may still be holding it.
        Data().LockSave(nullptr);
        // The flag travels with the request: false only reads the files again, true also asks for
        // the location's reload.
        contexts->shared()->ReplaceReInitPlayerData(withReload);
        Frame();

        EXPECT_EQ(Data().coins()->value, 500);
        EXPECT_EQ(Data().activeLocation()->value, "beach");
        ASSERT_TRUE(contexts->shared()->hasTrackableConfig());
        EXPECT_NE(contexts->shared()->trackableConfig()->value, before);
        EXPECT_EQ(contexts->shared()->trackableConfig()->value->JournalData, "{\"journal\":1}");
        EXPECT_EQ(ActivitiesHelper::QueuedCount(), 0);
        EXPECT_FALSE(contexts->shared()->hasReInitPlayerData()) << "the request is consumed";
        EXPECT_TRUE(Data().hasSaveDataLock()) << "the caller's lock is the caller's";
        // Zero in both passes, for different reasons: without a reload no request is made, with
        // one it is made and consumed within the same frame.
        EXPECT_EQ(MetaReloadRequests(), 0u);
        if (withReload) {
            // The reload ran in the same frame, later in the list.
            ASSERT_EQ(loading->calls.size(), 1u);
            EXPECT_EQ(loading->calls[0].scene, "beach");
            EXPECT_EQ(loading->calls[0].type, LoadingScreenType::Default);
            EXPECT_FALSE(loading->calls[0].unloadFirst);
            // Removing the sync version is what makes the next InitializePlayerDataSystem read the
            // files; while it is present, the system keeps the profile in memory.
            EXPECT_FALSE(Data().hasSyncVersion()) << "the reloaded location reads the files again";
        } else {
            EXPECT_TRUE(loading->calls.empty());
            EXPECT_TRUE(Data().hasSyncVersion());
        }
        Frame();
        EXPECT_EQ(loading->calls.size(), withReload ? 1u : 0u) << "one request, one reload";
    }
}

TEST_F(PlayerDataInitializationTest, AReloadChoosesTheLoadingScreenByDarkLoadingAndRereadsOnTheNextLocation) {
    // Both passes share one run, so the recorded calls are cleared by hand. In the second pass the
    // first StartLocation finds the profile already read and keeps it; the expected scene still
    // holds because both profiles are in "beach".
    for (const bool dark : {true, false}) {
        SCOPED_TRACE(dark ? "dark" : "default");
        loading->calls.clear();
        WriteProfile(Profile(10));
        StartLocation();
        // Set before the reload so that its absence afterwards shows that the reload cleared it.
        contexts->metaData()->AddImportantAction("tutorial");
        contexts->metaData()->CreateEntity()->AddMetaReload(dark);
        Frame();
        EXPECT_FALSE(contexts->metaData()->IsImportantAction()) << "nothing of the old location blocks the new one";
        ASSERT_EQ(loading->calls.size(), 1u);
        EXPECT_EQ(loading->calls[0].scene, "beach");
        EXPECT_EQ(loading->calls[0].type, dark ? LoadingScreenType::Dark : LoadingScreenType::Default);
        EXPECT_FALSE(loading->calls[0].unloadFirst);
        EXPECT_EQ(MetaReloadRequests(), 0u);

        // The reloaded location's list reads the files again and releases the lock.
        WriteProfile(Profile(77));
        // Taken after the reload and before the new list starts, so only the new list's read can
        // have released it.
        Data().LockSave(nullptr);
        StartLocation();
        EXPECT_EQ(Data().coins()->value, 77);
        EXPECT_FALSE(Data().hasSaveDataLock());
    }
}

TEST_F(PlayerDataInitializationTest, AReloadBeforeTheLoaderExistsIsLoggedAndConsumed) {
    // The constructor installed a loader, so it has to be removed to reach this case. The request
    // must still go, or the following frames would meet it again.
    contexts->shared()->RemoveLoading();
    StartLocation();
    contexts->metaData()->CreateEntity()->AddMetaReload(false);
    Frame();
    EXPECT_TRUE(t.log().Contains(platform::LogType::Error, "before the scene loader exists"));
    EXPECT_EQ(MetaReloadRequests(), 0u);
}

// A fixture of its own without cipher or loader: the statistics file is written as plain text, and
// the system is initialised and torn down directly rather than through a list.
class StatisticsSessionTest : public ::testing::Test {
protected:
    // Copies the group into a vector, which gives the tests a snapshot to count and index.
    std::vector<PlayerDataEntity*> Completed() {
        std::vector<PlayerDataEntity*> found;
        for (PlayerDataEntity* e : *contexts->playerData()->GetGroup(PlayerDataMatcher::ActionCollectorCompleted()))
            found.push_back(e);
        return found;
    }
    std::vector<PlayerDataEntity*> SaveRequests() {
        std::vector<PlayerDataEntity*> found;
        for (PlayerDataEntity* e : *contexts->playerData()->GetGroup(PlayerDataMatcher::SaveData())) found.push_back(e);
        return found;
    }

    platform::harness::TestRuntime t;
    platform::Ref<Contexts> contexts = Contexts::sharedInstance();
};

TEST_F(StatisticsSessionTest, CompletedCollectorsAreReportedAndLeavingSavesAtOnce) {
    StatisticData saved;
    CollectorActionData collectors;
    CollectorActionParams done("task_1", 3);
    // Three of the 3 asked for completes task_1, while 4 of 5 leaves task_2 open, so exactly one
    // completed entity is expected although both collectors share one action type.
    done.Count = 3;
    CollectorActionParams open("task_2", 5);
    open.Count = 4;
    collectors.Params = {done, open};
    saved.Collectors.Add(ActionType::CompleteQuest, collectors);
    platform::File::WriteAllText(Paths::StatisticsPath(), Json::ToJson(saved));

    InitializePlayerStatisticsSystem system(contexts);
    system.Initialize();
    ASSERT_TRUE(contexts->playerData()->hasStatisticData());
    const std::vector<PlayerDataEntity*> completed = Completed();
    ASSERT_EQ(completed.size(), 1u);
    EXPECT_EQ(completed[0]->actionCollectorCompleted()->id, "task_1");
    EXPECT_EQ(completed[0]->actionCollectorCompleted()->type, ActionType::CompleteQuest);
    // Checked before the tear-down, so the single request found later can only come from leaving.
    EXPECT_TRUE(SaveRequests().empty());

    // Gives the session a length to record: after the tear-down the play time must include these
    // five seconds.
    t.StepSeconds(5);
    system.TearDown();
    const std::vector<PlayerDataEntity*> requests = SaveRequests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0]->saveData()->value, DataTypes::Statistics);
    EXPECT_TRUE(requests[0]->saveData()->force) << "not left to the batching delay";
    EXPECT_GE(contexts->playerData()->statisticData()->value->GetPlayTime(), 5);
}

TEST_F(StatisticsSessionTest, WithoutAStatisticsFileANewRecordIsUsed) {
    InitializePlayerStatisticsSystem system(contexts);
    system.Initialize();
    ASSERT_TRUE(contexts->playerData()->hasStatisticData());
    EXPECT_TRUE(Completed().empty());
    EXPECT_EQ(contexts->playerData()->statisticData()->value->GetPlayTime(), 0);
}

}  // namespace
