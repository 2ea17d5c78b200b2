/*
 * Measures a rect transform against a target place and rotation each time it is asked, so
 * completion can lapse again if the object moves away.
 */
#include "world/objects/TransformCondition.h"

#include "platform/scene/Transform.h"

namespace game {

namespace {
platform::RectTransform* Rect(platform::Transform* t) {
    return dynamic_cast<platform::RectTransform*>(t);
}
}  // namespace

bool TransformCondition::IsCompleted() {
    platform::RectTransform* rect = Rect(transform());
    if (!rect) return false;
    // With errorPosition at 10, an offset of (6, 8) still passes: its length is exactly 10.
    if (platform::Vector2::Distance(rect->anchoredPosition, targetPosition) > errorPosition) return false;
    return rect->localEulerAngles() == targetRotation;
}

void TransformCondition::Skip() {
    if (platform::RectTransform* rect = Rect(transform())) rect->anchoredPosition = targetPosition;
    onChangeStatus.Invoke(this);
}

}  // namespace game
