#pragma once
// What the entity model reads of a shop block held by a player-data ShopBlock component. The
// shop derives its blocks from this and puts them on entities when it initialises.

#include <cstdint>

namespace platform {
class JsonWriter;
}

namespace game {

class AShopBlock {
public:
    virtual ~AShopBlock() = default;
    // How many of the block's items are free to take now.
    virtual int32_t GetAvailableFreeItemCount() const = 0;
    // The block's kind (a ShopBlockType value; 0 is the empty kind).
    virtual int32_t Type() const { return 0; }
    // Writes the block's save record as one JSON object; the profile save keeps it by kind.
    virtual void WriteSaveData(platform::JsonWriter& writer) const;
};

}  // namespace game
