// The progress synchroniser against the loopback server: what the start of sync does for each
// pairing of server save and local sync record, uploads with their answers and the retry after a
// failure, and downloads, which replace the local save whole or not at all.

#include <gtest/gtest.h>

#include "tests/services/sync/SyncTestSupport.h"

namespace game::sync_test {
namespace {

class ProgressSync : public ::testing::Test, public SyncFixture {};

// The order matters: the local progress goes up as it was saved, and the server's grants are added
// to the balances in memory afterwards.
TEST_F(ProgressSync, AFirstLoginWithoutServerProgressUploadsEverythingThenAddsTheServersGrants) {
    WriteLocalProgress();
    ServeUpload(PLAYER_DATA_SAVED, "file-7");
    server.Handle<morv::common::AuthData, morv::common::ResourceList>(
        kResources, [](const morv::common::AuthData&, morv::common::ResourceList& list) {
            auto* coins = list.add_resources();
            coins->set_type(static_cast<int32_t>(ResourceType::Coin));
            coins->set_value(50);
            auto* gems = list.add_resources();
            gems->set_type(static_cast<int32_t>(ResourceType::Gem));
            gems->set_value(5);
        });
    // The balances in memory differ on purpose from the 5 coins in the saved file. The grants are
    // added to them, not put in their place: 10 + 50 = 60 coins and 0 + 5 = 5 gems.
    contexts->playerData()->ReplaceCoins(10);
    contexts->playerData()->ReplaceGems(0);
    LogIn();
    // One analytics event is recorded for each granted resource, so two of them mean that both
    // grants have been applied.
    ASSERT_TRUE(Within(3, [&] { return analytics->seen.size() == 2; }));

    const SaveDataRequest upload = LastUpload();
    EXPECT_EQ(server.CallCount(kSave), 1);
    EXPECT_FALSE(upload.force());
    // The upload carries the 5 coins of the saved file, neither the 10 in memory nor the 60 after
    // the grants.
    EXPECT_EQ(upload.data().resource_data(), R"({"coins":5})");
    EXPECT_EQ(upload.data().merge_data(), "local merge");
    EXPECT_EQ(upload.data().locations_data_size(), 1);
    EXPECT_EQ(contexts->playerData()->coins()->value, 60);
    EXPECT_EQ(contexts->playerData()->gems()->value, 5);
    for (const auto& [delta, reason] : analytics->seen) EXPECT_EQ(reason, "servercompensation/server");

    const PlayerSyncMetaData record = PlayerRemoteDataClient::LoadMetaData();
    EXPECT_EQ(record.PlayerDataIdentifier, "file-7");
    EXPECT_TRUE(record.IsSyncData());
    // The request holds nanoseconds and the record milliseconds, hence the division:
    // 1650000000001000000 becomes 1650000000001.
    EXPECT_EQ(record.UpdateDate().ToUnixTimeMilliseconds(), upload.file_update_timestamp() / 1000000);
    EXPECT_TRUE(Sync().CanSyncData);
    EXPECT_FALSE(Sync().WaitOpenWindow());
    EXPECT_EQ(Sync().DescribeState(), "uploads allowed; conflict window not waiting; synced save file-7 (in step)");
}

// With progress on the server, the local sync record and "/data" decide: download, upload or ask.
TEST_F(ProgressSync, TheStartOfSyncDownloadsUploadsOrWaitsForTheConflictWindowByTheLocalRecord) {
    struct Case {
        const char* label;
        const char* record;  // the local record's identifier; none: no record at all
        bool localData;
        const char* serverDevice;
        // Exactly one of the three is true in each case: the start of sync has a single outcome.
        bool downloads, uploads, waits;
    };
    // An upload needs both the same identifier and the same device. A download without asking
    // needs the absence of both a record and a local save. The remaining pairings leave the choice
    // to the player.
    const Case cases[] = {
        {"a reinstall: no record and no local save", nullptr, false, kDevice, true, false, false},
        {"local progress that was never synced", nullptr, true, kDevice, false, false, true},
        {"what this device synced last", "file-9", true, kDevice, false, true, false},
        {"the same progress written by another device", "file-9", true, "other-device", false, false, true},
        {"another progress on the server", "file-1", true, kDevice, false, false, true},
    };
    LogIn();
    ASSERT_TRUE(Within(3, [&] { return PlayerRemoteDataClient::LoadMetaData().IsSyncData(); }))
        << "the login's own sync, nothing on the server";
    ServeProfile("file-9", kDevice);
    ServeUpload(PLAYER_DATA_SAVED, "file-9");
    ServeDownload(ServerProgress());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Both the record and the save take part in the decision, so nothing of the previous case
        // may stay on disk.
        for (const std::string& file : platform::Directory::GetFiles(platform::FileRoots::PersistentDataPath()))
            platform::File::Delete(file);
        // The download of the first case asks for a reload. If that request stayed, the second
        // case would seem to have downloaded as well.
        if (contexts->shared()->hasReInitPlayerData()) contexts->shared()->RemoveReInitPlayerData();
        if (c.localData) WriteLocalProgress();
        if (c.record) WriteRecord(c.record);
        ServeProfile("file-9", c.serverDevice);
        const auto before = LocalFiles();
        const int loads = server.CallCount(kLoad), uploads = server.CallCount(kSave);
        // A new client starts without the upload permission or the waiting state that the previous
        // case reached.
        PlayerRemoteDataClient& sync = FreshSync();
        auto task = sync.StartSyncData();
        ASSERT_TRUE(Within(3, [&] { return task.IsCompleted(); }));
        ASSERT_TRUE(task.IsCompletedSuccessfully());
        // Requests may still go out after the task has completed; this gives them time to be
        // counted.
        Seconds(0.5);

        EXPECT_EQ(server.CallCount(kSave) - uploads, c.uploads ? 1 : 0);
        EXPECT_EQ(sync.WaitOpenWindow(), c.waits);
        EXPECT_EQ(ReloadRequested(), c.downloads);
        if (c.waits) {
            EXPECT_TRUE(RemoteDataVariable());
            EXPECT_EQ(LocalFiles(), before) << "nothing is overwritten without the player's choice";
            EXPECT_FALSE(sync.CanSyncData);
        }
        if (c.downloads) {
            EXPECT_EQ(server.CallCount(kLoad) - loads, 1);
            const PlayerSyncMetaData record = PlayerRemoteDataClient::LoadMetaData();
            EXPECT_EQ(record.PlayerDataIdentifier, "file-9");
            // The record takes over the time at which the server saved the progress, not the time
            // of the download.
            EXPECT_EQ(record.UpdateDate().ToUnixTimeMilliseconds(), kServerSavedAt);
            EXPECT_TRUE(record.IsSyncData());
            const auto files = LocalFiles();
            // A whole download makes seven files, with the resources first and the mansion's world
            // last.
            ASSERT_EQ(files.size(), 7u);
            EXPECT_EQ(files[0].second, R"({"coins":700})");
            EXPECT_EQ(files[6].second, "server mansion");
            EXPECT_TRUE(sync.CanSyncData);
        }
        if (sync.WaitOpenWindow()) sync.OpenWindow(nullptr);  // stops its retry
        windows->HideAllWindows();
        Seconds(1);
    }
}

// The server's refusal is an ordinary answer, not a failed request. It therefore starts no timed
// retry but blocks uploads until the player has chosen.
TEST_F(ProgressSync, AnUploadSavedFromAnotherDeviceStopsLaterUploadsAndAsksThePlayer) {
    LogIn();
    ASSERT_TRUE(Within(3, [&] { return PlayerRemoteDataClient::LoadMetaData().IsSyncData(); }));
    // Written after the login's own sync, which would otherwise put its own record over this one.
    WriteRecord("file-1");
    const std::string recordBefore = platform::File::ReadAllText(Paths::PlayerDataMetaPath());
    ServeUpload(PLAYER_DATA_SAVED_FROM_ANOTHER_DEVICE, "");
    Sync().UploadData(DataTypes::Merge, false);
    ASSERT_TRUE(Within(3, [&] { return Sync().WaitOpenWindow(); }));
    EXPECT_FALSE(Sync().CanSyncData);

    for (int pass = 0; pass < 3; ++pass) Sync().UploadData(DataTypes::All, false);
    Seconds(1);
    // One call comes from the login's sync and one from the refused upload; the three passes above
    // add none.
    EXPECT_EQ(server.CallCount(kSave), 2) << "write passes upload nothing until the player chooses";
    // The refusal came with an empty identifier. Had it been stored, the device would have lost
    // track of the progress it synced last, "file-1".
    EXPECT_EQ(platform::File::ReadAllText(Paths::PlayerDataMetaPath()), recordBefore);
}

TEST_F(ProgressSync, AFailedUploadIsRetriedTenSecondsLaterAsAFullUploadAndUploadsMeanwhileAreSkipped) {
    WriteLocalProgress();
    LogIn();
    ASSERT_TRUE(Within(3, [&] { return PlayerRemoteDataClient::LoadMetaData().IsSyncData(); }));
    // The fault hits the upload below and its first retry. With the login's upload as call 1, the
    // failures are calls 2 and 3, and call 4 succeeds.
    server.AddFault(kSave, Fault::Status(kUnavailable).Times(2));
    Sync().UploadData(DataTypes::Merge, true);
    ASSERT_TRUE(Within(3, [&] { return !Sync().CanSyncData; }));
    EXPECT_EQ(server.CallCount(kSave), 2);
    // This part is not queued by itself. It reaches the server because the retry uploads all the
    // parts.
    Sync().UploadData(DataTypes::Logic, false);
    Seconds(9.5);
    EXPECT_EQ(server.CallCount(kSave), 2) << "skipped while the retry waits";

    // The retry fails too: the next one follows ten seconds after it.
    ASSERT_TRUE(Within(1, [&] { return server.CallCount(kSave) == 3; }));
    // The retry goes out unforced although the failed upload was forced, and it carries the logic
    // and resource parts besides the merge part first asked for.
    EXPECT_FALSE(LastUpload().force());
    EXPECT_EQ(LastUpload().data().merge_data(), "local merge");
    EXPECT_EQ(LastUpload().data().logic_data(), "local logic");
    EXPECT_EQ(LastUpload().data().resource_data(), R"({"coins":5})");
    ASSERT_TRUE(Within(3, [&] { return !Sync().CanSyncData; }));
    Seconds(9.5);
    EXPECT_EQ(server.CallCount(kSave), 3);
    ASSERT_TRUE(Within(1.5, [&] { return server.CallCount(kSave) == 4; }));
    // Only the successful retry allows uploads again and brings the record back in step.
    ASSERT_TRUE(Within(3, [&] { return Sync().CanSyncData && PlayerRemoteDataClient::LoadMetaData().IsSyncData(); }));
}

TEST_F(ProgressSync, KeepingTheLocalProgressResetsTheServerProfileBeforeAForcedFullUpload) {
    // The value -1 stands for no upload seen yet. The counters are atomic and shared because the
    // handlers stored in the server use them too.
    auto resetBeforeUpload = std::make_shared<std::atomic<int>>(-1);
    auto resets = std::make_shared<std::atomic<int>>(0);
    WriteLocalProgress();
    LogIn();
    ASSERT_TRUE(Within(3, [&] { return PlayerRemoteDataClient::LoadMetaData().IsSyncData(); }));
    server.Handle<morv::common::AuthData, morv::common::EmptyResponse>(
        kReset, [resets](const morv::common::AuthData&, morv::common::EmptyResponse&) { ++*resets; });
    // Notes how many resets had arrived when the upload came: 1 means the reset went first, 0
    // would mean the upload overtook it. Both handlers are set after the login's sync, so its
    // upload is not measured.
    server.Handle<SaveDataRequest, SaveDataResponse>(kSave, [resets, resetBeforeUpload](const SaveDataRequest&, SaveDataResponse& answer) {
        *resetBeforeUpload = resets->load();
        answer.set_result(PLAYER_DATA_SAVED);
        answer.set_file_identifier("file-local");
    });
    // Uploads are blocked as they are while a conflict waits for the player, so the check at the
    // end shows that the choice allows them again.
    Sync().CanSyncData = false;
    auto task = Sync().SelectLocalPriorityData();
    ASSERT_TRUE(Within(3, [&] { return task.IsCompleted(); }));
    EXPECT_EQ(resetBeforeUpload->load(), 1);
    EXPECT_TRUE(LastUpload().force());
    EXPECT_EQ(LastUpload().data().merge_data(), "local merge");
    EXPECT_EQ(PlayerRemoteDataClient::LoadMetaData().PlayerDataIdentifier, "file-local");
    EXPECT_TRUE(Sync().CanSyncData);
}

// A download that cannot be written whole leaves every local file as it was, and the save lock
// the choice took is released.
TEST_F(ProgressSync, ADownloadThatFailsPartWayLeavesTheLocalProgressWholeAndReleasesTheLock) {
    LogIn();
    ASSERT_TRUE(Within(3, [&] { return PlayerRemoteDataClient::LoadMetaData().IsSyncData(); }));
    WriteLocalProgress();
    const auto local = LocalFiles();

    // How many bytes a whole download writes.
    platform::FileFaults::Clear();
    // This trial run is made only to count bytes; the fault cases below derive their limits from
    // the result.
    ASSERT_TRUE(PlayerDataExtensions::SaveToLocalStorage(ServerProgress()));
    const uint64_t downloadBytes = platform::FileFaults::BytesWritten();
    // The trial run replaced the local save. Writing it again brings the disk back to the state
    // held in `local`.
    WriteLocalProgress();

    struct Case {
        const char* label;
        std::function<void()> arm;
        ::UserData data;
    };
    ::UserData noResources = ServerProgress();
    noResources.clear_resource_data();
    // The cases stop the write at its start, in its middle and one byte before its end. The rename
    // fault counts from 0, so 6 is the seventh and last file. The final case needs no disk fault,
    // because a copy without resource data is refused.
    const Case cases[] = {
        {"the first part fails", [] { platform::FileFaults::FailAfterBytes(0); }, ServerProgress()},
        {"half of the parts written", [=] { platform::FileFaults::FailAfterBytes(downloadBytes / 2); }, ServerProgress()},
        {"the last byte missing", [=] { platform::FileFaults::FailAfterBytes(downloadBytes - 1); }, ServerProgress()},
        {"the last part's rename fails", [] { platform::FileFaults::FailRenameOfWrite(6); }, ServerProgress()},
        {"no resource data", [] {}, noResources},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ServeDownload(c.data);
        // Faults and the byte count start afresh here, so each limit applies to this case's
        // download alone.
        platform::FileFaults::Clear();
        c.arm();
        PlayerRemoteDataClient& sync = FreshSync();
        auto task = sync.SelectRemotePriorityData(platform::CancellationToken::None());
        ASSERT_TRUE(Within(3, [&] { return task.IsCompleted(); }));
        platform::FileFaults::Clear();
        ASSERT_TRUE(task.IsCompletedSuccessfully());
        // A failed download is reported as a false result; the task itself completes without an
        // exception.
        EXPECT_FALSE(task.Result());
        EXPECT_EQ(LocalFiles(), local);
        // Parts already written under temporary names must be removed as well, or they would pile
        // up with each failed attempt.
        EXPECT_EQ(Temporaries(), 0);
        EXPECT_FALSE(SaveLocked());
        EXPECT_FALSE(ReloadRequested());
        EXPECT_FALSE(sync.CanSyncData);
    }

    // Once the disk takes it, the same download replaces every part.
    ServeDownload(ServerProgress());
    auto task = FreshSync().SelectRemotePriorityData(platform::CancellationToken::None());
    ASSERT_TRUE(Within(3, [&] { return task.IsCompleted(); }));
    EXPECT_TRUE(task.Result());
    EXPECT_EQ(LocalFiles().front().second, R"({"coins":700})");
    EXPECT_EQ(LocalFiles().back().second, "server mansion");
    EXPECT_TRUE(SaveLocked()) << "held until the reload tears the location down";
    EXPECT_TRUE(ReloadRequested());
}

// A scene name is outside data: it may name a location's world save and nothing else.
TEST_F(ProgressSync, ADownloadNamingAFileThatIsNoLocationSaveWritesOnlyTheOthers) {
    LogIn();
    // The names try a parent folder, two files that are no location saves, and names that begin
    // like a location but carry a suffix or a path separator. The prefix alone is therefore not
    // enough.
    for (const char* name : {"../escape", "data", "PlayerDataMeta", "World_Mansion.download", "World_a/b"}) {
        SCOPED_TRACE(name);
        ::UserData data = ServerProgress();
        LocationData& odd = *data.add_locations_data();
        odd.set_scene_name(name);
        odd.set_data("not a location");
        // An unusable name does not fail the download: its entry is skipped with a warning and the
        // other parts are written.
        ASSERT_TRUE(PlayerDataExtensions::SaveToLocalStorage(data));
        EXPECT_TRUE(t.log().Contains(platform::LogType::Warning, name));
        const std::string named = platform::FileRoots::PersistentDataPath() + "/" + name;
        // A file of that name may rightly exist, as "data" does, so the check is on its text and
        // not on its absence.
        if (platform::File::Exists(named)) {
            EXPECT_NE(platform::File::ReadAllText(named), "not a location");
        }
        for (const auto& [path, text] : LocalFiles()) EXPECT_NE(text, "not a location") << path;
        EXPECT_EQ(LocalFiles().front().second, R"({"coins":700})");
        EXPECT_EQ(LocalFiles().back().second, "server mansion");
        EXPECT_EQ(Temporaries(), 0);
    }
}

TEST_F(ProgressSync, ALocationNamedTwiceInADownloadTakesTheLaterCopy) {
    LogIn();
    ::UserData data = ServerProgress();
    // The server's progress already holds a "World_Mansion" entry with "server mansion"; this one
    // is appended after it.
    LocationData& again = *data.add_locations_data();
    again.set_scene_name("World_Mansion");
    again.set_data("later mansion");
    // A repeated name is no failure. Both entries lead to the same file, and the one later in the
    // list decides its text.
    ASSERT_TRUE(PlayerDataExtensions::SaveToLocalStorage(data));
    EXPECT_EQ(platform::File::ReadAllText(Paths::GetPathForLocation("World_Mansion")), "later mansion");
    EXPECT_EQ(Temporaries(), 0);
}

// A damaged local "/data" has nothing to choose against: the server's copy replaces it.
TEST_F(ProgressSync, ADamagedLocalSaveTakesTheServersCopyWithoutAskingOrUploadsWhenThereIsNone) {
    LogIn();
    ASSERT_TRUE(Within(3, [&] { return PlayerRemoteDataClient::LoadMetaData().IsSyncData(); }));
    WriteLocalProgress();
    WriteRecord("file-1");  // another progress: this would ask the player
    // The server's save has another identifier and another device. With an intact local save
    // either difference would open the conflict window.
    ServeProfile("file-9", "other-device");
    ServeDownload(ServerProgress());
    // The unsettled mark alone tells the sync that the local save is damaged; the files written
    // above are still readable.
    PlayerProgress::MarkUnsettled("test: /data damaged");
    PlayerRemoteDataClient& sync = FreshSync();
    auto task = sync.StartSyncData();
    ASSERT_TRUE(Within(3, [&] { return task.IsCompleted(); }));
    EXPECT_FALSE(sync.WaitOpenWindow());
    EXPECT_TRUE(ReloadRequested());
    EXPECT_EQ(LocalFiles().front().second, R"({"coins":700})");
    EXPECT_TRUE(PlayerProgress::IsSettled());
    EXPECT_TRUE(SaveLocked()) << "held for the reload";
    // Plays the tear-down of the reload that the save lock is held for, before the next part of
    // the test starts.
    ReloadTearDown();

    // A failed download keeps it unsettled; nothing on the server settles it and uploads.
    PlayerProgress::MarkUnsettled("test: /data damaged");
    // The server still has progress here, but its download fails. The local save must stay
    // unsettled, so that a damaged copy is not taken for good progress.
    server.AddFault(kLoad, Fault::Status(kUnavailable));
    auto failed = FreshSync().StartSyncData();
    ASSERT_TRUE(Within(3, [&] { return failed.IsCompleted(); }));
    EXPECT_FALSE(PlayerProgress::IsSettled());
    // From here on the server reports no progress. The local side is then the only one left, so it
    // is settled and uploaded.
    server.Handle<PlayerDataMetaRequest, PlayerDataMeta>(
        kMeta, [](const PlayerDataMetaRequest&, PlayerDataMeta& meta) { meta.set_result(PLAYER_DATA_NOT_FOUND); });
    const int uploads = server.CallCount(kSave);
    // Real damage on disk this time, so the upload can only be complete if the resource save was
    // written anew.
    platform::File::WriteAllText(platform::FileRoots::PersistentDataPath() + "/data", "damaged");
    auto empty = FreshSync().StartSyncData();
    ASSERT_TRUE(Within(3, [&] { return empty.IsCompleted(); }));
    EXPECT_TRUE(PlayerProgress::IsSettled());
    // The resource save is written afresh before the upload, so the server never keeps a copy
    // without one (a download of such a copy would fail).
    ASSERT_TRUE(Within(3, [&] { return server.CallCount(kSave) == uploads + 1; }));
    SaveDataRequest sent;
    ASSERT_TRUE(sent.ParseFromString(server.LastRequest(kSave)));
    EXPECT_FALSE(sent.data().resource_data().empty());
}

// Without the server's metadata nobody can tell whether an upload would overwrite newer progress,
// so the failure must not leave uploads allowed.
TEST_F(ProgressSync, AFailedMetadataCheckFailsTheSyncAndAllowsNoUpload) {
    LogIn();
    ASSERT_TRUE(Within(3, [&] { return PlayerRemoteDataClient::LoadMetaData().IsSyncData(); }));
    WriteLocalProgress();
    const auto local = LocalFiles();
    server.AddFault(kMeta, Fault::Status(kUnavailable));
    PlayerRemoteDataClient& sync = FreshSync();
    auto task = sync.StartSyncData();
    ASSERT_TRUE(Within(3, [&] { return task.IsCompleted(); }));
    // Unlike a failed download, which completes with false, a failed metadata check surfaces as an
    // exception in the task.
    EXPECT_TRUE(task.IsFaulted());
    sync.UploadData(DataTypes::All, false);
    Seconds(1);
    // The single call is the one from the login's own sync; the upload requested above was
    // dropped.
    EXPECT_EQ(server.CallCount(kSave), 1);
    EXPECT_EQ(LocalFiles(), local);
}

TEST_F(ProgressSync, TheSyncRecordReadsBackAndAnUnreadableOneGivesTheDefault) {
    LogIn();
    PlayerSyncMetaData record("file-3", platform::DateTime::FromUnixTimeMilliseconds(1650000000001LL));
    EXPECT_FALSE(record.IsSyncData()) << "no remote date yet";
    // With the remote date set to the same moment as the local one, the record counts as in step.
    record.SetRemoteUpdateDate(platform::DateTime::FromUnixTimeMilliseconds(1650000000001LL));
    PlayerRemoteDataClient::SaveMetaData(record);
    // The text is compared exactly. The dates are stored as strings of Unix milliseconds, so the
    // full 64-bit value survives in JSON.
    EXPECT_EQ(platform::File::ReadAllText(Paths::PlayerDataMetaPath()),
              R"({"UpdateTimeString":"1650000000001","PlayerDataIdentifier":"file-3","RemoteUpdateTimeString":"1650000000001"})");
    const PlayerSyncMetaData back = PlayerRemoteDataClient::LoadMetaData();
    EXPECT_EQ(back.PlayerDataIdentifier, "file-3");
    EXPECT_TRUE(back.IsSyncData());

    // Unreadable JSON must give an empty record and no exception, so that a damaged file cannot
    // stop the start of sync.
    platform::File::WriteAllText(Paths::PlayerDataMetaPath(), "{not json");
    const PlayerSyncMetaData fallback = PlayerRemoteDataClient::LoadMetaData();
    EXPECT_TRUE(fallback.PlayerDataIdentifier.empty());
    EXPECT_FALSE(fallback.RemoteUpdateTimeString);

    // Dates past the calendar's ends read as no date, never as a crash.
    platform::File::WriteAllText(Paths::PlayerDataMetaPath(),
                                 R"({"UpdateTimeString":"165000000000000000","PlayerDataIdentifier":"file-3",)"
                                 R"("RemoteUpdateTimeString":"-99999999999999999"})");
    // 165000000000000000 milliseconds is more than five million years after 1970, far beyond the
    // year 9999, and the negative value lies millions of years before it. The local date falls
    // back to the Unix epoch, while the remote one becomes absent, which keeps the record out of
    // step.
    const PlayerSyncMetaData outOfRange = PlayerRemoteDataClient::LoadMetaData();
    EXPECT_EQ(outOfRange.UpdateDate(), platform::DateTime::UnixEpoch());
    EXPECT_FALSE(outOfRange.RemoteUpdateDate());
    EXPECT_FALSE(outOfRange.IsSyncData());
}

}  // namespace
}  // namespace game::sync_test
