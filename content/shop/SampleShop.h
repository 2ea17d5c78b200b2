#pragma once
// A scripted shop for the merge screens: a block with the price, stock and purchase rules of the
// shop model, and an installer that puts the sample Sale, Energy and Gem blocks on player-data
// entities and marks the shop initialised.

#include <cstdint>
#include <string>
#include <vector>

#include "core/data/ShopBlock.h"
#include "platform/base/Dictionary.h"
#include "platform/base/Ref.h"

namespace game {
class Contexts;
}

namespace game::samples {

class SampleShopBlock final : public AShopBlock {
public:
    std::vector<ShopItemData> items;
    // The price multiplier (a bank offer raises the gem block's).
    int32_t modificator = 1;
    // The sale block's energy bonus per gem of a gem price.
    int32_t energyBonusPerGem = 0;
    // Counts of the current period, by item id.
    platform::Dictionary<std::string, int32_t> purchased;
    int32_t adsWatched = 0;
    // Store purchases started and not yet delivered, by product id.
    std::vector<std::string> pendingStorePurchases;
    // Every sale completed: the item id and the targets its goods flew from.
    std::vector<std::pair<std::string, ShopPurchaseTargets>> sales;
    int32_t timerRestarts = 0;

    int32_t GetAvailableFreeItemCount() const override;
    const std::vector<ShopItemData>& GetContent() const override { return items; }
    // The scripted blocks show every item, whatever the player's quests.
    std::vector<const ShopItemData*> GetAvailableContent() const override;
    // The energy block doubles the price for every purchase of the period not paid by an ad.
    bool TryGetCost(const ShopItemData& item, Resource& cost) const override;
    int32_t GetModificator() const override { return modificator; }
    int32_t GetPurchasedItemCount(const ShopItemData& item) const override;
    bool TryGetEnergyBonus(const ShopItemData& item, Resource& bonus) const override;
    // A store item starts the store purchase; any other item is paid (unless an ad paid for it)
    // and its goods granted at once, multiplied by the block's multiplier.
    void TryBuyItem(const ShopItemData& item, const ShopPurchaseTargets& targets) override;

    // The store has delivered the product: its goods fly from the item's bound view.
    bool CompleteStorePurchase(const std::string& productId);
    // A new period, as the scheduled refresh starts it.
    void Renew();

    void TryStartTimer() override { ++timerRestarts; }

protected:
    void BeforeUpdate(bool) override { RenewContent(); }
    void RenewContent();

private:
    void Grant(const ShopItemData& item, const ShopPurchaseTargets& targets);
};

// The sample blocks. Sale: "FirstFree" (first one for an ad, then 10 gems), "FirstAidKitSpawner2"
// (a big spawner card, 50 gems), "Gems50" (50 gems for 500 coins, 3 a period), "Coins100" (free,
// hidden once taken). Energy: "Energy2" (100 energy for 10 gems) and "Energy1" (50 energy for
// 100 coins). Gem: "GemPack1" (200 gems through the store product "gems_pack_1").
platform::Ref<SampleShopBlock> MakeSaleBlock();
platform::Ref<SampleShopBlock> MakeEnergyBlock();
platform::Ref<SampleShopBlock> MakeGemBlock();

struct SampleShop {
    platform::Ref<SampleShopBlock> sale;
    platform::Ref<SampleShopBlock> energy;
    platform::Ref<SampleShopBlock> gem;
};

// Puts each given block on a new player-data entity, marks the shop initialised and raises the
// shop's initialised and updated signals. From then on the blocks signal their update whenever
// the player's coins or gems change.
void InstallShop(Contexts& contexts, const std::vector<platform::Ref<SampleShopBlock>>& blocks);
// The three sample blocks, installed.
SampleShop InstallSampleShop(Contexts& contexts);
// The store product ids the sample blocks sell.
std::vector<std::string> SampleStoreProductIds();

}  // namespace game::samples
