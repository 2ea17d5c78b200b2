/*
 * Gives the remote merge tables their record types: mostly a single list of rows, and for the
 * merge settings a mix of lists and numbers. The config classes hold one such record each and
 * replace it whole when new JSON is read, so these types carry data and no logic. The aliases at
 * the end are second names for the same types, and a reference to one is a reference to the other.
 */
#pragma once
// The remote merge tables, each holding its rows under the list member the balance update
// reads. The kind of each is named beside it.

#include <cstdint>
#include <vector>

#include "merge/config/MergeItemRecords.h"
#include "merge/config/MergeOrderRecords.h"
#include "merge/config/MergePredefinedDrops.h"
#include "platform/json/Record.h"
#include "services/config/RemoteConfigData.h"

namespace game {

// ConfigType::Merge: the merge settings.
class MergeConfigData : public RemoteConfigData {
public:
    // The lists start empty, and MergeConfig::NewData leaves them so; it sets only the numbers.
    std::vector<MergeBubbleData> BubbleData;
    MergeAdditionalOrderRewardsData AdditionalOrderRewardsData;
    std::vector<MergeToolData> ToolsData;
    // This zero and the two below hold only for a record made directly; the one MergeConfig starts
    // with comes from NewData, which sets 4, 4 and 600.
    int32_t MaxBubblesOnTheField = 0;
    int32_t BubblesUnlockPlayerLevel = 0;
    int32_t StandartBubblesCumulationSeconds = 0;
    // NewData sets this and the ad price again to the same 120 and 3, so a changed default has to
    // be changed in both places.
    int32_t EnergyRestoreCooldownSeconds = 120;
    int32_t MaxPriceForStandartBubbleAds = 3;

    // The members are listed a second time here, so a new setting needs its own F entry to be part
    // of the record.
    PLAT_RECORD(MergeConfigData, F(BubbleData), F(AdditionalOrderRewardsData), F(ToolsData), F(MaxBubblesOnTheField),
                F(BubblesUnlockPlayerLevel), F(StandartBubblesCumulationSeconds), F(EnergyRestoreCooldownSeconds),
                F(MaxPriceForStandartBubbleAds))
};

// ConfigType::MergeElements.
class MergeElementsConfigData : public RemoteConfigData {
public:
    std::vector<MergeElementData> ElementsData;

    PLAT_RECORD(MergeElementsConfigData, F(ElementsData))
};

// ConfigType::MergeSpawners.
class MergeSpawnersConfigData : public RemoteConfigData {
public:
    // Spawners share the row type of the elements; the record type and the list name are what keep
    // the two tables apart.
    std::vector<MergeElementData> SpawnersData;

    PLAT_RECORD(MergeSpawnersConfigData, F(SpawnersData))
};

// ConfigType::MergeResources.
class MergeResourcesConfigData : public RemoteConfigData {
public:
    std::vector<MergeResourceData> ResourcesData;

    PLAT_RECORD(MergeResourcesConfigData, F(ResourcesData))
};

// ConfigType::MergeProbabilities.
class MergeProbabilitiesConfigData : public RemoteConfigData {
public:
    // MergeProbabilitiesData already names the row, which is why this record has no short alias
    // below.
    std::vector<MergeProbabilitiesData> ProbabilitiesData;

    PLAT_RECORD(MergeProbabilitiesConfigData, F(ProbabilitiesData))
};

// ConfigType::MergeOrder.
class MergeOrderConfigData : public RemoteConfigData {
public:
    std::vector<MergeOrderData> OrdersData;

    PLAT_RECORD(MergeOrderConfigData, F(OrdersData))
};

// ConfigType::MergeChests.
class MergeChestsConfigData : public RemoteConfigData {
public:
    // Row order matters when a name occurs twice: TryGetChest returns the earlier row.
    std::vector<MergeChestData> ChestsData;

    PLAT_RECORD(MergeChestsConfigData, F(ChestsData))
};

// ConfigType::MergeInventory.
class MergeInventoryConfigData : public RemoteConfigData {
public:
    std::vector<MergeInventoryCellData> InventoryData;

    PLAT_RECORD(MergeInventoryConfigData, F(InventoryData))
};

// ConfigType::MergeCombinations.
class MergeCombinationsConfigData : public RemoteConfigData {
public:
    std::vector<MergeCombinationData> CombinationsData;

    PLAT_RECORD(MergeCombinationsConfigData, F(CombinationsData))
};

// ConfigType::PredefinedDrop.
class PredefinedDropConfigData : public RemoteConfigData {
public:
    // PredefinedDropConfig has Clear but no Add, so OverrideData is its own way of filling this
    // list.
    std::vector<MergePredefinedDropData> DropsData;

    PLAT_RECORD(PredefinedDropConfigData, F(DropsData))
};

// ConfigType::MergeOrderGenerationData is MergeOrderGenerationData itself.

// The records under the names the remote tables know them by.
using MergeElementsData = MergeElementsConfigData;
using MergeSpawnersData = MergeSpawnersConfigData;
using MergeResourcesData = MergeResourcesConfigData;
using MergeOrdersData = MergeOrderConfigData;
using MergeChestsData = MergeChestsConfigData;
using MergeInventoryData = MergeInventoryConfigData;
using MergeCombinationsData = MergeCombinationsConfigData;
using PredefinedDropData = PredefinedDropConfigData;

}  // namespace game
