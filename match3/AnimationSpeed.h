#pragma once
// Plays the clip of its object's legacy animation at its own speed and start offset; with
// realTimeScale the clip keeps running while the game's time scale is 0.

#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace platform {
class Animation;
}

namespace game {

class AnimationSpeed : public platform::Behaviour {
public:
    float speed = 1.0f;
    float offset = 0.0f;
    bool realTimeScale = false;
    platform::Handle<platform::Animation> anim;
    // The name of the clip it drives; empty when the animation has none.
    std::string state;

    void Start() override;
    void Update() override;
};

}  // namespace game
