/*
 * Fills in the icon's picture and timer, and places it among its siblings. The picture and timer
 * handles may each be empty, in which case that part is skipped.
 */
#include "world/objects/InteractiveObjectIcon.h"

#include <algorithm>
#include <utility>

#include "core/data/Cooldown.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Graphics.h"

namespace game {

void InteractiveObjectIcon::Init(platform::Ref<platform::Sprite> sprite) {
    if (imageElement) imageElement->sprite = std::move(sprite);
    platform::Transform* parent = transform()->parent();
    const int children = parent ? parent->childCount() : 0;
    // The count includes this icon. With 5 children it moves to index 3, just before the last one;
    // with one child, or without a parent, the index is held at 0.
    transform()->SetSiblingIndex(std::max(0, children - 2));
}

void InteractiveObjectIcon::ActivateTimer(bool value) {
    if (timerObject) timerObject->SetActive(value);
}

void InteractiveObjectIcon::UpdateTimer(const Cooldown& cooldown) {
    if (timerText) timerText->set_text(cooldown.ToString());
}

void InteractiveObjectIcon::OnRemap(platform::ObjectRemap& remap) {
    IndicatorView::OnRemap(remap);
    remap.Remap(imageElement);
    remap.Remap(timerObject);
    remap.Remap(timerText);
}

}  // namespace game
