#pragma once
// A badge on an icon, and a localised title with a number beside it.

#include <cstdint>
#include <string>

#include "platform/scene/Component.h"

namespace platform {
class TextLabel;
}  // namespace platform

namespace game {

class IconNotifier : public platform::Behaviour {
public:
    platform::Handle<platform::GameObject> _target;  // the badge
    // Shows the badge when true, hides it when false.
    void Mark(bool mark);
    void OnRemap(platform::ObjectRemap& remap) override { remap.Remap(_target); }
};

class TitleWithCount : public platform::Behaviour {
public:
    platform::Handle<platform::TextLabel> _titleElement;
    platform::Handle<platform::TextLabel> _countElement;
    // The title token's localised text and the count in decimal digits.
    void SetData(const std::string& titleToken, int32_t count);
    void OnRemap(platform::ObjectRemap& remap) override {
        remap.Remap(_titleElement);
        remap.Remap(_countElement);
    }
};

}  // namespace game
