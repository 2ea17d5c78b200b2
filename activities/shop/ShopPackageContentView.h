#pragma once
// One product slot of a bank card: the product's icon and its amount as "x{amount}".

#include <cstdint>

#include "platform/base/Ref.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace platform {
class Image;
class Sprite;
class TextLabel;
}  // namespace platform

namespace game {

class ShopPackageContentView : public platform::Behaviour {
public:
    ShopPackageContentView() = default;
    ShopPackageContentView(const ShopPackageContentView& o) = default;

    platform::Handle<platform::TextLabel> _amount;
    platform::Handle<platform::Image> _image;

    // The icon (none keeps the image empty) and the amount.
    void SetContentInfo(platform::Ref<platform::Sprite> sprite, int64_t amount);
    // The amount only.
    void SetCount(int64_t amount);

    void OnRemap(platform::ObjectRemap& remap) override;
};

}  // namespace game
