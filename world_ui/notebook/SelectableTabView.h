#pragma once
// A tab that can be selected: its button swaps between a selected and a deselected sprite, its
// title between two font materials, and the title may move to another place while selected.

#include "platform/base/Ref.h"
#include "platform/math/Vectors.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace platform {
class Button;
class Image;
class Material;
class Sprite;
class TextLabel;
}  // namespace platform

namespace game {

class SelectableTabView : public platform::Behaviour {
public:
    SelectableTabView() = default;
    SelectableTabView(const SelectableTabView& o) = default;

    platform::Handle<platform::Button> tabButton;
    platform::Handle<platform::Image> buttonImage;
    platform::Ref<platform::Sprite> enabledSprite;
    platform::Ref<platform::Sprite> disabledSprite;
    platform::Ref<platform::Material> enabledFontPreset;
    platform::Ref<platform::Material> disabledFontPreset;
    platform::Handle<platform::TextLabel> title;
    bool isNeedMove = false;
    // The title's anchored place while selected; x and y are used.
    platform::Vector3 newPos = platform::Vector3::zero();

    virtual bool IsAvailable() const { return true; }
    const platform::Handle<platform::Button>& EnableTabButton() const noexcept { return tabButton; }

    // Selects the tab's look; false when it was already selected.
    bool Enable();
    // Deselects the tab's look; false when it was not selected.
    bool Disable();
    void SetVisual(const platform::Ref<platform::Sprite>& sprite, const platform::Ref<platform::Material>& fontMaterial);
    bool IsActive() const noexcept { return _isActive; }

    void OnRemap(platform::ObjectRemap& remap) override;

protected:
    // The title's place before it moved.
    platform::Vector2 _lastPosition = platform::Vector2::zero();
    bool _isActive = false;
};

}  // namespace game
