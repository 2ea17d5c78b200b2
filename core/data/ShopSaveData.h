#pragma once
// The saved state of the shop: one record per block with the state of each of its items, kept
// as one JSON text under "ShopBlock" in the player's key-value store.

#include <cstdint>
#include <string>
#include <vector>

#include "core/data/Resource.h"
#include "core/data/ShopTypes.h"
#include "platform/base/Dictionary.h"

namespace platform {
class JsonWriter;
}

namespace game {

class ShopItemSaveData {
public:
    int32_t PurchasedCount = 0;    // purchases since the record was made
    int32_t AdsWatchedCount = 0;   // how many of those an ad paid for
    std::vector<Resource> Resources;   // the item's grant when the record was made
    int32_t BuyModificator = 0;    // multiplier of the grant, written when a purchase is requested
    bool IsFirstForAdCost = false;
};

struct ShopBlockSaveData {
    ShopBlockType Type = ShopBlockType::Empty;
    int64_t LastBlockUpdateTimestamp = 0;   // Unix milliseconds (UTC)
    platform::Dictionary<std::string, ShopItemSaveData> Content;

    static const ShopBlockSaveData Empty;

    // Records of one block type are the same record, whatever they hold.
    bool operator==(const ShopBlockSaveData& other) const noexcept { return Type == other.Type; }
};

using ShopSaves = platform::Dictionary<ShopBlockType, ShopBlockSaveData>;

// False with `error` set, and `saves` left empty, when the text is not a shop state.
bool ReadShopSaves(const std::string& text, ShopSaves& saves, std::string& error);
std::string WriteShopSaves(const ShopSaves& saves);
// One block's record as WriteShopSaves writes it.
void WriteShopBlockSaveData(platform::JsonWriter& writer, const ShopBlockSaveData& save);

}  // namespace game
