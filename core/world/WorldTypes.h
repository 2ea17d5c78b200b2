#pragma once
// What the world context's components hold of the location's objects. The objects themselves
// belong to the meta world; these are their names and the little the entity model calls.

#include <cstdint>

#include "core/engine/EngineFwd.h"
#include "platform/scene/Handle.h"
#include "platform/base/EnumInfo.h"

namespace game {

// Implemented by the location's objects; the entity model only holds them.
class IBuilding;
class ICastleView;
class IClickListener;
class IPoints;
class ITriggerObject;
class IWorldAnimator;

namespace Meta::World {
class PoolComponent;  // the location's effect pool behaviour
}

// A decoration whose look is one of numbered states.
class ICustomizable {
public:
    virtual ~ICustomizable() = default;
    // The icon of the state of that number (the state record's icon).
    virtual platform::Sprite* GetStateIcon(int32_t stateNumber) = 0;
};

enum class BuildingSignal : int32_t { StartWork = 0, EndWork = 1, Finish = 2 };
PLATFORM_ENUM(BuildingSignal, StartWork, EndWork, Finish)

enum class DecorationSignal : int32_t { Start = 0, Cancel = 1, Set = 2, Finish = 3 };
PLATFORM_ENUM(DecorationSignal, Start, Cancel, Set, Finish)

enum class DecorationSource : int32_t { None = 0, Indicator = 1, CutScene = 2 };
PLATFORM_ENUM(DecorationSource, None, Indicator, CutScene)

}  // namespace game
