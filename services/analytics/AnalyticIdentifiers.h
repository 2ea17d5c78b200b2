/*
 * Keeps shared place texts as compile-time constants, so screens reporting the same place spell it
 * alike.
 */
#pragma once
// The place texts of resource changes that several screens share.

namespace game {

struct AnalyticIdentifiers {
    static constexpr const char* Energy = "BuyEnergy";
    static constexpr const char* SpeedUpSpawner = "SpeedUpSpawner";
    static constexpr const char* SpeedUpChest = "SpeedUpChest";
    static constexpr const char* ShopSale = "ShopSale";
    static constexpr const char* ShopOldBox = "ShopOldBox";
    // The texts, not the constant names, reach the records: Inventory yields "InventorySlot", and
    // the soft and hard currency records lower-case it to "inventoryslot".
    static constexpr const char* Inventory = "InventorySlot";
    static constexpr const char* ShopBuy = "ShopBuy";
    static constexpr const char* BurstMerge = "BurstMerge";
    static constexpr const char* Order = "order";
    static constexpr const char* Restore = "restore";
};

}  // namespace game
