#pragma once
// Pass-through chips and their goals as the rest of the board sees them. The least form: the
// chip is only a type that nothing may damage, and a goal knows its skin but values no slot
// yet, so ratings that ask it add nothing.

#include <cstdint>

#include "board/contents/AChip.h"
#include "board/contents/Capabilities.h"
#include "match3/ALevelGoal.h"

namespace game {

class PassThroughChip : public AChip {
public:
    bool CanReceiveDamage(game::HitReason reason) override {
        (void)reason;
        return false;
    }
};

class PassThroughGoal : public ALevelGoal, public ISkinned {
public:
    int32_t GetSkinsCount() const override { return 0; }
    int32_t GetSkinIndex() const override { return _skinIndex; }
    void SetSkin(int32_t index) override { _skinIndex = index; }

private:
    int32_t _skinIndex = 0;
};

}  // namespace game
