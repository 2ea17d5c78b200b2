#pragma once
// The glove: the player picks any two slots, neighbours or not, at least one holding a chip; a
// hand carries the two chips past each other, the swap is written into the slots and the board
// matches and falls as after a move. In a tutorial the picks keep to the tutorial's slots and a
// pointer shows where to tap.

#include <string>
#include <vector>

#include "board/session/ABooster.h"
#include "platform/base/Ref.h"
#include "platform/math/VectorInt.h"
#include "platform/math/Vectors.h"
#include "platform/scene/Handle.h"

namespace platform {
class Animator;
class RectTransform;
class Tween;
}  // namespace platform

namespace game {

class Slot;

class GloveBooster : public AMultipleUseBooster {
public:
    // The hand shown during the swap; its animation has the trigger "release".
    platform::Handle<platform::Animator> _hand;
    float _swapDuration = 0.3f;
    // The tutorial pointer sits this far right of and below a slot's centre.
    float _xOffset = 0.45f;
    float _yOffset = 0.45f;
    platform::Handle<platform::RectTransform> TutorFinger;
    // The confirmation panel's hint once the first slot is picked.
    std::string DescriptionSecond;
    std::vector<platform::Handle<Slot>> _targets;
    platform::Handle<Slot> _firstSelectedSlot;
    platform::Handle<Slot> _secondSelectedSlot;
    platform::Ref<platform::Tween> _pointFingerSequence;
    // One press cycle of the pointer.
    float _animTime = 1.2f;

    // The chips' crossing lifts them off the straight line by this share of the bulge.
    static constexpr float BulgeHeight = 0.1f;
    // The pointer's press scales, those of its canvas.
    static constexpr float FingerScaleUp = 0.009888f;
    static constexpr float FingerScaleDown = 0.008239999f;
    static constexpr float FingerPressDepth = 0.22f;

    GloveBooster() { Type = M3BoosterType::Glove; }
    GloveBooster(const GloveBooster& o);

    platform::Routine Logic() override;
    void SlotClickedHandler(Slot* slot);
    // True unless the slot is active, lets contents fall through, is free of the tutorial's
    // block and holds neither a block nor a cover.
    bool IsDisallowed(Slot* slot) const;
    // Records a pick; true once the second pick is made.
    bool SetSlotToSwap(Slot* clickedSlot);
    void MakeASwap();
    platform::Routine SwapSlotsAnimation();
    void AnimateTutorFinger();
    // Sideways for two slots of one column, else up and down.
    static platform::Vector3 BulgeDirection(const Slot& first, const Slot& second);
    void OnKill() override;
    void OnRemap(platform::ObjectRemap& remap) override;

private:
    void HideFinger();
    void StopFinger();
    // The pointer beside the slot at that entry of the tutorial's slots, pressing.
    void PlaceFingerAt(platform::Vector2Int coord);
    void UnselectFirst();
};

}  // namespace game
