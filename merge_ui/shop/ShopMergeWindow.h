#pragma once
// The whole merge shop: every block side by side in a horizontal scroll view, in the blocks'
// configured order. The block views are built once per window object, as soon as the shop is
// initialised (at once, or on the shop-initialised signal while the window is open).

#include <vector>

#include "core/data/Resource.h"
#include "merge_ui/shop/ShopHudLock.h"
#include "platform/base/Ref.h"
#include "platform/scene/Handle.h"
#include "ui/windows/BaseWindow.h"

namespace platform {
class GameObject;
class IDisposable;
class RectTransform;
class ScrollRect;
}  // namespace platform

namespace game {

class ShopMergeBlockView;
class ShopViewConfig;

// A window that can scroll to the goods of a resource.
class IShopContentFocus {
public:
    virtual ~IShopContentFocus() = default;
    virtual void SetContentPosition(ResourceType resourceType) = 0;
};

class ShopMergeWindow : public BaseWindow, public IShopContentFocus {
public:
    static constexpr const char* HudShowHideReason = "ShopMerge";

    ShopMergeWindow() = default;
    // A copy has built no block views of its own and holds no HUD lock.
    ShopMergeWindow(const ShopMergeWindow& o)
        : BaseWindow(o),
          additionalBack(o.additionalBack),
          blockRoot(o.blockRoot),
          shopBlockPrefab(o.shopBlockPrefab),
          viewConfig(o.viewConfig),
          _rootRect(o._rootRect),
          scrollRect(o.scrollRect) {}

    // Shown only outside the location scenes.
    platform::Handle<platform::GameObject> additionalBack;
    platform::Handle<platform::RectTransform> blockRoot;
    platform::Handle<ShopMergeBlockView> shopBlockPrefab;
    platform::Ref<ShopViewConfig> viewConfig;
    platform::Handle<platform::RectTransform> _rootRect;
    platform::Handle<platform::ScrollRect> scrollRect;

    // Builds the block views once, when the shop is initialised.
    void Initialize();
    void OnShopInitialized(bool isInitialized);
    // The right end for gems, the left end for anything else.
    void SetContentPosition(ResourceType resourceType) override;

    bool IsInitialized() const noexcept { return _isInitialized; }
    // The block views built, in block order.
    const std::vector<platform::Handle<ShopMergeBlockView>>& BlockViews() const noexcept { return _blockViews; }

    void OnRemap(platform::ObjectRemap& remap) override;

protected:
    void OnEnableAction() override;
    void OnShowAction() override;
    void OnDisableAction() override;

private:
    void EndShopInitSubscription();

    bool _isInitialized = false;
    ShopHudLock _hudLock{HudShowHideReason};
    std::vector<platform::Handle<ShopMergeBlockView>> _blockViews;
    platform::Ref<platform::IDisposable> _shopInitSub;
};

}  // namespace game
