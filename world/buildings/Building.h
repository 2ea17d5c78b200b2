#pragma once
// A building whose steps switch groups of scene objects: a default group before any step, and
// one group per building state.

#include <cstdint>
#include <vector>

#include "platform/scene/Handle.h"
#include "world/buildings/ABuilding.h"

namespace platform {
class Animation;
class GameObject;
}  // namespace platform

namespace game {

struct BuildingStateObject {
    std::vector<platform::Handle<platform::GameObject>> _objects;
    // Nothing with no objects.
    void SetEnable(bool enable) const;
};

class Building : public ABuilding {
public:
    Building() = default;
    Building(const Building& o) = default;

    // May be empty: then a step switches its objects at once.
    platform::Handle<platform::Animation> _animation;
    BuildingStateObject _defaultStateObject;
    // By building state.
    std::vector<BuildingStateObject> _statesObjects;

    // The base, then the finishing clip (the minions leave after its length) or, without one,
    // the state's objects at once and the minions released.
    void FinishWork(int32_t state) override;
    // Shows the saved building state's objects once some step was completed, then the base.
    void ApplyData(const BuildingSaveData& data) override;
    using ABuilding::ApplyData;
    // Hides the default group and every other state's group, then shows that state's group.
    void SetActiveObjectInstantly(int32_t state);

    void OnRemap(platform::ObjectRemap& remap) override;
};

}  // namespace game
