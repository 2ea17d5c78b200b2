// Save batching over a test runtime: which parts one pass writes and in what order, the 30 s and
// 90 s delays, forced requests, pauses and tear-down, the save lock with its callbacks, passes
// that cannot run or fail, and the upload after each pass.

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/Contexts.h"
#include "core/contexts/MetaDataContext.h"
#include "core/generated/NetworkContext.h"
#include "core/contexts/PlayerDataContext.h"
#include "core/data/DataTypes.h"
#include "core/data/Paths.h"
#include "core/data/StatisticData.h"
#include "core/extensions/FileExtensions.h"
#include "core/meta/MetaDataTypes.h"
#include "core/network/NetworkTypes.h"
#include "core/ui/UIServices.h"
#include "platform/base/StaticState.h"
#include "platform/device/Application.h"
#include "platform/ecs/Systems.h"
#include "platform/files/Files.h"
#include "platform/harness/TestRuntime.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/Scene.h"
#include "services/saves/SaveDataSystem.h"
#include "tests/services/saves/SaveTestSupport.h"

using namespace game;
using game::save_test::Fixture;

namespace {


// Each test drives the save system by frames and simulated seconds. A request made on playerData
// reaches the system at the next Frame(), or at a pause or tear-down, so a test runs a frame
// before it looks at the system's state. upload->calls gains one entry per successful pass,
// holding that pass's parts, and so doubles as the pass counter. Expected masks contain
// DataTypes::None because the gathered set starts there and parts are added to it.
class SaveBatchingTest : public ::testing::Test, public Fixture {};

TEST_F(SaveBatchingTest, RequestsWithinTheDelayMakeOnePassInTableOrder) {
    auto& playerData = *contexts->playerData();
    playerData.ReplaceMergeData("{\"board\":1}");
    playerData.Save(DataTypes::Resources);
    Frame();
    Seconds(10);
    playerData.Save(DataTypes::Merge);
    Frame();
    // 10 s and 19.5 s make 29.5 s since the first request was gathered, just short of the 30 s
    // delay. The merge request at 10 s must not restart the delay: the write is due by 30.5 s,
    // after the next step, and not at 40 s.
    Seconds(19.5);
    EXPECT_TRUE(upload->calls.empty());
    EXPECT_FALSE(Exists("/data"));
    Seconds(1);
    ASSERT_EQ(upload->calls.size(), 1u);
    EXPECT_EQ(upload->calls[0], DataTypes::None | DataTypes::Resources | DataTypes::Merge);
    EXPECT_EQ(Read("/MergeData"), "{\"board\":1}");
    // The cipher saw the merge save already in place when it encrypted the resource save.
    ASSERT_EQ(cipher->mergeSaveAtEncrypt.size(), 1u);
    EXPECT_EQ(cipher->mergeSaveAtEncrypt[0], "{\"board\":1}");
    EXPECT_EQ(platform::PlayerPrefs::GetInt("save_was_here"), 1);
    EXPECT_FALSE(system->IsSavingPlanned());
    EXPECT_EQ(system->SavingData(), DataTypes::None);
    // Sixty seconds cover two whole delays, so a timer that armed itself again after the pass
    // would show up as a second upload.
    Seconds(60);
    EXPECT_EQ(upload->calls.size(), 1u) << "an idle system writes nothing more";
}

TEST_F(SaveBatchingTest, TheDelayIsChosenByTheActiveSceneWhenTheFirstRequestIsGathered) {
    struct Case {
        const char* scene;
        double delay;
    };
    // Both rounds use the same system; the second can start clean because the first one's pass has
    // emptied the gathered set. The scene is swapped after gathering, so a delay worked out again
    // would fail either way: 30 s is too early in the first round and 90 s too late in the second.
    for (const Case c : {Case{SceneNames::Merge, 90.0}, Case{SceneNames::Mansion, 30.0}}) {
        SCOPED_TRACE(c.scene);
        upload->calls.clear();
        SetActiveScene(c.scene);
        contexts->playerData()->Save(DataTypes::Resources);
        Frame();
        // A scene change after the first request does not move the planned write.
        SetActiveScene(std::string(c.scene) == SceneNames::Merge ? SceneNames::Mansion : SceneNames::Merge);
        // This request is gathered under the other scene, and it too has to join the planned write
        // instead of planning its own.
        contexts->playerData()->Save(DataTypes::Merge);
        Frame();
        // The waits end at 89 s and 90.5 s for the merge scene, and at 29 s and 30.5 s for the
        // other, so the write is pinned to within a second and a half.
        Seconds(c.delay - 1);
        EXPECT_TRUE(upload->calls.empty());
        Seconds(1.5);
        ASSERT_EQ(upload->calls.size(), 1u);
        EXPECT_EQ(upload->calls[0], DataTypes::None | DataTypes::Resources | DataTypes::Merge);
    }
}

TEST_F(SaveBatchingTest, AForcedRequestWritesEverythingGatheredAtOnceAndCancelsTheTimer) {
    auto& playerData = *contexts->playerData();
    playerData.ReplaceMergeData("m");
    playerData.Save(DataTypes::Merge);
    Frame();
    EXPECT_TRUE(system->IsSavingPlanned());
    int called = 0;
    playerData.SaveForce(DataTypes::Statistics, [&] {
        ++called;
        // The callback runs after the write.
        EXPECT_TRUE(Exists("/Statistics"));
    });
    // The record is set after the request was made but before the frame that serves it. The pass
    // still writes it, because the content is read when the pass runs and not when the part is
    // requested.
    playerData.ReplaceStatisticData(platform::MakeRef<StatisticData>());
    Frame();
    EXPECT_EQ(called, 1);
    ASSERT_EQ(upload->calls.size(), 1u);
    EXPECT_EQ(upload->calls[0], DataTypes::None | DataTypes::Merge | DataTypes::Statistics);
    EXPECT_EQ(Read("/MergeData"), "m");
    EXPECT_FALSE(system->IsSavingPlanned());
    // The merge request had planned a write at 30 s, so 40 s would show it if the forced pass had
    // left the timer running.
    Seconds(40);
    EXPECT_EQ(upload->calls.size(), 1u) << "the cancelled timer writes nothing";
}

TEST_F(SaveBatchingTest, CallbacksGoWithForcedRequestsAndThoseGatheredAfterOne) {
    auto& playerData = *contexts->playerData();
    std::vector<std::string> called;
    // Gathered in one run: an unforced callback before the forced one is not called, one after it is.
    playerData.Save(DataTypes::Merge, false, [&] { called.push_back("before"); });
    playerData.SaveForce(DataTypes::Statistics, [&] { called.push_back("forced"); });
    playerData.Save(DataTypes::Session, false, [&] { called.push_back("after"); });
    Frame();
    // Comparing the whole list pins the order of the calls as well as the absence of "before".
    EXPECT_EQ(called, (std::vector<std::string>{"forced", "after"}));
}

TEST_F(SaveBatchingTest, PartsWithoutTheirRecordAreSkippedAndTheRestWritten) {
    auto& playerData = *contexts->playerData();
    playerData.ReplaceMergeData("m");
    // No session record, no meta save, no activities state.
    playerData.SaveForce(DataTypes::All, nullptr);
    Frame();
    EXPECT_FALSE(Exists("/SessionData"));
    EXPECT_FALSE(Exists("/Characters"));
    EXPECT_FALSE(Exists("/Events"));
    EXPECT_EQ(Read("/MergeData"), "m");
    EXPECT_TRUE(Exists("/data"));
    ASSERT_EQ(upload->calls.size(), 1u);
    // The upload is told which parts were requested, not which files were written: session,
    // characters and events are in the mask although the pass skipped them.
    EXPECT_EQ(upload->calls[0], DataTypes::None | DataTypes::All);
}

TEST_F(SaveBatchingTest, TheMetaSaveWritesCharactersLogicAndTheActiveLocationsWorld) {
    auto meta = platform::MakeRef<save_test::FakeMetaSave>();
    contexts->metaData()->ReplaceMetaSaveData(meta);
    // The active location gives the world file its name, "beach" making "/World_beach", so it has
    // to be set before the pass runs.
    contexts->playerData()->ReplaceActiveLocation("beach");
    contexts->playerData()->SaveForce(DataTypes::Characters | DataTypes::Logic | DataTypes::World, nullptr);
    Frame();
    EXPECT_EQ(Read("/Characters"), meta->characters);
    EXPECT_EQ(Read("/Logic"), meta->logic);
    EXPECT_EQ(Read("/World_beach"), meta->world);
    EXPECT_FALSE(Exists("/data")) << "the resource part was not asked for";
}

TEST_F(SaveBatchingTest, APassOfNothingStillUploadsAndMarksTheSave) {
    // The force alone brings about the pass. The gathered set stays at None, exactly as in an idle
    // system, so a check for gathered parts could not tell the two apart.
    contexts->playerData()->SaveForce(DataTypes::None, nullptr);
    Frame();
    for (const char* name : {"/Characters", "/Logic", "/World_Mansion", "/Events", "/SessionData", "/MergeData",
                             "/Statistics", "/data"})
        EXPECT_FALSE(Exists(name)) << name;
    ASSERT_EQ(upload->calls.size(), 1u);
    EXPECT_EQ(upload->calls[0], DataTypes::None);
    EXPECT_EQ(platform::PlayerPrefs::GetInt("save_was_here"), 1);
}

TEST_F(SaveBatchingTest, TheLockHoldsWritesAndItsReleaseWritesEverythingAtOnce) {
    auto& playerData = *contexts->playerData();
    int locked = 0, forcedDone = 0;
    playerData.LockSave([&] { ++locked; });
    Frame();
    EXPECT_EQ(locked, 1);
    EXPECT_TRUE(system->IsLocked());

    playerData.ReplaceMergeData("m");
    playerData.Save(DataTypes::Merge);
    playerData.SaveForce(DataTypes::Resources, [&] {
        ++forcedDone;
        EXPECT_TRUE(Exists("/data")) << "called after the write";
    });
    Frame();
    // 100 s outlasts both the 30 s and the 90 s delay, so neither the planned write nor the forced
    // one gets past the lock.
    Seconds(100);
    EXPECT_TRUE(upload->calls.empty());
    EXPECT_FALSE(Exists("/MergeData"));
    EXPECT_EQ(forcedDone, 0) << "its parts are not written yet";
    // The force is remembered while locked; it is what makes the release write at once instead of
    // starting a new delay.
    EXPECT_TRUE(system->IsForce());

    int unlocked = 0;
    // A callback given to UnlockSave has to bear being called twice, once inside this call and
    // once from the system's next run.
    playerData.UnlockSave([&] { ++unlocked; });
    EXPECT_EQ(unlocked, 1) << "at once";
    Frame();
    EXPECT_EQ(unlocked, 2) << "and again when the system sees the release";
    EXPECT_FALSE(system->IsLocked());
    EXPECT_EQ(forcedDone, 1);
    ASSERT_GE(upload->calls.size(), 1u);
    // The first pass after the release has to carry both the unforced merge part and the forced
    // resource part; further passes are allowed.
    EXPECT_EQ(upload->calls[0], DataTypes::None | DataTypes::Merge | DataTypes::Resources);
    EXPECT_EQ(Read("/MergeData"), "m");
}

TEST_F(SaveBatchingTest, SaveForceAsyncUnderTheLockCompletesAtTheRelease) {
    auto& playerData = *contexts->playerData();
    playerData.LockSave(nullptr);
    Frame();
    // The task stands for the write and not for the acceptance of the request, so code awaiting it
    // under the lock waits until someone releases the lock.
    auto task = playerData.SaveForceAsync(DataTypes::Resources);
    Frames(50);
    EXPECT_FALSE(task.IsCompleted());
    playerData.UnlockSave(nullptr);
    Frames(3);
    EXPECT_TRUE(task.IsCompleted());
    EXPECT_TRUE(Exists("/data"));
}

TEST_F(SaveBatchingTest, WhatATearDownCannotWriteIsLeftForTheNextInstanceWithItsCallbacks) {
    auto& playerData = *contexts->playerData();
    playerData.LockSave(nullptr);
    Frame();
    int called = 0;
    playerData.SaveForce(DataTypes::Resources, [&] {
        ++called;
        EXPECT_TRUE(Exists("/data")) << "called after the write";
    });
    Frame();
    // The one waiting entry is the callback of the forced request, held back together with its
    // parts.
    EXPECT_EQ(system->DescribeState(), "saving None, Resources; forced; locked; 1 waiting for the release");
    TearDownSystems();
    EXPECT_FALSE(Exists("/data"));
    EXPECT_TRUE(upload->calls.empty());
    EXPECT_EQ(called, 0);
    // The instance puts its unwritten parts back into the player data, which outlives it, and that
    // is where the next instance finds them.
    EXPECT_TRUE(playerData.HaveCurrentSaveData(DataTypes::None | DataTypes::Resources)) << "handed on";

    // The next scene loop's instance, after the lock is released.
    platform::ecs::Systems next;
    next.Add(platform::MakeRef<SaveDataSystem>(*contexts));
    next.Initialize();
    playerData.UnlockSave(nullptr);
    // One run is enough for the new instance to see the release, take over the parts and write
    // them. The callback was given while the old instance ran, so it must have been handed on
    // along with the parts.
    next.Execute();
    EXPECT_EQ(called, 1);
    ASSERT_EQ(upload->calls.size(), 1u);
    EXPECT_EQ(upload->calls[0], DataTypes::None | DataTypes::Resources);
    next.TearDown();
}

TEST_F(SaveBatchingTest, ATearDownSeesALockReleasedSinceTheLastRun) {
    auto& playerData = *contexts->playerData();
    playerData.LockSave(nullptr);
    Frame();
    playerData.ReplaceMergeData("m");
    playerData.Save(DataTypes::Merge);
    Frame();
    playerData.TearDown();  // releases the lock; the cache goes with it
    // The order matters: a pass without the cache is skipped, so tearing the systems down before
    // this Init() would leave the merge save unwritten.
    playerData.Init();      // the next loop's cache, before this list is torn down
    // No frame has run since the release, so the instance still remembers being locked and has to
    // look at the lock again before it decides whether it may write.
    TearDownSystems();
    EXPECT_EQ(Read("/MergeData"), "m");
    ASSERT_GE(upload->calls.size(), 1u);
    EXPECT_EQ(upload->calls[0], DataTypes::None | DataTypes::Merge);
}

TEST_F(SaveBatchingTest, PausingWritesPendingRequestsAtOnceAndTheNextRunWritesThemAgain) {
    auto& playerData = *contexts->playerData();
    playerData.ReplaceMergeData("m");
    playerData.Save(DataTypes::Merge);
    // No frame has run since the request, so the pause itself has to pick up what is still pending
    // in the player data.
    platform::Application::SimulatePause(true);
    ASSERT_EQ(upload->calls.size(), 1u);
    EXPECT_EQ(upload->calls[0], DataTypes::None | DataTypes::Merge);
    EXPECT_EQ(Read("/MergeData"), "m");
    platform::Application::SimulatePause(false);
    EXPECT_EQ(upload->calls.size(), 1u) << "resuming writes nothing";
    // The pause wrote the request without using it up. This frame gathers it as usual and plans a
    // second write 30 s later, so one request ends in two passes.
    Frame();
    EXPECT_TRUE(system->IsSavingPlanned()) << "the request is still gathered";
    Seconds(31);
    ASSERT_EQ(upload->calls.size(), 2u);
    EXPECT_EQ(upload->calls[1], DataTypes::None | DataTypes::Merge);
}

TEST_F(SaveBatchingTest, TearDownWritesWhatIsGatheredAndWhatIsStillPending) {
    auto& playerData = *contexts->playerData();
    playerData.ReplaceMergeData("m");
    playerData.Save(DataTypes::Merge);
    Frame();
    playerData.Save(DataTypes::Resources);  // not yet gathered
    // Merge is already held by the instance while Resources is still pending in the player data.
    // Tear-down has to gather before it writes, so that both go out in one pass.
    TearDownSystems();
    ASSERT_EQ(upload->calls.size(), 1u);
    EXPECT_EQ(upload->calls[0], DataTypes::None | DataTypes::Merge | DataTypes::Resources);
    EXPECT_TRUE(Exists("/data"));
    t.StepSeconds(40);  // the torn-down list runs no more
    EXPECT_EQ(upload->calls.size(), 1u) << "no timer outlives the tear-down";
}

TEST_F(SaveBatchingTest, APassWithoutTheCacheKeepsItsPartsAndPlansTheWriteAgain) {
    auto& playerData = *contexts->playerData();
    playerData.TearDown();
    playerData.ReplaceMergeData("m");
    playerData.Save(DataTypes::Merge);
    Frame();
    Seconds(31);
    EXPECT_TRUE(upload->calls.empty());
    EXPECT_EQ(system->SavingData(), DataTypes::None | DataTypes::Merge);
    EXPECT_TRUE(system->IsSavingPlanned()) << "the skipped pass is planned again";
    playerData.Init();
    // The pass due at 30 s was skipped and planned again for about 60 s. The first wait ended at
    // 31 s, and this one reaches 62 s, past the new time.
    Seconds(31);
    ASSERT_EQ(upload->calls.size(), 1u);
    EXPECT_EQ(upload->calls[0], DataTypes::None | DataTypes::Merge);
    EXPECT_EQ(Read("/MergeData"), "m");
}

TEST_F(SaveBatchingTest, AFailedPassKeepsItsPartsLogsAndIsPlannedAgain) {
    auto& playerData = *contexts->playerData();
    playerData.ReplaceMergeData("m");
    // The resource save goes through the cipher and the merge save is written as plain text, so
    // this makes just one part of the pass fail.
    cipher->failEncrypt = true;
    playerData.SaveForce(DataTypes::Merge | DataTypes::Resources, nullptr);
    Frame();
    EXPECT_TRUE(upload->calls.empty()) << "a failed pass uploads nothing";
    EXPECT_TRUE(t.log().Contains(platform::LogType::Error, "Save failed"));
    EXPECT_TRUE(system->IsSavingPlanned());
    // The parts are kept or dropped as a whole. Merge comes before Resources in the write order,
    // yet it stays in the set and is written again with the retry.
    EXPECT_EQ(system->SavingData(), DataTypes::None | DataTypes::Merge | DataTypes::Resources);
    cipher->failEncrypt = false;
    Seconds(31);
    ASSERT_EQ(upload->calls.size(), 1u);
    EXPECT_EQ(upload->calls[0], DataTypes::None | DataTypes::Merge | DataTypes::Resources);
    EXPECT_TRUE(Exists("/data"));
}

TEST_F(SaveBatchingTest, InstancesShareRequestsButARequestIsWrittenOnce) {
    // Both systems work on the same contexts and so see the same requests; whichever runs first
    // takes them.
    auto second = platform::MakeRef<SaveDataSystem>(*contexts);
    platform::ecs::Systems other;
    other.Add(second);
    other.Initialize();
    contexts->playerData()->SaveForce(DataTypes::Resources, nullptr);
    Frame();
    // The first system has already taken the request and written it, so this run must find nothing
    // left to do.
    other.Execute();
    EXPECT_EQ(upload->calls.size(), 1u);
    other.TearDown();
}

}  // namespace
