#pragma once
// The animated presenter of a plain swap, set on the match-3 rule's template: two animators play
// mirrored clips while each carries one chip on a child placement, then both chips go back
// under their own slots for the rule to place them. Holds nothing between swaps.

#include <string_view>
#include <utility>

#include "board/engine/AObject.h"
#include "board/engine/Side.h"
#include "platform/loop/Routine.h"
#include "platform/scene/Handle.h"

namespace platform {
class Animator;
class Transform;
}  // namespace platform

namespace game {

class AChip;

class SwapAnimator : public AObject {
public:
    // Template values: the animators that play the clips and the children that carry the chips.
    platform::Handle<platform::Animator> _firstChipAnimator;
    platform::Handle<platform::Animator> _secondChipAnimator;
    platform::Handle<platform::Transform> _firstChipPlacement;
    platform::Handle<platform::Transform> _secondChipPlacement;
    // Seconds a swap animation lasts.
    float _animDuration = 0.35f;

    // Animates the chips of a and b trading places, in fixed steps; ends early when either chip
    // is being destroyed. The playback of a refused swap passes the slots the other way round
    // with inversely set.
    platform::Routine Swap(game::Slot* a, game::Slot* b, bool inversely);
    // Local scale one, no rotation, local position zero.
    static void ResetAnimatedValues(AChip* chip);
    // The clips of the first and the second animator for a swap towards that side.
    static std::pair<std::string_view, std::string_view> Clips(Side side, bool inversely);

    void OnRemap(platform::ObjectRemap& remap) override;
};

}  // namespace game
