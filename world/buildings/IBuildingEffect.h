#pragma once
// The walls-and-balloons effect of a construction step, and the designer's settings for it.

#include "platform/base/Event.h"
#include "platform/math/Vectors.h"
#include "platform/scene/Handle.h"

namespace platform {
class GameObject;
}

namespace game {

struct BuildingOrderLayer;

// Designer-set.
struct BuildingEffectorData {
    bool isEnableWalls = false;
    // The walls-and-balloons template; it carries a BuildingEffect.
    platform::Handle<platform::GameObject> wallsPrefab;
    // Added to the effect's root when the work starts.
    platform::Vector3 wallsPosition{};
};

class IBuildingEffect {
public:
    virtual ~IBuildingEffect() = default;
    virtual void Initialize(const BuildingEffectorData& effectorData, const BuildingOrderLayer& buildingOrderLayer) = 0;
    virtual void PrepareWork() = 0;
    virtual void StartWork() = 0;
    virtual void FinishWork() = 0;
    virtual void CompleteWork(platform::Delegate<void()> callback) = 0;
    virtual void Destroy() = 0;
    virtual platform::Vector3 Position() const = 0;
};

}  // namespace game
