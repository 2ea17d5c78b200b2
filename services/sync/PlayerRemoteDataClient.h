#pragma once
// Keeps the local progress and the server's profile in step. After each login it compares the
// server's save metadata with the local sync record and then uploads everything, downloads the
// server's progress into the save files, or asks the player which of the two to keep (the
// progress conflict window). After every write pass of the save batching it uploads the parts
// just written.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "core/network/NetworkTypes.h"
#include "platform/base/Ref.h"
#include "platform/tasks/Task.h"
#include "platform/time/DateTime.h"
#include "services/network/NetworkRecords.h"
#include "services/sync/PlayerSyncMetaData.h"

namespace platform {
class CancellationToken;
class CancellationTokenSource;
class IDisposable;
}  // namespace platform

namespace game {

class Contexts;

class PlayerRemoteDataClient : public IPlayerRemoteDataClient,
                               public std::enable_shared_from_this<PlayerRemoteDataClient> {
public:
    static constexpr float UploadRetrySeconds = 10.0f;
    static constexpr float WindowRetrySeconds = 2.0f;
    static constexpr const char* RemoteDataVariable = "RemoteData";

    PlayerRemoteDataClient();
    ~PlayerRemoteDataClient() override;

    // Uploads are allowed.
    bool CanSyncData = false;
    // The conflict window is waiting to be opened.
    bool WaitOpenWindow() const noexcept { return _waitOpenWindow; }
    // The server's summary from the last metadata check.
    const std::optional<PlayerMetaData>& RemotePlayerMetaData() const noexcept { return _playerMetaData; }

    // After a login: compares the server's save with the local sync record and uploads, downloads
    // or opens the conflict window. A failed metadata check fails the task and allows no upload.
    virtual platform::Task<void> StartSyncData();
    platform::Task<void> StartUploadData();
    // Adds the resources the server grants the player.
    platform::Task<void> GetServerData();
    // The save batching's call after a write pass; not awaited.
    void UploadData(DataTypes types, bool force) override;
    platform::Task<void> UploadDataAsync(DataTypes types, bool force);

    // The player keeps this device's progress: the server profile is reset, then everything is
    // uploaded with force.
    platform::Task<void> SelectLocalPriorityData();
    // The player takes the server's progress: saving is locked and the progress downloaded. The
    // lock is released again when the download fails (a success reloads the location, whose
    // tear-down releases it).
    platform::Task<bool> SelectRemotePriorityData(platform::CancellationToken cancellationToken);
    platform::Task<bool> LoadData(platform::CancellationToken cancellationToken, bool needCheckLocalData);
    // Writes the download over the local save, records its save and asks for the player data to
    // be read again with a location reload. Nothing changes when the parts cannot be written.
    void SaveAndReinit(const ::UserData& playerData) override;
    void UpdateMetaData(const std::string& fileIdentifier, platform::DateTime localDate, platform::DateTime remoteDate);
    static void SaveMetaData(const PlayerSyncMetaData& metaData);
    // The record on disk; the default record when there is none.
    static PlayerSyncMetaData LoadMetaData();
    void ReInitPlayerData();

    // Asks for the conflict window: dialogue scripts may show it, and it opens by itself once
    // the player is in a location with nothing else under way (checked every 2 s).
    void StartOpenWindow();
    void OpenWindow(std::function<void()> onCompleteCutScene);
    // Deletes the player's progress on the server. Faults when the call fails, the server
    // refuses (a missing profile counts as deleted) or there is no network client.
    platform::Task<void> DeleteProgress();

    int32_t SyncStarts() const noexcept { return _syncStarts; }
    // One line for the debug log: whether uploads are allowed, the window waits, and the local
    // sync record.
    std::string DescribeState() const;

private:
    bool ApplyDownload(const ::UserData& playerData);
    // A save part was found damaged: the server's copy of it is taken (the other parts stay),
    // or, when "/data" is damaged and the server's copy is not ahead of what this device played
    // since, the player chooses.
    platform::Task<void> SettleDamage();
    // The server holds no copy to restore the damaged progress from: the local progress stands
    // and is uploaded.
    void SettleWithoutServerCopy();
    // The downloaded profile holds at least the local progress on everything that only grows, so
    // taking it throws nothing away.
    static bool ServerHoldsAtLeastLocal(const ::UserData& download);
    bool IsAuthorized() const;
    bool MayOpenWindow() const;
    void DisposeUploadTimer();
    void DisposeWindowTimer();
    static Contexts& SharedContexts();

    std::optional<::game::SaveMetaData> _remoteSaveData;
    std::optional<PlayerMetaData> _playerMetaData;
    platform::Ref<platform::IDisposable> _uploadTimer;
    platform::Ref<platform::IDisposable> _windowWaitTimer;
    bool _waitOpenWindow = false;
    int32_t _syncStarts = 0;
};

}  // namespace game
