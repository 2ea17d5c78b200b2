// Core's level lookup over the remote tables, apart from the table's record so that readers of
// the record alone need not bring the tables in.
#include "services/config/PlayerLevelsConfigData.h"

#include "core/data/ResourceServices.h"
#include "services/config/RemoteConfigs.h"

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

}  // namespace game
