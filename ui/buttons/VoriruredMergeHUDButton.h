#pragma once
// The HUD's photo-feed button: opens the photo-feed window (set in its design) from the meta
// world, carries the mark for news in the feed, and stands at one of two horizontal positions
// depending on whether its neighbour on the HUD is shown.

#include "platform/scene/Handle.h"
#include "ui/buttons/WindowButton.h"

namespace platform {
class GameObject;
class RectTransform;
}  // namespace platform

namespace game {

class IconNotifier;

class VoriruredMergeHUDButton : public WindowButton {
public:
    platform::Handle<IconNotifier> _notifier;
    float _firstPosition = 0.f;   // x while the neighbour is absent
    float _secondPosition = 0.f;  // x while it is present
    platform::Handle<platform::GameObject> _positionLeftObject;
    platform::Handle<platform::RectTransform> _rect;

    const platform::Handle<IconNotifier>& Notifier() const noexcept { return _notifier; }

    // True moves the button to its second horizontal position, false back to its first.
    void ReplacePosition(bool value);
    bool IsSecondPosition() const noexcept { return _isSecondPosition; }

    // Nothing on a board scene.
    void OnClickAction() override;

    VoriruredMergeHUDButton() = default;
    VoriruredMergeHUDButton(const VoriruredMergeHUDButton& o) = default;
    void OnRemap(platform::ObjectRemap& remap) override;

protected:
    void OnEnableAction() override;

private:
    bool _isSecondPosition = false;
};

}  // namespace game
