/*
 * Builds a tween that punches the target's world position, reading and writing it through a
 * handle.
 */
#include "board/engine/PunchEffectByTween.h"

#include "platform/tween/Tween.h"

namespace game {

platform::Ref<platform::Tween> PunchEffectByTween::Punch() const {
    if (!Target) return nullptr;
    // The lambdas capture this copy instead of the settings object, so they don't depend on its
    // lifetime or on a later change of Target.
    const platform::Handle<platform::Transform> target = Target;
    platform::Ref<platform::Tween> tween = platform::Tweens::Punch(
        [target]() { return target ? target->position() : platform::Vector3::zero(); },
        [target](platform::Vector3 v) {
            if (target) target->set_position(v);
        },
        Direction, Duration, Vibrato, static_cast<float>(Elasticity));
    tween->SetTarget(static_cast<const platform::Object*>(target.Get()));
    return tween;
}

}  // namespace game
