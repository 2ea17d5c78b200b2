#pragma once
// The shop model as the entity model and the screens read it: a block's configuration, its
// items, their price, stock and purchase rules, and the three streams a block raises. The shop
// derives its blocks from AShopBlock and puts them on player-data entities when it initialises.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/data/ProductDesc.h"
#include "core/data/Resource.h"
#include "core/data/ResourceCollectTarget.h"
#include "core/data/ShopSaveData.h"
#include "core/data/ShopTypes.h"
#include "platform/base/Dictionary.h"
#include "platform/base/EnumInfo.h"
#include "platform/json/Record.h"
#include "platform/rx/Disposable.h"
#include "platform/rx/Subject.h"
#include "platform/scene/Handle.h"
#include "platform/time/DateTime.h"

namespace game {

// When a block renews its goods and what an early renewal costs.
struct ShopBlockUpdateData {
    ShopBlockUpdateType Type = ShopBlockUpdateType::None;
    int32_t Hour = 0;
    int32_t Minutes = 0;
    int32_t UpdateGemCost = 0;   // gems for an early refresh; below 1: none
    bool IsHidden = false;       // the refresh timer is not shown

    // The schedule actually followed: a Period without a positive span (or with negative parts)
    // would divide by zero or never reach a slot, so it counts as None.
    ShopBlockUpdateType EffectiveType() const;
    // Whether a refresh is due after one at `last`, against the server clock (or `now`).
    bool CanUpdate(platform::DateTime last) const;
    bool CanUpdate(platform::DateTime now, platform::DateTime last) const;
    // Date: a day or more since `last`, or `last` at or before today's time and now after it.
    bool CanUpdateByDate(platform::DateTime now, platform::DateTime last) const;
    // Period: strictly more than one period since `last`.
    bool CanUpdateByPeriod(platform::DateTime now, platform::DateTime last) const;

    // The next refresh after the server's current time (the device's UTC time without one).
    bool TryGetUpdateDate(platform::DateTime& date) const;
    // The next refresh after `now`. Date: today at Hour:Minutes, or tomorrow once that has
    // passed. Period: the first slot of Hour:Minutes-long periods counted from midnight after
    // now; when no slot is left today, the next midnight. None: false.
    bool TryGetUpdateDate(platform::DateTime now, platform::DateTime& date) const;

    PLAT_RECORD(ShopBlockUpdateData, F(Type), F(Hour), F(Minutes), F(UpdateGemCost), F(IsHidden))
};

// Where each good of a purchase flies from, in order. Keys compare as resources do (type, id
// and amount); the first entry of equal keys is the one used.
using ShopPurchaseTargets = std::vector<std::pair<Resource, ResourceCollectTarget>>;

// Adds `target` for `good` unless an equal good is there already; false then.
bool TryAddPurchaseTarget(ShopPurchaseTargets& targets, const Resource& good, const ResourceCollectTarget& target);
// The target of the first entry equal to `good`, or none.
const ResourceCollectTarget* FindPurchaseTarget(const ShopPurchaseTargets& targets, const Resource& good);

// The screen that shows an item: asked where the goods of a purchase completing later (a store
// purchase) fly from.
class IShopItemView {
public:
    virtual ~IShopItemView() = default;
    virtual ShopPurchaseTargets GetResourceTransforms() = 0;
};

// One item a shop block sells. Items are equal when their ids are.
struct ShopItemData {
    std::string Id;
    int32_t Count = 1;                 // the stock between two refreshes of the block
    std::vector<Resource> Resources;   // the goods
    int32_t CoinsCost = 0;             // used when 1 or more
    int32_t GemCost = 0;               // used when 1 or more and there is no coin price
    std::string InAppId;               // empty for items not sold through the store
    int32_t DeltaCost = 0;
    std::string NameCode;
    std::string IconName;              // may be empty
    int32_t EnergyBonus = 0;           // energy given on top of the goods
    bool IsAdCost = false;             // paid by watching an ad
    bool IsFirstForAd = false;         // the first one of a period is paid by an ad
    bool HideAfterPurchase = false;
    bool SavePurchaseCountAfterForceUpdate = false;   // an early refresh keeps its counts
    ShopCardType CardViewType = ShopCardType::Small;

