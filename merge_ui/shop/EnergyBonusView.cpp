/*
 * Fills one label from a shop block's energy bonus.
 */
#include "merge_ui/shop/EnergyBonusView.h"

#include <string>

#include "core/data/ShopBlock.h"
#include "platform/math/Numerics.h"
#include "platform/ui/Graphics.h"

namespace game {

void EnergyBonusView::Refresh(const AShopBlock& shopBlock, const ShopItemData& shopItem) {
    Resource bonus;
    if (!shopBlock.TryGetEnergyBonus(shopItem, bonus) || !energyBonusText) return;
    // The bonus loses its fraction before the multiplication: 2.9 with a multiplier of 3 shows +6,
    // not +8.
    const int64_t shown = static_cast<int64_t>(shopBlock.GetModificator()) * platform::TruncToInt32(bonus.value);
    energyBonusText->SetText("+" + std::to_string(shown));
}

void EnergyBonusView::OnRemap(platform::ObjectRemap& remap) { remap.Remap(energyBonusText); }

}  // namespace game
