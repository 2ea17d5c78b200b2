/*
 * Binds a reusable shop card to one item of a block and carries its purchases. Initialize fills
 * the visuals and subscribes to the block and the buttons; block updates then run Refresh, which
 * either updates the card or signals that it should go. A purchase starts in BuyItem or, for a
 * rewarded ad, in WatchAdvertisement, and both routes end in the block's TryBuyItem. The
 * subscriptions in _disposable belong to the current item and are replaced at each Initialize,
 * while OnDisable unbinds the item and renews the destroy signal.
 */
#include "merge_ui/shop/ShopMergeItemCard.h"

#include "core/Contexts.h"
#include "core/contexts/GameUIContext.h"
#include "core/contexts/PlayerDataContext.h"
#include "core/data/DataTypes.h"
#include "core/data/SessionData.h"
#include "core/generated/PluginsContext.h"
#include "core/network/IAdsController.h"
#include "core/resources/ContextsResources.h"
#include "merge_ui/shop/EnergyBonusView.h"
#include "merge_ui/shop/ShopBuyButton.h"
#include "merge_ui/shop/ShopViewConfig.h"
#include "platform/log/Log.h"
#include "platform/render/Animation.h"
#include "platform/render/Texture.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Widgets.h"
#include "world_ui_audio/SharedAudioCalls.h"
#include "world_ui_audio/TAudio.h"

