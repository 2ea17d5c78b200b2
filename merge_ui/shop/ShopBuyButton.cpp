/*
 * Dresses a shop card's buy button for one item and passes its clicks on as a stream. Initialize
 * stores the block and item and calls Refresh, which hides the price parts and then turns on those
 * of the case that applies: store price, free, affordable, sold out or too expensive. A click buys
 * nothing here; that is left to the stream's subscribers. Nothing here watches the item, so
 * Refresh has to be called again when its state changes.
 */
#include "merge_ui/shop/ShopBuyButton.h"

#include <cmath>
#include <string>

#include "core/data/ShopBlock.h"
#include "core/network/InAppManager.h"
#include "platform/l10n/Localization.h"
#include "platform/math/Numerics.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Layout.h"
#include "platform/ui/Shown.h"
#include "platform/ui/Widgets.h"

namespace game {

namespace {

using platform::SetShown;

}  // namespace

// _wired stays false in a copy, so its Awake adds a listener for its own stream; a copied true
// would leave that stream silent.
ShopBuyButton::ShopBuyButton(const ShopBuyButton& o)
    : Behaviour(o),
      self(o.self),
      buyButton(o.buyButton),
      costText(o.costText),
      currencyText(o.currencyText),
      descriptionText(o.descriptionText),
      costLocalize(o.costLocalize),
      coins(o.coins),
      gem(o.gem),
      costButtonViewData(o.costButtonViewData),
      freeButtonViewData(o.freeButtonViewData),
      nonButtonViewData(o.nonButtonViewData) {}

void ShopBuyButton::Awake() {
    // Awake and Initialize both come here, and the flag keeps a click from being sent twice.
    // Without a button it stays false, so a later Initialize can still do the wiring.
    if (_wired || !buyButton) return;
    _wired = true;
    // The listener holds the subject instead of this object, so it does not depend on the
    // component's lifetime.
    platform::Subject<platform::Unit> clicks = _clicks;
    buyButton->onClick.AddListener([clicks]() mutable { clicks.OnNext(platform::Unit{}); });
}

void ShopBuyButton::Initialize(AShopBlock* shopBlock, const ShopItemData* shopItemData) {
    // A button put together after it woke is wired here.
    Awake();
    // Plain pointers, not owned: block and item must stay alive as long as Refresh may be called.
    _shopBlock = shopBlock;
    _shopItemData = shopItemData;
    Refresh();
}

void ShopBuyButton::Refresh() {
    if (!_shopBlock || !_shopItemData) return;
    const ShopItemData& item = *_shopItemData;
    // An ad pays for the item: the card's watch-ad button stands in for this one.
    const bool paidByAd = _shopBlock->IsItemAdCost(item);
    gameObject()->SetActive(!paidByAd);
    if (paidByAd) return;

    // Clearing the parts first keeps, for example, the coin icon of an earlier price from standing
    // beside the free label.
    SetShown(coins, false);
    SetShown(gem, false);
    SetShown(costText, false);
    SetShown(costLocalize, false);
    SetShown(currencyText, false);

    if (item.IsIAP()) {
        InitializeIAP();
        return;
    }
    Resource price;
    if (_shopBlock->CanBuyItem(item, price)) {
        if (buyButton) buyButton->set_interactable(true);
        if (item.IsFree()) {
            SetButtonViewData(freeButtonViewData);
            SetShown(costLocalize, true);
            if (costLocalize) costLocalize->SetTerm(LocFree);
            RebuildLayout();
            return;
        }
        SetButtonViewData(costButtonViewData);
        SetCost(price);
    } else {
        if (buyButton) buyButton->set_interactable(false);
        SetButtonViewData(nonButtonViewData);
        if (_shopBlock->IsSoldOut(item)) {
            SetShown(costLocalize, true);
            if (costLocalize) costLocalize->SetTerm(LocIsOut);
            RebuildLayout();
            return;
        }
        // Too poor: the price stays readable on the disabled button.
        SetCost(price);
    }
    RebuildLayout();
}

void ShopBuyButton::InitializeIAP() {
    SetButtonViewData(costButtonViewData);
    // With no item the conditional yields a temporary string; binding it to the const reference
    // keeps it alive until the method ends.
    const std::string& productId = _shopItemData ? _shopItemData->InAppId : std::string();
    SetShown(costText, true);
    if (costText) costText->SetText(InAppManager::GetLocalizedCost(productId));
    SetShown(currencyText, true);
    if (currencyText) currencyText->SetText(InAppManager::GetCurrency(productId));
}

void ShopBuyButton::SetCost(const Resource& cost) {
    SetShown(costText, true);
    // Widened to 64 bits before abs, because -2147483648 has no positive 32-bit counterpart; a
    // cost of -50 reads 50.
    if (costText) costText->SetText(std::to_string(std::abs(static_cast<int64_t>(platform::TruncToInt32(cost.value)))));
    SetShown(coins, cost.type == ResourceType::Coin);
    SetShown(gem, cost.type == ResourceType::Gem);
}

void ShopBuyButton::SetButtonViewData(const ShopButtonViewData& data) {
    if (buyButton)
        if (auto background = buyButton->GetComponent<platform::Image>()) background->sprite = data.sprite;
    if (costText) costText->fontSharedMaterial = data.textMaterial;
    if (descriptionText) descriptionText->fontSharedMaterial = data.textMaterial;
}

void ShopBuyButton::RebuildLayout() {
    if (self) platform::LayoutRebuilder::ForceRebuildLayoutImmediate(*self);
}

void ShopBuyButton::OnRemap(platform::ObjectRemap& remap) {
    remap.Remap(self);
    remap.Remap(buyButton);
    remap.Remap(costText);
    remap.Remap(currencyText);
    remap.Remap(descriptionText);
    remap.Remap(costLocalize);
    remap.Remap(coins);
    remap.Remap(gem);
}

}  // namespace game
