#pragma once
// The glide after a drag: once per tick the camera is asked to move on at its measured speed,
// which loses cameraInertiaRate x dt of itself every frame.

#include <vector>

#include "core/generated/InputEntity.h"
#include "platform/base/Ref.h"
#include "platform/ecs/Systems.h"

namespace game {

class Contexts;

class CameraInertiaSystem : public platform::ecs::ReactiveSystem<InputEntity> {
public:
    // The camera entity is the one that exists when the system is built; without one the system
    // does nothing.
    explicit CameraInertiaSystem(platform::Ref<Contexts> contexts);

    using ReactiveSystem::Execute;

protected:
    bool Filter(InputEntity* entity) override;
    void Execute(std::vector<InputEntity*>& entities) override;

private:
    // Pooled entities are reused: the creation index tells the built-time entity from a later one.
    InputEntity* LiveCameraEntity() const;

    platform::Ref<Contexts> _contexts;
    InputEntity* cameraEntity = nullptr;
    int _cameraEntityIndex = 0;
};

}  // namespace game
