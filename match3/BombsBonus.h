#pragma once
// The bonus of a won match-3 level that turns the moves left into bombs. The rule's bonus time
// looks for the pool's first template of this class; its play comes with its own work.

#include "board/contents/CompleteBonus.h"

namespace game {

class BombsBonus : public CompleteBonus {};

}  // namespace game
