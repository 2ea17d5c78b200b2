#pragma once
// One good on a big shop card: its icon and, when the card counts, "x" and the amount or a drop
// chance.

#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace platform {
class Image;
class TextLabel;
}  // namespace platform

namespace game {

struct Resource;

class ShopItemResourceView final : public platform::Behaviour {
public:
    ShopItemResourceView() = default;
    ShopItemResourceView(const ShopItemResourceView&) = default;

    platform::Handle<platform::Image> icon;
    platform::Handle<platform::TextLabel> countText;

    // The good's icon; the count is hidden.
    void Initialize(const Resource& resource);
    // Shows "{0}{1}": the number in the default number form and the postfix ("12.5%").
    void SetCounter(float counter, const std::string& postfix);
    void SetText(const std::string& text);

    void OnRemap(platform::ObjectRemap& remap) override;
};

}  // namespace game
