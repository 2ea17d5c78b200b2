#pragma once
// The shop window of one block at a time, Sale or Gem, with buttons that step to the other.
// The shop window controller opens it and hands it the block; it holds the HUD's ShopMerge lock
// from its enabling until it closes or is hidden by the window manager.

#include "ui/shop/ShopWindowController.h"
#include "merge_ui/shop/ShopHudLock.h"
#include "platform/base/Ref.h"
#include "platform/scene/Handle.h"
#include "ui/windows/BaseWindow.h"

namespace platform {
class Button;
}

namespace game {

class AShopBlock;
class ShopMergeBlockView;
class ShopViewConfig;

class ShopBlockWindow : public BaseWindow, public IShopBlockWindow {
public:
    static constexpr const char* HudShowHideReason = "ShopMerge";

    ShopBlockWindow() = default;
    // A copy holds no HUD lock.
    ShopBlockWindow(const ShopBlockWindow& o)
        : BaseWindow(o),
          blockView(o.blockView),
          config(o.config),
          nextButton(o.nextButton),
          prevButton(o.prevButton),
          _delayBlockShow(o._delayBlockShow),
          _delayBlockHide(o._delayBlockHide),
          _currentShopBlockType(o._currentShopBlockType) {}

    platform::Handle<ShopMergeBlockView> blockView;
    platform::Ref<ShopViewConfig> config;
    platform::Handle<platform::Button> nextButton;
    platform::Handle<platform::Button> prevButton;
    // Seconds between the cards of the show and of the hide animation.
    float _delayBlockShow = 0.083f;
    float _delayBlockHide = 0.05f;
    ShopBlockType _currentShopBlockType = ShopBlockType::Empty;

    // Shows that block; none is logged and changes nothing.
    void Initialize(AShopBlock* block) override;
    // Shows the block of that kind; false, with nothing changed, when there is none.
    bool TryInitialize(ShopBlockType type);
    // Step through Sale and Gem, wrapping; a window showing another kind logs and stays.
    void NextShopBlock();
    void PrevShopBlock();
    // Gives the HUD back and closes, the cards leaving one by one while the window goes.
    void Close() override;

    void OnRemap(platform::ObjectRemap& remap) override;

protected:
    void OnAwakeAction() override;
    void OnEnableAction() override;
    // The window manager may hide the window without Close (hiding all windows): the HUD is
    // given back here too, once.
    void OnDisableAction() override;
    void OnDestroyAction() override;

private:
    void Step(bool forward);

    ShopHudLock _hudLock{HudShowHideReason};
};

}  // namespace game
