#pragma once
// A light element made of an image and a title label.

#include <cstdint>
#include <string>

#include "platform/base/Ref.h"
#include "ui/elements/AbstractUIElement.h"

namespace platform {
class Image;
class TextLabel;
class Sprite;
}  // namespace platform

namespace game {

class BaseView : public AbstractUIElement {
public:
    platform::Handle<platform::Image> imageComponent;
    platform::Handle<platform::TextLabel> titleComponent;

    const platform::Handle<platform::Image>& ImageComponent() const { return imageComponent; }
    const platform::Handle<platform::TextLabel>& TitleComponent() const { return titleComponent; }

    // The title now (the token's localised text when `localize`); the sprite of that content id
    // when it has loaded. An empty name keeps the image's sprite.
    void SetData(const std::string& spriteName, const std::string& text, bool localize);
    void SetData(const platform::Ref<platform::Sprite>& sprite, const std::string& text, bool localize);

    // Activates the title's and the image's objects; the callback is not used.
    void Show(Action callback) override;
    // Deactivates them; the callback is not used and OnHideAction is not called.
    void Hide(Action callback) override;

    void OnRemap(platform::ObjectRemap& remap) override {
        remap.Remap(imageComponent);
        remap.Remap(titleComponent);
    }

private:
    void SetTitle(const std::string& text, bool localize);
    // Counts sprite requests, so that only the latest one lands on the image.
    uint32_t _spriteRequest = 0;
};

}  // namespace game