    bool IsIAP() const { return !InAppId.empty(); }
    // Neither a coin nor a gem price of 1 or more.
    bool IsFree() const { return CoinsCost < 1 && GemCost < 1; }
    // Exactly one good, and it is a merge element.
    bool IsMergeItem() const;
    // The price: coins when they are 1 or more (a coin price wins), else gems; false for none.
    bool TryGetCost(Resource& cost) const;
    // Paid by an ad: an ad item, or an energy item on offer for an ad.
    bool WatchAdCost() const { return IsAdCost || IsEnergyForWatchAdItem(); }
    // The first good is energy, the item costs coins, the session data offers energy for ads
    // and the energy-restore pause is over.
    bool IsEnergyForWatchAdItem() const;
    // Hard when a good is gems.
    ProductType GetProductType() const;

    // A store purchase of the item completed: the owning block grants it.
    void CompletePurchase() const { completePurchase_.OnNext(platform::Unit{}); }
    platform::Observable<platform::Unit> OnCompletePurchaseAsObservable() const {
        return completePurchase_.AsObservable();
    }

    // The view is where a later purchase flies from; it is not part of the item's value, so
    // binding works on the block's const items.
    void BindView(IShopItemView* view) const;
    void UnBindView() const;
    // The bound view while it lives, or none.
    IShopItemView* View() const;

    // "{Id} - {Count}".
    std::string ToString() const;

    bool operator==(const ShopItemData& other) const noexcept { return Id == other.Id; }

    PLAT_RECORD(ShopItemData, F(Id), F(Count), F(Resources), F(CoinsCost), F(GemCost), F(InAppId), F(DeltaCost),
                F(NameCode), F(IconName), F(EnergyBonus), F(IsAdCost), F(IsFirstForAd), F(HideAfterPurchase),
                F(SavePurchaseCountAfterForceUpdate), F(CardViewType))

private:
    // Copies of an item share its purchase stream: the store finds the table's item, the block
    // listens on its own copy.
    mutable platform::Subject<platform::Unit> completePurchase_;
    mutable platform::Handle<IShopItemView> view_;
};

// A configured block.
struct ShopBlockData {
    ShopBlockType Type = ShopBlockType::Empty;
    int32_t Order = 0;                 // sort key of the block list
    std::string NameCode;              // localisation term of the block title
    int32_t ItemCount = 0;             // sale block: merge items to generate; 0 or less: 6
    ShopBlockUpdateData UpdateData;
    std::vector<ShopItemData> Content;
    int32_t CostDelta = 0;
    ShopBlockViewType ViewType = ShopBlockViewType::List;
    int32_t VisualElementCount = 0;    // cards shown; 0 or less: all
    int32_t EnergyBonus = 0;           // sale block: energy per gem of an item's price

    // The first item of that id; false with none.
    bool TryGetShopItemData(const std::string& id, const ShopItemData*& item) const;

    PLAT_RECORD(ShopBlockData, F(Type), F(Order), F(NameCode), F(ItemCount), F(UpdateData), F(Content), F(CostDelta),
                F(ViewType), F(VisualElementCount), F(EnergyBonus))
};

// The shop table: the configured blocks and which of them sell store products.
struct ShopConfigData {
    std::vector<ShopBlockType> _iapBlocks{ShopBlockType::Gem};
    std::vector<ShopBlockData> Blocks;

    // The first configured block of the type (items stay owned by the table); false without one.
    bool TryGetShopBlock(ShopBlockType type, const ShopBlockData*& block) const {
        block = nullptr;
        for (const ShopBlockData& candidate : Blocks)
            if (candidate.Type == type) {
                block = &candidate;
                return true;
            }
        return false;
    }
    // The store product ids of the store blocks' items, block by block in _iapBlocks order.
    std::vector<std::string> GetIAPProducts() const;
    // The first store block item sold as `productId`; false with none.
    bool TryGetShopItemDataByIAP(const std::string& productId, const ShopItemData*& item) const;

