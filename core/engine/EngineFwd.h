#pragma once
// Engine objects that component fields point to without owning (scene objects belong to their
// scene, sprites to the content registry).

namespace platform {
class GameObject;
class Sprite;
}  // namespace platform
