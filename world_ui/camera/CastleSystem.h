#pragma once
// Passes every applied camera position to the location's castle view, which fades its facade
// from it.

#include <vector>

#include "core/generated/InputEntity.h"
#include "platform/base/Ref.h"
#include "platform/ecs/Systems.h"

namespace game {

class Contexts;

class CastleSystem : public platform::ecs::ReactiveSystem<InputEntity>, public platform::ecs::IInitializeSystem {
public:
    explicit CastleSystem(platform::Ref<Contexts> contexts);

    using ReactiveSystem::Execute;

    void Initialize() override {}

protected:
    bool Filter(InputEntity* entity) override;
    void Execute(std::vector<InputEntity*>& entities) override;

private:
    platform::Ref<Contexts> _contexts;
};

}  // namespace game
