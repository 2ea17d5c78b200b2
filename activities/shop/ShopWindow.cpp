/*
 * Runs the bank window from show to hide: it fills the cards from the product list, applies a
 * running offer on top, and animates the cards in and out. Filling must come before the offer,
 * because ShopItem::Init writes plain amounts that UpdateOffer then multiplies. Showing the window
 * before the store is ready puts both off until the store's event calls RefreshStore. The store
 * listener, the offer timer and the HUD lock are released by more than one of the hide, disable
 * and destroy handlers, so each release must tolerate repeats.
 */
#include "activities/shop/ShopWindow.h"

#include <string>

#include "activities/offers/IOfferBehaviour.h"
#include "activities/shop/ShopItem.h"
#include "core/Contexts.h"
#include "core/activities/OfferData.h"
#include "core/contexts/OffersContext.h"
#include "core/data/GameProductManager.h"
#include "core/network/InAppManager.h"
#include "platform/log/Log.h"
#include "platform/math/Vectors.h"
#include "platform/render/Animation.h"
#include "platform/render/Screen.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Layout.h"
#include "ui/buttons/BaseButton.h"
#include "services/config/ConfigurableRoot.h"
#include "ui/hud/HUD.h"
#include "ui/hud/HUDIconAttach.h"
#include "world_ui_audio/SharedAudioCalls.h"
#include "world_ui_audio/TAudio.h"