    PLAT_RECORD(ShopConfigData, F(_iapBlocks), F(Blocks))
};

// A shop block as the shop's state holds it.
class IShopBlock {
public:
    virtual ~IShopBlock() = default;
    // The block's kind (a ShopBlockType value).
    virtual int32_t Type() const = 0;
    // Restores the block from its saved record (the empty record for a fresh block).
    virtual void Initialize(const ShopBlockSaveData& save) = 0;
    // The block's state as the shop saves it.
    virtual ShopBlockSaveData GetSaveData() const = 0;
    virtual const std::vector<ShopItemData>& GetContent() const = 0;
    // Stops the block's timer and streams; the block is not used again.
    virtual void Dispose() = 0;
};

// The live block: the configuration entry, the state of its items, prices, purchases and the
// refresh schedule on the server clock.
class AShopBlock : public IShopBlock {
public:
    static constexpr const char* QuestForCoinsAvailable = "ch1/q1";
    static constexpr int32_t DefaultModificator = 1;

    AShopBlock();
    ~AShopBlock() override;
    AShopBlock(const AShopBlock&) = delete;
    AShopBlock& operator=(const AShopBlock&) = delete;

    // How many of the block's items are free to take now (some left, free or for an ad).
    virtual int32_t GetAvailableFreeItemCount() const;
    // The block's kind (a ShopBlockType value; 0 is the empty kind).
    int32_t Type() const override { return static_cast<int32_t>(_data.Type); }
    ShopBlockType BlockType() const { return static_cast<ShopBlockType>(Type()); }
    const ShopBlockData& Data() const noexcept { return _data; }
    void set_Data(ShopBlockData data) { _data = std::move(data); }
    // Takes the block's entry of the shop table and restores the saved record; a fresh record
    // (or one without items) starts at the Unix epoch, so a scheduled block refreshes at once.
    void Initialize(const ShopBlockSaveData& save) override;
    ShopBlockSaveData GetSaveData() const override;
    void Dispose() override;

    // Replays its latest signal to each new subscriber; signalled after every completed sale and
    // whenever the player's coins or gems change.
    platform::Observable<platform::Unit> BlockUpdateObservable() const { return blockUpdateSubject_.AsObservable(); }
    // Signalled when the goods are renewed: at load, at the scheduled refresh, after a paid one.
    platform::Observable<platform::Unit> BlockContentUpdateObservable() const {
        return blockContentUpdateSubject_.AsObservable();
    }
    // Once a second while the refresh timer runs: the next refresh time.
    platform::Observable<platform::DateTime> OnTimerUpdate() const { return timerUpdateSubject_.AsObservable(); }
    void SignalBlockUpdate() { blockUpdateSubject_.OnNext(platform::Unit{}); }
    void SignalContentUpdate() { blockContentUpdateSubject_.OnNext(platform::Unit{}); }
    void SignalTimerUpdate(platform::DateTime next) { timerUpdateSubject_.OnNext(next); }
    // Redraw: prices and affordability may have changed.
    void Refresh() { SignalBlockUpdate(); }

    // New goods and records now (isForce: an early refresh, keeping marked counts).
    void Update(bool isForce);
    // Fresh item records for the current content.
    void InitializeSaveData(bool isForce);
    // Starts the one-second timer towards the next refresh; a running timer stays when the
    // schedule gives none.
    virtual void TryStartTimer();
    platform::DateTime LastUpdateTime() const noexcept { return _lastUpdateTime; }

    // The block's items; none for a block without goods. Screens keep pointers to them: the
    // items stay in place until the block renews its goods (BlockContentUpdateObservable).
    const std::vector<ShopItemData>& GetContent() const override;
    // The items on offer now: coin-priced items only once the first quest has succeeded.
    virtual std::vector<const ShopItemData*> GetAvailableContent() const;
    static bool IsCoinsItemsAvailable();
    // The item of that id among the content, or none.
    const ShopItemData* FindItem(const std::string& id) const;
    // The record of the item, or none.
    const ShopItemSaveData* FindSaveData(const std::string& id) const;

