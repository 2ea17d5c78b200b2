#pragma once
// The block timer that is also a button: a tap renews the block's goods at once for gems, or
// opens the no-gems window when the player cannot pay.

#include "merge_ui/shop/ShopBlockTimer.h"

namespace platform {
class Button;
}

namespace game {

class ShopBlockTimerButton : public ShopBlockTimer {
public:
    ShopBlockTimerButton() = default;
    ShopBlockTimerButton(const ShopBlockTimerButton& o)
        : ShopBlockTimer(o), shopBlockTimer(o.shopBlockTimer), updateCostText(o.updateCostText) {}

    platform::Handle<platform::Button> shopBlockTimer;
    platform::Handle<platform::TextLabel> updateCostText;

    // The timer, and taps that renew this block.
    void Initialize(AShopBlock& block) override;
    // The timer, and the gems an early refresh costs.
    void Refresh(AShopBlock& block) override;
    // Renews the block for gems; a refusal opens the no-gems window with the refresh price.
    void UpdateBlock(AShopBlock& block);

    void OnRemap(platform::ObjectRemap& remap) override;

protected:
    void OnDestroy() override;

private:
    void RemoveClickListener();
    platform::Ref<platform::IDisposable> _updateSubscription;
};

}  // namespace game
