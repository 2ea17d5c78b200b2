#pragma once
// A tapped world indicator walks the heroine to its navigation point (warped into view first
// when she is far away), then turns her toward the indicator.

#include <vector>

#include "core/generated/InputEntity.h"
#include "platform/base/Ref.h"
#include "platform/ecs/Systems.h"

namespace game {

class Contexts;

class MoveToIndicatorSystem : public platform::ecs::ReactiveSystem<InputEntity> {
public:
    // Seconds of the turn toward the indicator once the walk has ended.
    static constexpr float RotateSeconds = 0.3f;

    explicit MoveToIndicatorSystem(platform::Ref<Contexts> contexts);

    using ReactiveSystem::Execute;

protected:
    bool Filter(InputEntity* entity) override;
    void Execute(std::vector<InputEntity*>& entities) override;

private:
    platform::Ref<Contexts> _contexts;
};

}  // namespace game
