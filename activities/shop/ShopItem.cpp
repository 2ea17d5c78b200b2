/*
 * Fills a bank card from a product description and turns a tap into a store purchase. Init stores
 * the description first, and everything after it, the multiplied amounts of SetOffer and the
 * purchase in OnClick included, reads that stored copy. Init and SetOffer walk the products in the
 * same way, so a product keeps its slot in both. IsGranted decides whether the card may sell at
 * all, and OnClick tests that result again before buying.
 */
#include "activities/shop/ShopItem.h"

#include <algorithm>

#include "activities/offers/OffersConfig.h"
#include "activities/shop/ShopPackageContentView.h"
#include "core/Contexts.h"
#include "core/activities/OfferData.h"
#include "core/contexts/GameUIContext.h"
#include "core/contexts/OffersContext.h"
#include "core/data/ShopBlock.h"
#include "core/helpers/RemoteConfigSource.h"
#include "core/localization/LocalizationHelper.h"
#include "core/network/InAppManager.h"
#include "core/resources/ContextsResources.h"
#include "platform/device/Application.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Widgets.h"
#include "ui/buttons/BaseButton.h"

namespace game {

namespace {

// The cast drops the fraction toward zero, so 99.9 shows as 99.
int64_t Amount(double value) { return static_cast<int64_t>(value); }

void SetActive(const platform::Handle<platform::GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}

}  // namespace

// Looks in the merged shop table first and then in the configured offers. A missing source, table
// or offer configuration counts as no match, so the answer can be false simply because the
// configuration is absent.
bool ShopItem::IsGranted(const std::string& productId) {
    if (productId.empty()) return false;
    if (const IRemoteConfigSource* source = RemoteConfigSource::Current())
        if (const ShopConfigData* shop = source->MergeShop()) {
            const ShopItemData* item = nullptr;
            if (shop->TryGetShopItemDataByIAP(productId, item) && item) return true;
        }
    const platform::Ref<Contexts>& contexts = Contexts::sharedInstance();
    OffersContext* offers = contexts ? contexts->offers() : nullptr;
    if (!offers || !offers->hasOffersConfigData() || !offers->offersConfigData()->value) return false;
    const auto& configured = offers->offersConfigData()->value->Offers;
    return std::any_of(configured.begin(), configured.end(), [&](const platform::Ref<OfferData>& offer) {
        return offer && offer->InAppID == productId;
    });
}

void ShopItem::Init(const ProductDesc& productDesc, const std::string& localizedPrice, const std::string& currency) {
    _productDesc = productDesc;
    // Reads _productDesc, so it must follow the assignment.
    CheckForContent();
    SetActive(BestPrice, _productDesc.bestPrice);
    SetActive(PlayerChoise, _productDesc.playerChoise);
    if (Title) Title->SetText(LocalizationHelper::GetStringByToken(_productDesc.title));

    Contexts* contexts = Contexts::sharedInstance().get();
    // Coins take no slot. With products coin 500, A 2, B 3 and three slots, A goes to slot 0, B to
    // slot 1, and slot 2 is switched off below. Products beyond the last slot are not shown.
    size_t slot = 0;
    for (const Resource& product : _productDesc.Products) {
        if (product.type == ResourceType::Coin) continue;
        if (slot >= ItemContent.size()) break;
        if (const platform::Handle<ShopPackageContentView>& view = ItemContent[slot]) {
            view->gameObject()->SetActive(true);
            view->SetContentInfo(ContextsResources::ResourceIcon(contexts, product), Amount(product.value));
        }
        // An unset view still uses up its number, so later products do not shift.
        ++slot;
    }
    // A package with no products leaves the slots as they were.
    if (!_productDesc.Products.empty())
        for (size_t i = slot; i < ItemContent.size(); ++i)
            if (ItemContent[i]) ItemContent[i]->gameObject()->SetActive(false);

    if (GoldAmount) {
        // Only the first coin entry counts; without one the label is cleared.
        const auto coin = std::find_if(_productDesc.Products.begin(), _productDesc.Products.end(),
                                       [](const Resource& r) { return r.type == ResourceType::Coin; });
        GoldAmount->SetText(coin == _productDesc.Products.end() ? std::string() : std::to_string(Amount(coin->value)));
    }
    if (PurchaseLocalizePrice && !localizedPrice.empty()) PurchaseLocalizePrice->SetText(localizedPrice);
    if (PurchaseLocalizeCurrency && !currency.empty()) PurchaseLocalizeCurrency->SetText(currency);

    // A purchase is granted only as the shop item or offer of the same store id; a card selling
    // anything else would take the player's money for nothing.
    _purchasable = IsGranted(_productDesc.inAppID);
    if (!_purchasable)
        platform::Debug::LogError("The bank package " + _productDesc.Id + " sells the store product \"" +
                                  _productDesc.inAppID +
                                  "\", which no shop item or offer grants; its card is not purchasable.");
    if (Button)
        if (platform::Button* engine = Button->ButtonInstance()) engine->set_interactable(_purchasable);
}

void ShopItem::CheckForContent() {
    const bool any = std::any_of(_productDesc.Products.begin(), _productDesc.Products.end(),
                                 [](const Resource& r) { return r.type != ResourceType::Coin; });
    SetActive(ContentLayout, any);
}

// Amounts are worked out from the stored description, not from the labels, so repeated calls do
// not compound and a multiplier of 1 restores the plain coin amount. With 500 coins and multiplier
// 2, GoldAmount shows 1000 and GoldAmountOffer 500.
void ShopItem::SetOffer(bool onlyCoins, int32_t multiplier) {
    for (const platform::Handle<platform::GameObject>& object : OfferObjects) SetActive(object, multiplier != 1);
    if (!onlyCoins) {
        size_t slot = 0;
        for (const Resource& product : _productDesc.Products) {
            if (product.type == ResourceType::Coin) continue;
            if (slot >= ItemContent.size()) break;
            if (ItemContent[slot]) ItemContent[slot]->SetCount(multiplier * Amount(product.value));
            ++slot;
        }
    }
    const auto coin = std::find_if(_productDesc.Products.begin(), _productDesc.Products.end(),
                                   [](const Resource& r) { return r.type == ResourceType::Coin; });
    if (coin != _productDesc.Products.end()) {
        if (GoldAmount) GoldAmount->SetText(std::to_string(multiplier * Amount(coin->value)));
        if (GoldAmountOffer) GoldAmountOffer->SetText(std::to_string(Amount(coin->value)));
    }
    if (OfferMultiplier) OfferMultiplier->SetText(std::to_string(multiplier));
}

// The connection is checked first, so an offline tap on an unpurchasable card shows the dialog and
// logs nothing.
void ShopItem::OnClick() {
    if (platform::Application::internetReachability() == platform::NetworkReachability::NotReachable) {
        if (const platform::Ref<Contexts>& contexts = Contexts::sharedInstance()) contexts->gameUI()->FailConnectDialog();
        return;
    }
    if (!_purchasable) {
        platform::Debug::LogError("The bank package " + _productDesc.Id + " is not purchasable: no shop item or offer "
                                  "grants its store product \"" + _productDesc.inAppID + "\".");
        return;
    }
    InAppManager::BuyProductId(_productDesc.inAppID);
}

void ShopItem::Awake() {
    // The flag keeps a second Awake from subscribing twice, and lets OnDestroy remove only a
    // listener that was added. A copied card starts with it false and subscribes for itself.
    if (!Button || _listening) return;
    _listening = true;
    Button->Clicked += platform::Bind(this, &ShopItem::OnClick);
}

void ShopItem::OnDestroy() {
    if (_listening && Button) Button->Clicked -= platform::Bind(this, &ShopItem::OnClick);
    _listening = false;
}

// Covers every handle field, each element of the two vectors included; a new handle field has to
// be added here and to the copy constructor's list.
void ShopItem::OnRemap(platform::ObjectRemap& remap) {
    Behaviour::OnRemap(remap);
    remap.Remap(ContentLayout);
    remap.Remap(BestPrice);
    remap.Remap(PlayerChoise);
    remap.Remap(ItemBackgroundImage);
    for (auto& view : ItemContent) remap.Remap(view);
    remap.Remap(GoldAmount);
    remap.Remap(PurchaseLocalizePrice);
    remap.Remap(PurchaseLocalizeCurrency);
    remap.Remap(Title);
    remap.Remap(Button);
    for (auto& object : OfferObjects) remap.Remap(object);
    remap.Remap(GoldAmountOffer);
    remap.Remap(OfferMultiplier);
}

}  // namespace game
