#pragma once
// On a merge item's template: when the item's hint animation starts, the two items of the shown
// hint swing toward each other once and back. An item that starts being destroyed mid-swing is
// put back where it stood and stops swinging.

#include "board/engine/AObject.h"
#include "platform/base/Ref.h"

namespace platform {
class Tween;
}

namespace game {

class MergeHintAnimationComponent : public AObject {
public:
    static constexpr float PunchStrength = 0.15f;
    static constexpr float PunchDuration = 1.0f;

    MergeHintAnimationComponent();
    // A copy starts with no swings of its own.
    MergeHintAnimationComponent(const MergeHintAnimationComponent& o) : AObject(o) {}

    // The second item's punch of the last hint, and the first item's; none before a hint.
    platform::Ref<platform::Tween> _selfTween;
    platform::Ref<platform::Tween> _otherTween;

    // Called as the hint animation starts; nothing happens without a current pair.
    void OnHintAnimationStarted();
    // Stops both swings where they are.
    void OnDisable() override;
};

}  // namespace game
