#pragma once
// Forward declarations of the location's named objects, their actions and savers.

#include <cstdint>

namespace game {

class WorldObject;
class IdleObject;
class InteractiveObject;
class InteractiveObjectIcon;
class InteractiveSaver;
class InteractiveControlSystem;
class ActiveObjectsSaver;
class InventorySaver;
class ZoomZone;
class ICondition;
class ZoomObject;
class TransformCondition;
class ZoomAnimatedObject;
class AutoCompleteZoomZone;
class MiniGamesSystem;
class MiniGamesIconSystem;
class IAction;
class ISequencer;
struct InteractiveState;
struct InteractiveStates;
struct InteractiveSaveData;
struct ZoomState;
enum class InteractiveActions : int32_t;
enum class GameLocation : int32_t;

}  // namespace game
