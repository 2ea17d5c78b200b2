#pragma once
// The level's cumulative character booster as the session makes it from the template the design
// names; the booster feature's character boosters derive from it.

#include <cstdint>

#include "board/contents/ALiveContent.h"

namespace game {

class ACumulitiveBooster : public ALiveContent {
public:
    // The charge target when the level sets none.
    int32_t Amount = 0;
};

}  // namespace game
