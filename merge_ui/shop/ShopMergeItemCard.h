#pragma once
// One shop item on a card: what it gives, what it costs, how much is left, the buy button and on
// some templates a watch-an-ad button. The card asks its block to sell the item and, while bound
// to it, tells the block where goods bought through the store fly from. A content area makes a
// card once from its template and reuses it for many items.

#include <string>
#include <utility>

#include "core/data/Resource.h"
#include "core/data/ResourceCollectTarget.h"
#include "core/data/ShopBlock.h"
#include "platform/rx/Disposable.h"
#include "platform/rx/Observable.h"
#include "platform/rx/Subject.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace platform {
class Animation;
class Button;
class CanvasGroup;
class Image;
}  // namespace platform

namespace game {

class EnergyBonusView;
class ShopBuyButton;
class ShopViewConfig;

class ShopMergeItemCard : public platform::Behaviour, public IShopItemView {
public:
    ShopMergeItemCard() = default;
    // A copy takes the layout only: no item, no subscriptions, its own destroy signal.
    ShopMergeItemCard(const ShopMergeItemCard& o);
    ~ShopMergeItemCard() override;

    platform::Handle<platform::Image> iconImage;
    // May be none.
    platform::Handle<EnergyBonusView> energyBonusView;
    platform::Handle<ShopBuyButton> shopButton;
    // May be none.
    platform::Handle<platform::Button> _watchAdButton;
    platform::Handle<platform::Animation> _animation;
    platform::Handle<platform::CanvasGroup> _canvasGroup;
    std::string _animationShow = "Show";
    std::string _animationHide = "Hide";
    // The kind of card the template makes; the content area pools cards by it.
    ShopCardType cardType = ShopCardType::Small;

    // What the card shows; none before the first Initialize. The block owns the item.
    AShopBlock* Block = nullptr;
    const ShopItemData* ShopItem = nullptr;

    // Raised when the card should be taken off the display (a sold-out item hidden after its
    // purchase). Disabling the card replaces the signal: earlier subscriptions never fire again.
    platform::Observable<platform::Unit> OnDestroyItem() const { return _destroyItemSubject.AsObservable(); }

    // Where each good flies from when bought.
    ShopPurchaseTargets GetResourceTransforms() override = 0;
    // Shows a new item: renews the subscriptions (the block's update stream replays, so Refresh
    // runs at once) and binds the card as the item's view. `config` may be none.
    virtual void Initialize(AShopBlock* shopBlock, const ShopItemData* shopItemData, const ShopViewConfig* config);
    virtual void OnInitialize();
    virtual void Refresh();
    // Runs when the card is disabled, after the item is unbound.
    virtual void OnDisableAction() {}

    // The card is transparent until shown.
    void ResetVisual();
    // Play the show or hide clip.
    void Show();
    void Hide();
    bool IsAnimating() const;

    void BuyItem();
    // Shows a rewarded ad that pays for the item; the connection-failure message when none is ready.
    void WatchAdvertisement();
    // The ad paid: buys the item and, for energy sold for an ad, records the watch and saves it.
    void Controller_RewardedAdFinishedCompletely();
    void InitIcon(const ShopItemData& item, const ShopViewConfig* config);
    void UpdateEnergyBonus();
    // True with the energy bonus and where it flies from.
    bool TryGetEnergyTransform(std::pair<Resource, ResourceCollectTarget>& pair) const;
    void Dispose();

    void OnDisable() override;
    void OnDestroy() override;
    void OnRemap(platform::ObjectRemap& remap) override;

protected:
    // Adds the energy bonus target to `targets` when the item has one.
    void AddEnergyTarget(ShopPurchaseTargets& targets) const;

    platform::Subject<platform::Unit> _destroyItemSubject;
    platform::CompositeDisposable _disposable;
};

}  // namespace game