namespace game {

namespace {

// Gives null when any link of the chain is absent; WatchAdvertisement treats that like an ad that
// isn't ready.
IAdsController* Ads() {
    Contexts* contexts = Contexts::sharedInstance().get();
    PluginsContext* plugins = contexts ? contexts->plugins() : nullptr;
    if (!plugins || !plugins->hasAds()) return nullptr;
    return plugins->ads()->Controller.get();
}

// The item has been paid for by an ad: it is bought, and an energy-for-ad watch is recorded and
// its part of the save requested.
void BuyForAd(AShopBlock& block, const ShopItemData& item, const ShopPurchaseTargets& targets) {
    block.TryBuyItem(item, targets);
    if (!item.IsEnergyForWatchAdItem()) return;
    Contexts* contexts = Contexts::sharedInstance().get();
    PlayerDataContext* data = contexts ? contexts->playerData() : nullptr;
    if (!data || !data->hasSessionData() || !data->sessionData()->value) return;
    data->sessionData()->value->TrackRestoreEnergyAdWatch();
    // Requested after the watch is tracked, so that the new count is in the data being saved.
    data->Save(DataTypes::Session);
}

}  // namespace

// _disposable and _destroyItemSubject are not taken over: a card made from a template must neither
// end the template's subscriptions nor signal its listeners.
ShopMergeItemCard::ShopMergeItemCard(const ShopMergeItemCard& o)
    : Behaviour(o),
      IShopItemView(o),
      iconImage(o.iconImage),
      energyBonusView(o.energyBonusView),
      shopButton(o.shopButton),
      _watchAdButton(o._watchAdButton),
      _animation(o._animation),
      _canvasGroup(o._canvasGroup),
      _animationShow(o._animationShow),
      _animationHide(o._animationHide),
      cardType(o.cardType) {}

// The block and buy callbacks hold a bare this, so they must not outlast the card. This covers a
// card that is deleted without OnDestroy having run.
ShopMergeItemCard::~ShopMergeItemCard() { _disposable.Dispose(); }

// Block and item are kept as pointers, not copied, so both must stay valid while the card is bound
// to them.
void ShopMergeItemCard::Initialize(AShopBlock* shopBlock, const ShopItemData* shopItemData,
                                   const ShopViewConfig* config) {
    Block = shopBlock;
    ShopItem = shopItemData;
    if (!Block || !ShopItem) {
        platform::Debug::LogError("A shop card was given no block or no item.");
        // The callbacks of the former item end here too; with one of the pointers null, Refresh
        // and BuyItem return without acting on the block.
        _disposable.Clear();
        return;
    }
    if (shopButton) shopButton->Initialize(shopBlock, shopItemData);
    InitIcon(*shopItemData, config);
    UpdateEnergyBonus();

    // Clear ends the old subscriptions but leaves the container usable, which Dispose would not.
    // Without it, a card reused three times would answer one click with three purchases.
    _disposable.Clear();
    _disposable.Add(Block->BlockUpdateObservable().Subscribe([this](const platform::Unit&) { Refresh(); }));
    if (shopButton)
        _disposable.Add(shopButton->OnBuyObservable().Subscribe([this](const platform::Unit&) { BuyItem(); }));
    if (_watchAdButton) {
        platform::Handle<platform::Button> button = _watchAdButton;
        // The same listener object goes to AddListener and RemoveListener so that the removal can
        // find it. The closure has its own button handle and checks it, since the button may be
        // gone by then.
        auto listener = platform::Bind(this, &ShopMergeItemCard::WatchAdvertisement);
        button->onClick.AddListener(listener);
        _disposable.Add(platform::Disposable::Create([button, listener] {
            if (button) button->onClick.RemoveListener(listener);
        }));
    }
    OnInitialize();
}

// Gives the item a way back to the card showing it; OnDisable takes that link away again.
void ShopMergeItemCard::OnInitialize() {
    if (ShopItem) ShopItem->BindView(this);
}

void ShopMergeItemCard::Refresh() {
    if (!Block || !ShopItem) return;
    // Only an item that is both sold out and set to hide leaves. One that is sold out with
    // HideAfterPurchase false stays and has its button, ad button and bonus refreshed.
    if (!Block->IsSoldOut(*ShopItem) || !ShopItem->HideAfterPurchase) {
        if (shopButton) shopButton->Refresh();
        if (_watchAdButton) _watchAdButton->gameObject()->SetActive(Block->IsItemAdCost(*ShopItem));
        UpdateEnergyBonus();
        return;
    }
    // The card doesn't deactivate itself but leaves that to the listener. This stays the last
    // step, because the listener may have put the card to other use when the call returns.
    _destroyItemSubject.OnNext(platform::Unit{});
}

// Makes the card transparent but leaves it active, so it waits unseen until Show.
void ShopMergeItemCard::ResetVisual() {
    if (_canvasGroup) _canvasGroup->alpha = 0.0f;
}

void ShopMergeItemCard::Show() {
    // The show clip fades the card in; the headless clip carries no curves, so its end state is
    // set here.
    if (_canvasGroup) _canvasGroup->alpha = 1.0f;
    if (_animation) _animation->Play(_animationShow);
}

// Only starts the clip; the alpha is not set here as it is in Show.
void ShopMergeItemCard::Hide() {
    if (_animation) _animation->Play(_animationHide);
}

bool ShopMergeItemCard::IsAnimating() const { return _animation && _animation->isPlaying(); }

void ShopMergeItemCard::BuyItem() {
    SharedAudioCalls::PlayAudioClip(TAudio::click);
    if (!Block || !ShopItem) return;
    Block->TryBuyItem(*ShopItem, GetResourceTransforms());
}

void ShopMergeItemCard::WatchAdvertisement() {
    IAdsController* ads = Ads();
    // Readiness is checked before anything is registered, so a missing ad leads to the dialog and
    // leaves no reward handler behind.
    if (!ads || !ads->IsRewardedAdReady(GamePlacement::Energy)) {
        if (Contexts* contexts = Contexts::sharedInstance().get()) contexts->gameUI()->FailConnectDialog();
        return;
    }
    SharedAudioCalls::PlayAudioClip(TAudio::click);
    if (!Block || !ShopItem) {
        ads->ShowRewardedAd(GamePlacement::Energy);
        return;
    }
    // The reward is the player's even when the card has gone or shows another item by then: the
    // item is then found again in its block, and its goods come without a fly-in.
    platform::Handle<ShopMergeItemCard> self(this);
    // Captured for comparison only and never dereferenced in the handler, because the block may be
    // gone when the ad ends. Type and id are copied for the same reason and serve to find block
    // and item again.
    const AShopBlock* block = Block;
    const int32_t blockType = Block->Type();
    const std::string itemId = ShopItem->Id;
    ads->RewardedAdFinishedCompletely += [self, block, blockType, itemId](const AdReceivedRewardEvent&) {
        // All parts must hold for the card to take the reward itself. If it was given item B
        // during an ad for item A, the ids differ and A is looked up in the block instead.
        if (self && self->Block == block && self->ShopItem && self->ShopItem->Id == itemId) {
            self->Controller_RewardedAdFinishedCompletely();
            return;
        }
        Contexts* contexts = Contexts::sharedInstance().get();
        AShopBlock* current = nullptr;
        if (!contexts || !contexts->playerData() || !contexts->playerData()->TryGetShopBlock(blockType, current)) {
            platform::Debug::LogError("The ad for shop item " + itemId + " ended after its shop went away.");
            return;
        }
        if (const ShopItemData* item = current->FindItem(itemId)) BuyForAd(*current, *item, {});
    };
    // After the handler: a refused show drops the handlers present.
    ads->ShowRewardedAd(GamePlacement::Energy);
}

void ShopMergeItemCard::Controller_RewardedAdFinishedCompletely() {
    if (!Block || !ShopItem) return;
    // The targets are gathered when the reward arrives, not when the ad starts, so they match the
    // card's layout at that moment.
    BuyForAd(*Block, *ShopItem, GetResourceTransforms());
}

void ShopMergeItemCard::InitIcon(const ShopItemData& item, const ShopViewConfig* config) {
    if (!iconImage) return;
    platform::Ref<platform::Sprite> named;
    // An icon named by the item and known to the config wins; failing that, the icon of the first
    // good is used.
    if (!item.IconName.empty() && config && config->TryGetIconByName(item.IconName, named)) {
        iconImage->sprite = named;
        return;
    }
    if (item.Resources.empty()) return;
    iconImage->sprite = ContextsResources::ResourceIcon(Contexts::sharedInstance().get(), item.Resources.front());
}

void ShopMergeItemCard::UpdateEnergyBonus() {
    if (!energyBonusView || !Block || !ShopItem) return;
    Resource bonus;
    const bool has = Block->TryGetEnergyBonus(*ShopItem, bonus);
    // Set on every refresh, so the bonus view disappears as soon as the block no longer grants a
    // bonus.
    energyBonusView->gameObject()->SetActive(has);
    if (has) energyBonusView->Refresh(*Block, *ShopItem);
}

bool ShopMergeItemCard::TryGetEnergyTransform(std::pair<Resource, ResourceCollectTarget>& pair) const {
    // Reset first, so a caller that gets false never sees a leftover target.
    pair = {};
    Resource bonus;
    if (!Block || !ShopItem || !energyBonusView || !Block->TryGetEnergyBonus(*ShopItem, bonus)) return false;
    pair = {bonus, ResourceCollectTargetExtensions::GetResourceCollectTargetData(*energyBonusView->transform())};
    return true;
}

void ShopMergeItemCard::AddEnergyTarget(ShopPurchaseTargets& targets) const {
    std::pair<Resource, ResourceCollectTarget> energy;
    if (!TryGetEnergyTransform(energy)) return;
    // A refusal means an equal good already has a target. ShopItem can be used in the message
    // because TryGetEnergyTransform succeeds only with an item set.
    if (!TryAddPurchaseTarget(targets, energy.first, energy.second))
        platform::Debug::Log("Shop item " + ShopItem->Id + ": its energy bonus equals one of its goods and flies from there.");
}

void ShopMergeItemCard::Dispose() { _disposable.Dispose(); }

void ShopMergeItemCard::OnDisable() {
    // Only this card's own binding goes: another card may show the item by now.
    if (ShopItem && ShopItem->View() == this) ShopItem->UnBindView();
    // A fresh subject leaves the listeners of this showing behind, so a signal for the card's next
    // item doesn't reach them.
    _destroyItemSubject = platform::Subject<platform::Unit>();
    OnDisableAction();
}

void ShopMergeItemCard::OnDestroy() { Dispose(); }

void ShopMergeItemCard::OnRemap(platform::ObjectRemap& remap) {
    remap.Remap(iconImage);
    remap.Remap(energyBonusView);
    remap.Remap(shopButton);
    remap.Remap(_watchAdButton);
    remap.Remap(_animation);
    remap.Remap(_canvasGroup);
}

}  // namespace game
