#pragma once
// Decoration mode on: the list of decorations opens and the castle's facade is held out; off:
// the facade is let go. Once per batch, whatever number of changes it holds.

#include <vector>

#include "core/generated/WorldEntity.h"
#include "platform/base/Ref.h"
#include "platform/ecs/Systems.h"

namespace game {

class Contexts;

class DecorationModeSystem : public platform::ecs::ReactiveSystem<WorldEntity> {
public:
    explicit DecorationModeSystem(platform::Ref<Contexts> contexts);

    using ReactiveSystem::Execute;

protected:
    bool Filter(WorldEntity* entity) override;
    void Execute(std::vector<WorldEntity*>& entities) override;

private:
    platform::Ref<Contexts> _contexts;
};

}  // namespace game
