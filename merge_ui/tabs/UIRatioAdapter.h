#pragma once
// Moves and resizes interface rectangles with the camera's aspect ratio, between designer
// bounds, whenever the aspect changes.

#include <cstdint>
#include <vector>

#include "platform/base/EnumInfo.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace platform {
class Camera;
class RectTransform;
}  // namespace platform

namespace game {

enum class AspectAdaptation : int32_t { PositionX = 0, PositionY = 1, Width = 2, Heigth = 3 };
PLATFORM_ENUM(AspectAdaptation, PositionX, PositionY, Width, Heigth)

struct AspectAdaptationData {
    AspectAdaptation Adaptation = AspectAdaptation::PositionX;
    float Min = 0.0f;
    float Max = 0.0f;
    float MinAspect = 0.0f;
    float MaxAspect = 0.0f;
    platform::Handle<platform::RectTransform> Rect;

    // Min at MinAspect, Max at MaxAspect and beyond; Min when the two aspects are equal.
    float ValueFor(float aspect) const;
};

class UIAspectAdapter : public platform::Behaviour {
public:
    platform::Handle<platform::Camera> _camera;
    std::vector<AspectAdaptationData> _adaptations;
    // The aspect last adapted to.
    float _actualAspect = 0.0f;

    void Start() override;
    void Update() override;
    void OnRemap(platform::ObjectRemap& remap) override;

    void Adapt();
    static void Apply(const AspectAdaptationData& adaptation, float aspect);
};

}  // namespace game
