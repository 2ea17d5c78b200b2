#pragma once
// The indicator shown over a mini-game object: a world marker with its picture and, while the
// mini-game cools down, a timer.

#include "platform/base/Ref.h"
#include "platform/scene/Handle.h"
#include "ui/indicators/IndicatorView.h"

namespace platform {
class GameObject;
class Image;
class Sprite;
class TextLabel;
}  // namespace platform

namespace game {

class Cooldown;

class InteractiveObjectIcon : public IndicatorView {
public:
    InteractiveObjectIcon() = default;
    InteractiveObjectIcon(const InteractiveObjectIcon& o)
        : IndicatorView(o), imageElement(o.imageElement), timerObject(o.timerObject), timerText(o.timerText) {}

    platform::Handle<platform::Image> imageElement;
    platform::Handle<platform::GameObject> timerObject;
    platform::Handle<platform::TextLabel> timerText;

    // Shows the sprite and moves the icon behind its parent's last child.
    void Init(platform::Ref<platform::Sprite> sprite);
    void ActivateTimer(bool value);
    // The cooldown's countdown text.
    void UpdateTimer(const Cooldown& cooldown);

    void OnRemap(platform::ObjectRemap& remap) override;
};

}  // namespace game
