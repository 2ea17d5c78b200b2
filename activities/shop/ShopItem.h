#pragma once
// One card of the bank window: a store package with its product slots, its coin amount, the
// store's localised price and, while a bank offer multiplies, the multiplied amounts. A tap buys
// the package's store product; the card grants nothing itself.

#include <cstdint>
#include <string>
#include <vector>

#include "core/data/ProductDesc.h"
#include "platform/base/EnumInfo.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace platform {
class GameObject;
class Image;
class TextLabel;
}  // namespace platform

namespace game {

class BaseButton;
class ShopPackageContentView;

enum class ItemMode : int32_t { ShopPackage = 0, ShopGold = 1, ExpandButton = 2 };
PLATFORM_ENUM(ItemMode, ShopPackage, ShopGold, ExpandButton)

class ShopItem : public platform::Behaviour {
public:
    ShopItem() = default;
    // A copy of a template keeps the designer's fields, not the original's listener.
    ShopItem(const ShopItem& o)
        : Behaviour(o),
          itemMode(o.itemMode),
          ContentLayout(o.ContentLayout),
          BestPrice(o.BestPrice),
          PlayerChoise(o.PlayerChoise),
          ItemBackgroundImage(o.ItemBackgroundImage),
          ItemContent(o.ItemContent),
          GoldAmount(o.GoldAmount),
          PurchaseLocalizePrice(o.PurchaseLocalizePrice),
          PurchaseLocalizeCurrency(o.PurchaseLocalizeCurrency),
          Title(o.Title),
          Button(o.Button),
          OfferObjects(o.OfferObjects),
          GoldAmountOffer(o.GoldAmountOffer),
          OfferMultiplier(o.OfferMultiplier),
          _productDesc(o._productDesc),
          _purchasable(o._purchasable) {}

    ItemMode itemMode = ItemMode::ShopPackage;
    platform::Handle<platform::GameObject> ContentLayout;  // the row of non-coin products
    platform::Handle<platform::GameObject> BestPrice;
    platform::Handle<platform::GameObject> PlayerChoise;
    platform::Handle<platform::Image> ItemBackgroundImage;
    std::vector<platform::Handle<ShopPackageContentView>> ItemContent;
    platform::Handle<platform::TextLabel> GoldAmount;
    platform::Handle<platform::TextLabel> PurchaseLocalizePrice;
    platform::Handle<platform::TextLabel> PurchaseLocalizeCurrency;
    platform::Handle<platform::TextLabel> Title;
    platform::Handle<BaseButton> Button;
    std::vector<platform::Handle<platform::GameObject>> OfferObjects;
    platform::Handle<platform::TextLabel> GoldAmountOffer;
    platform::Handle<platform::TextLabel> OfferMultiplier;

    // Shows the package with the store's price texts (each kept when empty). A package whose
    // store id no shop item or offer grants is shown as not purchasable, and its id logged.
    void Init(const ProductDesc& productDesc, const std::string& localizedPrice, const std::string& currency);
    // The offer views show when `multiplier` is not 1; the coin amount (and, unless `onlyCoins`,
    // every other slot) shows multiplied.
    void SetOffer(bool onlyCoins, int32_t multiplier);
    // The row of non-coin products shows when the package has any.
    void CheckForContent();
    // Offline: the connection-problem dialog; else the store purchase of the package.
    void OnClick();

    const ProductDesc& productDesc() const noexcept { return _productDesc; }
    // False for a package whose store id neither a shop item nor an offer sells.
    bool Purchasable() const noexcept { return _purchasable; }
    // Whether some shop item or configured offer grants that store id.
    static bool IsGranted(const std::string& productId);

    void OnRemap(platform::ObjectRemap& remap) override;
    void Awake() override;
    void OnDestroy() override;

private:
    ProductDesc _productDesc;
    bool _purchasable = true;
    bool _listening = false;
};

}  // namespace game
