#pragma once
// The match-3 rule; only what the board core reads of it so far (its falling controller).

#include "match3/Falling.h"
#include "match3/LevelRule.h"
#include "platform/base/Ref.h"

namespace game {

class Match3SwapRule : public LevelRule {
public:
    // Coin rewards of the level are paid twice over.
    bool IsDoubleReward = false;
    platform::Ref<game::Falling> Falling = platform::MakeRef<game::Falling>();
};

}  // namespace game
