#pragma once
// Loads the player's active location when an input entity asks for it with the LoadScene flag:
// under the default loading screen, without unloading first. A loading already under way drops
// the request.

#include <vector>

#include "platform/ecs/Systems.h"

namespace game {

class Contexts;
class InputEntity;

class LoadGameSceneSystems final : public platform::ecs::ReactiveSystem<InputEntity> {
public:
    explicit LoadGameSceneSystems(Contexts& contexts);

    using ReactiveSystem::Execute;

protected:
    bool Filter(InputEntity*) override { return true; }
    void Execute(std::vector<InputEntity*>& entities) override;

private:
    Contexts& _contexts;
};

}  // namespace game
