#pragma once
// The booster a level's dialogue unlocks: read from the tutorial settings and announced by the
// board's hub when its tutorial starts.

#include <cstdint>

#include "board/engine/BoardEnums.h"
#include "platform/json/Record.h"

namespace game {

// The booster, with the level's place in the level order.
class DetailedUnlockInfo {
public:
    M3BoosterType type = M3BoosterType::Unknown;
    int32_t unlockOnLevel = 0;

    PLAT_RECORD(DetailedUnlockInfo, F(type), F(unlockOnLevel))
};

}  // namespace game
