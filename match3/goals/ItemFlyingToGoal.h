#pragma once
// The items that goals count in flight rather than as destroyed contents: they are announced on
// the hub's item-flight event and flown to the counter by the goal that takes them.

#include <cstdint>
#include <vector>

#include "board/contents/ALiveContent.h"
#include "platform/base/Ref.h"
#include "platform/scene/Handle.h"

namespace platform {
class Sprite;
class SpriteRenderer;
}  // namespace platform

namespace game {

class ItemFlyingToGoal : public ALiveContent {};

// The small creature buried in an escape chip's ground.
class Escapist : public ItemFlyingToGoal {
public:
    Escapist() = default;
    Escapist(const Escapist& o);

    // Designer values: entry 0 under 5 layers, 1 under 4, 2 under 3 or fewer.
    platform::Handle<platform::SpriteRenderer> _icon;
    std::vector<platform::Ref<platform::Sprite>> _layerSprites;

    void SetLayer(int32_t layer, int32_t sortingIndex);
    void OnRemap(platform::ObjectRemap& remap) override;
};

// The candy a magic hat sends to its goal; each shows one of its pictures, drawn at creation.
class MagicCandy : public ItemFlyingToGoal {
public:
    MagicCandy() = default;
    MagicCandy(const MagicCandy& o);

    platform::Handle<platform::SpriteRenderer> _rend;
    std::vector<platform::Ref<platform::Sprite>> _colors;

    void Awake() override;
    void OnRemap(platform::ObjectRemap& remap) override;
};

// Carried by baskets; no behaviour of its own.
class Nail : public ItemFlyingToGoal {};

}  // namespace game
