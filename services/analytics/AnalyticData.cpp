/*
 * Builds an event record from two parts: a snapshot of the player's state taken in the
 * constructor, and a list of parameters filled by Set. ToDictionary starts from the record's own
 * parameters and appends the snapshot for one target only. Send finds the dispatcher through the
 * shared contexts and passes it the record by reference. No method here refreshes the snapshot, so
 * a record held back reports the values of its creation.
 */
#include "services/analytics/AnalyticData.h"

#include "core/Contexts.h"
#include "core/data/ICoreDataProvider.h"
#include "core/data/StatisticAction.h"
#include "core/data/StatisticData.h"
#include "platform/l10n/Localization.h"
#include "platform/text/Number.h"
#include "platform/text/Utf16.h"
#include "platform/time/DateTime.h"
#include "services/analytics/AnalyticsManager.h"
#include "world_ui_audio/ManagerAudio.h"
#include "world_ui_audio/ManagerAudioConfig.h"

namespace game {

AnalyticData::AnalyticData(AnalyticsEvents event) : _event(event) {
    _clientTime = platform::DateTime::Now().ToString("yyyy-MM-dd HH:mm:ss");
    _language = platform::LocalizationManager::CurrentLanguage();
    // Without a shared root the field defaults stand, for example level -1 and energy 0.
    if (const platform::Ref<Contexts>& contexts = Contexts::sharedInstance()) TakeSnapshot(*contexts);
}

void AnalyticData::TakeSnapshot(const Contexts& contexts) {
    PlayerDataContext& data = *contexts.playerData();
    // A missing level or coin balance becomes -1, which sets it apart from a real 0; missing gems
    // and energy become 0.
    _levelNumber = data.hasLevel() ? data.level()->value : -1;
    _softBalance = data.hasCoins() ? data.coins()->value : -1;
    _payer = PlayerDataContext::IsHavePurchasing() ? 1 : 0;
    PlayerId = data.hasUserId() ? data.userId()->value : std::string();
    // The player's switches, read while an audio manager lives; without one both are off.
    const bool audio = static_cast<bool>(ManagerAudio::SharedInstance());
    _soundSettings = audio && ManagerAudioConfig::IfSoundEnabled() ? 1 : 0;
    _musicSettings = audio && ManagerAudioConfig::IfMusicEnabled() ? 1 : 0;
    if (data.hasCurrentChapter()) _location = data.currentChapter()->value;
    _gems = data.hasGems() ? data.gems()->value : 0;
    _energy = data.hasEnergy() ? data.energy()->value : 0;
    _isTester = data.hasTester() && data.tester()->value;
    // The component can be present with a null value, so both are tested before the dereference.
    // Without statistics the four counters stay 0.
    if (data.hasStatisticData() && data.statisticData()->value) {
        _playTime = data.statisticData()->value->GetPlayTime();
        _orderCount = data.GetStatistic(ActionType::CompleteOrder, {}, {});
        // Quests counted under "Injury" are taken out of the total: 12 completed, 2 of them there,
        // gives 10.
        _questCount = data.GetStatistic(ActionType::CompleteQuest, {}, {}) -
                      data.GetStatistic(ActionType::CompleteQuest, {}, "Injury");
        _energyUsed = data.GetStatistic(ActionType::EnergyUsed, {}, {});
    }
    if (data.hasCoreDataProvider() && data.coreDataProvider()->value)
        _inventorySlots = data.coreDataProvider()->value->GetInventoryCount();
}

AnalyticParameters AnalyticData::BaseToDictionary() const {
    AnalyticParameters parameters;
    // Set keeps the keys unique, so this Add meets no duplicate.
    for (const auto& [key, value] : _parameters) parameters.Add(key, value);
    return parameters;
}

// Goes through the virtual Event(), so a record that overrides it also changes the name sent.
std::string AnalyticData::EventName() const { return platform::EnumInfo<AnalyticsEvents>::ToString(Event()); }

AnalyticParameters AnalyticData::CommonParameters() const {
    AnalyticParameters common;
    common.Add(KeyClientTime, _clientTime);
    common.Add(KeyPlayerLevel, _levelNumber);
    common.Add(KeySoftBalance, _softBalance);
    common.Add(KeyPayer, _payer);
    common.Add(KeyLanguage, _language);
    common.Add(KeyPlayerId, PlayerId);
    common.Add(KeySoundSettings, _soundSettings);
    common.Add(KeyMusicSettings, _musicSettings);
    // No value without a chapter: the key is there, the value is none.
    common.Add(KeyLocation, _location.empty() ? platform::Boxed() : platform::Boxed(_location));
    common.Add(KeyHardBalance, _gems);
    common.Add(KeyEnergyBalance, _energy);
    common.Add(KeyTester, _isTester);
    common.Add(KeyPlayTime, _playTime);
    common.Add(KeyOrderCount, _orderCount);
    common.Add(KeyQuestCount, _questCount);
    common.Add(KeyInventorySlots, _inventorySlots);
    common.Add(KeyEnergyUsed, _energyUsed);
    return common;
}

AnalyticParameters AnalyticData::ToDictionary(AnalyticType target) const {
    AnalyticParameters parameters = BaseToDictionary();
    // Other targets get the record's own parameters alone, so data they need from the snapshot has
    // to be Set on the record.
    if (target != AnalyticType::AppMetrica) return parameters;
    for (const auto& entry : CommonParameters()) {
        // A record key that repeats a common one would throw in a plain Add; keep the record's.
        if (parameters.ContainsKey(entry.Key)) continue;
        parameters.Add(entry.Key, entry.Value);
    }
    return parameters;
}

// The list is searched in order and a match is replaced in place: setting a, b and then a again
// leaves a first, with its new value.
void AnalyticData::Set(const std::string& key, platform::Boxed value) {
    for (auto& parameter : _parameters) {
        if (parameter.first != key) continue;
        parameter.second = std::move(value);
        return;
    }
    _parameters.emplace_back(key, std::move(value));
}

// Looks only at what was given to Set; common parameters and those added by an overriding
// BaseToDictionary are not found. An empty result can also mean a stored none or empty text.
std::string AnalyticData::Get(const std::string& key) const {
    for (const auto& parameter : _parameters)
        if (parameter.first == key) return ValueText(parameter.second);
    return {};
}

std::string AnalyticData::ValueText(const platform::Boxed& value) {
    // The branch is picked at compile time for the type held, so a new boxed type falls to the
    // last one and needs a ToString that accepts it.
    return value.Visit([](const auto& v) -> std::string {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, std::monostate>) {
            return {};
        } else if constexpr (std::is_same_v<T, std::string>) {
            return v;
        } else if constexpr (std::is_same_v<T, char16_t>) {
            // A single UTF-16 unit goes through a one-unit string to come out as UTF-8 text.
            return platform::utf16::ToUtf8(std::u16string(1, v));
        } else {
            return platform::ToString(v);
        }
    });
}

// A missing root, dispatcher component or live manager ends the call silently, and the record is
// not kept for later. CanSend is asked last, so an override runs only when there is a dispatcher
// to receive the event.
void AnalyticData::Send(bool sendBuffer) const {
    const platform::Ref<Contexts>& contexts = Contexts::sharedInstance();
    if (!contexts) return;
    PluginsContext& plugins = *contexts->plugins();
    if (!plugins.hasAnalyticsManager()) return;
    const platform::Handle<AnalyticsManager> manager = plugins.analyticsManager()->value;
    if (!manager || !CanSend()) return;
    manager->SendEvent(*this);
    // Requested after the event is handed over, so this event is already with the dispatcher when
    // the buffers are sent.
    if (sendBuffer) manager->SendEventsBuffer();
}

}  // namespace game
