#pragma once
// The shop's remote table: its blocks, their items and schedules. A new text always replaces the
// record; one that cannot be read gives the default record (logged), so the shop never sells from
// a half-read table.

#include <string_view>
#include <utility>

#include "core/data/ShopBlock.h"
#include "platform/base/Ref.h"
#include "services/config/ARemoteConfig.h"
#include "services/config/RemoteConfigData.h"

namespace game {

// The table's record as the remote store holds it.
class ShopRemoteConfigData final : public RemoteConfigData, public ShopConfigData {
public:
    ShopRemoteConfigData() = default;
    explicit ShopRemoteConfigData(ShopConfigData data) : ShopConfigData(std::move(data)) {}
};

class ShopConfig : public ARemoteConfig {
public:
    platform::Ref<ShopRemoteConfigData> shopConfig = platform::MakeRef<ShopRemoteConfigData>();

    ConfigType Type() const override { return ConfigType::MergeShop; }
    platform::Ref<RemoteConfigData> Config() const override { return shopConfig; }
    // Always replaces the record; false when the text could not be read.
    bool OverrideData(std::string_view jsonData) override;

    // The text read as a shop table; the default record, logged, when it cannot be read.
    static ShopConfigData Parse(std::string_view jsonData, bool& read);
};

}  // namespace game