namespace game {

namespace {

constexpr const char* BankOfferClassName = "BankOfferBehaviour";

// A one-shot wait, then the object is switched off and on again.
platform::Routine Reactivate(platform::Handle<platform::GameObject> object, float delay) {
    co_yield platform::WaitForSeconds{delay};
    // The object may have been destroyed during the wait.
    if (!object) co_return;
    object->SetActive(false);
    object->SetActive(true);
}

}  // namespace

// A list set on the window wins; otherwise the chain from contexts to configuration root is
// followed, and a gap at any step yields null, which callers have to test.
const GameProductManager* ShopWindow::Products() const {
    if (products) return products.get();
    const Contexts* contexts = _contexts ? _contexts.get() : Contexts::sharedInstance().get();
    AssetsContext* assets = contexts ? contexts->assets() : nullptr;
    ConfigurableRoot* root = assets && assets->hasConfigurableRoot() ? assets->configurableRoot()->value.Get() : nullptr;
    return root ? root->GameProductManagerConfig.get() : nullptr;
}

// Unset cards and the expand card do not count. With Items holding A, expand, B, k = 1 passes A at
// count 0, skips expand and returns B.
ShopItem* ShopWindow::CardFor(size_t k) const {
    size_t seen = 0;
    for (const platform::Handle<ShopItem>& card : Items) {
        if (!card || card->itemMode == ItemMode::ExpandButton) continue;
        if (seen++ == k) return card.Get();
    }
    return nullptr;
}

void ShopWindow::OnShowAction() {
    BaseWindow::OnShowAction();
    // One listener at most, however often the window shows before the store is ready.
    InAppManager::OnStoreInitialized() -= platform::Bind(this, &ShopWindow::RefreshStore);
    if (InAppManager::IsInitialized()) {
        UpdateItems();
        CheckOffer();
    } else {
        InAppManager::OnStoreInitialized() += platform::Bind(this, &ShopWindow::RefreshStore);
    }
    // Each show starts from the short list, even if the window was expanded when it was hidden.
    ExpandScrollState(false);
    ReactivateGameobject(ScrollViewPort);
    StartAnimationItems(true, false);
    LockHud();
    SharedAudioCalls::PlayAudioClip(TAudio::bank_open);
}

void ShopWindow::OnHideAction() {
    BaseWindow::OnHideAction();
    if (_coinIcon) _coinIcon->Animate(true);
    InAppManager::OnStoreInitialized() -= platform::Bind(this, &ShopWindow::RefreshStore);
    LeaveOfferTimer();
    // Stopping everything comes before the hide animation is started at the end; the other way
    // round it would be stopped too. The cleared handle keeps StartAnimationItems from stopping a
    // routine that is already gone.
    StopAllCoroutines();
    AnimationItemsCoroutine = {};
    // The designer asset gives the HUD back at the end of the hide; headless, nothing plays it,
    // so the lock is released here (once) or the panels would stay hidden after the bank.
    UnlockHud();
    if (gameObject() && gameObject()->activeInHierarchy()) StartAnimationItems(false, false);
}

void ShopWindow::OnEnableAction() {
    BaseWindow::OnEnableAction();
    // The flag pairs one subscription with one removal in OnDisableAction, however often the
    // window is enabled.
    if (expandButton && !_expandListening) {
        _expandListening = true;
        expandButton->Clicked += platform::Bind(this, &ShopWindow::OnExpandButtonClick);
    }
}

void ShopWindow::OnDisableAction() {
    if (_expandListening && expandButton) expandButton->Clicked -= platform::Bind(this, &ShopWindow::OnExpandButtonClick);
    _expandListening = false;
    if (_coinIcon) _coinIcon->Detach();
    UnlockHud();
    BaseWindow::OnDisableAction();
}

void ShopWindow::OnDestroyAction() {
    InAppManager::OnStoreInitialized() -= platform::Bind(this, &ShopWindow::RefreshStore);
    LeaveOfferTimer();
    UnlockHud();
    BaseWindow::OnDestroyAction();
}

void ShopWindow::RefreshStore() {
    UpdateItems();
    CheckOffer();
}

void ShopWindow::UpdateItems() {
    const GameProductManager* manager = Products();
    if (!manager) {
        platform::Debug::LogError("The bank window " + ID + " has no product list; its cards keep their texts.");
        return;
    }
    for (size_t k = 0; k < manager->ProductsDescs.size(); ++k) {
        const ProductDesc& product = manager->ProductsDescs[k];
        ShopItem* card = CardFor(k);
        if (!card) {
            platform::Debug::LogError("The bank window " + ID + " has no card for its product " + product.Id +
                                      " (number " + std::to_string(k + 1) + "); it is not shown.");
            // CardFor returns null for every later product too, so one message is enough.
            break;
        }
        card->Init(product, InAppManager::GetLocalizedCost(product.inAppID), InAppManager::GetCurrency(product.inAppID));
    }
}

void ShopWindow::CheckOffer() {
    const platform::Ref<Contexts>& contexts = _contexts ? _contexts : Contexts::sharedInstance();
    OffersContext* offers = contexts ? contexts->offers() : nullptr;
    OffersEntity* entity = nullptr;
    if (offers && offers->GetActiveOffer(BankOfferClassName, entity) && entity)
        ActivateOffer(entity);
    else
        DeactivateOffer();
}

void ShopWindow::ActivateOffer(OffersEntity* entity) {
    if (!entity || !entity->hasData() || !entity->data()->value) {
        DeactivateOffer();
        return;
    }
    // Unsubscribes from an earlier behaviour before _timerSource is overwritten; afterwards its
    // listener could no longer be removed.
    LeaveOfferTimer();
    if (entity->hasBehaviour() && entity->behaviour()->value) {
        _timerSource = entity->behaviour()->value;
        _timerSource->OnTimerUpdate += platform::Bind(this, &ShopWindow::UpdateTimer);
    }
    if (OfferObject) OfferObject->SetActive(true);
    const OfferData& offer = *entity->data()->value;
    // Missing parameters mean that all products are multiplied, and by 2.
    _multillierAll = !offer.GetParameter<bool>("OnlyCoins", false);
    _multiplierValue = offer.GetParameter<int32_t>("Multiplier", 2);
    if (OfferMultiplier) OfferMultiplier->SetText(std::to_string(_multiplierValue));
    UpdateOffer();
}

void ShopWindow::DeactivateOffer() {
    // The behaviour outlives the banner: its timer no longer reaches this window.
    LeaveOfferTimer();
    if (OfferObject) OfferObject->SetActive(false);
    // A multiplier of 1 makes UpdateOffer write the plain amounts back and hide the cards' offer
    // objects. _multillierAll keeps its last value, so slots that the offer multiplied are
    // rewritten as well.
    _multiplierValue = 1;
    UpdateOffer();
}

// Does nothing without a source. The reference is held until the listener is removed, so the
// behaviour is still alive at that moment.
void ShopWindow::LeaveOfferTimer() {
    if (_timerSource) _timerSource->OnTimerUpdate -= platform::Bind(this, &ShopWindow::UpdateTimer);
    _timerSource = nullptr;
}

void ShopWindow::UpdateOffer() {
    const GameProductManager* manager = Products();
    if (!manager) return;
    for (size_t k = 0; k < manager->ProductsDescs.size(); ++k)
        if (ShopItem* card = CardFor(k)) card->SetOffer(!_multillierAll, _multiplierValue);
}

void ShopWindow::UpdateTimer(const std::string& text) {
    if (OfferTimer) OfferTimer->SetText(text);
}

// Cards beyond each kind's own limit are hidden unless expanded. With GoldScrollElements 3, gold
// cards one to three compare 0, 1 and 2 and show; the fourth compares 3 and is hidden. The loop
// leaves the expand-button card alone.
void ShopWindow::ExpandScrollState(bool expanded) {
    if (expandButton) expandButton->gameObject()->SetActive(!expanded);
    int32_t gold = 0;
    int32_t packages = 0;
    for (const platform::Handle<ShopItem>& card : Items) {
        if (!card) continue;
        switch (card->itemMode) {
            case ItemMode::ShopGold: card->gameObject()->SetActive(expanded || gold++ < GoldScrollElements); break;
            case ItemMode::ShopPackage:
                card->gameObject()->SetActive(expanded || packages++ < PackageScrollElements);
                break;
            case ItemMode::ExpandButton: break;
        }
    }
}

void ShopWindow::SetScale(bool one) {
    for (const platform::Handle<ShopItem>& card : Items)
        if (card) card->transform()->set_localScale(one ? platform::Vector3::one() : platform::Vector3::zero());
}

void ShopWindow::SetAlpha(bool visible) {
    for (const platform::Handle<ShopItem>& card : Items)
        if (card)
            if (const platform::Handle<platform::CanvasGroup> group = card->gameObject()->GetComponent<platform::CanvasGroup>())
                group->alpha = visible ? 1.0f : 0.0f;
}

void ShopWindow::StartAnimationItems(bool visible, bool expand) {
    if (AnimationItemsCoroutine) StopCoroutine(AnimationItemsCoroutine);
    AnimationItemsCoroutine = StartCoroutine(AnimationItems(visible, expand));
}

platform::Routine ShopWindow::AnimationItems(bool visible, bool expand) {
    // Done before the first wait, so the cards are already transparent while the routine waits.
    if (visible) SetAlpha(false);
    co_yield platform::WaitForSeconds{elementAnimationDelay};
    if (expand && content) {
        // The rebuild comes first because sizeDelta is read right after it and has to include the
        // cards just revealed. A content width of 3000 and a safe area 1920 wide give x = 1080.
        platform::LayoutRebuilder::ForceRebuildLayoutImmediate(*content);
        content->anchoredPosition =
            platform::Vector2(content->sizeDelta.x - platform::ScreenInfo::safeArea().width, content->anchoredPosition.y);
    }
    if (animationShop) animationShop->Play(visible ? WindowShowClip : WindowHideClip);
    // The list is read again after each wait: a card may have gone with its object meanwhile.
    for (size_t i = 0; i < Items.size(); ++i) {
        const platform::Handle<ShopItem> card = Items[i];
        // Hidden cards are skipped without a wait, so they leave no gap. With a delay of 0.08 the
        // first card plays together with the window clip at about 0.08 s, the second at about 0.16
        // s.
        if (!card || !card->gameObject()->activeSelf()) continue;
        const platform::Handle<platform::Animation> animation = card->gameObject()->GetComponent<platform::Animation>();
        if (!animation) continue;
        animation->Play(visible ? ElementShowClip : ElementHideClip);
        co_yield platform::WaitForSeconds{elementAnimationDelay};
    }
}

void ShopWindow::ReactivateGameobject(platform::Handle<platform::GameObject> viewObject) {
    if (!viewObject) return;
    StartCoroutine(Reactivate(std::move(viewObject), ReactivateDelay));
}

void ShopWindow::LockHud() {
    if (_hudLocked) return;
    const platform::Handle<HUD> hud = HUD::Instance();
    if (!hud) return;
    hud->Hide(HudLockReason);
    // Set only after a HUD was really hidden, so UnlockHud does not send a Show that had no Hide.
    _hudLocked = true;
}

void ShopWindow::UnlockHud() {
    if (!_hudLocked) return;
    // Cleared even when the HUD has gone, so hide, disable and destroy together release the lock
    // once.
    _hudLocked = false;
    if (const platform::Handle<HUD> hud = HUD::Instance()) hud->Show(HudLockReason);
}

void ShopWindow::OnExpandButtonClick() {
    // Cards are activated first, because AnimationItems passes over inactive ones; they are then
    // scaled to zero before their show clips start.
    ExpandScrollState(true);
    SetScale(false);
    StartAnimationItems(true, true);
    SharedAudioCalls::PlayAudioClip(TAudio::bank_open);
}

// Covers the handle fields, each card included; products is a Ref, not a handle, and is not passed
// on.
void ShopWindow::OnRemap(platform::ObjectRemap& remap) {
    BaseWindow::OnRemap(remap);
    for (auto& card : Items) remap.Remap(card);
    remap.Remap(expandButton);
    remap.Remap(content);
    remap.Remap(ScrollViewPort);
    remap.Remap(SimpleLayoutGroup);
    remap.Remap(animationShop);
    remap.Remap(coinsParent);
    remap.Remap(OfferObject);
    remap.Remap(OfferTimer);
    remap.Remap(OfferMultiplier);
    remap.Remap(_coinIcon);
}

}  // namespace game
