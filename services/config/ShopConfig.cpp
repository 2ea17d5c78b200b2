/*
 * Turns the shop's JSON text into a new record, falling back to a default one when reading fails.
 */
#include "services/config/ShopConfig.h"

#include <optional>
#include <utility>

#include "services/config/RemoteTableReader.h"

namespace game {

ShopConfigData ShopConfig::Parse(std::string_view jsonData, bool& read) {
    std::optional<ShopConfigData> table = ReadRemoteTable<ShopConfigData>(jsonData, "Merge shop config");
    read = table.has_value();
    if (!table) {
        platform::Debug::LogError("Merge shop config: the default table is used");
        return ShopConfigData();
    }
    return std::move(*table);
}

bool ShopConfig::OverrideData(std::string_view jsonData) {
    bool read = false;
    // A new object each time: whoever holds the earlier record keeps seeing the old table.
    shopConfig = platform::MakeRef<ShopRemoteConfigData>(Parse(jsonData, read));
    return read;
}

}  // namespace game
