/*
 * Spreads a loaded save over the player-data context, one component per value. Each value is
 * replaced, not added, so a later load overwrites an earlier one. Parts the save may lack are
 * settled here: statistics and session get fresh objects, and absent merge data removes the old
 * component. Timers and key values are unpacked from their lists.
 */
#include "services/startup/InitializePlayerDataSystem.h"

#include <utility>

#include "core/Contexts.h"
#include "core/contexts/PlayerDataContext.h"
#include "core/data/ResourceData.h"
#include "core/data/ResourceStatistics.h"
#include "core/data/SessionData.h"
#include "core/data/TimerData.h"
#include "core/ui/UIServices.h"
#include "platform/base/Dictionary.h"
#include "platform/base/Exception.h"
#include "platform/log/Log.h"
#include "services/time/ServerTime.h"

namespace game {

InitializePlayerDataSystem::InitializePlayerDataSystem(platform::Ref<Contexts> contexts)
    : _contexts(std::move(contexts)) {
    // Tests the member, because the parameter has already been moved from.
    if (!_contexts) throw platform::ArgumentNullError("contexts");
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
    // A save without statistics gets a new object, so the component is not handed a null.
    data.ReplaceResourceStatistics(r.ResourceStatisticsData ? r.ResourceStatisticsData
                                                            : platform::MakeRef<ResourceStatisticsData>());
    data.ReplaceSessionData(sessionData ? std::move(sessionData) : platform::MakeRef<SessionData>());
    data.ReplaceTester(r.IsTester);
    // An empty text still counts as merge data and is stored. Without a value, the component of an
    // earlier load is removed so it cannot outlive its save; the removal runs only when there is
    // one.
    if (mergeData)
        data.ReplaceMergeData(std::move(*mergeData));
    else if (data.hasMergeData())
        data.RemoveMergeData();
    data.ReplaceSouls(r.Souls);
    UpdateTimers(r);

    // Built afresh and handed over whole, so keys from an earlier load do not linger. Entries a=1,
    // b=2, a=3 end as a=3, b=2 with one warning.
    auto keyValues = platform::MakeRef<platform::Dictionary<std::string, std::string>>();
    for (const KeyValueData& entry : r.KeyValue) {
        // Saves are written from a dictionary, so a repeated key is damage: the last one stands.
        if (keyValues->ContainsKey(entry.key))
            platform::Debug::LogWarning("The saved key values hold \"" + entry.key + "\" more than once; the last value is kept");
        (*keyValues)[entry.key] = entry.value;
    }
    data.ReplaceKeyValueData(std::move(keyValues));
    // Taken from the clock at load, not from the save.
    data.ReplaceLastMetaActivityTime(ServerTime::Now());
}

// Passes the timers on in saved order; an empty list makes no call, and nothing here clears timers
// set earlier.
void InitializePlayerDataSystem::UpdateTimers(const ResourceData& resourceData) {
    PlayerDataContext& data = *_contexts->playerData();
    // A saved end or remainder that does not read is logged by SetTimer and left out there.
    for (const TimerData& timer : resourceData.Timers) data.SetTimer(timer);
}

}  // namespace game
