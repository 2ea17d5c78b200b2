/*
 * Builds a tween that reads and writes the target's world position through two callbacks.
 */
#include "match3/effects/ShakeEffectByTween.h"

#include "platform/tween/Tween.h"

namespace game {

platform::Ref<platform::Tween> ShakeEffectByTween::Shake() const {
    if (!Target) return nullptr;
    // The callbacks hold their own copy of the handle, so setting Target anew leaves a running
    // shake on its old node.
    const platform::Handle<platform::Transform> target = Target;
    platform::Ref<platform::Tween> tween = platform::Tweens::Shake(
        [target]() { return target ? target->position() : platform::Vector3::zero(); },
        [target](platform::Vector3 v) {
            if (target) target->set_position(v);
        },
        Duration, Strenght, Vibrato, Randomness, FadeOut);
    tween->SetTarget(static_cast<const platform::Object*>(target.Get()));
    return tween;
}

}  // namespace game
