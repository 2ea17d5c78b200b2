#pragma once
// Once per location set-up: refreshes every character whose actor row it already knows and
// creates and loads a character for every other active actor, in the "Actor" table's order.
// Inactive actors get no entity; entities whose row has gone are left as they are.

#include "platform/base/Ref.h"
#include "platform/ecs/Systems.h"

namespace game {

class Contexts;
class ReactionsManager;

class InitializeCharactersSystem : public platform::ecs::IInitializeSystem {
public:
    InitializeCharactersSystem(platform::Ref<Contexts> contexts, platform::Ref<ReactionsManager> reactionsManager);

    void Initialize() override;

private:
    platform::Ref<Contexts> _contexts;
    platform::Ref<ReactionsManager> _reactionsManager;
};

}  // namespace game
