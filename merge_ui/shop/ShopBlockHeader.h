#pragma once
// The head of a block on screen: the block's title and, when the block renews on a schedule,
// the time left with its early-refresh button.

#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace platform {
class Localize;
}

namespace game {

class AShopBlock;
class ShopBlockTimer;

class ShopBlockHeader : public platform::Behaviour {
public:
    ShopBlockHeader() = default;
    ShopBlockHeader(const ShopBlockHeader&) = default;

    platform::Handle<platform::Localize> blockTitle;
    // A ShopBlockTimerButton on the templates that sell an early refresh.
    platform::Handle<ShopBlockTimer> timerButton;

    void Initialize(AShopBlock& block);

    void OnRemap(platform::ObjectRemap& remap) override;
};

}  // namespace game
