#pragma once
// The building's marker while a step runs. Only its binding to the building lives here; its
// timer text and finish button belong to the meta UI.

#include "core/Fwd.h"
#include "platform/scene/Component.h"

namespace game {

class BuildingIndicator : public platform::Behaviour {
public:
    BuildingIndicator() = default;
    // A copy is not bound to the original's building.
    BuildingIndicator(const BuildingIndicator& o) : Behaviour(o) {}

    void SetBuildingEntity(WorldEntity* entity) noexcept { _buildingEntity = entity; }
    WorldEntity* BuildingEntity() const noexcept { return _buildingEntity; }

private:
    WorldEntity* _buildingEntity = nullptr;
};

}  // namespace game
