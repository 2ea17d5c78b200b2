#include "services/config/PlayerLevelsConfigData.h"

#include <optional>

#include "services/config/RemoteTableReader.h"

namespace game {

bool PlayerLevelsConfig::OverrideData(std::string_view jsonData) {
    std::optional<PlayerLevelsConfigData> read =
        ReadRemoteTable<PlayerLevelsConfigData>(jsonData, "Player levels config");
    if (!read) return false;
    // Overwritten in place: whoever already holds the table (the remote tables by kind) sees the
    // new rows.
    if (!config) config = platform::MakeRef<PlayerLevelsConfigData>();
    config->Levels() = std::move(read->Levels());
    return true;
}

void PlayerLevelsConfig::Clear() {
    if (config) config->Levels().Clear();
}

}  // namespace game
