/*
 * Runs a small shop: blocks of items that price, sell and grant goods, plus the sample blocks and
 * their hookup to the player's data. A purchase enters through TryBuyItem. Goods paid in
 * resources, by ad or not at all are granted at once, while store products wait in a pending list
 * until CompleteStorePurchase reports them. Both ways end in Grant, which hands out the goods,
 * counts the purchase, saves and signals. The purchase counts and the number of watched ads also
 * drive the energy price, so they have to change and reset together.
 */
#include "content/shop/SampleShop.h"

#include <algorithm>
#include <cmath>

#include "core/Contexts.h"
#include "core/contexts/PlayerDataContext.h"
#include "core/data/DataTypes.h"
#include "core/network/InAppManager.h"
#include "core/resources/ContextsResources.h"
#include "platform/log/Log.h"

namespace game::samples {

// Counts items, not units: a free item with three purchases left adds one.
int32_t SampleShopBlock::GetAvailableFreeItemCount() const {
    int32_t count = 0;
    for (const ShopItemData& item : items)
        if (IsItemFreeOrForAd(item) && GetLostItemCount(item) > 0) ++count;
    return count;
}

bool SampleShopBlock::TryGetCost(const ShopItemData& item, Resource& cost) const {
    if (!item.TryGetCost(cost)) return false;
    // In the energy block the price doubles with each purchase not paid by ad, counted over the
    // whole block. With a base of 10 gems and three purchases, one of them by ad, the price is 10
    // * 2^(3-1) = 40. Buying one energy item also raises the price of the other.
    if (Type() == static_cast<int32_t>(ShopBlockType::Energy)) {
        int32_t bought = 0;
        for (const auto& entry : purchased) bought += entry.Value;
        cost.value *= std::pow(2.0, bought - adsWatched);
    }
    return true;
}

// Sold-out items are included. The pointers lead into the block's own list and become invalid when
// that list grows or is replaced.
std::vector<const ShopItemData*> SampleShopBlock::GetAvailableContent() const {
    std::vector<const ShopItemData*> all;
    for (const ShopItemData& item : items) all.push_back(&item);
    return all;
}

// An item that was never bought has no entry and counts as 0.
int32_t SampleShopBlock::GetPurchasedItemCount(const ShopItemData& item) const {
    int32_t count = 0;
    purchased.TryGetValue(item.Id, count);
    return count;
}

// Only the sale block has its own rule: energy for the gem price, nothing once there is a coin
// price. At a rate of 1, an item for 10 gems brings 10 energy, while one for 500 coins brings 0
// and returns false. The bonus is written in either case, so callers should go by the return
// value.
bool SampleShopBlock::TryGetEnergyBonus(const ShopItemData& item, Resource& bonus) const {
    if (Type() != static_cast<int32_t>(ShopBlockType::Sale)) return AShopBlock::TryGetEnergyBonus(item, bonus);
    const int32_t gems = item.CoinsCost >= 1 ? 0 : std::max(0, item.GemCost);
    bonus = Resource(ResourceType::Energy, energyBonusPerGem * gems);
    return bonus.value > 0;
}

void SampleShopBlock::TryBuyItem(const ShopItemData& item, const ShopPurchaseTargets& targets) {
    Contexts* contexts = Contexts::sharedInstance().get();
    if (!contexts) return;
    if (item.IsIAP()) {
        // Noted before the store is called, so that an answer arriving during the call already
        // finds its entry. Nothing is granted here.
        pendingStorePurchases.push_back(item.InAppId);
        InAppManager::BuyProductId(item.InAppId);
        return;
    }
    if (RefuseSoldOut(item)) return;
    // Settled before anything changes, because the purchase count and the ad count both move
    // further down.
    const bool paidByAd = IsItemAdCost(item);
    Resource cost;
    // An item without a cost falls through to the grant with nothing spent. The price asked for is
    // this block's own, so the doubled energy price is what the player pays.
    if (!paidByAd && TryGetCost(item, cost) && cost.value > 0) {
        if (!ContextsResources::HasResources(*contexts, {cost})) return;
        Resource spend = cost;
        spend.value = -spend.value;
        ContextsResources::AddResource(*contexts, spend, ResourceInfoChange::Create(ResourceInfoCategory::ShopItem, item.Id));
    }
    // Raised before Grant, which counts the purchase and signals. Listeners then see both numbers
    // one higher and an unchanged energy price; the other way round they would briefly read a
    // doubled one.
    if (paidByAd) ++adsWatched;
    Grant(item, targets);
}

// Takes one pending entry per call, so two purchases of the same product need two completions. A
// product that was not asked for is refused with false.
bool SampleShopBlock::CompleteStorePurchase(const std::string& productId) {
    auto pending = std::find(pendingStorePurchases.begin(), pendingStorePurchases.end(), productId);
    if (pending == pendingStorePurchases.end()) return false;
    pendingStorePurchases.erase(pending);
    for (const ShopItemData& item : items) {
        // The first item with this product id gets the grant, so the id should be unique within a
        // block.
        if (item.InAppId != productId) continue;
        ShopPurchaseTargets targets;
        // The view tells where the collected goods fly from. Without one the targets stay empty.
        if (IShopItemView* view = item.View()) targets = view->GetResourceTransforms();
        Grant(item, targets);
        return true;
    }
    return false;
}

void SampleShopBlock::Grant(const ShopItemData& item, const ShopPurchaseTargets& targets) {
    Contexts& contexts = *Contexts::sharedInstance();
    const ResourceInfoChange reason = ResourceInfoChange::Create(ResourceInfoCategory::ShopItem, item.Id);
    // The multiplier scales each good but not the count: at 2, an item with 50 gems grants 100 and
    // still counts as one purchase.
    const int32_t multiplier = GetModificator();
    for (const Resource& good : item.Resources) {
        Resource granted = good;
        granted.value *= multiplier;
        // A good with a known place on the card is added with its flight, any other directly; the
        // amount is the same.
        if (const ResourceCollectTarget* from = FindPurchaseTarget(targets, good))
            ContextsResources::AddAnimatedResource(contexts, granted, reason, *from, {});
        else
            ContextsResources::AddResource(contexts, granted, reason);
    }
    // Counted before the save and the signal, so cards that refresh on the signal already read the
    // new count.
    ++purchased[item.Id];
    sales.emplace_back(item.Id, targets);
    if (PlayerDataContext* data = contexts.playerData()) data->SaveForce(DataTypes::Resources | DataTypes::Merge, {});
    SignalBlockUpdate();
}

void SampleShopBlock::Renew() {
    RenewContent();
    SignalContentUpdate();
    SignalBlockUpdate();
}

// Clears both counters without a signal; Renew adds the signals. Clearing only the purchases would
// break the energy price: with two ads still counted, the exponent would be -2 and the price a
// quarter. Pending store purchases are kept, since their answers may still come.
void SampleShopBlock::RenewContent() {
    purchased.Clear();
    adsWatched = 0;
}

namespace {

ShopItemData Item(std::string id, std::vector<Resource> goods, std::vector<Resource> cost) {
    // The scripted prices are given as resources: a coin or gem price.
    ShopItemData item;
    // Built before the id is moved away on the next line.
    item.NameCode = "shop/item_" + id;
    item.Id = std::move(id);
    item.Resources = std::move(goods);
    // Prices other than coins and gems are ignored, and of two prices of the same type the last
    // one holds. An empty list sets no price.
    for (const Resource& price : cost) {
        if (price.type == ResourceType::Coin) item.CoinsCost = static_cast<int32_t>(price.value);
        if (price.type == ResourceType::Gem) item.GemCost = static_cast<int32_t>(price.value);
    }
    return item;
}

// Gives a block the common settings; a block with other renewal rules changes them afterwards, as
// the gem block does.
platform::Ref<SampleShopBlock> Block(ShopBlockType type, int32_t order, std::string nameCode) {
    auto block = platform::MakeRef<SampleShopBlock>();
    ShopBlockData data;
    data.Type = type;
    data.Order = order;
    data.NameCode = std::move(nameCode);
    data.UpdateData.Type = ShopBlockUpdateType::Date;
    data.UpdateData.UpdateGemCost = 20;
    block->set_Data(data);
    return block;
}

}  // namespace

platform::Ref<SampleShopBlock> MakeSaleBlock() {
    auto block = Block(ShopBlockType::Sale, 1, "gui/shop_block_sale");
    block->energyBonusPerGem = 1;

    ShopItemData firstFree = Item("FirstFree", {Resource(ResourceType::MergeElement, "Apple3", 1)},
                                  {Resource(ResourceType::Gem, 10)});
    firstFree.IsFirstForAd = true;
    firstFree.Count = 2;
    block->items.push_back(firstFree);

    ShopItemData spawner = Item("FirstAidKitSpawner2", {Resource(ResourceType::MergeElement, "FirstAidKitSpawner2", 1)},
                                {Resource(ResourceType::Gem, 50)});
    spawner.CardViewType = ShopCardType::Big;
    spawner.IconName = "spawner_first_aid";
    block->items.push_back(spawner);

    ShopItemData gems = Item("Gems50", {Resource(ResourceType::Gem, 50)}, {Resource(ResourceType::Coin, 500)});
    gems.Count = 3;
    block->items.push_back(gems);

    // No price is given, so buying it spends nothing.
    ShopItemData coins = Item("Coins100", {Resource(ResourceType::Coin, 100)}, {});
    coins.HideAfterPurchase = true;
    block->items.push_back(coins);
    return block;
}

platform::Ref<SampleShopBlock> MakeEnergyBlock() {
    auto block = Block(ShopBlockType::Energy, 3, "gui/shop_block_energy");
    ShopItemData energy = Item("Energy2", {Resource(ResourceType::Energy, 100)}, {Resource(ResourceType::Gem, 10)});
    energy.Count = 5;
    block->items.push_back(energy);
    ShopItemData small = Item("Energy1", {Resource(ResourceType::Energy, 50)}, {Resource(ResourceType::Coin, 100)});
    small.Count = 5;
    block->items.push_back(small);
    return block;
}

platform::Ref<SampleShopBlock> MakeGemBlock() {
    auto block = Block(ShopBlockType::Gem, 2, "gui/shop_block_gem");
    // Starts from a copy of the current data, so type, order and name survive and only the renewal
    // settings change.
    block->set_Data([&] {
        ShopBlockData data = block->Data();
        data.UpdateData.Type = ShopBlockUpdateType::None;
        data.UpdateData.IsHidden = true;
        data.UpdateData.UpdateGemCost = 0;
        return data;
    }());
    // The price list is empty because the store sets the price; the product id below decides how
    // it is bought.
    ShopItemData pack = Item("GemPack1", {Resource(ResourceType::Gem, 200)}, {});
    pack.InAppId = "gems_pack_1";
    pack.CardViewType = ShopCardType::Big;
    pack.Count = 99;
    block->items.push_back(pack);
    return block;
}

// The player data must already exist. Each call subscribes anew to the coin and gem groups, so it
// belongs once to a context.
void InstallShop(Contexts& contexts, const std::vector<platform::Ref<SampleShopBlock>>& blocks) {
    PlayerDataContext& data = *contexts.playerData();
    for (const auto& block : blocks) data.CreateEntity()->AddShopBlock(block);
    // The shop's refresh: every block signals when the player's coins or gems change, so cards
    // follow what the player can afford. Weak: the blocks may go before the context.
    std::vector<platform::WeakRef<SampleShopBlock>> weak(blocks.begin(), blocks.end());
    auto signal = [weak] {
        for (const auto& entry : weak)
            if (platform::Ref<SampleShopBlock> block = entry.lock()) block->SignalBlockUpdate();
    };
    for (auto* group : {data.GetGroup(PlayerDataMatcher::Coins()), data.GetGroup(PlayerDataMatcher::Gems())}) {
        group->OnEntityAdded += [signal](auto*, auto*, int, auto*) { signal(); };
        group->OnEntityUpdated += [signal](auto*, auto*, int, auto*, auto*) { signal(); };
    }
    // The flag and the blocks are in place before the subjects fire, so a listener that reacts at
    // once finds a finished shop.
    data.set_ShopIsInitialized(true);
    data._initShopSubject.OnNext(true);
    data._shopUpdateSubject.OnNext(platform::Unit{});
}

SampleShop InstallSampleShop(Contexts& contexts) {
    SampleShop shop{MakeSaleBlock(), MakeEnergyBlock(), MakeGemBlock()};
    InstallShop(contexts, {shop.sale, shop.energy, shop.gem});
    return shop;
}

// Matches the one product id used by the blocks above; a further store item with a new id has to
// be added here as well.
std::vector<std::string> SampleStoreProductIds() { return {"gems_pack_1"}; }

}  // namespace game::samples
