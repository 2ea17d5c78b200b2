#pragma once
// The player-level table of the remote configuration: one row per player level, with the
// experience the level needs, its level-up rewards and the limits of the merge orders at it.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "core/data/Resource.h"
#include "core/extensions/SerializableDictionary.h"
#include "platform/base/Ref.h"
#include "platform/json/Record.h"
#include "services/config/ARemoteConfig.h"
#include "services/config/RemoteConfigData.h"

namespace game {

class PlayerLevelData {
public:
    int32_t Level = 0;
    // The experience needed to complete this level.
    int32_t Experience = 0;
    ResourceList Rewards;
    float MinOrderLabor = 0.f;
    float MaxOrderLabor = 0.f;
    // Coins a generated order pays per unit of labour.
    float OrderRewardCoeff = 0.f;
    // How many merge orders the board shows at once at this level.
    int32_t MaxOrdersCount = 0;
    // The spawner names whose chains orders may ask for, comma-separated.
    std::string AvailableSpawners;

    PLAT_RECORD(PlayerLevelData, F(Level), F(Experience), F(Rewards), F(MinOrderLabor), F(MaxOrderLabor),
                F(OrderRewardCoeff), F(MaxOrdersCount), F(AvailableSpawners))
};

class PlayerLevelsConfigData : public RemoteConfigData {
public:
    // Level number -> its row.
    SerializableDictionary<int32_t, PlayerLevelData>& Levels() { return levels; }
    const SerializableDictionary<int32_t, PlayerLevelData>& Levels() const { return levels; }

    // Stored as "_levels"; kept public under this name for the code that fills it directly.
    SerializableDictionary<int32_t, PlayerLevelData> levels;

    PLAT_RECORD(PlayerLevelsConfigData, FN(levels, "_levels"))
};

// The remote table of the player levels.
class PlayerLevelsConfig : public AGoogleSheetRemoteConfig {
public:
    platform::Ref<PlayerLevelsConfigData> config = platform::MakeRef<PlayerLevelsConfigData>();

    ConfigType Type() const override { return ConfigType::PlayerLevelConfig; }
    platform::Ref<RemoteConfigData> Config() const override { return config; }
    // Takes the JSON's table whatever its content; empty or unreadable JSON keeps the current
    // table (logged) and returns false.
    bool OverrideData(std::string_view jsonData) override;
    // Empties the level map.
    void Clear() override;
};

// Puts the player-level table of the remote tables in place as core's level lookup
// (ResourceServices::levelConfigs); the start-up calls it once the contexts exist.
void InstallPlayerLevelConfigs();

}  // namespace game
