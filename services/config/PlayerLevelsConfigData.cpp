#include "services/config/PlayerLevelsConfigData.h"

#include <optional>

#include "core/data/ResourceServices.h"
#include "services/config/RemoteConfigs.h"
#include "services/config/RemoteTableReader.h"

namespace game {

namespace {

// Core's view of the player-level table: the rows of the remote table loaded now.
class RemotePlayerLevels final : public IPlayerLevelConfigs {
public:
    bool TryGetLevel(int32_t level, platform::Ref<PlayerLevelData>& data) override {
        data = nullptr;
        platform::Ref<PlayerLevelsConfigData> table;
        if (!RemoteConfigs::TryGetConfigByType(ConfigType::PlayerLevelConfig, table) || !table) return false;
        const PlayerLevelData* row = table->Levels().Find(level);
        if (!row) return false;
        data = platform::MakeRef<PlayerLevelData>(*row);
        return true;
    }
};

}  // namespace

void InstallPlayerLevelConfigs() { ResourceServices::Get().levelConfigs = platform::MakeRef<RemotePlayerLevels>(); }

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
