/*
 * Reads the remote developer list and moves its ids into the existing config object, so whoever
 * holds that object sees the new list.
 */
#include "services/analytics/DeveloperListConfig.h"

#include <optional>

#include "services/config/RemoteTableReader.h"

namespace game {

bool DeveloperListConfig::OverrideData(std::string_view jsonData) {
    std::optional<DevelopersList> read = ReadRemoteTable<DevelopersList>(jsonData, "Developers list");
    if (!read) return false;
    if (!config) config = platform::MakeRef<DevelopersList>();
    config->ids = std::move(read->ids);
    return true;
}

}  // namespace game
