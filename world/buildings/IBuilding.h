#pragma once
// How systems reach a building through its world entity's Building component. Only the members
// the quest side uses so far; the building model fills in the rest when it lands.

#include "core/meta/MetaDataTypes.h"
#include "platform/scene/Handle.h"

namespace game {

class IBuildingEffector;

class IBuilding {
public:
    virtual ~IBuilding() = default;
    // The step shown as finished.
    virtual game::BuildingState CurrentState() const = 0;
    // The step being built; set from a quest's building condition before its work starts.
    virtual game::BuildingState BuildingState() const = 0;
    virtual void set_BuildingState(game::BuildingState value) = 0;
    // The effector of the step being built; none until the building model brings its effectors.
    virtual platform::Handle<IBuildingEffector> BuildingEffector() const { return {}; }
};

}  // namespace game
