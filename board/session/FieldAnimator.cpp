/*
 * Puts the node x units to the side and tweens it back to its parent's origin.
 */
#include "board/session/FieldAnimator.h"

#include "platform/scene/Transform.h"
#include "platform/tween/TransformTweens.h"

namespace game {

void FieldAnimator::SlideFrom(float x) {
    platform::Transform& node = *transform();
    node.set_localPosition({x, 0.0f, 0.0f});
    platform::DOLocalMove(node, {0.0f, 0.0f, 0.0f}, 1.0f);
}

}  // namespace game
