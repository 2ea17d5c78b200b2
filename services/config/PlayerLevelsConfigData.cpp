#include "services/config/PlayerLevelsConfigData.h"

#include <optional>

#include "services/config/RemoteTableReader.h"

namespace game {

void PlayerLevelsConfig::OverrideData(std::string_view jsonData) {
    std::optional<PlayerLevelsConfigData> read =
        ReadRemoteTable<PlayerLevelsConfigData>(jsonData, "Player levels config");
    if (!read) return;
    // Overwritten in place: whoever already holds the table (the remote tables by kind) sees the
    // new rows.
    if (!config) config = platform::MakeRef<PlayerLevelsConfigData>();
    config->Levels() = std::move(read->Levels());
}

void PlayerLevelsConfig::Clear() {
    if (config) config->Levels().Clear();
}

}  // namespace game
