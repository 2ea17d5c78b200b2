#include "services_startup/InitializePlayerDataSystem.h"

#include <utility>

#include "activities_common/ActivitiesHelper.h"
#include "activities_common/TrackableConfig.h"
#include "core/Contexts.h"
#include "core/contexts/MetaDataContext.h"
#include "core/contexts/PlayerDataContext.h"
#include "core/data/Paths.h"
#include "core/data/PlayerProgress.h"
#include "core/data/ResourceData.h"
#include "core/data/ResourceStatistics.h"
#include "core/data/SessionData.h"
#include "core/data/TimerData.h"
#include "core/extensions/FileExtensions.h"
#include "core/generated/SharedContext.h"
#include "core/ui/UIServices.h"
#include "platform/base/Dictionary.h"
#include "platform/base/Exception.h"
#include "platform/files/Files.h"
#include "platform/json/Json.h"
#include "platform/log/Log.h"
#include "services/network/PlayerDataExtensions.h"
#include "services/time/ServerTime.h"

namespace game {

namespace {

SharedContext& SharedOf(const platform::Ref<Contexts>& contexts) {
    if (!contexts) throw platform::ArgumentNullError("contexts");
    return *contexts->shared();
}

// The board save as it stands, or none when it is missing or cannot be read (logged).
std::optional<std::string> ReadMergeSave() {
    const std::string& path = Paths::MergeFilePath();
    try {
        if (!platform::File::Exists(path)) return std::nullopt;
        std::string text = platform::File::ReadAllText(path);
        if (text.empty()) return text;
        try {
            (void)platform::JsonDocument::Parse(text);
        } catch (const platform::Exception& e) {
            // The board starts anew; the damaged bytes are kept and the server's copy is taken.
            PlayerProgress::KeepDamaged(path, std::string("not JSON: ") + e.what());
            return std::nullopt;
        }
        return text;
    } catch (const platform::Exception& e) {
        platform::Debug::LogWarning("The merge save " + path + " cannot be read; the board starts anew: " + e.what());
        return std::nullopt;
    }
}

}  // namespace

InitializePlayerDataSystem::InitializePlayerDataSystem(platform::Ref<Contexts> contexts)
    : ReactiveSystem(SharedOf(contexts).CreateCollector(SharedMatcher::ReInitPlayerData())),
      _contexts(std::move(contexts)) {}

void InitializePlayerDataSystem::Initialize() {
    // Present once this run has read the profile; a reload removes it to read again.
    if (_contexts->playerData()->hasSyncVersion()) {
        // A download applied before this loop started (under the start scene, with no location to
        // reload) is what this loop reads: nothing older is left to save, so its lock ends here.
        if (_contexts->playerData()->HoldsDownloadLock()) _contexts->playerData()->UnlockSave(nullptr);
        return;
    }
    InitializePlayerData();
    _contexts->playerData()->UnlockSave(nullptr);
}

void InitializePlayerDataSystem::InitializePlayerData() {
    // A download cut short by a crash is finished (or dropped) before anything is read, and the
    // damage an earlier run left unsettled stays unsettled.
    PlayerDataExtensions::FinishInterruptedDownload();
    PlayerProgress::RestoreUnsettled();
    // A damaged "/data" is kept aside and marks the progress unsettled, so the defaults used
    // meanwhile are never uploaded over the server's copy.
    ResourceData record = ResourceData::Default();
    PlayerProgress::LoadResourceData(record);
    auto session = platform::MakeRef<SessionData>(
        FileExtensions::Load(Paths::SessionFilePath(), *SessionData::Default()));
    UpdatePlayerData(record, std::move(session), ReadMergeSave());
}

bool InitializePlayerDataSystem::Filter(SharedEntity* entity) { return entity->hasReInitPlayerData(); }

void InitializePlayerDataSystem::Execute(std::vector<SharedEntity*>& entities) {
    InitializePlayerData();
    _contexts->shared()->ReplaceTrackableConfig(TrackableConfig::Load(Paths::EventsDataFilePath()));
    ActivitiesHelper::ResetActivities();
    bool withReload = false;
    for (SharedEntity* entity : entities) withReload = withReload || entity->reInitPlayerData()->WithReload;
    if (withReload) _contexts->metaData()->CreateEntity()->AddMetaReload(false);
    for (SharedEntity* entity : entities) entity->Destroy();
}

void InitializePlayerDataSystem::UpdatePlayerData(const ResourceData& r, platform::Ref<SessionData> sessionData,
                                                  std::optional<std::string> mergeData) {
    PlayerDataContext& data = *_contexts->playerData();
    // A null location is written as the empty text.
    data.ReplaceActiveLocation(r.Location.empty() ? std::string(SceneNames::Mansion) : r.Location);
    data.ReplaceVersion(r.Version);
    data.ReplaceSyncVersion(r.SyncVersion);
    data.ReplaceCoins(r.Coins);
    data.ReplaceGems(r.Gems);
    data.ReplaceEnergy(r.Energy);
    data.ReplaceEventCup(r.EventCup);
    data.ReplaceEnergyPriceProgression(r.EnergyPriceProgressionIndex);
    data.ReplaceExperience(r.Experience);
    data.ReplaceLevel(r.Level);
    data.ReplaceLastRewardLevel(r.LastRewardLevel);
    data.ReplacePurchaseCounter(r.PurchaseCounter);
    data.ReplaceDailyBonusIndex(r.CurrentDailyIndex);
    data.ReplaceIsHavePurchasesData(r.IsHavePurchases);
    data.ReplacePlayerName(r.PlayerName);
    data.ReplaceUserId(r.UserID);
    data.ReplaceCurrentChapter(r.CurrentChapter);
    data.ReplaceResourceStatistics(r.ResourceStatisticsData ? r.ResourceStatisticsData
                                                            : platform::MakeRef<ResourceStatisticsData>());
    data.ReplaceSessionData(sessionData ? std::move(sessionData) : platform::MakeRef<SessionData>());
    data.ReplaceTester(r.IsTester);
    if (mergeData)
        data.ReplaceMergeData(std::move(*mergeData));
    else if (data.hasMergeData())
        data.RemoveMergeData();
    data.ReplaceSouls(r.Souls);
    UpdateTimers(r);

    auto keyValues = platform::MakeRef<platform::Dictionary<std::string, std::string>>();
    for (const KeyValueData& entry : r.KeyValue) {
        // Saves are written from a dictionary, so a repeated key is damage: the last one stands.
        if (keyValues->ContainsKey(entry.key))
            platform::Debug::LogWarning("The saved key values hold \"" + entry.key + "\" more than once; the last value is kept");
        (*keyValues)[entry.key] = entry.value;
    }
    data.ReplaceKeyValueData(std::move(keyValues));
    data.ReplaceLastMetaActivityTime(ServerTime::Now());
}

void InitializePlayerDataSystem::UpdateTimers(const ResourceData& resourceData) {
    PlayerDataContext& data = *_contexts->playerData();
    // A saved end or remainder that does not read is logged by SetTimer and left out there.
    for (const TimerData& timer : resourceData.Timers) data.SetTimer(timer);
}

}  // namespace game
