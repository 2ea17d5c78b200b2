#pragma once
// Paints a line renderer in a chip colour: one material per colour, indexed by its value.

#include <vector>

#include "board/data/ItemColor.h"
#include "platform/base/Ref.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace platform {
class LineRenderer;
class Material;
}  // namespace platform

namespace game {

class LineRendererPainter : public platform::Behaviour {
public:
    // Indexed by the colour's value: Red first, up to DarkBlue.
    std::vector<platform::Ref<platform::Material>> Materials;
    platform::Handle<platform::LineRenderer> LineRenderer;

    // A colour without a material (none of the seven, or past the list) leaves the line as
    // it is, logged.
    void SetColor(ItemColor itemColor);
    void OnRemap(platform::ObjectRemap& remap) override;
};

}  // namespace game
