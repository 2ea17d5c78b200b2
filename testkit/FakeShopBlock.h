#pragma once
// A scripted energy shop block: items with gem prices that double for every purchase not paid
// by an ad in the block's period, purchases that spend gems and grant the goods at once, and a
// refresh that starts a new period.

#include <cmath>
#include <cstdint>
#include <vector>

#include "core/Contexts.h"
#include "core/data/ShopBlock.h"
#include "core/resources/ContextsResources.h"

namespace testkit {

class FakeShopBlock final : public game::AShopBlock {
public:
    int32_t blockType = 4;  // the energy block
    std::vector<game::ShopItemData> items;
    // Counts of the current period.
    int32_t purchases = 0;
    int32_t adsWatched = 0;
    // Every purchase asked for: the item id and the targets given.
    std::vector<std::pair<std::string, game::ShopPurchaseTargets>> bought;

    int32_t GetAvailableFreeItemCount() const override { return 0; }
    int32_t Type() const override { return blockType; }
    const std::vector<game::ShopItemData>& GetContent() const override { return items; }

    bool TryGetCost(const game::ShopItemData& item, game::Resource& cost) const override {
        if (!item.TryGetCost(cost)) return false;
        cost.value *= std::pow(2.0, purchases - adsWatched);
        return true;
    }

    void TryBuyItem(const game::ShopItemData& item, const game::ShopPurchaseTargets& targets) override {
        game::Contexts* contexts = game::Contexts::sharedInstance().get();
        if (!contexts) return;
        game::Resource cost;
        if (TryGetCost(item, cost)) {
            if (!game::ContextsResources::HasResources(*contexts, {cost})) return;
            cost.value = -cost.value;
            game::ContextsResources::AddResource(*contexts, cost);
        }
        for (const game::Resource& good : item.Resources) game::ContextsResources::AddResource(*contexts, good);
        ++purchases;
        bought.emplace_back(item.Id, targets);
    }

    void WatchAd() { ++adsWatched; }
    // A new period: the counts start again.
    void Refresh() { purchases = adsWatched = 0; }

    // An energy item sold for `gems` gems.
    static game::ShopItemData EnergyItem(const std::string& id, int32_t energy, int32_t gems) {
        game::ShopItemData item;
        item.Id = id;
        item.Resources.emplace_back(game::ResourceType::Energy, "", energy);
        item.GemCost = gems;
        return item;
    }
};

}  // namespace testkit
