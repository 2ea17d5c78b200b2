#pragma once
// How systems, helpers and windows reach a building through its world entity's Building
// component. The members keep the order the building model declares them in.

#include <cstdint>
#include <string>
#include <vector>

#include "core/data/Resource.h"
#include "core/meta/MetaDataTypes.h"
#include "platform/scene/Handle.h"

namespace platform {
class Transform;
}

namespace game {

class IBuildingEffector;

// Stand-ins in tests that only need the quest side may leave the work members as they are: they
// do nothing and report no work.
class IBuilding {
public:
    virtual ~IBuilding() = default;
    // The step shown as finished.
    virtual game::BuildingState CurrentState() const = 0;
    // The step being built; set from a quest's building condition before its work starts.
    virtual game::BuildingState BuildingState() const = 0;
    virtual void set_BuildingState(game::BuildingState value) = 0;
    // The id of the player-data timer of the running (or last) step.
    virtual std::string TimerID() const { return {}; }
    // The effector of the step being built.
    virtual platform::Handle<IBuildingEffector> BuildingEffector() const { return {}; }
    // The last minion of the step is at work: takes the entity's timer id and goes in work.
    virtual void StartWork() {}
    // Plays the end of the step; the building raises Finish itself when it is over.
    virtual void FinishWork(int32_t state) { (void)state; }
    // Closes the step: status NotStarted, the first completed state kept, a save requested.
    virtual void CompleteWork() {}
    virtual bool InWork() const { return false; }
    // The price of finishing the running step at once; false (and an empty list) without a
    // running timer or when the player cannot pay it.
    virtual bool TryGetBoostBuildingResources(std::vector<Resource>& resources) {
        resources.clear();
        return false;
    }
    // Where the work effects are placed.
    virtual platform::Handle<platform::Transform> BuildingRoot() const { return {}; }
    virtual void DeleteIndicator() {}
};

}  // namespace game
