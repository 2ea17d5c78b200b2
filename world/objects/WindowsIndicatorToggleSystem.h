#pragma once
// An important window hides the world indicators while it is open, except those of its
// `exceptType`, which show only while it is open.

#include <vector>

#include "core/generated/GameUIEntity.h"
#include "platform/base/Ref.h"
#include "platform/ecs/Systems.h"

namespace game {

class Contexts;

class WindowsIndicatorToggleSystem : public platform::ecs::ReactiveSystem<GameUIEntity> {
public:
    explicit WindowsIndicatorToggleSystem(platform::Ref<Contexts> contexts);

    using ReactiveSystem::Execute;

protected:
    bool Filter(GameUIEntity* entity) override;
    void Execute(std::vector<GameUIEntity*>& entities) override;

private:
    platform::Ref<Contexts> _contexts;
    std::vector<GameUIEntity*> _buffer;
};

}  // namespace game
