#include "services/sync/PlayerRemoteDataClient.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "activities_common/ActivitiesHelper.h"
#include "core/Contexts.h"
#include "core/contexts/MetaDataContext.h"
#include "core/contexts/PlayerDataContext.h"
#include "core/data/DataTypes.h"
#include "core/data/Paths.h"
#include "core/data/PlayerProgress.h"
#include "core/data/Resource.h"
#include "core/data/ResourceData.h"
#include "core/extensions/FileExtensions.h"
#include "core/flags/ContextsFlags.h"
#include "core/contexts/GameUIContext.h"
#include "core/generated/NetworkContext.h"
#include "core/generated/SharedContext.h"
#include "core/log/Log.h"
#include "core/resources/ContextsResources.h"
#include "platform/base/EnumInfo.h"
#include "platform/base/Exception.h"
#include "platform/device/Application.h"
#include "platform/dialogue/DialogueManager.h"
#include "platform/dialogue/Lua.h"
#include "platform/files/Files.h"
#include "platform/json/Json.h"
#include "platform/rx/Streams.h"
#include "platform/scene/Object.h"
#include "platform/tasks/Async.h"
#include "platform/tasks/Cancellation.h"
#include "protocol/common.pb.h"
#include "protocol/player_data.pb.h"
#include "services/network/Authorization.h"
#include "services/network/NetworkClient.h"
#include "services/network/PlayerDataExtensions.h"
#include "services/sync/ISelectPlayerDataWindow.h"

