#pragma once
// The shop model as the entity model and the screens read it: a block's configuration, its
// items, their price, stock and purchase rules, and the three streams a block raises. The shop
// derives its blocks from AShopBlock and puts them on player-data entities when it initialises.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/data/Resource.h"
#include "core/data/ResourceCollectTarget.h"
#include "platform/base/EnumInfo.h"
#include "platform/rx/Subject.h"
#include "platform/scene/Handle.h"
#include "platform/time/DateTime.h"

namespace platform {
class JsonWriter;
}

namespace game {

struct ShopBlockSaveData;

enum class ShopBlockType : int32_t { Empty = 0, Sale = 2, Energy = 4, Gem = 5 };
PLATFORM_ENUM(ShopBlockType, Empty, Sale, Energy, Gem)

enum class ShopBlockViewType : int32_t { List = 1, Grid = 2 };
PLATFORM_ENUM(ShopBlockViewType, List, Grid)

enum class ShopCardType : int32_t { Small = 0, Big = 1, Storage = 2 };
PLATFORM_ENUM(ShopCardType, Small, Big, Storage)

enum class ShopBlockUpdateType : int32_t { None = 0, Date = 1, Period = 2 };
PLATFORM_ENUM(ShopBlockUpdateType, None, Date, Period)

// When a block renews its goods and what an early renewal costs.
struct ShopBlockUpdateData {
    ShopBlockUpdateType Type = ShopBlockUpdateType::None;
    int32_t Hour = 0;
    int32_t Minutes = 0;
    bool IsHidden = false;       // the refresh timer is not shown
    int32_t UpdateGemCost = 0;   // gems for an early refresh; below 1: none

    // The next refresh after the server's current time (the device's UTC time without one).
    bool TryGetUpdateDate(platform::DateTime& date) const;
    // The next refresh after `now`. Date: today at Hour:Minutes, or tomorrow once that has
    // passed. Period: the first boundary of Hour:Minutes-long periods after now, false when
    // none is left today (or the period is not positive). None: false.
    bool TryGetUpdateDate(platform::DateTime now, platform::DateTime& date) const;
};

// A configured block.
struct ShopBlockData {
    ShopBlockType Type = ShopBlockType::Empty;
    int32_t Order = 0;                 // sort key of the block list
    std::string NameCode;              // localisation term of the block title
    ShopBlockUpdateData UpdateData;
    ShopBlockViewType ViewType = ShopBlockViewType::List;
    int32_t VisualElementCount = 0;    // cards shown; 0 or less: all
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

// One item a shop block sells.
struct ShopItemData {
    std::string Id;
    std::vector<Resource> Resources;   // the goods
    std::vector<Resource> Cost;        // a Coin or Gem price; none for an item without one
    std::string NameCode;
    std::string IconName;              // may be empty
    std::string InAppId;               // empty for items not sold through the store
    bool HideAfterPurchase = false;
    ShopCardType CardViewType = ShopCardType::Small;
    int32_t Count = 1;                 // the stock of a refresh period
    bool IsAd = false;                 // paid by watching an ad
    bool FirstForAd = false;           // the first one of a period is paid by an ad
    int32_t EnergyBonus = 0;           // energy given on top of the goods

    bool IsIAP() const { return !InAppId.empty(); }
    // Neither a coin nor a gem price above 0.
    bool IsFree() const;
    // Exactly one good, and it is a merge element.
    bool IsMergeItem() const;
    // The first good is energy, the item costs coins, the session data offers energy for ads
    // and the energy-restore pause is over.
    bool IsEnergyForWatchAdItem() const;

    // The view is where a later purchase flies from; it is not part of the item's value, so
    // binding works on the block's const items.
    void BindView(IShopItemView* view) const;
    void UnBindView() const;
    // The bound view while it lives, or none.
    IShopItemView* View() const;

private:
    mutable platform::Handle<IShopItemView> view_;
};

class AShopBlock {
public:
    AShopBlock() : blockUpdateSubject_(platform::Unit{}) {}
    virtual ~AShopBlock() = default;
    // How many of the block's items are free to take now.
    virtual int32_t GetAvailableFreeItemCount() const = 0;
    // The block's kind (a ShopBlockType value; 0 is the empty kind).
    virtual int32_t Type() const { return static_cast<int32_t>(_data.Type); }
    const ShopBlockData& Data() const noexcept { return _data; }
    void set_Data(ShopBlockData data) { _data = std::move(data); }
    // Writes the block's save record as one JSON object; the profile save keeps it by kind.
    virtual void WriteSaveData(platform::JsonWriter& writer) const;
    // Restores the block from its saved record (the empty record for a fresh block).
    virtual void Initialize(const ShopBlockSaveData& save);
    // The block's state as the shop saves it.
    virtual ShopBlockSaveData GetSaveData() const;
    // Stops the block's timer and streams; the block is not used again.
    virtual void Dispose() {}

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

    // The block's items; none for a block without goods. Screens keep pointers to them: the
    // items stay in place until the block renews its goods (BlockContentUpdateObservable).
    virtual const std::vector<ShopItemData>& GetContent() const;
    // The items on offer now (the shop hides coin-priced items early in the game).
    virtual const std::vector<ShopItemData>& GetAvailableContent() const { return GetContent(); }
    // The item of that id among the content, or none.
    const ShopItemData* FindItem(const std::string& id) const;

    // True with the item's price as the block changes it (the energy block doubles it for every
    // purchase not paid by an ad in the block's period); false for an item without a price.
    virtual bool TryGetCost(const ShopItemData& item, Resource& cost) const;
    // The block's price multiplier: 1 unless a bank offer raises the gem block's.
    virtual int32_t GetModificator() const { return 1; }
    // False (logged) when none is left; else whether the player holds the price, given out. An
    // item without a price can be bought while some is left.
    bool CanBuyItem(const ShopItemData& item, Resource& cost) const;
    // Buys the item: spends its price (nothing happens when it cannot), grants the goods (each
    // flying from its entry in `targets` when it has one), counts the purchase and saves.
    virtual void TryBuyItem(const ShopItemData& item, const ShopPurchaseTargets& targets);

    // The stock of a period.
    virtual int32_t GetShopItemCount(const ShopItemData& item) const { return item.Count; }
    // Bought since the last refresh.
    virtual int32_t GetPurchasedCount(const ShopItemData&) const { return 0; }
    // Stock minus bought since the last refresh.
    int32_t GetLostItemCount(const ShopItemData& item) const {
        return GetShopItemCount(item) - GetPurchasedCount(item);
    }

    // A first-for-ad item not bought yet, else an item paid by an ad.
    bool IsItemAdCost(const ShopItemData& item) const;
    bool IsItemFreeOrForAd(const ShopItemData& item) const { return item.IsFree() || IsItemAdCost(item); }

    // Gems for an early refresh.
    Resource GetResourceForUpdate() const;
    // Spends UpdateGemCost gems and renews the goods now; false when no early refresh is offered
    // or the player lacks the gems.
    bool TryForceUpdate();

    // True with an energy bonus above 0 for the item.
    virtual bool TryGetEnergyBonus(const ShopItemData& item, Resource& bonus) const;

protected:
    // New goods for a new period: the purchase counts start again.
    virtual void RenewContent() {}
    // The refresh timer starts over from now.
    virtual void RestartTimer() {}

    ShopBlockData _data;

private:
    platform::BehaviorSubject<platform::Unit> blockUpdateSubject_;
    platform::Subject<platform::Unit> blockContentUpdateSubject_;
    platform::Subject<platform::DateTime> timerUpdateSubject_;
};

}  // namespace game
