#pragma once
// What the entity model reads of a shop block held by a player-data ShopBlock component. The
// shop derives its blocks from this and puts them on entities when it initialises.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/data/Resource.h"
#include "core/data/ResourceCollectTarget.h"

namespace platform {
class JsonWriter;
}

namespace game {

// One item a shop block sells: its goods and its price (a Coin or Gem resource; none for an
// item that costs nothing).
struct ShopItemData {
    std::string Id;
    std::vector<Resource> Resources;
    std::vector<Resource> Cost;
};

// Where the goods of a purchase fly from, by the good's resource type.
using ShopPurchaseTargets = std::vector<std::pair<ResourceType, ResourceCollectTarget>>;

class AShopBlock {
public:
    virtual ~AShopBlock() = default;
    // How many of the block's items are free to take now.
    virtual int32_t GetAvailableFreeItemCount() const = 0;
    // The block's kind (a ShopBlockType value; 0 is the empty kind).
    virtual int32_t Type() const { return 0; }
    // Writes the block's save record as one JSON object; the profile save keeps it by kind.
    virtual void WriteSaveData(platform::JsonWriter& writer) const;

    // The block's items; none for a block without goods.
    virtual const std::vector<ShopItemData>& GetContent() const;
    // The item of that id among the content, or none.
    const ShopItemData* FindItem(const std::string& id) const;
    // True with the item's price as the block changes it (the energy block doubles it for every
    // purchase not paid by an ad in the block's period); false for an item without a price.
    virtual bool TryGetCost(const ShopItemData& item, Resource& cost) const;
    // Buys the item: spends its price (nothing happens when it cannot), grants the goods (each
    // flying from its entry in `targets` when it has one), counts the purchase and saves.
    virtual void TryBuyItem(const ShopItemData& item, const ShopPurchaseTargets& targets);
};

}  // namespace game
