/*
 * Scatters decorations by draws from ConsequentRandom when their objects wake or start. Both
 * classes use that one stream, so the number and order of draws matter: one more or one fewer
 * shifts the results of whatever draws next.
 */
#include "match3/RandomTransform.h"

#include "board/engine/ConsequentRandom.h"
#include "platform/scene/GameObject.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Graphics.h"

namespace game {

namespace {
// Abs lets a reversed range count as well. A range from 0.8 to 0.8 has no width, so the object
// keeps its own scale and is not set to 0.8.
bool HasWidth(const FloatRange& range) {
    return platform::Mathf::Abs(range.Max - range.Min) > platform::Mathf::Epsilon;
}
}  // namespace

void RandomTransform::Awake() {
    platform::Transform* t = transform();
    if (HasWidth(rotationZ)) {
        const float degrees = ConsequentRandom::Range(rotationZ.Min, rotationZ.Max);
        t->set_localRotation(t->localRotation() * platform::Quaternion::Euler(0.0f, 0.0f, degrees));
    }
    if (HasWidth(scaleX)) {
        platform::Vector3 s = t->localScale();
        // The draw replaces x, whereas the common factor below multiplies: x drawn as 1.2 and a
        // factor of 0.5 give 0.6.
        s.x = ConsequentRandom::Range(scaleX.Min, scaleX.Max);
        t->set_localScale(s);
    }
    if (HasWidth(scaleY)) {
        platform::Vector3 s = t->localScale();
        s.y = ConsequentRandom::Range(scaleY.Min, scaleY.Max);
        t->set_localScale(s);
    }
    if (HasWidth(scale)) {
        const float factor = ConsequentRandom::Range(scale.Min, scale.Max);
        t->set_localScale(t->localScale() * factor);
    }
}

platform::Handle<platform::Component> SetRandomSprite::Component() {
    if (!_component) {
        if (TargetType == Target::Sprite) _component = GetComponent<platform::SpriteRenderer>();
        if (TargetType == Target::Image) _component = GetComponent<platform::Image>();
    }
    return _component;
}

platform::Ref<platform::Sprite> SetRandomSprite::Sprite() {
    platform::Component* component = Component().Get();
    if (!component) return nullptr;
    // The cast relies on TargetType being the one Component() cached under, so it must not change
    // after the first lookup.
    if (TargetType == Target::Sprite) return static_cast<platform::SpriteRenderer*>(component)->sprite;
    return static_cast<platform::Image*>(component)->sprite;
}

void SetRandomSprite::set_Sprite(platform::Ref<platform::Sprite> value) {
    platform::Component* component = Component().Get();
    if (!component) return;
    if (TargetType == Target::Sprite)
        static_cast<platform::SpriteRenderer*>(component)->sprite = std::move(value);
    else
        static_cast<platform::Image*>(component)->sprite = std::move(value);
}

void SetRandomSprite::Set() {
    if (Sprites.empty()) return;
    // The draw comes before the component check, so an object without a renderer advances the
    // stream too.
    set_Sprite(ConsequentRandom::RandomElement(Sprites));
}

}  // namespace game
