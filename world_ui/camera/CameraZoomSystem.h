#pragma once
// Gives the location camera its requested orthographic size, clamped to the tuning's limits.

#include <vector>

#include "core/generated/InputEntity.h"
#include "core/input/InputTypes.h"
#include "platform/base/Ref.h"
#include "platform/ecs/Systems.h"
#include "platform/scene/Handle.h"

namespace game {

class Contexts;

class CameraZoomSystem : public platform::ecs::ReactiveSystem<InputEntity> {
public:
    // The camera and the tuning are those of the input context when the system is built.
    explicit CameraZoomSystem(platform::Ref<Contexts> contexts);

    using ReactiveSystem::Execute;

protected:
    bool Filter(InputEntity* entity) override;
    void Execute(std::vector<InputEntity*>& entities) override;

private:
    platform::Handle<platform::Camera> _camera;
    InputParameters _inputParameters;
};

}  // namespace game
