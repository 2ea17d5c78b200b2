/*
 * Fills in a block's title and shows its refresh timer when the block's data yield an update date;
 * otherwise the timer stays off.
 */
#include "merge_ui/shop/ShopBlockHeader.h"

#include "core/data/ShopBlock.h"
#include "merge_ui/shop/ShopBlockTimer.h"
#include "platform/l10n/Localization.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/time/DateTime.h"
#include "platform/ui/Layout.h"

namespace game {

void ShopBlockHeader::Initialize(AShopBlock& block) {
    if (blockTitle) blockTitle->SetTerm(block.Data().NameCode);
    if (!timerButton) return;
    // A header may be reused: stopping first ends the subscription to the former block, and hiding
    // covers the early return below.
    timerButton->Stop();
    timerButton->gameObject()->SetActive(false);
    platform::DateTime updateDate;
    if (!block.Data().UpdateData.TryGetUpdateDate(updateDate)) return;
    timerButton->gameObject()->SetActive(true);
    // Comes after the activation because it may hide the timer again.
    timerButton->Initialize(block);
    // The timer text changes width; the header is laid out again now, not next frame.
    if (auto* rect = dynamic_cast<platform::RectTransform*>(transform())) platform::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
}

void ShopBlockHeader::OnRemap(platform::ObjectRemap& remap) {
    Behaviour::OnRemap(remap);
    remap.Remap(blockTitle);
    remap.Remap(timerButton);
}

}  // namespace game
