#pragma once
// What the player sees of a drag: finds the item the dragged item would merge with (the
// magnet) and marks it, and animates dropped items into their slots.

#include "platform/math/AnimationCurve.h"
#include "platform/scene/Handle.h"

namespace game {

class ALiveContent;
class AMergeContent;
class MergeDragRule;
class Slot;

class InteractionsAnimator {
public:
    static constexpr const char* MergableEffectName = "MergableEffect";

    // Designer values.
    platform::AnimationCurve _dropScaleCurve;
    platform::AnimationCurve _dropMoveCurve;
    float _dropDuration = 2.0f;
    float _magnetizeThreshold = 0.9f;
    float _alignSpeed = 2.0f;

    // The slot of the current merge target of the dragged item.
    platform::Handle<Slot> MergeSlot;

    void Init(MergeDragRule* rule) { _rule = rule; }
    float MagnetizeThreshold() const { return _magnetizeThreshold; }
    float AlignSpeed() const { return _alignSpeed; }
    // Once a control frame: the merge target under and around the touch.
    void UpdateMergableEffect();
    void ToggleMergableEffect(AMergeContent* item);
    void DropAnimated(AMergeContent* item, Slot* target);
    void ResetInteractions() { MergeSlot = nullptr; }
    void OnKill();

private:
    MergeDragRule* _rule = nullptr;
    platform::Handle<ALiveContent> _mergableEffect;
};

}  // namespace game
