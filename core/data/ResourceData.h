#pragma once
// The saved profile (the save's "/data" record), made from the player-data context by
// PlayerDataContext::CreateResourceData and read back into it at start-up.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/data/ResourceStatistics.h"
#include "core/data/TimerData.h"
#include "platform/base/Ref.h"
#include "platform/json/Record.h"

namespace game {

struct KeyValueData {
    std::string key;
    std::string value;

    KeyValueData() = default;
    KeyValueData(std::string k, std::string v) : key(std::move(k)), value(std::move(v)) {}

    PLAT_RECORD(KeyValueData, F(key), F(value))
};

class ResourceData {
public:
    // The key of the shop state in KeyValue.
    static constexpr const char* ShopBlockKey = "ShopBlock";

    int32_t Version = 0;
    uint64_t SyncVersion = 0;
    int32_t Coins = 0;
    int32_t Gems = 0;
    int32_t Energy = 0;
    int32_t EventCup = 0;
    int32_t Experience = 0;
    int32_t Level = 0;
    int32_t LastRewardLevel = 0;
    bool IsShopTutorComplete = false;
    int32_t CurrentDailyIndex = 0;
    int32_t EnergyPriceProgressionIndex = 0;
    int32_t PurchaseCounter = 0;
    bool IsHavePurchases = false;
    std::vector<KeyValueData> KeyValue;
    std::vector<TimerData> Timers;
    // None when the context had no statistics; written as an empty record then.
    platform::Ref<game::ResourceStatisticsData> ResourceStatisticsData;
    std::string Location;
    std::string CollectionComponents;
    std::string PlayerName;
    std::string UserID;
    bool IsTester = false;
    std::string CurrentChapter;
    int32_t Souls = 0;

    // The record of a new player: version 1, sync version 1, 50 gems, 100 energy, level 1, last
    // reward level 1, in "Mansion", with an empty statistics record.
    static ResourceData Default();

    PLAT_RECORD(ResourceData, F(Version), F(SyncVersion), F(Coins), F(Gems), F(Energy), F(EventCup), F(Experience),
                F(Level), F(LastRewardLevel), F(IsShopTutorComplete), F(CurrentDailyIndex),
                F(EnergyPriceProgressionIndex), F(PurchaseCounter), F(IsHavePurchases), F(KeyValue), F(Timers),
                F(ResourceStatisticsData), F(Location), F(CollectionComponents), F(PlayerName), F(UserID),
                F(IsTester), F(CurrentChapter), F(Souls))
};

}  // namespace game
