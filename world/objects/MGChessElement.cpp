/*
 * Gives the chess pieces their picture, selection look and travel animation. A piece receives its
 * board position and sprite together, and the sprite lands on an image component that is looked up
 * on first use. Figures also tween their scale, outline and anchored position, and the caller of a
 * move learns through its callback when the figure has arrived.
 */
#include "world/objects/MGChessElement.h"

#include <utility>

#include "platform/render/Texture.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/tween/TransformTweens.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/UiTweens.h"

namespace game {

void MGChessElement::SetParameters(platform::Vector2Int position, platform::Ref<platform::Sprite> sprite) {
    currentPosition = position;
    ShowSprite(std::move(sprite));
}

void MGChessElement::ShowSprite(platform::Ref<platform::Sprite> sprite) {
    // The image found is kept, so later calls skip the lookup. Without one the sprite is dropped,
    // yet currentPosition is already set.
    if (!image) image = gameObject()->GetComponent<platform::Image>();
    if (image) image->sprite = std::move(sprite);
}

void MGChessElement::OnRemap(platform::ObjectRemap& remap) {
    MGClickListener::OnRemap(remap);
    remap.Remap(image);
}

void MGChessFigure::SetParameters(const FigureSet& set, platform::Ref<platform::Sprite> sprite) {
    figureSet = set;
    currentPosition = set.position;
    ShowSprite(std::move(sprite));
}

void MGChessFigure::Press() {
    platform::DOScale(*transform(), platform::Vector3(1.2f, 1.2f, 0.0f), animationTime);
    HighLight(true);
}

void MGChessFigure::UnPress() {
    // A grow started by Press may still be running and would overwrite the reset scale, so it is
    // killed first.
    platform::DOKill(*transform());
    transform()->set_localScale(platform::Vector3::one());
    HighLight(false);
}

void MGChessFigure::HighLight(bool on) {
    if (outline) platform::DOFade(*outline, on ? 1.0f : 0.0f, 0.5f);
}

void MGChessFigure::MoveTo(platform::Vector2 position, std::function<void()> callback) {
    transform()->SetAsLastSibling();
    // The punch lasts as long as the travel below, so the hop spans the whole way.
    platform::DOPunchScale(*transform(), platform::Vector3(0.45f, 0.45f, 0.0f), animationTime, 1, 0.0f);
    auto* rect = dynamic_cast<platform::RectTransform*>(transform());
    if (!rect) {
        // A figure outside the UI has no anchored position to travel to; it arrives at once.
        if (callback) callback();
        return;
    }
    platform::DOAnchorPos(*rect, position, animationTime)->OnComplete([callback = std::move(callback)] {
        if (callback) callback();
    });
}

void MGChessFigure::OnRemap(platform::ObjectRemap& remap) {
    MGChessElement::OnRemap(remap);
    remap.Remap(outline);
}

}  // namespace game
