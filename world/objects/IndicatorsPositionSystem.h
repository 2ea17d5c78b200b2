#pragma once
// Re-places every world indicator when the loop becomes active and once in every frame in which
// the camera moved or zoomed, however many camera changes the frame held.

#include <vector>

#include "core/generated/InputEntity.h"
#include "platform/base/Ref.h"
#include "platform/ecs/Systems.h"

namespace game {

class Contexts;

class IndicatorsPositionSystem : public platform::ecs::ReactiveSystem<InputEntity> {
public:
    explicit IndicatorsPositionSystem(platform::Ref<Contexts> contexts);

    using ReactiveSystem::Execute;

    void Activate() override;

protected:
    bool Filter(InputEntity* entity) override;
    void Execute(std::vector<InputEntity*>& entities) override;

private:
    void Refresh();

    platform::Ref<Contexts> _contexts;
};

}  // namespace game
