/*
 * Loads the merge tables from JSON: an OverrideData reads a new record and puts it in place only
 * when the reading succeeds, otherwise it returns false and the current record stays. The settings
 * table passes NewData's values as its starting record, while the other tables go through Replace.
 * MergeTableSource answers core's questions from the RemoteConfigs registry, and does so once
 * InstallMergeConfigSource has set it.
 */
#include "merge/config/MergeConfigs.h"

#include <optional>
#include <utility>

#include "core/helpers/RemoteConfigSource.h"
#include "services/config/RemoteConfigs.h"
#include "services/config/RemoteTableReader.h"
#include "services/config/ShopConfig.h"

namespace game {

namespace {

// A fresh record read from the JSON replaces the one in `field`; holders of the old record keep
// their copy.
template <class T>
bool Replace(std::string_view json, const char* name, platform::Ref<T>& field) {
    std::optional<T> read = ReadRemoteTable<T>(json, name);
    if (!read) return false;
    // A bare pointer to the old record stays valid past this line only while some other reference
    // holds that record.
    field = platform::MakeRef<T>(std::move(*read));
    return true;
}

class MergeTableSource final : public IRemoteConfigSource {
public:
    // The registry is asked on each call and nothing is cached, so a replaced table shows at the
    // next call. Without a table the caller gets no value and has to choose its own.
    std::optional<int32_t> EnergyRestoreCooldownSeconds() const override {
        platform::Ref<MergeConfigData> table;
        if (!RemoteConfigs::TryGetConfigByType(ConfigType::Merge, table)) return std::nullopt;
        return table->EnergyRestoreCooldownSeconds;
    }
    const ShopConfigData* MergeShop() const override {
        platform::Ref<ShopRemoteConfigData> table;
        if (!RemoteConfigs::TryGetConfigByType(ConfigType::MergeShop, table) || !table) return nullptr;
        // The local reference ends with the call, so the record lives on through its other
        // holders, and the pointer should not be kept across a change of the table.
        return table.get();
    }
};

}  // namespace

void InstallMergeConfigSource() {
    RemoteConfigSource::Set(platform::MakeRef<MergeTableSource>());
}

platform::Ref<MergeConfigData> MergeConfig::NewData() {
    auto data = platform::MakeRef<MergeConfigData>();
    data->EnergyRestoreCooldownSeconds = 120;
    data->BubblesUnlockPlayerLevel = 4;
    data->MaxBubblesOnTheField = 4;
    data->MaxPriceForStandartBubbleAds = 3;
    data->StandartBubblesCumulationSeconds = 600;
    return data;
}

bool MergeConfig::OverrideData(std::string_view jsonData) {
    // The starting values are a fresh NewData and not the current record, so nothing carries over
    // from an earlier override. JSON that gives only a MaxBubblesOnTheField of 6 yields 6, with
    // level 4 and 600 s beside it.
    std::optional<MergeConfigData> read = ReadRemoteTable<MergeConfigData>(jsonData, "Merge config", *NewData());
    if (!read) return false;
    mergeConfig = platform::MakeRef<MergeConfigData>(std::move(*read));
    return true;
}

// Replace takes the record type from the field passed in, so these overrides differ only in the
// table name and the field.
bool MergeElementsConfig::OverrideData(std::string_view jsonData) {
    return Replace(jsonData, "Merge elements config", mergeElementsData);
}
bool MergeSpawnersConfig::OverrideData(std::string_view jsonData) {
    return Replace(jsonData, "Merge spawners config", mergeSpawners);
}
bool MergeResourcesConfig::OverrideData(std::string_view jsonData) {
    return Replace(jsonData, "Merge resources config", mergeResources);
}
bool MergeProbabilitiesConfig::OverrideData(std::string_view jsonData) {
    return Replace(jsonData, "Merge probabilities config", mergeProbabilities);
}
bool MergeOrdersConfig::OverrideData(std::string_view jsonData) {
    return Replace(jsonData, "Merge orders config", mergeOrders);
}
// Items and Entries sit in one record, so both lists change together.
bool MergeOrderGenerationConfig::OverrideData(std::string_view jsonData) {
    return Replace(jsonData, "Merge order generation config", mergeOrderGenerationData);
}
bool MergeChestsConfig::OverrideData(std::string_view jsonData) {
    return Replace(jsonData, "Merge chests config", mergeChests);
}
bool MergeInventoryConfig::OverrideData(std::string_view jsonData) {
    return Replace(jsonData, "Merge inventory config", mergeInventory);
}
bool MergeCombinationsConfig::OverrideData(std::string_view jsonData) {
    return Replace(jsonData, "Merge combinations config", mergeCombinations);
}
bool PredefinedDropConfig::OverrideData(std::string_view jsonData) {
    return Replace(jsonData, "Predefined drop config", predefinedDrop);
}

bool MergeChestsConfig::TryGetChest(const std::string& name, MergeChestData& data) const {
    for (const MergeChestData& row : mergeChests->ChestsData) {
        if (row.N != name) continue;
        data = row;
        return true;
    }
    // Whatever the caller had in data is wiped on a miss too.
    data = MergeChestData();
    return false;
}

}  // namespace game
