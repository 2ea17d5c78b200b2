#pragma once
// The energy a shop item gives on top of its goods: "+" and the amount times the block's price
// multiplier.

#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace platform {
class TextLabel;
}

namespace game {

class AShopBlock;
struct ShopItemData;

class EnergyBonusView final : public platform::Behaviour {
public:
    EnergyBonusView() = default;
    EnergyBonusView(const EnergyBonusView&) = default;

    platform::Handle<platform::TextLabel> energyBonusText;

    // Changes nothing when the block gives no bonus for the item.
    void Refresh(const AShopBlock& shopBlock, const ShopItemData& shopItem);

    void OnRemap(platform::ObjectRemap& remap) override;
};

}  // namespace game