    // True with the item's price as the block changes it (the energy block doubles it for every
    // purchase not paid by an ad since the refresh); false for an item without a price.
    virtual bool TryGetCost(const ShopItemData& item, Resource& cost) const;
    // The grant multiplier: 1 unless a bank offer raises the gem block's.
    virtual int32_t GetModificator() const { return DefaultModificator; }
    // The price after `paidPurchases` purchases not paid by an ad.
    virtual int32_t GetCostModification(int32_t cost, int32_t paidPurchases) const;
    virtual std::string GetSpendCostPlaceIdentifier(ResourceType resourceType, const ShopItemData& item) const;
    // True when there is no price or the player holds it.
    bool HasResourceForItem(const ShopItemData& item, Resource& cost) const;
    // False (logged) when none is left; else whether the player holds the price, given out. An
    // item without a price can be bought while some is left.
    bool CanBuyItem(const ShopItemData& item, Resource& cost) const;
    // Spends the price; false when the item cannot be bought.
    bool TrySpendResourcesForItem(const ShopItemData& item);
    // Buys the item: a store item starts the store purchase; any other is paid (an ad item was
    // paid by the ad the caller showed), granted (each good flying from its entry in `targets`
    // when it has one), counted and saved.
    virtual void TryBuyItem(const ShopItemData& item, const ShopPurchaseTargets& targets);
    void BuyIAP(const ShopItemData& item);

    // The stock of a period.
    virtual int32_t GetShopItemCount(const ShopItemData& item) const { return item.Count; }
    // Bought since the last refresh.
    virtual int32_t GetPurchasedItemCount(const ShopItemData& item) const;
    int32_t GetAdsWatchedItemCount(const ShopItemData& item) const;
    // Stock minus bought since the last refresh; below 0 once a store purchase, counted twice,
    // has taken the last one, or a save holds more purchases than the stock.
    virtual int32_t GetLostItemCount(const ShopItemData& item) const;
    // Exactly none left. A count below 0 is not sold out: such an item can still be bought.
    bool IsSoldOut(const ShopItemData& item) const { return GetLostItemCount(item) == 0; }

    // A first-for-ad item not bought yet, else an item paid by an ad.
    bool IsItemAdCost(const ShopItemData& item) const;
    bool IsItemFreeOrForAd(const ShopItemData& item) const { return item.IsFree() || IsItemAdCost(item); }

    // Cold streams: the grant runs when subscribed and completes when every good has landed.
    platform::Observable<platform::Unit> GiveResources(const ShopItemData& item, const ShopPurchaseTargets& targets);
    platform::Observable<platform::Unit> GiveResource(const ShopItemData& item, const Resource& resource,
                                                      const ShopPurchaseTargets& targets);
    // A store purchase of the item completed.
    void GiveResourcesWithAnimation(const ShopItemData& item);

    bool CanUpdateForGem() const { return _data.UpdateData.UpdateGemCost > 0; }
    // Gems for an early refresh.
    Resource GetResourceForUpdate() const;
    bool CanForceUpdate() const;
    // Spends UpdateGemCost gems and renews the goods now; false when no early refresh is offered
    // or the player lacks the gems.
    bool TryForceUpdate();

    // True with an energy bonus above 0 for the item.
    virtual bool TryGetEnergyBonus(const ShopItemData& item, Resource& bonus) const;

protected:
    virtual void BeforeUpdate(bool /*isForce*/) {}
    void OnPurchase(const ShopItemData& item);
    // Subscribes the grant of each current item to its store purchase stream.
    void SubscribeItems();
    ShopItemSaveData* FindRecord(const std::string& id);
    // IsSoldOut, with the refusal written to the debug log.
    bool RefuseSoldOut(const ShopItemData& item) const;

    ShopBlockData _data;
    platform::Dictionary<std::string, ShopItemSaveData> SaveData;
    platform::DateTime _lastUpdateTime;

private:
    // The multiplier written for a purchase; a record that never had one grants once.
    int32_t GrantModificator(const ShopItemData& item) const;

    platform::Ref<platform::IDisposable> timerSubscription_;
    platform::Ref<platform::CompositeDisposable> disposable_;          // grants in flight
    platform::Ref<platform::CompositeDisposable> itemSubscriptions_;   // store purchase streams
    platform::BehaviorSubject<platform::Unit> blockUpdateSubject_;
    platform::Subject<platform::Unit> blockContentUpdateSubject_;
    platform::Subject<platform::DateTime> timerUpdateSubject_;
};

}  // namespace game
