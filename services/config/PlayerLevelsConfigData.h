#pragma once
// The player-level table of the remote configuration: one row per player level. A least form
// holding the columns read so far.

#include <cstdint>
#include <string>

#include "platform/base/Dictionary.h"
#include "services/config/RemoteConfigData.h"

namespace game {

class PlayerLevelData {
public:
    // How many merge orders the board shows at once at this level.
    int32_t MaxOrdersCount = 0;
    // Coins a generated order pays per unit of labour.
    float OrderRewardCoeff = 0.f;
    // The spawner names whose chains orders may ask for, comma-separated.
    std::string AvailableSpawners;
    // The experience needed to complete this level.
    int32_t Experience = 0;
};

class PlayerLevelsConfigData : public RemoteConfigData {
public:
    platform::Dictionary<int32_t, PlayerLevelData> levels;
};

}  // namespace game
