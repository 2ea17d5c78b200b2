#pragma once
// The small shop card: one good with its amount, the stock left, the price multiplier badge and,
// for merge items, a button to the item's information window.

#include "merge_ui/shop/ShopMergeItemCard.h"

namespace platform {
class GameObject;
class Localize;
class TextLabel;
}  // namespace platform

namespace game {

class ShopMergeItemSmallCard final : public ShopMergeItemCard {
public:
    // The stock label's parameter.
    static constexpr const char* LocItemCountKey = "ITEM_COUNT";

    ShopMergeItemSmallCard() { cardType = ShopCardType::Small; }
    ShopMergeItemSmallCard(const ShopMergeItemSmallCard& o);

    platform::Handle<platform::Localize> lostItemParams;
    platform::Handle<platform::GameObject> lostItemObject;
    platform::Handle<platform::Button> infoButton;
    platform::Handle<platform::GameObject> title;
    platform::Handle<platform::TextLabel> titleText;
    platform::Handle<platform::TextLabel> oldCountText;
    platform::Handle<platform::GameObject> modificatorRoot;
    platform::Handle<platform::TextLabel> modificatorText;

    // The first good flies from the icon, the energy bonus from its view.
    ShopPurchaseTargets GetResourceTransforms() override;
    void Refresh() override;
    // Opens the merge item's information window, with a chain of that one item.
    void OpenInfoWindow();

    void Awake() override;
    void OnRemap(platform::ObjectRemap& remap) override;

private:
    bool _wired = false;
};

}  // namespace game
