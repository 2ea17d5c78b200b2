#pragma once
// What the entity model reads of a shop block held by a player-data ShopBlock component. The
// shop derives its blocks from this and puts them on entities when it initialises.

#include <cstdint>

namespace game {

class AShopBlock {
public:
    virtual ~AShopBlock() = default;
    // How many of the block's items are free to take now.
    virtual int32_t GetAvailableFreeItemCount() const = 0;
};

}  // namespace game
