#pragma once
// Board decorations scattered from the logic's seeded stream, so a replay shows the same board.

#include <cstdint>
#include <vector>

#include "board/data/Ranges.h"
#include "platform/base/Ref.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace platform {
class Sprite;
}

namespace game {

// Turns and scales its object once, on wake, by draws from the ranges that have a width, in
// the order rotationZ, scaleX, scaleY, scale; a range of no width draws nothing.
class RandomTransform : public platform::Behaviour {
public:
    FloatRange rotationZ;
    FloatRange scaleX;
    FloatRange scaleY;
    FloatRange scale;

    void Awake() override;
};

// Shows one sprite of its list, drawn when the object starts.
class SetRandomSprite : public platform::Behaviour {
public:
    enum class Target : int32_t { Sprite = 0, Image = 1 };

    Target TargetType = Target::Sprite;
    std::vector<platform::Ref<platform::Sprite>> Sprites;

    SetRandomSprite() = default;
    SetRandomSprite(const SetRandomSprite& o) : Behaviour(o), TargetType(o.TargetType), Sprites(o.Sprites) {}

    // The sprite of the renderer or image on this object; none when there is none.
    platform::Ref<platform::Sprite> Sprite();
    void set_Sprite(platform::Ref<platform::Sprite> value);
    // One draw when the list is not empty; an empty list changes nothing.
    void Set();
    void Start() override { Set(); }

private:
    platform::Handle<platform::Component> Component();

    platform::Handle<platform::Component> _component;
};

}  // namespace game
