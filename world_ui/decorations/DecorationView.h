#pragma once
// One state slot of the decorations window: the state's icon and title, a lock while the state is
// not bought, and a popup with its price and buy button. A view whose souls price needs a higher
// player level shows that level in place of the price.

#include <cstdint>

#include "core/data/Resource.h"
#include "platform/base/Event.h"
#include "platform/base/Ref.h"
#include "platform/scene/Handle.h"
#include "ui/elements/BaseView.h"

namespace platform {
class Button;
class Image;
class Material;
class Sprite;
class TextLabel;
class Tween;
}  // namespace platform

namespace game {

class BasePopup;

class DecorationView : public BaseView {
public:
    static constexpr const char* DISABLED_SOULS_KEY = "gui/DecorationSoulDisabled";
    static constexpr const char* ITEM_PRICE = "gui/DecorationPrice";
    static constexpr float UnlockFadeSeconds = 1.0f;

    DecorationView() = default;
    // A copy keeps the designer's fields, not the actions bound to it or its price.
    DecorationView(const DecorationView& o);

    // Take the view index; do nothing until the window binds them.
    platform::Delegate<void(int32_t)> OnClickAction = [](int32_t) {};
    platform::Delegate<void(int32_t)> OnBuyClickAction = [](int32_t) {};
    int32_t viewIndex = 0;
    platform::Handle<platform::Image> lockImage;
    platform::Ref<platform::Sprite> defaultSprite;
    platform::Ref<platform::Sprite> selectedSprite;
    platform::Handle<BasePopup> popup;
    platform::Handle<platform::Image> _resourceIcon;
    platform::Handle<platform::TextLabel> popupPrice;
    platform::Handle<platform::Button> popupBuyButton;
    platform::Handle<platform::Button> button;
    platform::Ref<platform::Material> enabledFontPreset;
    platform::Ref<platform::Material> disabledFontPreset;

    void UpdateLock(bool locked);
    void LevelUnreached(int32_t levelForOpen);
    void SetDisabledState(bool disabled);
    void SetPrice(ResourceType type, int32_t price);
    // The popup is only ever shown or hidden for a locked view.
    void ShowPopup();
    void HidePopup();
    void HidePopupInstant();
    void SetSelected(bool selected);
    // The lock fades out, then the view is unlocked.
    void AnimatedUnlock();
    int32_t GetPrice() const noexcept { return _price; }
    ResourceType GetResourceType() const noexcept { return _type; }
    bool IsLocked() const noexcept { return _locked; }
    bool IsDisabled() const noexcept { return _isDisabled; }

    void OnRemap(platform::ObjectRemap& remap) override;

protected:
    void OnAwakeAction() override;
    void OnDestroyAction() override;

private:
    void SetPopupFont(const platform::Ref<platform::Material>& material);

    bool _locked = true;
    int32_t _price = 0;
    ResourceType _type = ResourceType::Coin;
    bool _isDisabled = false;
    platform::Ref<platform::Tween> _unlockFade;
};

}  // namespace game
