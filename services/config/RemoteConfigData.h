#pragma once
// The kinds of remote table and the base of every table's data record.

#include <cstdint>

#include "platform/base/EnumInfo.h"

namespace game {

// The kinds of remote table; the numbers are those of the server protocol's ConfigType.
enum class ConfigType : int32_t {
    None = 0,
    Advertising = 1,
    Offers = 2,
    DailyBonus = 3,
    GameConfig = 4,
    Notification = 5,
    PlayerLevelConfig = 6,
    Merge = 7,
    MergeElements = 8,
    MergeSpawners = 9,
    MergeResources = 10,
    MergeProbabilities = 11,
    MergeOrder = 12,
    MergeOrderGenerationData = 13,
    MergeChests = 14,
    MergeInventory = 15,
    MergeShop = 16,
    Developers = 17,
    MergeCombinations = 18,
    FindBoxes = 19,
    LootBoxes = 20,
    DecorPrice = 21,
    DailyTasks = 22,
    PredefinedDrop = 23,
    MergePlanner = 24,
    OneTimeSpawner = 25,
};
PLATFORM_ENUM(ConfigType, None, Advertising, Offers, DailyBonus, GameConfig, Notification, PlayerLevelConfig, Merge,
              MergeElements, MergeSpawners, MergeResources, MergeProbabilities, MergeOrder, MergeOrderGenerationData,
              MergeChests, MergeInventory, MergeShop, Developers, MergeCombinations, FindBoxes, LootBoxes,
              DecorPrice, DailyTasks, PredefinedDrop, MergePlanner, OneTimeSpawner)

// The base of every remote table's data record. Neither flag is stored with the table.
class RemoteConfigData {
public:
    virtual ~RemoteConfigData() = default;
    RemoteConfigData() = default;
    RemoteConfigData(const RemoteConfigData&) = default;
    RemoteConfigData& operator=(const RemoteConfigData&) = default;
    RemoteConfigData(RemoteConfigData&&) = default;
    RemoteConfigData& operator=(RemoteConfigData&&) = default;

    // The record came from the server in this run.
    bool IsRemote = false;
    // The record came from the local cache in this run. The order generation table also sets it
    // once its item map is built (MergeOrderGenerationData::GetItems).
    bool IsCached = false;

    bool IsModified() const { return IsCached || IsRemote; }
    // Called on the record in force after every server exchange, whether or not the server sent
    // this table.
    virtual void Apply() {}
};

}  // namespace game
