#pragma once
// The bank: cards of the store packages of the GameProductManager asset with the store's prices,
// a short list with an expand button that reveals every card, and, while a bank offer runs, its
// banner, time left and multiplied amounts. It grants nothing itself: a purchase is granted as
// the shop item or offer with the same store id.

#include <cstdint>
#include <string>
#include <vector>

#include "activities/offers/IOfferWindow.h"
#include "platform/base/Ref.h"
#include "platform/loop/Routine.h"
#include "platform/scene/Handle.h"
#include "ui/windows/BaseWindow.h"

namespace platform {
class Animation;
class GameObject;
class GridLayoutGroup;
class RectTransform;
class TextLabel;
class Transform;
}  // namespace platform

namespace game {

class BaseButton;
class GameProductManager;
class HUDIconAttach;
class IOfferBehaviour;
class ShopItem;

class ShopWindow : public BaseWindow, public IShopOfferWindow {
public:
    static constexpr const char* HudLockReason = "ShopWindow";
    static constexpr const char* WindowShowClip = "ShopWindowShow";
    static constexpr const char* WindowHideClip = "ShopWindowHide";
    static constexpr const char* ElementShowClip = "ShopElementShow";
    static constexpr const char* ElementHideClip = "ShopElementHide";
    // Seconds before the viewport is switched off and on again, so its layout is rebuilt.
    static constexpr float ReactivateDelay = 0.01f;

    ShopWindow() = default;
    // A copy of a template keeps the designer's fields, not the original's listeners or offer.
    ShopWindow(const ShopWindow& o)
        : BaseWindow(o),
          Items(o.Items),
          expandButton(o.expandButton),
          content(o.content),
          ScrollViewPort(o.ScrollViewPort),
          SimpleLayoutGroup(o.SimpleLayoutGroup),
          animationShop(o.animationShop),
          elementAnimationDelay(o.elementAnimationDelay),
          PackageScrollElements(o.PackageScrollElements),
          GoldScrollElements(o.GoldScrollElements),
          coinsParent(o.coinsParent),
          OfferObject(o.OfferObject),
          OfferTimer(o.OfferTimer),
          OfferMultiplier(o.OfferMultiplier),
          _coinIcon(o._coinIcon),
          products(o.products) {}

    std::vector<platform::Handle<ShopItem>> Items;  // the cards, the expand-button card among them
    platform::Handle<BaseButton> expandButton;
    platform::Handle<platform::RectTransform> content;
    platform::Handle<platform::GameObject> ScrollViewPort;
    platform::Handle<platform::GridLayoutGroup> SimpleLayoutGroup;
    platform::Handle<platform::Animation> animationShop;
    float elementAnimationDelay = 0.08f;
    int32_t PackageScrollElements = 2;
    int32_t GoldScrollElements = 3;
    platform::Handle<platform::Transform> coinsParent;
    platform::Coroutine AnimationItemsCoroutine;
    platform::Handle<platform::GameObject> OfferObject;
    platform::Handle<platform::TextLabel> OfferTimer;
    platform::Handle<platform::TextLabel> OfferMultiplier;
    int32_t _multiplierValue = 1;
    bool _multillierAll = false;
    platform::Handle<HUDIconAttach> _coinIcon;
    // The packages shown; the configuration root's GameProductManager when unset.
    platform::Ref<GameProductManager> products;

    void RefreshStore();
    void UpdateItems();
    void CheckOffer();
    void ActivateOffer(OffersEntity* entity) override;
    void DeactivateOffer() override;
    void UpdateOffer();
    void UpdateTimer(const std::string& text);
    void ExpandScrollState(bool expanded);
    void SetScale(bool one);
    void SetAlpha(bool visible);
    // Started as a routine on this window; the running one is AnimationItemsCoroutine.
    platform::Routine AnimationItems(bool visible, bool expand);
    void ReactivateGameobject(platform::Handle<platform::GameObject> viewObject);
    void LockHud();
    void UnlockHud();
    void OnExpandButtonClick();

    // The packages of `products`, or of the configuration root; none without either.
    const GameProductManager* Products() const;
    // The card showing product k: the k-th card that is not the expand button; none past the end.
    ShopItem* CardFor(size_t k) const;

    void OnRemap(platform::ObjectRemap& remap) override;

protected:
    void OnShowAction() override;
    void OnHideAction() override;
    void OnEnableAction() override;
    void OnDisableAction() override;
    void OnDestroyAction() override;

private:
    void StartAnimationItems(bool visible, bool expand);
    void LeaveOfferTimer();

    platform::Ref<IOfferBehaviour> _timerSource;  // the offer behaviour whose timer is shown
    bool _expandListening = false;
    bool _hudLocked = false;
};

}  // namespace game
