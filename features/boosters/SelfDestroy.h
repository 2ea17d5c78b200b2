#pragma once
// Removes its own scene object a set time after it starts: for effect copies that would
// otherwise stay until their owner goes.

#include "platform/scene/Component.h"

namespace game {

class SelfDestroy : public platform::Behaviour {
public:
    // Seconds from the start to the destruction.
    float Time = 0.0f;

    void Start() override;
};

}  // namespace game
