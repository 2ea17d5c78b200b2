#include "world_ui/dialogue/PanelVisualState.h"

#include "platform/scene/Transform.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TransformTweens.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/UiTweens.h"

namespace game {

void PanelVisualState::Apply(platform::Image& image) const {
    // A quick change of speaker must not leave the previous highlight running against this one.
    platform::Tweens::Kill(static_cast<const platform::Object*>(&image));
    platform::Transform& transform = *image.transform();
    platform::DOKill(transform);
    platform::DOColor(image, color, time)->SetEase(platform::Ease::InOutSine);
    platform::DOScale(transform, scale, time)->SetEase(platform::Ease::InOutSine);
}

}  // namespace game
