/*
 * Builds the bank window's template and the package list that goes with it. The window is a
 * scrolled grid of cards, made by one card builder in three modes, and the list holds three packs
 * followed by three gold entries, matching the three package cards and three gold cards. Cards and
 * products are not linked here; only their numbers and order correspond, so a change to one side
 * calls for a look at the other. The configuration entry finds the template through the shared
 * window name.
 */
#include "content/shop/SampleBankWindow.h"

#include <string>

#include "activities/shop/ShopItem.h"
#include "activities/shop/ShopPackageContentView.h"
#include "activities/shop/ShopWindow.h"
#include "content/ui/SampleParts.h"
#include "core/data/GameProductManager.h"
#include "platform/content/Content.h"
#include "platform/render/Animation.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Layout.h"
#include "ui/buttons/BaseButton.h"
#include "ui/windows/WindowProperties.h"

namespace game::samples {

namespace {

using parts::Child;
using parts::Label;

// Two slots cover the largest package of the list below, which holds two resources.
constexpr int kSlotsPerCard = 2;

ProductDesc Package(std::string id, std::string inApp, std::vector<Resource> products, ProductType type) {
    ProductDesc p;
    p.Id = std::move(id);
    p.inAppID = std::move(inApp);
    // Uses the stored Id, because the parameter has already been moved from. "CoinsPack" gets the
    // title term "bank/CoinsPack".
    p.title = "bank/" + p.Id;
    p.Products = std::move(products);
    p.type = type;
    return p;
}

// Puts the game's button and the platform button it wraps on the same object, and ties them
// together.
platform::Handle<BaseButton> ButtonOn(const platform::Handle<platform::GameObject>& object) {
    auto button = object->AddComponent<BaseButton>();
    button->button = object->AddComponent<platform::Button>();
    return button;
}

platform::Handle<ShopItem> Card(const platform::Handle<platform::GameObject>& parent, const std::string& name,
                                ItemMode mode) {
    auto object = Child(parent, name);
    object->AddComponent<platform::CanvasGroup>();
    auto card = object->AddComponent<ShopItem>();
    card->itemMode = mode;
    card->Button = ButtonOn(object);
    // The expand card sells nothing and stops here: its content, price, title and offer references
    // stay unset, so code that walks all cards must check the mode first.
    if (mode == ItemMode::ExpandButton) return card;
    card->ContentLayout = Child(object, "Content");
    // Each slot is a child of the content layout and carries its own amount and icon, so a slot
    // can be shown or hidden as a unit.
    for (int i = 0; i < kSlotsPerCard; ++i) {
        auto slot = Child(card->ContentLayout, "Slot" + std::to_string(i))->AddComponent<ShopPackageContentView>();
        slot->_amount = Label(platform::Handle<platform::GameObject>(slot->gameObject()), "Amount");
        slot->_image = Child(platform::Handle<platform::GameObject>(slot->gameObject()), "Icon")->AddComponent<platform::Image>();
        card->ItemContent.push_back(slot);
    }
    card->BestPrice = Child(object, "BestPrice");
    card->PlayerChoise = Child(object, "PlayerChoice");
    card->GoldAmount = Label(object, "Gold");
    card->PurchaseLocalizePrice = Label(object, "Price");
    card->PurchaseLocalizeCurrency = Label(object, "Currency");
    card->Title = Label(object, "Title");
    // Everything that belongs to an offer hangs under one object that starts hidden. The old gold
    // amount and the multiplier therefore appear and disappear together.
    auto offer = Child(object, "Offer");
    offer->SetActive(false);
    card->OfferObjects.push_back(offer);
    card->GoldAmountOffer = Label(offer, "GoldBefore");
    card->OfferMultiplier = Label(offer, "Multiplier");
    return card;
}

platform::Handle<platform::GameObject> BuildBank() {
    auto window = parts::TypedWindow<ShopWindow>(BankWindowName, true);
    platform::Handle<platform::GameObject> root(window->gameObject());
    window->OfferObject = Child(root, "Offer");
    window->OfferTimer = Label(window->OfferObject, "Timer");
    window->OfferMultiplier = Label(window->OfferObject, "Multiplier");
    // No offer is running when the window is built, so the banner with its timer stays hidden at
    // first.
    window->OfferObject->SetActive(false);
    window->ScrollViewPort = Child(root, "Viewport");
    auto content = Child(window->ScrollViewPort, "Content");
    window->content = parts::RectOf(content);
    window->SimpleLayoutGroup = content->AddComponent<platform::GridLayoutGroup>();
    // The order of these pushes is the order of the window's items: packages at positions 0 to 2,
    // the expand card at 3, gold at 4 to 6.
    for (int i = 0; i < 3; ++i) window->Items.push_back(Card(content, "Package" + std::to_string(i), ItemMode::ShopPackage));
    window->Items.push_back(Card(content, "Expand", ItemMode::ExpandButton));
    // Has to stand directly after the expand card is pushed; once the gold cards follow, the last
    // item is a different card.
    window->expandButton = window->Items.back()->Button;
    for (int i = 0; i < 3; ++i) window->Items.push_back(Card(content, "Gold" + std::to_string(i), ItemMode::ShopGold));
    return root;
}

}  // namespace

// Several entries share a store product: "gems_pack_1" stands behind CoinsPack, GemsEnergyPack and
// GoldSmall. The Id tells the entries apart, the store product does not.
platform::Ref<GameProductManager> SampleGameProductManager() {
    auto manager = platform::MakeRef<GameProductManager>();
    auto& list = manager->ProductsDescs;
    list.push_back(Package("CoinsPack", "gems_pack_1", {Resource(ResourceType::Coin, 1000)}, ProductType::Pack));
    list.push_back(Package("CoinsGemsPack", "gems_pack_2",
                           {Resource(ResourceType::Coin, 1000), Resource(ResourceType::Gem, 5)}, ProductType::Pack));
    // Marks the entry just pushed, so this line must stay between its own push and the next one.
    list.back().bestPrice = true;
    list.push_back(Package("GemsEnergyPack", "gems_pack_1",
                           {Resource(ResourceType::Gem, 20), Resource(ResourceType::Energy, 50)}, ProductType::Pack));
    list.back().playerChoise = true;
    list.push_back(Package("GoldSmall", "gems_pack_1", {Resource(ResourceType::Coin, 500)}, ProductType::Gold));
    list.push_back(Package("GoldMedium", "gems_pack_2", {Resource(ResourceType::Coin, 2500)}, ProductType::Gold));
    list.push_back(Package("GoldLarge", "gems_pack_2", {Resource(ResourceType::Coin, 6000)}, ProductType::Gold));
    return manager;
}

void RegisterSampleBankWindow() {
    platform::Content::RegisterTemplate(std::string(BankWindowName), [] { return BuildBank(); });
}

// The asset key repeats the name used for registration; if they differed, the window would be
// configured without a template to load.
void AddSampleBankWindow(WindowsConfig& config) {
    WindowProperties p;
    p.name = std::string(BankWindowName);
    p.type = WindowType::Custom;
    p.assetReference.key = std::string(BankWindowName);
    // The bank locks every HUD panel itself while it shows.
    p.IsHideHUD = false;
    config.windows.push_back(p);
}

}  // namespace game::samples
