#pragma once
// Puts a scene object at a UI element's place once both are shown: for effects that must
// start where a panel item is drawn.

#include "platform/loop/Routine.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace platform {
class RectTransform;
class Transform;
}  // namespace platform

namespace game {

class SyncToPosition : public platform::Behaviour {
public:
    platform::Handle<platform::RectTransform> From;
    platform::Handle<platform::Transform> Target;
    // Above 0: a short settling pause before the move.
    float WaitForSeconds = 0.0f;

    void Start() override;
    void OnRemap(platform::ObjectRemap& remap) override;

private:
    platform::Routine Sync();
};

}  // namespace game
