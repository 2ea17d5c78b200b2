#pragma once
// Rows of the remote merge tables that the orders read: predefined orders, the extra order
// rewards, and the order generation table with its timed orders.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/extensions/IWeight.h"
#include "core/extensions/SerializableDictionary.h"
#include "platform/base/Dictionary.h"
#include "platform/base/EnumInfo.h"
#include "platform/json/Record.h"
#include "services/config/RemoteConfigData.h"

namespace game {

// One predefined order (table MergeOrder).
class MergeOrderData {
public:
    std::string E1;  // first item id
    std::string E2;  // second item id, empty for none
    int32_t P = 0;   // coins reward; above 0 adds one
    std::string R;   // further reward item id, empty for none
    int32_t N = 0;   // customer
    int32_t L = 0;   // labour
    std::string B;   // blockers data, kept as text

    // One order from a tab-separated line: E1, E2, P, R, N (may be empty), B (may be empty).
    // L is not in the line. A malformed line is logged and gives none.
    static std::optional<MergeOrderData> ParseFromCSV(std::string_view line);

    PLAT_RECORD(MergeOrderData, F(E1), F(E2), F(P), F(R), F(N), F(L), F(B))
};

// The extra reward given now and then with an order.
class MergeAdditionalOrderRewardsData {
public:
    // Percent added to the stored chance of an extra reward each time an order is rewarded.
    int32_t RewardAppearPercentIncrement = 0;
    // Item id to weight.
    SerializableDictionary<std::string, float> RewardProbabilities;
    float OldBoxesProbability = 0.0f;
    // Old-box item id to the spawner whose presence lets it compete.
    SerializableDictionary<std::string, std::string> OldBoxesMap;

    PLAT_RECORD(MergeAdditionalOrderRewardsData, F(RewardAppearPercentIncrement), F(RewardProbabilities),
                F(OldBoxesProbability), F(OldBoxesMap))
};

// The order generator's settings for one kind of player.
class MergeOrderGenerationDataEntry {
public:
    int32_t OrderHistoryCapacity = 10;
    float ChanceToRepeatItem = 0.1f;
    float ChanceToRepeatCollecction = 0.3f;
    float ChanceToRepeatSpawner = 0.5f;
    float StartChanceFor2ItemsOrder = 0.35f;
    float IncrementChanceFor2ItemsOrder = 0.35f;
    // Weights and shares of a two-item order's labour given to its first item.
    std::vector<float> OrderLaborParcellingForItemsProbabilities;
    std::vector<float> OrderLaborParcellingForItemsParts;

    PLAT_RECORD(MergeOrderGenerationDataEntry, F(OrderHistoryCapacity), F(ChanceToRepeatItem),
                F(ChanceToRepeatCollecction), F(ChanceToRepeatSpawner), F(StartChanceFor2ItemsOrder),
                F(IncrementChanceFor2ItemsOrder), F(OrderLaborParcellingForItemsProbabilities),
                F(OrderLaborParcellingForItemsParts))
};

// An item orders may ask for, with its labour per grade (i + 1) of the spawner it comes from.
class MergeOrderItemData {
public:
    std::string ID;
    std::vector<float> Labors;

    PLAT_RECORD(MergeOrderItemData, F(ID), F(Labors))
};

// The generator's choice of item for a timed order.
enum class TerminableOrderType : int32_t { Accelerate = 0, Decelerate = 1 };
PLATFORM_ENUM(TerminableOrderType, Accelerate, Decelerate)

// One kind of timed order, drawn by Chance; its lifetime in minutes lies between the durations.
class TerminableVariant : public IWeight {
public:
    float Chance = 0.0f;
    int32_t MinLabor = 0;
    int32_t MaxLabor = 0;
    int32_t DurationMin = 0;
    int32_t DurationMax = 0;

    float GetWeight() const override { return Chance; }

    PLAT_RECORD(TerminableVariant, F(Chance), F(MinLabor), F(MaxLabor), F(DurationMin), F(DurationMax))
};

// Timed orders: one every TimeDeltaBetweenOrders minutes, after the player has spent energy
// drawn between the two bounds.
class MergeTerminableOrderData : public RemoteConfigData {
public:
    int32_t TimeDeltaBetweenOrders = 20;
    int32_t MinEnergySpended = 20;
    int32_t MaxEnergySpended = 50;
    std::vector<TerminableVariant> Variants;
    TerminableVariant RepeatVariant;

    PLAT_RECORD(MergeTerminableOrderData, F(TimeDeltaBetweenOrders), F(MinEnergySpended), F(MaxEnergySpended),
                F(Variants), F(RepeatVariant))
};

// The order generation table (MergeOrderGenerationData): entry 0 for players who have not
// paid, entry 1 for paying ones; the order generator picks one with CorrectGeneration.
class MergeOrderGenerationData : public RemoteConfigData {
public:
    std::vector<MergeOrderGenerationDataEntry> Entries;
    std::vector<MergeOrderItemData> Items;
    MergeTerminableOrderData TerminableData;

    // Items by ID, built from Items on the first call and whenever IsCached is cleared, then
    // kept with IsCached set. Of items sharing an ID the first is kept and the rest are logged.
    const platform::Dictionary<std::string, MergeOrderItemData>& GetItems();
    // The entry in force from now on (copied).
    void CorrectGeneration(const MergeOrderGenerationDataEntry& entry);
    // The entry set by CorrectGeneration; a default entry until then.
    const MergeOrderGenerationDataEntry& ActialEntry() const;

    int32_t OrderHistoryCapacity() const { return ActialEntry().OrderHistoryCapacity; }
    float ChanceToRepeatItem() const { return ActialEntry().ChanceToRepeatItem; }
    float ChanceToRepeatCollecction() const { return ActialEntry().ChanceToRepeatCollecction; }
    float ChanceToRepeatSpawner() const { return ActialEntry().ChanceToRepeatSpawner; }
    float StartChanceFor2ItemsOrder() const { return ActialEntry().StartChanceFor2ItemsOrder; }
    float IncrementChanceFor2ItemsOrder() const { return ActialEntry().IncrementChanceFor2ItemsOrder; }
    const std::vector<float>& OrderLaborParcellingForItemsProbabilities() const {
        return ActialEntry().OrderLaborParcellingForItemsProbabilities;
    }
    const std::vector<float>& OrderLaborParcellingForItemsParts() const {
        return ActialEntry().OrderLaborParcellingForItemsParts;
    }

private:
    // A cache of Items; not part of the table.
    platform::Dictionary<std::string, MergeOrderItemData> ItemsMap;
    std::optional<MergeOrderGenerationDataEntry> _actialEntry;
    bool _itemsBuilt = false;

public:
    PLAT_RECORD(MergeOrderGenerationData, F(Entries), F(Items), F(TerminableData))
};

// Order generation by layer; no table holds it and nothing reads it.
class MergeOrderGenerationInfo {
public:
    int32_t SpawnerLevel = 0;
    int32_t MInLayer = 0;
    int32_t MaxLayer = 0;
    int32_t Probability = 0;
    int32_t Difficulty = 0;

    PLAT_RECORD(MergeOrderGenerationInfo, F(SpawnerLevel), F(MInLayer), F(MaxLayer), F(Probability), F(Difficulty))
};

class MergeOrderGenerationInfoArray {
public:
    std::vector<MergeOrderGenerationInfo> Data;

    PLAT_RECORD(MergeOrderGenerationInfoArray, F(Data))
};

}  // namespace game
