#pragma once
// The shared player data, and the entity of one of its unique balance components (coins, gems,
// energy, experience), made with 0 when the player has none yet so a counter always has
// something to follow.

#include "core/Contexts.h"
#include "core/contexts/PlayerDataContext.h"

namespace game {

inline PlayerDataContext* SharedPlayerData() {
    const auto& contexts = Contexts::sharedInstance();
    return contexts ? contexts->playerData() : nullptr;
}

template <class Has, class Replace, class Get>
PlayerDataEntity* BalanceEntity(Has has, Replace replace, Get get) {
    PlayerDataContext* data = SharedPlayerData();
    if (!data) return nullptr;
    if (!(data->*has)()) (data->*replace)(0);
    return (data->*get)();
}

}  // namespace game
