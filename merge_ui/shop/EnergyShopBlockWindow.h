#pragma once
// The shop window of the energy block alone, a content area without header. It finds its block
// itself when its object is made and follows the renewals of the block's goods; without an
// energy block it stays empty. It holds the HUD's ShopEnergy lock while it is open.

#include "merge_ui/shop/ShopHudLock.h"
#include "platform/base/Ref.h"
#include "platform/scene/Handle.h"
#include "ui/windows/BaseWindow.h"

namespace platform {
class IDisposable;
}

namespace game {

class AShopBlock;
class ShopMergeBlockContent;
class ShopViewConfig;

class EnergyShopBlockWindow : public BaseWindow {
public:
    static constexpr const char* HudShowHideReason = "ShopEnergy";

    EnergyShopBlockWindow() = default;
    // A copy finds its own block and holds no HUD lock.
    EnergyShopBlockWindow(const EnergyShopBlockWindow& o) : BaseWindow(o), content(o.content), config(o.config) {}

    platform::Handle<ShopMergeBlockContent> content;
    platform::Ref<ShopViewConfig> config;

    // Rebuilds the cards from the energy block.
    void Refresh();
    // Gives the HUD back and closes; the cards play no hide animation.
    void Close() override;

    // The energy block found when the window was made, while the shop still holds it.
    AShopBlock* EnergyBlock() const noexcept { return _energyBlock.lock().get(); }

    void OnRemap(platform::ObjectRemap& remap) override;

protected:
    void OnAwakeAction() override;
    void OnEnableAction() override;
    // The window manager may hide the window without Close: the HUD is given back here too.
    void OnDisableAction() override;
    void OnDestroyAction() override;

private:
    platform::WeakRef<AShopBlock> _energyBlock;
    ShopHudLock _hudLock{HudShowHideReason};
    platform::Ref<platform::IDisposable> _contentUpdateSub;
};

}  // namespace game
