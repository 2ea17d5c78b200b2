#pragma once
// The loot-box section of the remote configuration: the boxes by id with their items, replaced
// only by data of the same or a newer version.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/data/Resource.h"
#include "platform/base/Ref.h"
#include "platform/json/Record.h"
#include "platform/json/SerializableDictionary.h"
#include "services/config/ARemoteConfig.h"
#include "services/config/RemoteConfigData.h"

namespace game {

struct LootBoxItem {
    ::game::Resource Resource;
    float Probability = 0;
    int32_t Min = 0;
    int32_t Max = 0;

    // Items are the same drop when their resources are equal.
    friend bool operator==(const LootBoxItem& a, const LootBoxItem& b) { return a.Resource == b.Resource; }

    PLAT_RECORD(LootBoxItem, F(Resource), F(Probability), F(Min), F(Max))
};

struct LootBox {
    std::string ID;
    int32_t Count = 0;
    std::vector<LootBoxItem> Items;

    // One opening: the guaranteed items, each weighted item topped up to its minimum, then
    // weighted draws up to Count; equal drops merged in the order they first appeared. The box
    // is not changed. An item's drops are counted by resource type and id.
    std::vector<::game::Resource> Open() const;

    PLAT_RECORD(LootBox, F(ID), F(Count), F(Items))
};

class LootBoxConfigData : public RemoteConfigData {
public:
    int32_t Version = 0;
    platform::SerializableDictionary<std::string, LootBox> Boxes;

    PLAT_RECORD(LootBoxConfigData, F(Version), F(Boxes))
};

class LootBoxConfig : public AGoogleSheetRemoteConfig {
public:
    platform::Ref<LootBoxConfigData> Data = platform::MakeRef<LootBoxConfigData>();

    ConfigType Type() const override { return ConfigType::LootBoxes; }
    platform::Ref<RemoteConfigData> Config() const override { return Data; }
    // Takes the JSON's data when its Version is at least the current one; an older version, empty
    // or unreadable JSON keeps the current data (the last two logged, and false).
    bool OverrideData(std::string_view json) override;
    void Clear() override;
    // Loot boxes are read where they are opened; nothing to apply.
    void Apply() {}
};

}  // namespace game
