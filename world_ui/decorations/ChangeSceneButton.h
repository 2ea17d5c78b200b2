#pragma once
// The marker over a location's exit: it shows the neighbouring location's picture and, when
// tapped, leaves for it.

#include <map>
#include <string>

#include "platform/base/Ref.h"
#include "ui/indicators/IndicatorView.h"
#include "core/world/Land.h"
#include "world/objects/IChangeSceneButton.h"

namespace platform {
class Image;
class Sprite;
}  // namespace platform

namespace game {

class ChangeSceneButton : public IndicatorView, public IChangeSceneButton {
public:
    platform::Handle<platform::Image> _imageElement;
    std::map<std::string, platform::Ref<platform::Sprite>> _sprites;  // by scene name

    ChangeSceneButton() { indicatorType = IndicatorType::ChangeScene; }
    // A copy keeps the designer's fields, not the exit it was given.
    ChangeSceneButton(const ChangeSceneButton& o)
        : IndicatorView(o), IChangeSceneButton(o), _imageElement(o._imageElement), _sprites(o._sprites) {}

    void SetData(const Meta::World::NextScene& data) override;
    const Meta::World::NextScene& Data() const noexcept { return _data; }
    // Placed at its exit's screen point, never held at the screen edge.
    bool InViewport() const override { return false; }
    // Ignored while saving is locked.
    void OnClickAction() override;
    void OnRemap(platform::ObjectRemap& remap) override;

private:
    Meta::World::NextScene _data;
};

}  // namespace game
