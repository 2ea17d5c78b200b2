/*
 * Fills the small card's own labels from the bound block and item, then hands over to the base
 * card's refresh for the rest. A refresh reads the stock, the item's first good and the block's
 * multiplier, and switches each optional part on or off to match. The info button leads to the
 * merge item's window, and the purchase targets tell the block where the goods start their flight.
 * The scene handles are tested before use, so a template may leave parts out.
 */
#include "merge_ui/shop/ShopMergeItemSmallCard.h"

#include <string>

#include "merge/config/MergeItemRecords.h"
#include "merge/mode/MergeElementChains.h"
#include "merge_ui/chain/CommonMergeItemInfo.h"
#include "merge_ui/chain/MergeElementInfo.h"
#include "platform/l10n/Localization.h"
#include "platform/math/Numerics.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Widgets.h"
#include "world_ui_audio/SharedAudioCalls.h"
#include "world_ui_audio/TAudio.h"
#include "merge/contents/AMergeContent.h"

namespace game {

// The _wired flag is left out on purpose: it starts false in the copy, so the copy adds a listener
// to its own info button.
ShopMergeItemSmallCard::ShopMergeItemSmallCard(const ShopMergeItemSmallCard& o)
    : ShopMergeItemCard(o),
      lostItemParams(o.lostItemParams),
      lostItemObject(o.lostItemObject),
      infoButton(o.infoButton),
      title(o.title),
      titleText(o.titleText),
      oldCountText(o.oldCountText),
      modificatorRoot(o.modificatorRoot),
      modificatorText(o.modificatorText) {}

// Refresh calls this too, so the flag keeps a second call from adding the listener twice, which
// would open the window twice per click. Without a button the flag stays false and a later call
// tries again.
void ShopMergeItemSmallCard::Awake() {
    if (_wired || !infoButton) return;
    _wired = true;
    infoButton->onClick.AddListener(platform::Bind(this, &ShopMergeItemSmallCard::OpenInfoWindow));
}

void ShopMergeItemSmallCard::Refresh() {
    Awake();
    if (Block && ShopItem) {
        const ShopItemData& item = *ShopItem;
        const int32_t left = Block->GetLostItemCount(item);
        const int32_t stock = Block->GetShopItemCount(item);
        // Both counts must be above zero: an item with nothing left, or with no stock figure,
        // shows no label.
        const bool showStock = left > 0 && stock > 0;
        if (lostItemObject) lostItemObject->SetActive(showStock);
        if (showStock && lostItemParams) {
            lostItemParams->localizeParameters = true;
            lostItemParams->SetParameter(LocItemCountKey, std::to_string(left));
        }

        const bool mergeItem = item.IsMergeItem();
        if (infoButton) infoButton->gameObject()->SetActive(mergeItem);
        if (title) title->SetActive(!mergeItem);

        // With a first good of 50 and a multiplier of 3, the title reads 150, the old count 50 and
        // the badge x3. With a multiplier of 1 the title reads 50 and the other two are hidden.
        const int32_t m = Block->GetModificator();
        const int32_t base = item.Resources.empty() ? 0 : platform::TruncToInt32(item.Resources.front().value);
        // The product is taken in 64 bits: 3 times 1,000,000,000 would not fit in 32.
        const int64_t amount = static_cast<int64_t>(m) * base;
        if (!mergeItem && titleText) titleText->SetText(std::to_string(amount));

        const bool multiplied = m >= 2;
        if (oldCountText) {
            oldCountText->gameObject()->SetActive(multiplied);
            if (multiplied) oldCountText->SetText(std::to_string(base));
        }
        if (modificatorRoot) modificatorRoot->SetActive(multiplied);
        if (multiplied && modificatorText) modificatorText->SetText("x" + std::to_string(m));
    }
    // The base refresh runs even when no item is bound.
    ShopMergeItemCard::Refresh();
}

ShopPurchaseTargets ShopMergeItemSmallCard::GetResourceTransforms() {
    ShopPurchaseTargets targets;
    if (!ShopItem || ShopItem->Resources.empty()) return targets;
    // A card without an icon lets the good fly from the card itself.
    const ResourceCollectTarget from =
        iconImage ? ResourceCollectTargetExtensions::GetResourceCollectTargetData(*iconImage->transform())
                  : ResourceCollectTargetExtensions::GetResourceCollectTargetData(*transform());
    targets.emplace_back(ShopItem->Resources.front(), from);
    AddEnergyTarget(targets);
    return targets;
}

void ShopMergeItemSmallCard::OpenInfoWindow() {
    // The click sounds before the check, so it is heard even when no window opens.
    SharedAudioCalls::PlayAudioClip(TAudio::click);
    if (!ShopItem || !ShopItem->IsMergeItem()) return;
    int32_t grade = 0;
    // ParseId returns the element's name and writes its grade into the second argument.
    const std::string name = MergeElementData::ParseId(ShopItem->Resources.front().id, grade);
    MergeElementInfo info;
    info.Item = platform::Handle<AObject>(MergeElementChains::GetContent(name));
    info.Name = name;
    info.Layer = grade;
    CommonMergeItemInfo::Show(info, {info});
}

// A new handle needs a line here and one in the copy constructor.
void ShopMergeItemSmallCard::OnRemap(platform::ObjectRemap& remap) {
    ShopMergeItemCard::OnRemap(remap);
    remap.Remap(lostItemParams);
    remap.Remap(lostItemObject);
    remap.Remap(infoButton);
    remap.Remap(title);
    remap.Remap(titleText);
    remap.Remap(oldCountText);
    remap.Remap(modificatorRoot);
    remap.Remap(modificatorText);
}

}  // namespace game
