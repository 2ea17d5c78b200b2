#pragma once
// The shop's blocks: the energy block, whose price doubles with every paid purchase, the gem
// block, whose grants a running bank offer multiplies, the sale block, whose assortment is made
// from the player's merge game at every refresh, and the empty block of an unknown type.

#include <cstdint>
#include <string>
#include <vector>

#include "core/data/ShopBlock.h"

namespace game {

class EmptyShopBlock final : public AShopBlock {
public:
    int32_t Type() const override { return static_cast<int32_t>(ShopBlockType::Empty); }
};

class EnergyShopBlock final : public AShopBlock {
public:
    int32_t Type() const override { return static_cast<int32_t>(ShopBlockType::Energy); }
    // cost x 2^n; a price past the 32-bit range stays at its largest value, so it cannot be
    // afforded instead of wrapping to a price that pays the player.
    int32_t GetCostModification(int32_t cost, int32_t paidPurchases) const override;
};

class GemShopBlock final : public AShopBlock {
public:
    static constexpr const char* BankOfferClassName = "BankOfferBehaviour";
    int32_t Type() const override { return static_cast<int32_t>(ShopBlockType::Gem); }
    // The running bank offer's multiplier; 1 without one.
    int32_t GetModificator() const override;
};

class SaleShopBlock final : public AShopBlock {
public:
    static constexpr int32_t ItemsCount = 6;
    static constexpr int32_t ShopItemCount = 5;

    int32_t Type() const override { return static_cast<int32_t>(ShopBlockType::Sale); }
    void Initialize(const ShopBlockSaveData& save) override;
    const std::vector<ShopItemData>& GetContent() const override { return _content; }
    int32_t GetShopItemCount(const ShopItemData& item) const override;
    // Energy of the block's EnergyBonus for each gem of the item's price.
    bool TryGetEnergyBonus(const ShopItemData& item, Resource& bonus) const override;

    std::vector<ShopItemData> GenerateSale() const;
    // The spawners unlocked at the player's level; none (logged) when the level has no row.
    std::vector<std::string> GetAvailableSpawners() const;
    // Each element id once for every unlocked spawner product it is made from.
    std::vector<std::string> GetAvailableElements(const std::vector<std::string>& allElements) const;
    // The sale item for a merge element id, priced from the elements table; none when the table
    // lacks it.
    static bool CreateSaleShopMergeItem(const std::string& itemId, const std::string& resourceId, ShopItemData& item);
    bool CreateSaleShopItem(const std::string& itemId, const ShopItemSaveData& record, ShopItemData& item) const;
    static ShopItemSaveData FromShopItem(const ShopItemData& item);

protected:
    void BeforeUpdate(bool isForce) override;

private:
    std::vector<ShopItemData> _content;
};

}  // namespace game
