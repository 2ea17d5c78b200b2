#pragma once
// 2D lights, state only: what a frame would light with. Global lights light everything in their
// sorting layers; the others reach `pointLightOuterRadius` from their object.

#include <string>
#include <vector>

#include "platform/math/Color.h"
#include "platform/scene/Component.h"

namespace platform {

class Light2D final : public Behaviour {
public:
    enum class LightType : int32_t { Parametric = 0, Freeform = 1, Sprite = 2, Point = 3, Global = 4 };
    Light2D() = default;
    Light2D(const Light2D&) = default;
    LightType lightType = LightType::Point;
    Color color = Color::white();
    float intensity = 1.0f;
    float pointLightInnerRadius = 0.0f;
    float pointLightOuterRadius = 1.0f;
    int32_t blendStyleIndex = 0;
    std::vector<std::string> targetSortingLayers{"Default"};

    // Enabled lights on active objects, in creation order.
    static std::vector<Handle<Light2D>> All();
    // The global light of a sorting layer (the first), or none.
    static Handle<Light2D> GlobalFor(const std::string& sortingLayer);
};

// The scene's lighting manager. Its profile's darkness colour dims whatever no light reaches; its
// alpha is the darkness' strength (0: the scene is lit as if there were no 2D lighting).
class LightingManager2D final : public Behaviour {
public:
    LightingManager2D() = default;
    LightingManager2D(const LightingManager2D&) = default;
    Color darknessColor{0.0f, 0.0f, 0.0f, 0.87f};

    // The first manager created that still exists, on an active object or not; none without one.
    static Handle<LightingManager2D> Current();
};

}  // namespace platform
