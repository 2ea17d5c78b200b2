#pragma once
// The match-3 rule; only what the board core reads of it so far (its falling controller).

#include "match3/Falling.h"
#include "match3/LevelRule.h"
#include "platform/base/Ref.h"

namespace game {

class Match3SwapRule : public LevelRule {
public:
    Match3SwapRule() = default;
    // A copy gets a falling controller of its own: one shared with the template would carry
    // the chips and queued cells of every session played from it.
    Match3SwapRule(const Match3SwapRule& o) : LevelRule(o), IsDoubleReward(o.IsDoubleReward) {}

    // Coin rewards of the level are paid twice over.
    bool IsDoubleReward = false;
    platform::Ref<game::Falling> Falling = platform::MakeRef<game::Falling>();
};

}  // namespace game
