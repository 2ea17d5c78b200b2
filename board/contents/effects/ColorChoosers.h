#pragma once
// Designer tables from a chip colour to a sprite, a material or a gradient, indexed by the
// colour's value (Red 0 to DarkBlue 6). A colour without an entry is logged with the chooser's
// object; the sprite and material choosers then give none, the gradient chooser a new gradient.

#include <vector>

#include "board/data/ItemColor.h"
#include "platform/base/Ref.h"
#include "platform/math/Gradient.h"
#include "platform/scene/Component.h"

namespace platform {
class Material;
class Sprite;
}  // namespace platform

namespace game {

class ColorToSpriteCollection : public platform::Behaviour {
public:
    std::vector<platform::Ref<platform::Sprite>> Sprites;
    platform::Ref<platform::Sprite> Get(ItemColor color) const;
};

class ColorMaterialChoser : public platform::Behaviour {
public:
    std::vector<platform::Ref<platform::Material>> ColorMaterials;
    platform::Ref<platform::Material> Get(ItemColor color) const;
};

class ColorGradientChoser : public platform::Behaviour {
public:
    std::vector<platform::Gradient> Gradients;
    // A white gradient when the colour has none.
    const platform::Gradient& Get(ItemColor color) const;
};

}  // namespace game
