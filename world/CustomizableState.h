#pragma once
// The selectable states of a decoration object: each has a title and an icon; a scene state
// shows its own views (and loads its effect), a tile-map state paints its tile.

#include <string>
#include <vector>

#include "platform/base/Ref.h"
#include "platform/content/Content.h"
#include "platform/scene/Handle.h"

namespace platform {
class GameObject;
class Sprite;
class TileBase;
}  // namespace platform

namespace game::Meta::World {

struct BaseCustomizableState {
    std::string title;
    platform::Ref<platform::Sprite> icon;
};

struct CustomizableState : BaseCustomizableState {
    std::vector<platform::Handle<platform::GameObject>> views;
    platform::AssetReference effect;  // the state's effect, loaded when the state is chosen

    // Activates or deactivates every view; views already destroyed are passed over.
    void SetViewsState(bool active) const;
};

struct TileMapCustomizableState : BaseCustomizableState {
    platform::Ref<platform::TileBase> tile;
};

}  // namespace game::Meta::World
