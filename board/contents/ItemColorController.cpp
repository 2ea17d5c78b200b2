/*
 * Tints or swaps the picture of one component, chosen by TargetType and reached through
 * Component(), which the getters and setters call first. SetColor is the entry point: it folds the
 * colour through Shown, then either writes a tint with set_Color or searches Sprites for a picture
 * to hand to set_Sprite. When no component is found, reads give white or no sprite and writes do
 * nothing.
 */
#include "board/contents/ItemColorController.h"

#include "board/data/RealColors.h"
#include "platform/render/Particles.h"
#include "platform/render/Renderer.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Graphics.h"

namespace game {

namespace {
// Lookups in Sprites compare against this result, so an entry listed under Universal is not
// matched; asking for Universal finds the entry listed under Unknown.
ItemColor Shown(ItemColor color) { return color == ItemColor::Universal ? ItemColor::Unknown : color; }
}  // namespace

// The flag is set before the search, so a failed lookup is remembered too and a component added
// later is not picked up. The other methods cast the result by TargetType, so TargetType must keep
// its value once this has run.
platform::Handle<platform::Component> ItemColorController::Component() {
    if (_componentLooked) return _component;
    _componentLooked = true;
    switch (TargetType) {
        case Target::Sprite: _component = GetComponent<platform::SpriteRenderer>(); break;
        case Target::Image: _component = GetComponent<platform::Image>(); break;
        case Target::Text: _component = GetComponent<platform::TextLabel>(); break;
        case Target::ParticleSystem: _component = GetComponent<platform::ParticleSystem>(); break;
        case Target::TrailRenderer: _component = GetComponent<platform::TrailRenderer>(); break;
    }
    return _component;
}

platform::Color ItemColorController::Color() {
    platform::Component* component = Component().Get();
    if (!component) return platform::Color::white();
    switch (TargetType) {
        case Target::Sprite: return static_cast<platform::SpriteRenderer*>(component)->color;
        case Target::Image:
        case Target::Text: return static_cast<platform::Graphic*>(component)->color;
        case Target::ParticleSystem: return static_cast<platform::ParticleSystem*>(component)->main.startColor;
        case Target::TrailRenderer: return static_cast<platform::TrailRenderer*>(component)->startColor;
    }
    return platform::Color::white();
}

// The casts rely on Component() having searched for the same kind. Image and Text share a branch
// because the colour is reached through their common Graphic base.
void ItemColorController::set_Color(platform::Color value) {
    platform::Component* component = Component().Get();
    if (!component) return;
    switch (TargetType) {
        case Target::Sprite: static_cast<platform::SpriteRenderer*>(component)->color = value; break;
        case Target::Image:
        case Target::Text: static_cast<platform::Graphic*>(component)->color = value; break;
        case Target::ParticleSystem: static_cast<platform::ParticleSystem*>(component)->main.startColor = value; break;
        case Target::TrailRenderer: {
            auto* trail = static_cast<platform::TrailRenderer*>(component);
            trail->startColor = value;
            trail->endColor = value;
            break;
        }
    }
}

platform::Ref<platform::Sprite> ItemColorController::Sprite() {
    platform::Component* component = Component().Get();
    if (!component) return nullptr;
    if (TargetType == Target::Sprite) return static_cast<platform::SpriteRenderer*>(component)->sprite;
    if (TargetType == Target::Image) return static_cast<platform::Image*>(component)->sprite;
    return nullptr;
}

void ItemColorController::set_Sprite(platform::Ref<platform::Sprite> value) {
    platform::Component* component = Component().Get();
    if (!component) return;
    // The two conditions exclude each other, so the value is moved from at most once.
    if (TargetType == Target::Sprite) static_cast<platform::SpriteRenderer*>(component)->sprite = std::move(value);
    if (TargetType == Target::Image) static_cast<platform::Image*>(component)->sprite = std::move(value);
}

void ItemColorController::SetColor(ItemColor itemColor, bool changeAlpha) {
    itemColor = Shown(itemColor);
    if (ActionType == Action::ChangeColor) {
        platform::Color color = RealColors::Get(itemColor);
        // The target's present alpha replaces the table's: with a table alpha of 1 and a target
        // faded to 0.4, the tint changes and the alpha stays 0.4.
        if (!changeAlpha) color.a = Color().a;
        set_Color(color);
        return;
    }
    // The first entry for the colour decides and ends the search. If it holds no sprite, the
    // picture stays as it is, even when a later entry for the same colour has one.
    for (const SpriteInfo& info : Sprites) {
        if (info.Color != itemColor) continue;
        if (info.Sprite) set_Sprite(info.Sprite);
        return;
    }
}

platform::Ref<platform::Sprite> ItemColorController::GetSprite(ItemColor color) const {
    if (ActionType != Action::ChangeSprite) return nullptr;
    color = Shown(color);
    for (const SpriteInfo& info : Sprites)
        if (info.Color == color) return info.Sprite;
    return nullptr;
}

}  // namespace game
