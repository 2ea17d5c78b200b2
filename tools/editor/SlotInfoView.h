#pragma once
// One cell of the field information overlay over one slot: tag icons filled in order, a number
// or coloured text, and one icon whose turns add up until the cell is cleared. Callers clear the
// cell before filling it again.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/Ref.h"
#include "platform/math/Color.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace platform {
class Image;
class Sprite;
class TextLabel;
}  // namespace platform

namespace game::editor {

class SlotInfoView : public platform::Behaviour {
public:
    SlotInfoView() = default;
    SlotInfoView(const SlotInfoView&) = default;

    std::vector<platform::Handle<platform::Image>> _tags;
    int32_t _activeTagIndex = -1;
    platform::Handle<platform::TextLabel> _number;
    platform::Handle<platform::Image> _icon;

    // A tag beyond the last place is logged and left out.
    void SetTag(platform::Ref<platform::Sprite> sprite);
    void SetNumber(int32_t n);
    void SetText(std::string text, platform::Color colour);
    // Turns by `angle` degrees about the axis facing the viewer, on top of the current turn.
    void SetIcon(platform::Ref<platform::Sprite> sprite, float angle);
    void Clear();

    void OnRemap(platform::ObjectRemap& remap) override;
};

}  // namespace game::editor
