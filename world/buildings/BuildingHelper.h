#pragma once
// Static helpers for buildings: the step timers, freezing a building's timer, the minions at
// work at a building, and the pop-in of tile-map cells.

#include <string>
#include <vector>

#include "core/Fwd.h"
#include "core/meta/MetaDataTypes.h"
#include "platform/base/Event.h"
#include "platform/base/Ref.h"
#include "platform/math/VectorInt.h"

namespace platform {
class Tilemap;
}

namespace game {

class Cooldown;

namespace BuildingHelper {

inline constexpr const char* CooldownPrefix = "Building_";
inline constexpr char StateSeparator = '/';
// Seconds: the length of every building timer.
inline constexpr double BuildingTimeout = 3.0;

// "Building_" + id + "/" + the state's name; a value outside the enumeration gives its number.
std::string GetTimerId(const std::string& buildingId, BuildingState state);
// Starts (or restarts) the step's player-data timer, BuildingTimeout from now.
bool TryCreateTimer(const std::string& buildingId, BuildingState state, std::string& timerId);
// The timer's cooldown; true while it is not complete (a frozen one never is). Without a timer
// of that id the cooldown is none.
bool TryGetBuildingTimer(const std::string& timerId, platform::Ref<Cooldown>& cooldown);
// Nothing for an unknown building or one without a timer.
void SetBuildingFreeze(const std::string& buildingId, bool isFreeze);
void SetBuildingFreeze(WorldEntity* entity, bool isFreeze);
bool BuildingIsFreeze(WorldEntity* entity);
// The minions at work at the building, in group order.
std::vector<CharacterEntity*> GetMinionsByBuildingId(const std::string& buildingId);
// The id under which a cell's tile tweens run, so a new animation of the cell stops the old one.
std::string TileTweenId(const platform::Tilemap* tileMap, platform::Vector3Int cell);
// Each cell pops from scale 0 to 1 over `timeAnimation`, `delayAnimation` after the previous
// one; `callback` comes one delay after the last cell's pop, on the unscaled clock.
void AnimateTiles(platform::Tilemap* tileMap, const std::vector<platform::Vector3Int>& tiles, float timeAnimation,
                  float delayAnimation, platform::Delegate<void()> callback);

}  // namespace BuildingHelper
}  // namespace game
