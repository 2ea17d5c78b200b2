#pragma once
// The flying icon of a collected item, as the board core uses it: the caller sets the item it
// shows, the node it flies to and what happens when it arrives, then plays it.

#include "board/data/ItemColor.h"
#include "match3/AEffect.h"
#include "platform/base/Event.h"
#include "platform/base/Ref.h"
#include "platform/scene/Handle.h"

namespace platform {
class Sprite;
class Transform;
class Tween;
}  // namespace platform

namespace game {

class CollectionEffect : public AEffect {
public:
    // Where the effect flies; without one it stays where it was played.
    platform::Handle<platform::Transform> target;
    // Called with the effect when it arrives; the effect goes back to the pool right after.
    platform::Delegate<void(CollectionEffect*)> onReach;
    // Designer value: seconds from play to arrival.
    float FlyTime = 0.5f;
    // The icon shown while flying.
    platform::Ref<platform::Sprite> Icon;

    // The sprite of the item's main renderer; the colour is not applied by this effect.
    void SetItem(ALiveContent* item, ItemColor color);
    void OnKill() override;

protected:
    void Launch() override;

private:
    void Reach();
    platform::Ref<platform::Tween> _flight;
};

}  // namespace game
