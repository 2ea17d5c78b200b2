#pragma once
// The character's animator behaviour, as far as walking needs it: back to idle, the "velocity"
// parameter and triggers, over the character's animator.

#include <array>
#include <string_view>

#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace platform {
class Animator;
}

namespace game::Meta::Characters {

class AnimatorComponent final : public platform::Behaviour {
public:
    static constexpr std::array<std::string_view, 4> IdleAnimations = {"idle", "sneak", "idle_trident", "careful"};
    static constexpr std::string_view IdleAnimation = "idle";

    platform::Handle<platform::Animator> Animator;  // designer-set

    // Cross-fades to "idle" in 0.1 s unless an idle state already plays on layer 0 or the
    // animator's object is inactive.
    void ToIdle();
    // The float parameter "velocity".
    void SetVelocity(float velocity);
    void SetTrigger(std::string_view name);

    // Once at injection: the animator's current speed becomes the default.
    void Init();
    void SetSpeed(float speed);
    void SetDefaultSpeed() { SetSpeed(defaultSpeed_); }
    float defaultSpeed() const noexcept { return defaultSpeed_; }

    void OnRemap(platform::ObjectRemap& remap) override;

private:
    float defaultSpeed_ = 1.0f;
};

}  // namespace game::Meta::Characters
