#pragma once
// Recolours one renderer of a content for an item colour. Only what the board core uses so far.

#include "board/data/ItemColor.h"
#include "platform/base/Dictionary.h"
#include "platform/base/Ref.h"
#include "platform/scene/Component.h"

namespace platform {
class Sprite;
}

namespace game {

class ItemColorController : public platform::Behaviour {
public:
    ItemColor Color = ItemColor::Unknown;
    // Universal is shown as Unknown.
    virtual void SetColor(ItemColor color, bool changeAlpha) {
        (void)changeAlpha;
        Color = color == ItemColor::Universal ? ItemColor::Unknown : color;
    }
    // Set when the controller swaps sprites rather than tinting.
    bool SwapsSprites = false;
    platform::Dictionary<ItemColor, platform::Ref<platform::Sprite>> Sprites;
    // The sprite listed for the colour when the controller swaps sprites; Universal as Unknown.
    platform::Ref<platform::Sprite> GetSprite(ItemColor color) const {
        if (!SwapsSprites) return nullptr;
        return Sprites.GetValueOrDefault(color == ItemColor::Universal ? ItemColor::Unknown : color);
    }
};

}  // namespace game
