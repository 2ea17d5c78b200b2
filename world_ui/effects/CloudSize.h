#pragma once
// Scales a cloud's particle emission by the designers' width and height: each physics step the
// rate of every system recorded at start runs from its lower constant times the width to its
// upper constant times the height. Systems whose emission shape was off at start are left alone.

#include <string>
#include <vector>

#include "platform/base/Dictionary.h"
#include "platform/math/Vectors.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace platform {
class ParticleSystem;
}

namespace game {

class CloudSize : public platform::Behaviour {
public:
    // Designer values.
    float width = 1.0f;
    float height = 1.0f;

    // Found at start: the object's systems and its children's, inactive ones included.
    std::vector<platform::Handle<platform::ParticleSystem>> particles;
    // By system name, as recorded at start: (lower, upper) rate constants and the shape's (x, y) scale.
    platform::Dictionary<std::string, platform::Vector2> rateOverTimeMap;
    platform::Dictionary<std::string, platform::Vector2> scaleMap;

    void Start() override;
    void FixedUpdate() override;
    void OnDestroy() override;
};

}  // namespace game
