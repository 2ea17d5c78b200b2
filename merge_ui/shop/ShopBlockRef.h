#pragma once
// A weak hold on a shop block found through its player-data entity, for screens that act on a
// block later (a tap, a cached window): once the shop drops the block, the screen finds none
// instead of a block that is gone.

#include "platform/base/Ref.h"

namespace game {

class AShopBlock;

// The block's own shared hold, weakly; empty for a block no player-data entity holds.
platform::WeakRef<AShopBlock> WeakShopBlock(const AShopBlock* block);

}  // namespace game
