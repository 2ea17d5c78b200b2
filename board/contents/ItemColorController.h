#pragma once
// Paints one renderer of its object in an item colour: by tinting it with the colour's real
// RGB, or by showing the sprite listed for the colour. Universal is shown as Unknown.

#include <cstdint>
#include <vector>

#include "board/data/ItemColor.h"
#include "platform/base/Ref.h"
#include "platform/math/Color.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace platform {
class Sprite;
}

namespace game {

class ItemColorController : public platform::Behaviour {
public:
    enum class Target : int32_t { Sprite = 0, Image = 1, Text = 2, ParticleSystem = 3, TrailRenderer = 4 };
    enum class Action : int32_t { ChangeColor = 0, ChangeSprite = 1 };
    struct SpriteInfo {
        ItemColor Color = ItemColor::Red;
        platform::Ref<platform::Sprite> Sprite;
    };

    Target TargetType = Target::Sprite;
    Action ActionType = Action::ChangeColor;
    std::vector<SpriteInfo> Sprites;

    ItemColorController() = default;
    // A copy looks its component up again on its own object.
    ItemColorController(const ItemColorController& o)
        : Behaviour(o), TargetType(o.TargetType), ActionType(o.ActionType), Sprites(o.Sprites) {}

    // The component of the target kind on this object, looked up once; none for an unknown kind.
    platform::Handle<platform::Component> Component();
    // The target's colour; white for an unknown kind. A trail takes it at both ends.
    platform::Color Color();
    void set_Color(platform::Color value);
    // The sprite of a sprite renderer or UI image; none for the other kinds, which ignore writes.
    platform::Ref<platform::Sprite> Sprite();
    void set_Sprite(platform::Ref<platform::Sprite> value);

    // Tints keeping the target's alpha unless `changeAlpha`; or swaps in the listed sprite, an
    // unlisted colour leaving the picture as it is.
    virtual void SetColor(ItemColor itemColor, bool changeAlpha);
    // The sprite listed first for the colour when swapping sprites; none when tinting.
    platform::Ref<platform::Sprite> GetSprite(ItemColor color) const;

private:
    platform::Handle<platform::Component> _component;
    bool _componentLooked = false;
};

}  // namespace game
