#pragma once
// A small view of one merge tool's effect on a spawner: its icon, a counter and the tool's
// description with the counter's value.

#include <string>

#include "platform/base/Ref.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace platform {
class Image;
class Sprite;
class TextLabel;
}  // namespace platform

namespace game {

class ToolInfo : public platform::Behaviour {
public:
    static constexpr const char* DescriptionPrefix = "merge/info_core_description_";

    platform::Handle<platform::Image> _icon;
    platform::Handle<platform::TextLabel> _counter;
    platform::Handle<platform::TextLabel> _description;

    // The icon shows when a sprite is given, the counter when the count is not empty; with a
    // sprite the counter, the icon and the description ("%val%" = the count) are set.
    void UpdateVisual(const platform::Ref<platform::Sprite>& sprite, const std::string& count,
                      const std::string& toolName);
    void Toggle(bool isOn);
    bool IsOn() const;

    void OnRemap(platform::ObjectRemap& remap) override;
};

}  // namespace game
