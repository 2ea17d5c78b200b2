// The progress conflict window with the synchroniser behind it: when it opens, what it shows,
// both choices end to end against the loopback server, and a download that answers too late.

#include <gtest/gtest.h>

#include "core/contexts/MetaDataContext.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Widgets.h"
#include "testkit/audio/AudioRecorder.h"
#include "tests/services/sync/SyncTestSupport.h"

namespace game::sync_test {
namespace {

// Each test puts a progress conflict in place, opens the window and drives it by its buttons, then
// checks the server's call counts, the local files and the save lock. A fatal assertion inside one
// of the void helpers ends only that helper, so the test body runs on after it.
class ConflictWindowTest : public ::testing::Test, public SyncFixture {
protected:
    // Local progress synced as another one, the server's written by another device: the login's
    // sync waits to ask the player.
    void LogInWithConflict() {
        // The local files, the sync record and the server's answers must all stand before LogIn,
        // because the sync that the login starts compares them. The record names "file-1" while
        // the server offers "file-9" from another device, and that mismatch is what makes the
        // synchroniser wait for the player.
        WriteLocalProgress();
        WriteRecord("file-1");
        ServeProfile("file-9", "other-device");
        ServeDownload(ServerProgress());
        ServeUpload(PLAYER_DATA_SAVED, "file-local");
        LogIn();
        ASSERT_TRUE(Within(3, [&] { return Sync().WaitOpenWindow(); }));
    }
    // Opened as the dialogue function opens it, with an action for after the choice.
    SelectPlayerDataWindow& OpenFromDialogue() {
        // The action only counts, so a test can tell that it ran once and not twice, or that it
        // did not run at all.
        Sync().OpenWindow([this] { ++completions; });
        // EXPECT_TRUE, since a gtest ASSERT_ cannot be used in a function that returns a value.
        EXPECT_TRUE(Within(1, [&] { return ConflictWindow() != nullptr; }));
        return *ConflictWindow();
    }
    void PressRemoteAndConfirm(SelectPlayerDataWindow& window) {
        window.remoteDataSelectButton->Press();
        ASSERT_TRUE(Within(1, [&] { return MessageBox() != nullptr; }));
        // Two buttons tell the confirmation apart from the connection-failure message, which has
        // one. Without this check, Press(true) could dismiss a failure and look like a confirmed
        // choice.
        ASSERT_TRUE(MessageBox()->twoButtons);
        MessageBox()->Press(true);
    }
    int completions = 0;
};

TEST_F(ConflictWindowTest, TheWindowWaitsWhileTheGameIsBusyAndOpensWithinTwoSecondsOnceItIsNot) {
    LogInWithConflict();
    // Two seconds is the promised limit; the extra 0.1 is slack for the step in which the window
    // appears.
    ASSERT_TRUE(Within(2.1, [&] { return ConflictWindow() != nullptr; })) << "in a location with nothing under way";
    EXPECT_FALSE(Sync().WaitOpenWindow());
    windows->HideAllWindows();
    Seconds(1);

    struct Case {
        const char* label;
        // Called with true to enter the busy state and with false to leave it, so one loop body
        // serves every case and leaves the game idle for the next.
        std::function<void(bool)> busy;
    };
    const Case cases[] = {
        {"a board scene", [this](bool on) { Enter(on ? "Merge" : "Mansion"); }},
        {"a scene loading", [this](bool on) { contexts->shared()->loadingEntity()->set_isActive(on); }},
        {"an automatic test playing",
         [this](bool on) {
             if (on) contexts->metaData()->ReplaceAutoTest(AutoTestStatus::Playing);
             else contexts->metaData()->RemoveAutoTest();
         }},
        {"another window open",
         [this](bool on) {
             if (on) windows->Show(WindowType::SettingsWindow);
             else windows->HideAllWindows();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        c.busy(true);
        Seconds(0.5);
        // The earlier opening ended the wait, so it is started again here, after the busy state
        // has taken hold.
        Sync().StartOpenWindow();
        // Seven seconds is more than three times the two-second limit, so a window that was merely
        // slow to open would show up here.
        Seconds(7);
        EXPECT_EQ(ConflictWindow(), nullptr);
        EXPECT_TRUE(Sync().WaitOpenWindow());
        c.busy(false);
        ASSERT_TRUE(Within(2.1, [&] { return ConflictWindow() != nullptr; }));
        EXPECT_FALSE(Sync().WaitOpenWindow());
        windows->HideAllWindows();
        Seconds(1);
    }
}

TEST_F(ConflictWindowTest, BothSidesShowTheirCountsAndExperienceBarsFullWithoutALevelEntry) {
    LogInWithConflict();
    ResourceServices::Get().levelConfigs = platform::MakeRef<FiveLevels>();
    contexts->playerData()->ReplaceCoins(12);
    contexts->playerData()->ReplaceGems(3);
    contexts->playerData()->ReplaceLevel(2);
    contexts->playerData()->ReplaceExperience(30);
    SelectPlayerDataWindow& window = OpenFromDialogue();
    struct Case {
        int32_t remoteLevel, localLevel;
        float remoteFill, localFill;
    };
    // The expected fills follow from 100 experience for a level: 40 gives 0.4 on the server's side
    // and 30 gives 0.3 on this device's. Levels 9 and 0 are the ones without an entry, and there
    // the bar is full whatever the experience.
    const Case cases[] = {{3, 2, 0.4f, 0.3f}, {9, 2, 1.0f, 0.3f}, {3, 0, 0.4f, 1.0f}};
    for (const Case& c : cases) {
        // Both levels in one number: 302, 902 and 300 for the three cases.
        SCOPED_TRACE(c.remoteLevel * 100 + c.localLevel);
        // Set before Initialize, which is handed only the server's summary; the local side comes
        // from the player data.
        contexts->playerData()->ReplaceLevel(c.localLevel);
        PlayerMetaData remote;
        remote.Coins = 700;
        remote.Gem = 70;
        remote.Level = c.remoteLevel;
        remote.Experience = 40;
        window.Initialize(remote, nullptr);
        EXPECT_EQ(window.remoteCoinsCountLabel->text(), "700");
        EXPECT_EQ(window.remoteGemsCountLabel->text(), "70");
        EXPECT_EQ(window.remoteLevelCountLabel->text(), std::to_string(c.remoteLevel));
        EXPECT_EQ(window.localCoinsCountLabel->text(), "12");
        EXPECT_EQ(window.localGemsCountLabel->text(), "3");
        EXPECT_FLOAT_EQ(window.remoteFiller->fillAmount(), c.remoteFill);
        EXPECT_FLOAT_EQ(window.localFiller->fillAmount(), c.localFill);
    }
    // The synchroniser hands over the server's summary from its check.
    windows->HideAllWindows();
    Seconds(1);
    SelectPlayerDataWindow& fromCheck = OpenFromDialogue();
    EXPECT_EQ(fromCheck.remoteCoinsCountLabel->text(), "700");
    EXPECT_EQ(fromCheck.remoteLevelCountLabel->text(), "3");
}

TEST_F(ConflictWindowTest, OfflineEitherChoiceOnlyShowsTheConnectionFailureAndTheWindowStays) {
    LogInWithConflict();
    SelectPlayerDataWindow& window = OpenFromDialogue();
    platform::Application::set_internetReachability(platform::NetworkReachability::NotReachable);
    // The second pass presses the other button of the same window, so it also shows that the first
    // failure left the window usable.
    for (bool remote : {true, false}) {
        SCOPED_TRACE(remote ? "remote" : "local");
        (remote ? window.remoteDataSelectButton : window.localDataSelectButton)->Press();
        ASSERT_TRUE(Within(1, [&] { return MessageBox() != nullptr; }));
        EXPECT_FALSE(MessageBox()->twoButtons);
        MessageBox()->Press(true);
        Seconds(0.5);
        // Compares addresses: the window must be the same object, not a new one opened in its
        // place.
        EXPECT_EQ(ConflictWindow(), &window);
    }
    EXPECT_EQ(server.CallCount(kReset), 0);
    EXPECT_EQ(completions, 0);
}

TEST_F(ConflictWindowTest, CancellingTheConfirmationKeepsTheWindowWithBothButtonsLive) {
    LogInWithConflict();
    SelectPlayerDataWindow& window = OpenFromDialogue();
    window.remoteDataSelectButton->Press();
    ASSERT_TRUE(Within(1, [&] { return MessageBox() != nullptr; }));
    ASSERT_TRUE(MessageBox()->twoButtons);
    MessageBox()->Press(false);
    Seconds(1);
    EXPECT_EQ(MessageBox(), nullptr);
    EXPECT_EQ(ConflictWindow(), &window);
    EXPECT_TRUE(window.remoteDataSelectButton->interactable());
    EXPECT_TRUE(window.localDataSelectButton->interactable());
    // Neither the download nor the save lock may start before the confirmation is accepted.
    EXPECT_EQ(server.CallCount(kLoad), 0);
    EXPECT_FALSE(SaveLocked());
}

TEST_F(ConflictWindowTest, KeepingThisDevicesProgressResetsTheServerUploadsWithForceAndGoesOn) {
    LogInWithConflict();
    // The shared set-up serves no reset, so this choice needs its own handler; an empty answer is
    // enough.
    server.Handle<morv::common::AuthData, morv::common::EmptyResponse>(
        kReset, [](const morv::common::AuthData&, morv::common::EmptyResponse&) {});
    SelectPlayerDataWindow& window = OpenFromDialogue();
    window.localDataSelectButton->Press();
    // One upload in the whole test: the login's sync sent nothing while the question was open.
    // Unlike the server's side, this choice goes ahead without a confirmation.
    ASSERT_TRUE(Within(3, [&] { return server.CallCount(kSave) == 1; }));
    EXPECT_EQ(server.CallCount(kReset), 1);
    EXPECT_TRUE(LastUpload().force());
    EXPECT_EQ(LastUpload().data().merge_data(), "local merge");
    EXPECT_EQ(ConflictWindow(), nullptr);
    EXPECT_EQ(completions, 1) << "the conversation goes on once the window hides";
    EXPECT_TRUE(Sync().CanSyncData);
    // "file-local" is the identifier the upload handler answers with. It replaces "file-1" in the
    // record only after that answer is handled, hence the wait.
    EXPECT_TRUE(Within(3, [&] { return PlayerRemoteDataClient::LoadMetaData().PlayerDataIdentifier == "file-local"; }));
    EXPECT_FALSE(ReloadRequested());
}

TEST_F(ConflictWindowTest, LoadingTheServersProgressSavesFirstThenReplacesTheLocalSaveAndAsksForAReload) {
    LogInWithConflict();
    SelectPlayerDataWindow& window = OpenFromDialogue();
    PressRemoteAndConfirm(window);
    ASSERT_TRUE(Within(3, [&] { return ReloadRequested(); }));
    // The first and the last file of the set are both checked, so a replacement that stopped part
    // way would fail.
    EXPECT_EQ(LocalFiles().front().second, R"({"coins":700})");
    EXPECT_EQ(LocalFiles().back().second, "server mansion");
    EXPECT_EQ(PlayerRemoteDataClient::LoadMetaData().PlayerDataIdentifier, "file-9");
    ASSERT_TRUE(Within(1, [&] { return ConflictWindow() == nullptr; }));
    EXPECT_EQ(completions, 1) << "ran once, when all windows hid under the loading view";
    EXPECT_FALSE(contexts->input()->isPause());
    // On success the lock outlives the download, so no save can write the old progress over the
    // new files before the reload. A failed attempt releases it instead.
    EXPECT_TRUE(SaveLocked()) << "until the reload tears the location down";
    EXPECT_TRUE(Sync().CanSyncData);
    EXPECT_EQ(MessageBox(), nullptr) << "no failure message";
}

// The server answers after 10.5 s: the cancellation at 10 s has ended the attempt.
TEST_F(ConflictWindowTest, AServerAnsweringTooLateFailsTheAttemptReleasesTheLockAndWritesNothing) {
    // The music the game paused (the player had left the app) plays again once the player is
    // back in the game with the failure message.
    testkit::AudioRecorder audio;
    // The music is started and then paused before the login, so that if it plays at the end, the
    // failed attempt's return to the game has resumed it.
    audio.manager->PlayAudioClip(TAudio::music_castle, ManagerAudio::Settings{0.0f, true, -1.0f, -1.0f});
    Seconds(0.05);
    audio.manager->PauseAudioAll();
    LogInWithConflict();
    // The request reaches the server but its answer is kept back until Release, which lets the
    // test choose the moment of the late answer.
    server.AddFault(kLoad, Fault::Hold());
    SelectPlayerDataWindow& window = OpenFromDialogue();
    PressRemoteAndConfirm(window);
    ASSERT_TRUE(Within(1, [&] { return SaveLocked(); }));
    ASSERT_TRUE(Within(3, [&] { return server.HeldCount(kLoad) == 1; }));
    std::string data;
    // Read once the request is held, so the text is the local save as it stood during the
    // download; the comparison at the end rests on it.
    ASSERT_TRUE(PlayerDataExtensions::TrySafeReadSaveData(Paths::ResourceFilePath(), data));
    EXPECT_TRUE(contexts->input()->isPause());
    EXPECT_EQ(ConflictWindow(), nullptr) << "hidden under the loading view";

    // The two waits bracket the 10-second cancellation: the lock must still be held at 9.5 seconds
    // and be gone by about 10.2.
    Seconds(9.5);
    EXPECT_TRUE(SaveLocked());
    ASSERT_TRUE(Within(0.7, [&] { return !SaveLocked(); }));
    ASSERT_TRUE(Within(1, [&] { return MessageBox() != nullptr; }));
    EXPECT_FALSE(MessageBox()->twoButtons) << "the connection-failure message";
    EXPECT_FALSE(contexts->input()->isPause());
    EXPECT_TRUE(audio.manager->IfPlaying(TAudio::music_castle)) << "the paused music resumed";
    EXPECT_EQ(ConflictWindow(), nullptr) << "closed, not reopened for another choice";

    // Exactly one held answer goes out, after the attempt has ended; the second that follows gives
    // it time to arrive and do harm if it were still listened to.
    EXPECT_EQ(server.Release(kLoad), 1);
    Seconds(1);
    std::string after;
    ASSERT_TRUE(PlayerDataExtensions::TrySafeReadSaveData(Paths::ResourceFilePath(), after));
    EXPECT_EQ(after, data);
    // Equality alone would also hold if the server's copy had been written before the first read,
    // so that text is ruled out as well.
    EXPECT_NE(after, R"({"coins":700})");
    EXPECT_FALSE(ReloadRequested());
    EXPECT_FALSE(SaveLocked());

    // Saving goes on: a forced save is written now.
    bool saved = false;
    // The callback runs only when the save is carried out, so it shows that saving works again
    // beyond the lock's flag being cleared.
    contexts->playerData()->SaveForce(platform::Delegate<void()>([&saved] { saved = true; }));
    EXPECT_TRUE(Within(1, [&] { return saved; }));
}

}  // namespace
}  // namespace game::sync_test