namespace game {

// ---- the client ----

PlayerRemoteDataClient::PlayerRemoteDataClient() = default;

PlayerRemoteDataClient::~PlayerRemoteDataClient() {
    DisposeUploadTimer();
    DisposeWindowTimer();
}

Contexts& PlayerRemoteDataClient::SharedContexts() { return *Contexts::sharedInstance(); }

bool PlayerRemoteDataClient::IsAuthorized() const {
    NetworkContext& network = *SharedContexts().network();
    return network.hasAuthorization() && network.authorization()->value && network.authorization()->value->IsAuthorized();
}

platform::Task<void> PlayerRemoteDataClient::StartSyncData() {
    ++_syncStarts;
    if (!IsAuthorized()) co_return;
    platform::Ref<NetworkClient> client = NetworkClient::FromContext();
    if (!client) co_return;
    MetaDataResponse response = co_await client->GetPlayerMetaData(MetaDataRequest());
    _remoteSaveData = response.SaveMetaData;
    _playerMetaData = response.PlayerData;
    if (!response.HasDataOnServer || !_remoteSaveData) {
        if (!PlayerProgress::IsSettled()) {
            SettleWithoutServerCopy();
            co_return;
        }
        co_await StartUploadData();
        co_return;
    }
    if (!PlayerProgress::IsSettled()) {
        co_await SettleDamage();
        co_return;
    }
    const PlayerSyncMetaData local = LoadMetaData();
    if (local.PlayerDataIdentifier.empty()) {
        co_await LoadData(platform::CancellationToken::None(), true);
        co_return;
    }
    if (local.PlayerDataIdentifier == _remoteSaveData->Identifier &&
        _remoteSaveData->DeviceId == platform::SystemInfo::deviceUniqueIdentifier()) {
        co_await StartUploadData();
        co_return;
    }
    StartOpenWindow();
}

void PlayerRemoteDataClient::SettleWithoutServerCopy() {
    // Nothing on the server to restore a damaged local save from: the player goes on with what
    // could be read (and what the run saved since). The resource save is written afresh first; an
    // upload without it would leave a server copy no download accepts.
    PlayerProgress::Settle("the server holds no copy either, so the game goes on from what could be read");
    SharedContexts().playerData()->SaveForce(DataTypes::Resources, [this] { StartUploadData().Forget(); });
}

bool PlayerRemoteDataClient::ServerHoldsAtLeastLocal(const ::UserData& download) {
    std::optional<ResourceData> server;
    try {
        if (!download.resource_data().empty()) server = platform::JsonUtility::FromJson<ResourceData>(download.resource_data());
    } catch (const std::exception& e) {
        Log::MessageWarning(std::string("The server's copy of the resource save does not read: ") + e.what());
    }
    if (!server) return false;
    const PlayerProgress::ProgressOrder order =
        PlayerProgress::CompareProgress(*server, SharedContexts().playerData()->CreateResourceData());
    return order == PlayerProgress::ProgressOrder::Ahead || order == PlayerProgress::ProgressOrder::Same;
}

platform::Task<void> PlayerRemoteDataClient::SettleDamage() {
    // The server's copy decides what is taken, so nothing is settled without it.
    platform::Ref<NetworkClient> client = NetworkClient::FromContext();
    if (!client) co_return;
    std::optional<::UserData> download;
    try {
        PlayerDataResponse response = co_await client->LoadPlayerData(PlayerLoadDataRequest());
        if (response.IsSuccess && response.UserData) download = *response.UserData;
    } catch (const std::exception& e) {
        Log::MessageWarning(std::string("The server's copy of the damaged save parts could not be loaded: ") + e.what());
    }
    if (!download) co_return;
    const bool resources = PlayerProgress::IsDamaged(Paths::ResourceFilePath());
    if (resources && download->resource_data().empty() && PlayerProgress::DamagedParts().size() == 1) {
        // The server holds no resource save to restore from, so this device's replaces nothing.
        SettleWithoutServerCopy();
        co_return;
    }
    if (resources && !ServerHoldsAtLeastLocal(*download)) {
        // What this device played since the damage is ahead of the server's copy somewhere (coins
        // earned offline, a level): taking the server's would throw it away, and uploading this
        // device's could replace more with less. The player chooses, and nothing goes up before.
        Log::MessageWarning("The local progress was damaged, but what was played since is not behind the server's; the player chooses.");
        StartOpenWindow();
        co_return;
    }
    const PlayerSyncMetaData local = LoadMetaData();
    const bool sameProgress = !local.PlayerDataIdentifier.empty() && _remoteSaveData &&
                              local.PlayerDataIdentifier == _remoteSaveData->Identifier &&
                              _remoteSaveData->DeviceId == platform::SystemInfo::deviceUniqueIdentifier();
    if (resources && !sameProgress) {
        // The server holds another progress, ahead of what could be read here: it is taken whole,
        // no choice to ask.
        Log::MessageWarning("The local progress is damaged; the server's progress is loaded.");
        if (!ApplyDownload(*download)) co_return;
        CanSyncData = true;
        PlayerProgress::Settle("the server's copy of the progress was taken in its place");
        co_return;
    }
    Log::MessageWarning("A local save part is damaged; the server's copy of it is loaded.");
    // The server's copy of each damaged part, where it has one; the parts that read stay this
    // device's, which may be ahead of the server's.
    const std::vector<std::string> damaged = PlayerProgress::DamagedParts();
    PlayerDataExtensions::DownloadOptions options;
    options.take = [&damaged](const std::string& path) {
        return std::find(damaged.begin(), damaged.end(), path) != damaged.end();
    };
    if (!PlayerDataExtensions::SaveToLocalStorage(*download, options)) co_return;
    SharedContexts().playerData()->LockSaveForDownload();
    PlayerProgress::Settle(resources ? "the server's copy of the progress was taken in its place"
                                     : "the server's copy of the damaged parts was taken where it has one");
    ReInitPlayerData();
    co_await StartSyncData();
}

platform::Task<void> PlayerRemoteDataClient::StartUploadData() {
    CanSyncData = true;
    co_await UploadDataAsync(DataTypes::All, false);
    co_await GetServerData();
}

platform::Task<void> PlayerRemoteDataClient::GetServerData() {
    platform::Ref<NetworkClient> client = NetworkClient::FromContext();
    if (!client) co_return;
    platform::Ref<morv::common::ResourceList> list = co_await client->GetServerResources();
    if (!list) co_return;
    Contexts& contexts = SharedContexts();
    for (const morv::common::Resource& granted : list->resources()) {
        const Resource resource(static_cast<ResourceType>(granted.type()), granted.id(), granted.value());
        ContextsResources::AddResource(contexts, resource,
                                       ResourceInfoChange::Create(ResourceInfoCategory::ServerCompensation, "Server"));
    }
}

void PlayerRemoteDataClient::UploadData(DataTypes types, bool force) { UploadDataAsync(types, force).Forget(); }

platform::Task<void> PlayerRemoteDataClient::UploadDataAsync(DataTypes types, bool force) {
    const platform::DateTime now = platform::DateTime::UtcNow();
    PlayerSyncMetaData record = LoadMetaData();
    record.SetUpdateDate(now);
    // A damaged part's defaults must not replace the server's copy before the damage is settled.
    if (!IsAuthorized() || !CanSyncData || !PlayerProgress::IsSettled()) co_return;
    platform::Ref<NetworkClient> client = NetworkClient::FromContext();
    if (!client) co_return;
    Log::Message(platform::Format("upload data {0}", platform::EnumInfo<DataTypes>::ToString(types)));
    bool failed = false;
    try {
        ::game::SaveMetaData meta;
        meta.UpdateDate = now;
        UploadDataResponse response = co_await client->UploadPlayerData(UploadDataRequest(std::move(meta), types, force));
        Log::Message(platform::Format("upload result: {0}", platform::EnumInfo<UploadResult>::ToString(response.Result)));
        switch (response.Result) {
            case UploadResult::Saved:
                if (response.SaveMetaData) record.PlayerDataIdentifier = response.SaveMetaData->Identifier;
                record.SetRemoteUpdateDate(now);
                SaveMetaData(record);
                break;
            case UploadResult::SavedFromAnotherDevice:
                CanSyncData = false;
                StartOpenWindow();
                break;
            case UploadResult::None: break;
        }
    } catch (const std::exception& e) {
        Log::MessageWarning(std::string("The progress upload failed; a full upload follows in 10 s: ") + e.what());
        failed = true;
    }
    if (!failed) co_return;
    DisposeUploadTimer();
    CanSyncData = false;
    std::weak_ptr<PlayerRemoteDataClient> weak = weak_from_this();
    _uploadTimer = platform::Observables::Timer(UploadRetrySeconds).Subscribe([weak](const int64_t&) {
        auto self = weak.lock();
        if (!self) return;
        self->CanSyncData = true;
        self->UploadDataAsync(DataTypes::All, false).Forget();
    });
}

void PlayerRemoteDataClient::DisposeUploadTimer() {
    if (_uploadTimer) _uploadTimer->Dispose();
    _uploadTimer = nullptr;
}

void PlayerRemoteDataClient::DisposeWindowTimer() {
    if (_windowWaitTimer) _windowWaitTimer->Dispose();
    _windowWaitTimer = nullptr;
}

platform::Task<void> PlayerRemoteDataClient::SelectLocalPriorityData() {
    PlayerProgress::Settle("the player kept this device's progress");
    CanSyncData = true;
    if (platform::Ref<NetworkClient> client = NetworkClient::FromContext()) co_await client->Reset();
    co_await UploadDataAsync(DataTypes::All, true);
}

platform::Task<bool> PlayerRemoteDataClient::SelectRemotePriorityData(platform::CancellationToken cancellationToken) {
    PlayerDataContext& playerData = *SharedContexts().playerData();
    playerData.LockSave({});
    bool loaded = false;
    try {
        platform::Task<bool> download = LoadData(cancellationToken, false);
        if (cancellationToken.CanBeCanceled()) {
            // A server that never answers must not hold the lock: the cancellation ends the wait,
            // and the late answer, seeing the token cancelled, writes nothing.
            platform::TaskCompletionSource<void> cancelled;
            platform::CancellationTokenRegistration registration =
                cancellationToken.Register([cancelled]() mutable { cancelled.TrySetResult(); });
            co_await platform::Async::WhenAny(download, cancelled.GetTask());
            registration.Dispose();
        } else {
            co_await download;
        }
        loaded = download.IsCompletedSuccessfully() && download.Result() && !cancellationToken.IsCancellationRequested();
    } catch (const std::exception&) {
        loaded = false;
    }
    // Only a download that reloads the location lets the tear-down release the lock; any other
    // end must not leave the local saves held for the rest of the run.
    if (!loaded) playerData.UnlockSave({});
    else PlayerProgress::Settle("the player took the server's progress");
    co_return loaded;
}

platform::Task<bool> PlayerRemoteDataClient::LoadData(platform::CancellationToken cancellationToken, bool needCheckLocalData) {
    if (!IsAuthorized()) co_return false;
    platform::Ref<NetworkClient> client = NetworkClient::FromContext();
    if (!client) co_return false;
    try {
        Log::Message("load data");
        PlayerDataResponse response = co_await client->LoadPlayerData(PlayerLoadDataRequest());
        if (cancellationToken.IsCancellationRequested()) co_return false;
        if (!response.IsSuccess || !response.UserData) co_return false;
        if (needCheckLocalData && platform::File::Exists(Paths::ResourceFilePath())) {
            StartOpenWindow();
            co_return false;
        }
        if (needCheckLocalData && response.UserData->resource_data().empty()) {
            // A first upload that went up before this device's first save, with the run cut short
            // before the device kept the copy's name: the server holds no progress to take, so this
            // device's goes up over it, its resource save written first.
            Log::MessageWarning("The server's copy holds no progress; this device's progress goes up in its place.");
            SettleWithoutServerCopy();
            co_return false;
        }
        if (!ApplyDownload(*response.UserData)) co_return false;
        CanSyncData = true;
        co_return true;
    } catch (const std::exception&) {
        co_return false;
    }
}

void PlayerRemoteDataClient::SaveAndReinit(const ::UserData& playerData) { ApplyDownload(playerData); }

bool PlayerRemoteDataClient::ApplyDownload(const ::UserData& playerData) {
    // The sync record goes in the same commit as the files, so a crash never leaves the new
    // files under the old record (which the next start would upload from).
    const ::game::SaveMetaData remote = _remoteSaveData.value_or(::game::SaveMetaData{});
    PlayerSyncMetaData record(remote.Identifier, remote.UpdateDate);
    record.SetRemoteUpdateDate(remote.UpdateDate);
    PlayerDataExtensions::DownloadOptions options;
    options.alsoWrite.push_back({Paths::PlayerDataMetaPath(), platform::JsonUtility::ToJson(record)});
    if (!PlayerDataExtensions::SaveToLocalStorage(playerData, options)) return false;
    // Held until the reload's tear-down has run: what the old location saves on its way out is
    // its in-memory state, which the download replaced, and must neither be written nor uploaded.
    SharedContexts().playerData()->LockSaveForDownload();
    ReInitPlayerData();
    return true;
}

void PlayerRemoteDataClient::UpdateMetaData(const std::string& fileIdentifier, platform::DateTime localDate,
                                            platform::DateTime remoteDate) {
    PlayerSyncMetaData record(fileIdentifier, localDate);
    record.SetRemoteUpdateDate(remoteDate);
    SaveMetaData(record);
}

void PlayerRemoteDataClient::SaveMetaData(const PlayerSyncMetaData& metaData) {
    try {
        FileExtensions::Save(metaData, Paths::PlayerDataMetaPath());
    } catch (const std::exception& e) {
        Log::MessageError(std::string("Could not write the sync record: ") + e.what());
    }
}

PlayerSyncMetaData PlayerRemoteDataClient::LoadMetaData() {
    return FileExtensions::Load(Paths::PlayerDataMetaPath(), PlayerSyncMetaData());
}

void PlayerRemoteDataClient::ReInitPlayerData() { SharedContexts().shared()->ReplaceReInitPlayerData(true); }

void PlayerRemoteDataClient::StartOpenWindow() {
    try {
        platform::dialogue::DialogueManager::Instance().lua().SetVariable(RemoteDataVariable, platform::dialogue::LuaValue(true));
    } catch (const std::exception& e) {
        Log::MessageWarning(std::string("Could not tell the dialogue system of the waiting window: ") + e.what());
    }
    _waitOpenWindow = true;
    DisposeWindowTimer();
    std::weak_ptr<PlayerRemoteDataClient> weak = weak_from_this();
    _windowWaitTimer = platform::Observables::Timer(WindowRetrySeconds).Subscribe([weak](const int64_t&) {
        auto self = weak.lock();
        if (!self) return;
        bool open = false;
        try {
            open = self->MayOpenWindow();
        } catch (const std::exception&) {
            open = false;
        }
        if (open) self->OpenWindow(nullptr);
        else self->StartOpenWindow();
    });
}

bool PlayerRemoteDataClient::MayOpenWindow() const {
    Contexts& contexts = SharedContexts();
    if (!ActivitiesHelper::IsMetaScene()) return false;
    if (ActivitiesHelper::HasBlockedConditions()) return false;
    if (ContextsFlags::IsTutorial(contexts) || ContextsFlags::IsLoading(contexts)) return false;
    AutoTestStatus status = AutoTestStatus::None;
    return !(contexts.metaData()->TryGetAutoTestStatus(status) && status == AutoTestStatus::Playing);
}

void PlayerRemoteDataClient::OpenWindow(std::function<void()> onCompleteCutScene) {
    _waitOpenWindow = false;
    DisposeWindowTimer();
    GameUIContext& ui = *SharedContexts().gameUI();
    if (!ui.hasWindowsController() || !ui.windowsController()->value) {
        Log::MessageError("The progress conflict window cannot open: there is no window manager.");
        return;
    }
    std::optional<PlayerMetaData> meta = _playerMetaData;
    ui.windowsController()->value->Show(
        WindowType::RemoteSaveWarning,
        [meta, onCompleteCutScene = std::move(onCompleteCutScene)](IWindow* window) {
            if (auto* select = dynamic_cast<ISelectPlayerDataWindow*>(window))
                select->Initialize(meta.value_or(PlayerMetaData{}), onCompleteCutScene);
        },
        WindowSource::Default);
}

std::string PlayerRemoteDataClient::DescribeState() const {
    const PlayerSyncMetaData record = LoadMetaData();
    return platform::Format("uploads {0}; conflict window {1}; synced save {2} ({3})", CanSyncData ? "allowed" : "held",
                            _waitOpenWindow ? "waiting" : "not waiting",
                            record.PlayerDataIdentifier.empty() ? std::string("none") : record.PlayerDataIdentifier,
                            record.IsSyncData() ? "in step" : "not in step");
}

platform::Task<void> PlayerRemoteDataClient::DeleteProgress() {
    platform::Ref<NetworkClient> client = NetworkClient::FromContext();
    if (!client) throw platform::Exception("The server progress cannot be deleted: there is no network client.");
    const DeleteProfileDataResult result = co_await client->DeletePlayerData(DeleteProfileDataRequest());
    // Nothing on the server is as good as deleted; a refusal is a failure the caller must see.
    if (result != DeleteProfileDataResult::Success && result != DeleteProfileDataResult::DataNotFound)
        throw platform::Exception("The server refused to delete the progress: " + platform::ToString(result));
}

}  // namespace game
