#pragma once
// The least form of a particle effect's recolouring part, as the effects call it: the colour
// choosers and their tints belong to the repainters' own module.

#include "board/data/ItemColor.h"
#include "platform/scene/Component.h"

namespace game {

class Repainter : public platform::Behaviour {
public:
    ItemColor Color = ItemColor::Unknown;
    virtual void Repaint(ItemColor color) { Color = color; }
};

}  // namespace game
