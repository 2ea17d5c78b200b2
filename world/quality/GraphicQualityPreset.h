#pragma once
// A designer-made set of decorative scene objects that the graphic quality switch shows or hides
// together.

#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace game {

class GraphicQualityPreset final : public platform::Behaviour {
public:
    GraphicQualityPreset() = default;
    GraphicQualityPreset(const GraphicQualityPreset& o) = default;

    std::vector<platform::Handle<platform::GameObject>> _objects;

    // Sets every object active or inactive, in list order; objects already gone are skipped.
    void Activate(bool active);

    void OnRemap(platform::ObjectRemap& remap) override;
};

}  // namespace game
