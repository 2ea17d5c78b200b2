/*
 * Flies an icon to its target with a tween: Launch starts it, Reach reports the arrival and ends
 * the effect, and OnKill stops a flight cut short.
 */
#include "match3/CollectionEffect.h"

#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tween.h"

namespace game {

void CollectionEffect::SetItem(ALiveContent* item, ItemColor color) {
    (void)color;
    if (!item) return;
    platform::Handle<platform::SpriteRenderer> renderer = item->GetMainRenderer();
    Icon = renderer ? renderer->sprite : nullptr;
}

void CollectionEffect::Launch() {
    // Without a target the tween ends where it starts, so the arrival is still reported after
    // FlyTime.
    const platform::Vector3 end = target ? target->position() : transform()->position();
    _flight = platform::DOMove(*transform(), end, FlyTime);
    _flight->OnComplete([self = platform::Handle<CollectionEffect>(this)] {
        if (self) self->Reach();
    });
}

void CollectionEffect::Reach() {
    // Dropped first, so the clean-up does not kill a tween inside its own completion callback.
    _flight = nullptr;
    if (onReach) onReach(this);
    Kill();
}

void CollectionEffect::OnKill() {
    if (_flight) _flight->Kill();
    _flight = nullptr;
    AEffect::OnKill();
}

}  // namespace game
