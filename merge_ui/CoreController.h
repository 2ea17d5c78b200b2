#pragma once
// Places the scene's core controller object once: the first CoreController places its template
// as its child, a later one destroys itself.

#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace platform {
class GameObject;
}

namespace game {

class CoreController : public platform::Behaviour {
public:
    platform::Handle<platform::GameObject> _controllerPrefab;

    // The placed controller, or none.
    static platform::Handle<platform::GameObject> PlacedController();

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace game
