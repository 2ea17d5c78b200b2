#pragma once
// What the character context's components hold of the meta world's characters: their states and
// requests, and the behaviours the entity model only points to.

#include <cstdint>
#include <deque>
#include <vector>

#include "core/engine/EngineFwd.h"
#include "platform/scene/Handle.h"
#include "platform/base/EnumInfo.h"

namespace game {

class IReaction;
class ObjectView;
class IndicatorView;
class Cooldown;

namespace Meta::Characters {
class AnimatorComponent;    // plays the character's animations
class NavigationComponent;  // path finding, moves, turns, warp
}  // namespace Meta::Characters

// A character's state; nested because a bare game::State reads as anything's state.
namespace Meta::Characters {
enum class State : int32_t { None = 0, Idle = 1, UnderPlayerControl = 2, InWork = 3, ProcessStartWork = 4, Injure = 5 };
PLATFORM_ENUM(State, None, Idle, UnderPlayerControl, InWork, ProcessStartWork, Injure)
}  // namespace Meta::Characters

namespace CharacterStateExtensions {
// A character in this state cannot be given work: every state but Idle and UnderPlayerControl.
constexpr bool Unvailable(Meta::Characters::State state) noexcept {
    return state != Meta::Characters::State::Idle && state != Meta::Characters::State::UnderPlayerControl;
}
// A character at a building's work: working, or on the way to start.
constexpr bool IsWorkState(Meta::Characters::State state) noexcept {
    return state == Meta::Characters::State::InWork || state == Meta::Characters::State::ProcessStartWork;
}
}  // namespace CharacterStateExtensions

enum class ReactionState : int32_t { Play = 0, Idle = 1, Terminated = 2 };
PLATFORM_ENUM(ReactionState, Play, Idle, Terminated)

enum class ReactionType : int32_t { None = 0, Monologue = 1, Movement = 2, Animation = 3, Dialogue = 4 };
PLATFORM_ENUM(ReactionType, None, Monologue, Movement, Animation, Dialogue)

enum class NavigationAction : int32_t { Stop = 0, Move = 1, Rotate = 2 };
PLATFORM_ENUM(NavigationAction, Stop, Move, Rotate)

enum class MoveCompleteStatus : int32_t { Success = 1, Break = 2 };
PLATFORM_ENUM(MoveCompleteStatus, Success, Break)

}  // namespace game
