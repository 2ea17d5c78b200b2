#pragma once
// The eleven remote tables of the merge board's balance. Each holds one record and replaces it
// whole, with no version rule, by one read from the server's or the cached JSON; unreadable
// JSON keeps the record (logged). Clear and the Add operations serve the spreadsheet import.

#include <string>
#include <string_view>

#include "merge/config/MergeConfigTables.h"
#include "merge/config/MergeOrderRecords.h"
#include "platform/base/Ref.h"
#include "services/config/ARemoteConfig.h"

namespace game {

class MergeConfig : public ARemoteConfig {
public:
    platform::Ref<MergeConfigData> mergeConfig = NewData();

    // A record with the settings a JSON text that lacks them reads as: an energy restore period
    // of 120 s, bubbles from level 4, at most 4 on the field, an ad price of at most 3 and 600 s
    // of cumulation.
    static platform::Ref<MergeConfigData> NewData();

    ConfigType Type() const override { return ConfigType::Merge; }
    platform::Ref<RemoteConfigData> Config() const override { return mergeConfig; }
    bool OverrideData(std::string_view jsonData) override;
};

class MergeElementsConfig : public AGoogleSheetRemoteConfig {
public:
    platform::Ref<MergeElementsData> mergeElementsData = platform::MakeRef<MergeElementsData>();

    ConfigType Type() const override { return ConfigType::MergeElements; }
    platform::Ref<RemoteConfigData> Config() const override { return mergeElementsData; }
    bool OverrideData(std::string_view jsonData) override;
    void Clear() override { mergeElementsData->ElementsData.clear(); }
    void Add(const MergeElementData& row) { mergeElementsData->ElementsData.push_back(row); }
};

class MergeSpawnersConfig : public AGoogleSheetRemoteConfig {
public:
    platform::Ref<MergeSpawnersData> mergeSpawners = platform::MakeRef<MergeSpawnersData>();

    ConfigType Type() const override { return ConfigType::MergeSpawners; }
    platform::Ref<RemoteConfigData> Config() const override { return mergeSpawners; }
    bool OverrideData(std::string_view jsonData) override;
    void Clear() override { mergeSpawners->SpawnersData.clear(); }
    void Add(const MergeElementData& row) { mergeSpawners->SpawnersData.push_back(row); }
};

class MergeResourcesConfig : public AGoogleSheetRemoteConfig {
public:
    platform::Ref<MergeResourcesData> mergeResources = platform::MakeRef<MergeResourcesData>();

    ConfigType Type() const override { return ConfigType::MergeResources; }
    platform::Ref<RemoteConfigData> Config() const override { return mergeResources; }
    bool OverrideData(std::string_view jsonData) override;
    void Clear() override { mergeResources->ResourcesData.clear(); }
    void Add(const MergeResourceData& row) { mergeResources->ResourcesData.push_back(row); }
};

class MergeProbabilitiesConfig : public AGoogleSheetRemoteConfig {
public:
    platform::Ref<MergeProbabilitiesConfigData> mergeProbabilities =
        platform::MakeRef<MergeProbabilitiesConfigData>();

    ConfigType Type() const override { return ConfigType::MergeProbabilities; }
    platform::Ref<RemoteConfigData> Config() const override { return mergeProbabilities; }
    bool OverrideData(std::string_view jsonData) override;
    void Clear() override { mergeProbabilities->ProbabilitiesData.clear(); }
    void Add(const MergeProbabilitiesData& row) { mergeProbabilities->ProbabilitiesData.push_back(row); }
};

class MergeOrdersConfig : public AGoogleSheetRemoteConfig {
public:
    platform::Ref<MergeOrdersData> mergeOrders = platform::MakeRef<MergeOrdersData>();

    ConfigType Type() const override { return ConfigType::MergeOrder; }
    platform::Ref<RemoteConfigData> Config() const override { return mergeOrders; }
    bool OverrideData(std::string_view jsonData) override;
    void Clear() override { mergeOrders->OrdersData.clear(); }
    void Add(const MergeOrderData& row) { mergeOrders->OrdersData.push_back(row); }
};

class MergeOrderGenerationConfig : public AGoogleSheetRemoteConfig {
public:
    platform::Ref<MergeOrderGenerationData> mergeOrderGenerationData =
        platform::MakeRef<MergeOrderGenerationData>();

    ConfigType Type() const override { return ConfigType::MergeOrderGenerationData; }
    platform::Ref<RemoteConfigData> Config() const override { return mergeOrderGenerationData; }
    bool OverrideData(std::string_view jsonData) override;
    void Clear() override {
        mergeOrderGenerationData->Items.clear();
        mergeOrderGenerationData->Entries.clear();
    }
    void AddItem(const MergeOrderItemData& row) { mergeOrderGenerationData->Items.push_back(row); }
    void AddEntry(const MergeOrderGenerationDataEntry& row) { mergeOrderGenerationData->Entries.push_back(row); }
};

class MergeChestsConfig : public AGoogleSheetRemoteConfig {
public:
    platform::Ref<MergeChestsData> mergeChests = platform::MakeRef<MergeChestsData>();

    ConfigType Type() const override { return ConfigType::MergeChests; }
    platform::Ref<RemoteConfigData> Config() const override { return mergeChests; }
    bool OverrideData(std::string_view jsonData) override;
    void Clear() override { mergeChests->ChestsData.clear(); }
    void Add(const MergeChestData& row) { mergeChests->ChestsData.push_back(row); }
    // The first chest row named `name` (ordinal); false with an empty row when none is.
    bool TryGetChest(const std::string& name, MergeChestData& data) const;
};

class MergeInventoryConfig : public AGoogleSheetRemoteConfig {
public:
    platform::Ref<MergeInventoryData> mergeInventory = platform::MakeRef<MergeInventoryData>();

    ConfigType Type() const override { return ConfigType::MergeInventory; }
    platform::Ref<RemoteConfigData> Config() const override { return mergeInventory; }
    bool OverrideData(std::string_view jsonData) override;
    void Clear() override { mergeInventory->InventoryData.clear(); }
    void Add(const MergeInventoryCellData& row) { mergeInventory->InventoryData.push_back(row); }
};

// Exchanged and cached like the others; no game code reads it.
class MergeCombinationsConfig : public AGoogleSheetRemoteConfig {
public:
    platform::Ref<MergeCombinationsData> mergeCombinations = platform::MakeRef<MergeCombinationsData>();

    ConfigType Type() const override { return ConfigType::MergeCombinations; }
    platform::Ref<RemoteConfigData> Config() const override { return mergeCombinations; }
    bool OverrideData(std::string_view jsonData) override;
    void Clear() override { mergeCombinations->CombinationsData.clear(); }
    void Add(const MergeCombinationData& row) { mergeCombinations->CombinationsData.push_back(row); }
};

class PredefinedDropConfig : public AGoogleSheetRemoteConfig {
public:
    platform::Ref<PredefinedDropData> predefinedDrop = platform::MakeRef<PredefinedDropData>();

    ConfigType Type() const override { return ConfigType::PredefinedDrop; }
    platform::Ref<RemoteConfigData> Config() const override { return predefinedDrop; }
    bool OverrideData(std::string_view jsonData) override;
    void Clear() override { predefinedDrop->DropsData.clear(); }
};

// Puts the Merge table of the remote tables in place as what core reads the energy restore period
// from (TimeHelper); the start-up calls it once the contexts exist.
void InstallMergeConfigSource();

}  // namespace game
