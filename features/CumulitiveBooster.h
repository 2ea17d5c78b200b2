#pragma once
// The cumulative character booster as the board core sees it: the booster template a level
// names, the object that flies from the character to its target, and the character's panel
// with the controller whose give animation hands the booster over.

#include "board/contents/ALiveContent.h"
#include "platform/base/Event.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace platform {
class GameObject;
}

namespace game {

class CumulitiveBooster : public ALiveContent {
public:
    // Flies from the character to the target.
    platform::Handle<platform::GameObject> BoosterObject;
    // The trail drawn behind the flying object.
    platform::Handle<platform::GameObject> TrailEffect;

    // Deactivates the booster object when it exists.
    void HideBoosterObject();
    // Switches the trail effect when it exists.
    void SetActiveTrailEffect(bool active);
    void OnRemap(platform::ObjectRemap& remap) override;
};

class CumulativeBoosterCharacterController : public platform::Behaviour {
public:
    using GiveObjectAnimationEnd = platform::Event<>;

    CumulativeBoosterCharacterController() = default;
    // A copy gets no listeners.
    CumulativeBoosterCharacterController(const CumulativeBoosterCharacterController& o)
        : platform::Behaviour(o) {}

    // Raised when the give animation hands the booster over.
    GiveObjectAnimationEnd OnGiveObjectAnimationEnd;

    // Called by the give animation's event.
    void GiveObject();
};

}  // namespace game
