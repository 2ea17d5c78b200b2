/*
 * Builds the shop's card templates by hand: a root object, the parts all cards share, then the
 * parts of the particular class, with the handles stored in the card's fields. Small cards have a
 * builder of their own, while big and storage cards share one and differ in name, card type and
 * counter flag. Registration wraps the builder in a lambda for each kind and takes the template
 * name from the same function the shop blocks use for lookup, so the two stay in step. The icon
 * config and the terms add the pictures and texts that go with the cards.
 */
#include "content/merge_ui/SampleShopCards.h"

#include <string>

#include "content/ui/SampleParts.h"
#include "merge_ui/shop/EnergyBonusView.h"
#include "merge_ui/shop/ShopBuyButton.h"
#include "merge_ui/shop/ShopItemResourceView.h"
#include "merge_ui/shop/ShopMergeItemBigCard.h"
#include "merge_ui/shop/ShopMergeItemSmallCard.h"
#include "merge_ui/shop/ShopViewConfig.h"
#include "platform/content/Content.h"
#include "platform/l10n/Localization.h"
#include "platform/render/Animation.h"
#include "platform/render/Material.h"
#include "platform/render/Texture.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Layout.h"
#include "platform/ui/Widgets.h"

namespace game::samples {

namespace {

using parts::ButtonIn;
using parts::Child;
using parts::Label;

using ObjectHandle = platform::Handle<platform::GameObject>;

// Takes the component by reference, so callers dereference their handle first and the handle must
// be set.
ObjectHandle Of(const platform::Component& component) { return ObjectHandle(component.gameObject()); }

// Gives an empty handle when the object has a plain transform, because the cast then yields null.
platform::Handle<platform::RectTransform> RectOf(const ObjectHandle& object) {
    return platform::Handle<platform::RectTransform>(dynamic_cast<platform::RectTransform*>(object->transform()));
}

// Each call makes its own material, so changing the text material of one look leaves the others
// alone. The name is a suffix for both parts: "cost" gives the sprite "shop_button_cost" and the
// material "shop_text_cost".
ShopButtonViewData Look(const std::string& name) {
    ShopButtonViewData look;
    look.sprite = platform::Sprite::Named("shop_button_" + name);
    look.textMaterial = platform::MakeRef<platform::Material>();
    look.textMaterial->name = "shop_text_" + name;
    return look;
}

// The component, its image, the button and the layout group all sit on one object, whose rect is
// kept as self. The labels and the currency icons are its children, so the layout group can
// arrange them in a row.
platform::Handle<ShopBuyButton> BuildBuyButton(const ObjectHandle& card) {
    auto object = Child(card, "BuyButton");
    auto button = object->AddComponent<ShopBuyButton>();
    button->self = RectOf(object);
    object->AddComponent<platform::Image>();
    button->buyButton = object->AddComponent<platform::Button>();
    object->AddComponent<platform::HorizontalLayoutGroup>();
    button->costText = Label(object, "Cost");
    button->currencyText = Label(object, "Currency");
    button->descriptionText = Label(object, "Description");
    // The localised text has a label of its own, so a translated term and the plain text in "Cost"
    // do not overwrite each other.
    auto term = Label(object, "CostTerm");
    button->costLocalize = Of(*term)->AddComponent<platform::Localize>();
    button->coins = RectOf(Child(object, "Coins"));
    button->gem = RectOf(Child(object, "Gem"));
    // One look for each state of the button: a price, a free item and a button that cannot be
    // used.
    button->costButtonViewData = Look("cost");
    button->freeButtonViewData = Look("free");
    button->nonButtonViewData = Look("disabled");
    return button;
}

// The parts every card has: the fading group, the two clips, the icon, the energy bonus, the buy
// button and the watch-ad button.
void BuildCommon(ShopMergeItemCard& card, const ObjectHandle& root) {
    // Works on the base class, so both card builders can call it. They call it right after adding
    // the card component, and the parts that only one class has follow afterwards.
    card._canvasGroup = root->AddComponent<platform::CanvasGroup>();
    card._animation = root->AddComponent<platform::Animation>();
    // Without this a clip could start as soon as the card appears, before the block's staggered
    // show reaches it. Each clip lasts 0.25 s, longer than the 0.083 s show delay, so the
    // animations of neighbouring cards overlap.
    card._animation->playAutomatically = false;
    card._animation->AddClip(platform::AnimationClip::Make("Show", 0.25f), "Show");
    card._animation->AddClip(platform::AnimationClip::Make("Hide", 0.25f), "Hide");
    card.iconImage = Child(root, "Icon")->AddComponent<platform::Image>();
    auto bonus = Child(root, "EnergyBonus");
    card.energyBonusView = bonus->AddComponent<EnergyBonusView>();
    card.energyBonusView->energyBonusText = Label(bonus, "Text");
    card.shopButton = BuildBuyButton(root);
    card._watchAdButton = ButtonIn(root, "WatchAdButton");
}

platform::Handle<ShopMergeItemCard> BuildSmall() {
    auto root = platform::GameObject::Create(std::string(ShopSmallCardName), platform::TransformKind::Rect);
    auto card = root->AddComponent<ShopMergeItemSmallCard>();
    BuildCommon(*card, root);
    auto stock = Child(root, "Stock");
    // The label and its localiser share the "Stock" object, which is also stored as
    // lostItemObject, so hiding that one object hides the whole stock line. With 3 as ITEM_COUNT
    // the sample text reads "Left: 3".
    stock->AddComponent<platform::TextLabel>();
    card->lostItemParams = stock->AddComponent<platform::Localize>();
    card->lostItemParams->Term = std::string(ShopItemsLeftTerm);
    card->lostItemObject = stock;
    card->infoButton = ButtonIn(root, "InfoButton");
    card->title = Child(root, "Title");
    // The text hangs under the title object, so switching the title off takes its text along; the
    // multiplier badge below is built the same way.
    card->titleText = Label(card->title, "Text");
    card->oldCountText = Label(root, "OldCount");
    card->modificatorRoot = Child(root, "Modificator");
    card->modificatorText = Label(card->modificatorRoot, "Text");
    return card;
}

// Any kind other than Storage gets the big card's name, so Small must not come here;
// BuildSampleShopCard sends it to BuildSmall.
platform::Handle<ShopMergeItemCard> BuildBig(ShopCardType type) {
    const std::string_view name = type == ShopCardType::Storage ? ShopStorageCardName : ShopBigCardName;
    auto root = platform::GameObject::Create(std::string(name), platform::TransformKind::Rect);
    auto card = root->AddComponent<ShopMergeItemBigCard>();
    // Big and storage cards have the same class, so the kind has to be stored on the card to tell
    // them apart.
    card->cardType = type;
    BuildCommon(*card, root);
    auto title = Label(root, "Name");
    card->nameText = Of(*title)->AddComponent<platform::Localize>();
    auto row = Child(root, "Resources");
    row->AddComponent<platform::HorizontalLayoutGroup>();
    card->resourcesRoot = platform::Handle<platform::Transform>(row->transform());
    // The goods view template waits inactive beside the row; copies go into the row.
    auto viewObject = Child(root, "ResourceViewTemplate");
    auto view = viewObject->AddComponent<ShopItemResourceView>();
    view->icon = Child(viewObject, "Icon")->AddComponent<platform::Image>();
    view->countText = Label(viewObject, "Count");
    viewObject->SetActive(false);
    card->resourceViewPrefab = view;
    // True for Big and false for Storage, so the amounts beside the goods belong to the big card
    // alone.
    card->_withCounter = type == ShopCardType::Big;
    return card;
}

}  // namespace

// The return after the switch covers a value outside the three kinds, which gets the small card's
// name. A new kind needs its own case, or it would share that name.
std::string_view SampleShopCardName(ShopCardType type) {
    switch (type) {
        case ShopCardType::Small: return ShopSmallCardName;
        case ShopCardType::Big: return ShopBigCardName;
        case ShopCardType::Storage: return ShopStorageCardName;
    }
    return ShopSmallCardName;
}

// Returns the card through its base class; each call builds a separate object tree.
platform::Handle<ShopMergeItemCard> BuildSampleShopCard(ShopCardType type) {
    return type == ShopCardType::Small ? BuildSmall() : BuildBig(type);
}

// The lambda copies the kind, because it can run after the loop variable is gone. It returns the
// card's root object and not the card, as the registry deals in objects.
void RegisterSampleShopCards() {
    for (ShopCardType type : {ShopCardType::Small, ShopCardType::Big, ShopCardType::Storage})
        platform::Content::RegisterTemplate(std::string(SampleShopCardName(type)),
                                            [type] { return ObjectHandle(BuildSampleShopCard(type)->gameObject()); });
}

// Each entry pairs an icon key with a sprite whose name is the key with "shop_" in front:
// "gems_pack" leads to "shop_gems_pack".
platform::Ref<ShopViewConfig> MakeSampleShopViewConfig() {
    auto config = platform::MakeRef<ShopViewConfig>();
    config->icons.push_back({"spawner_first_aid", platform::Sprite::Named("shop_spawner_first_aid")});
    config->icons.push_back({"gems_pack", platform::Sprite::Named("shop_gems_pack")});
    return config;
}

// Writes to the shared localisation manager, so the terms reach every localiser that uses it. The
// first two keys come from the buy button's own constants, and the stock key is the one the small
// card's label is given, so texts and users cannot disagree on a key.
void AddSampleShopCardTerms(const std::string& languageCode) {
    platform::LocalizationManager::SetTerm(ShopBuyButton::LocFree, languageCode, "Free");
    platform::LocalizationManager::SetTerm(ShopBuyButton::LocIsOut, languageCode, "Sold out");
    platform::LocalizationManager::SetTerm(std::string(ShopItemsLeftTerm), languageCode, "Left: {[ITEM_COUNT]}");
}

}  // namespace game::samples
