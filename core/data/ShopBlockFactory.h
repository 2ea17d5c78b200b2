#pragma once
// Makes the block object of a shop block type. The shop puts its factory in the player data
// when it starts; the entity model cannot make blocks itself.

#include "core/data/ShopBlock.h"
#include "platform/base/Ref.h"

namespace game {

class ShopBlockFactory {
public:
    virtual ~ShopBlockFactory() = default;
    // A new block for the type; it holds no configuration until its Initialize runs.
    virtual platform::Ref<AShopBlock> CreateBlock(ShopBlockType type) = 0;
};

}  // namespace game
