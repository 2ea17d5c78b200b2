#pragma once
// The base of every analytics event record. A record is made, filled and sent at once: the base
// constructor takes a snapshot of the player's state (the common parameters), the record adds
// its own parameters, and Send hands it to the analytics dispatcher of the plugins context, which
// passes it to the services (nothing without a dispatcher).

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/Boxed.h"
#include "platform/base/Dictionary.h"
#include "platform/base/EnumInfo.h"

namespace game {

class Contexts;
enum class AnalyticType : int32_t;

// The event sent is the member's name.
enum class AnalyticsEvents : int32_t {
    none = 0,
    open_store = 8,
    prologue = 13,
    soft_currency = 16,
    payment_succeed = 17,
    content_spawned = 20,
    order_action = 21,
    video_ads_available = 22,
    video_ads_started = 23,
    video_ads_watch = 24,
    rate_us = 25,
    tutorial = 26,
    technical = 27,
    quest_action = 28,
    new_level = 29,
    get_energy = 30,
    facebook_connect = 31,
    open_window = 32,
    vpt = 33,
    hard_currency = 34,
    use_boost = 35,
    get_boost = 36,
    show_offer = 37,
    tech_data = 38,
    scene_performance = 39,
    open_board = 40,
    close_board = 41,
    soul_currency = 42,
    daily_task = 43,
    event_action = 46,
    event_finish = 47,
    skip_action = 48,
    interior_action = 49,
};
PLATFORM_ENUM(AnalyticsEvents, none, open_store, prologue, soft_currency, payment_succeed, content_spawned,
              order_action, video_ads_available, video_ads_started, video_ads_watch, rate_us, tutorial, technical,
              quest_action, new_level, get_energy, facebook_connect, open_window, vpt, hard_currency, use_boost,
              get_boost, show_offer, tech_data, scene_performance, open_board, close_board, soul_currency,
              daily_task, event_action, event_finish, skip_action, interior_action)

// Parameters as the services receive them, in the order they were added.
using AnalyticParameters = platform::Dictionary<std::string, platform::Boxed>;

class AnalyticData {
public:
    static constexpr const char* KeyClientTime = "client_time";
    static constexpr const char* KeyPlayerLevel = "global_level";
    static constexpr const char* KeySoftBalance = "soft_balance";
    static constexpr const char* KeyPayer = "payer";
    static constexpr const char* KeyLanguage = "language_settings";
    static constexpr const char* KeyPlayerId = "player_id";
    static constexpr const char* KeySoundSettings = "sound_settings";
    static constexpr const char* KeyMusicSettings = "music_settings";
    static constexpr const char* KeyLocation = "location_name";
    static constexpr const char* KeyHardBalance = "hard_balance";
    static constexpr const char* KeyEnergyBalance = "energy_balance";
    static constexpr const char* KeyTester = "is_tester";
    static constexpr const char* KeyPlayTime = "play_time";
    static constexpr const char* KeyOrderCount = "order_cnt";
    static constexpr const char* KeyQuestCount = "quest_cnt";
    static constexpr const char* KeyInventorySlots = "inventory_slots";
    static constexpr const char* KeyEnergyUsed = "energy_used";

    using Parameters = std::vector<std::pair<std::string, platform::Boxed>>;

    // Takes the common snapshot from the shared root.
    explicit AnalyticData(AnalyticsEvents event);
    virtual ~AnalyticData() = default;
    AnalyticData(const AnalyticData&) = default;
    AnalyticData& operator=(const AnalyticData&) = default;

    // The record's own parameters; by default those Set, in the order first set.
    virtual AnalyticParameters BaseToDictionary() const;
    virtual AnalyticsEvents Event() const { return _event; }
    virtual bool CanSend() const { return true; }

    // The name of Event(), the name the services receive.
    std::string EventName() const;
    // BaseToDictionary(), followed by the common parameters for the service that takes them.
    AnalyticParameters ToDictionary(AnalyticType target) const;
    // The common parameters of the snapshot, in their fixed order ("location_name" only when the
    // chapter is known).
    AnalyticParameters CommonParameters() const;

    // The record's own parameters. A key set again keeps its place and takes the new value.
    const Parameters& Params() const { return _parameters; }
    void Set(const std::string& key, platform::Boxed value);
    void Set(const std::string& key, const char* value) { Set(key, platform::Boxed(value)); }
    void Set(const std::string& key, std::string value) { Set(key, platform::Boxed(std::move(value))); }
    void Set(const std::string& key, int32_t value) { Set(key, platform::Boxed(value)); }
    // The value under key as invariant text; empty when not set.
    std::string Get(const std::string& key) const;
    // A boxed value as invariant text ("True", "12", "0.5"); empty for none.
    static std::string ValueText(const platform::Boxed& value);

    // To the plugins context's dispatcher, when there is one and CanSend() holds; then, when
    // `sendBuffer`, asks the services to send their buffered events.
    void Send(bool sendBuffer = false) const;
    static void Send(const AnalyticData& record, bool sendBuffer = false) { record.Send(sendBuffer); }

    // The snapshot, as taken at creation.
    std::string _clientTime;
    int32_t _levelNumber = -1;
    int32_t _softBalance = -1;
    int32_t _payer = 0;
    std::string _language;
    std::string PlayerId;
    int32_t _soundSettings = 0;
    int32_t _musicSettings = 0;
    std::string _location;
    int32_t _gems = 0;
    int32_t _energy = 0;
    bool _isTester = false;
    int32_t _playTime = 0;
    int32_t _orderCount = 0;
    int32_t _questCount = 0;
    int32_t _inventorySlots = -1;
    int32_t _energyUsed = 0;

private:
    void TakeSnapshot(const Contexts& contexts);

    AnalyticsEvents _event;
    Parameters _parameters;
};

}  // namespace game
