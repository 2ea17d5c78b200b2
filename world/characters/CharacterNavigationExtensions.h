#pragma once
// The entry points for moving characters: movement orders, instant placement, the warp into the
// viewport, path checks and the teleport that walks a short way and flies a long one.

#include <cstdint>
#include <deque>

#include "core/characters/CharacterTypes.h"
#include "platform/base/Event.h"
#include "platform/base/Ref.h"
#include "platform/math/Bounds.h"
#include "platform/math/Vectors.h"

namespace platform {
class NavMeshPath;
}

namespace game {

class CharacterEntity;
class MovementBuilder;

namespace CharacterNavigationExtensions {

inline constexpr platform::Vector3 ViewportMinOffset{0.0f, -0.8f, 0.0f};
inline constexpr float ViewportXScale = 1.02f;
inline constexpr float ViewportCinemtaicYScale = 0.8f;
inline constexpr float ViewportYScale = 1.02f;
// Path length above which a teleport flies instead of walking.
inline constexpr float MinDistanceToTeleport = 3.0f;

platform::Ref<MovementBuilder> CreateMovement(CharacterEntity* character, platform::Vector3 destination);
// The queue should not be empty; an empty one completes with Break when moved.
platform::Ref<MovementBuilder> CreateMovement(CharacterEntity* character, std::deque<platform::Vector3> points);

// An instant movement to destination.
void SetPosition(CharacterEntity* character, platform::Vector3 destination,
                 platform::Delegate<void(MoveCompleteStatus)> callback = nullptr);
void WarpToViewPortAndMoveTo(CharacterEntity* character, platform::Vector3 destination,
                             platform::Delegate<void(MoveCompleteStatus)> onMoveComplete = nullptr);
// A warp-to-viewport movement to one unit left of toCharacter, moved onto the mesh within 2.
void SetPositionAroundCharacter(CharacterEntity* character, CharacterEntity* toCharacter);

// `path` is always a new path. False without Navigation; otherwise the navigation is switched to
// the moving mode and left there, and the answer is whether a complete path was calculated.
bool CalculatePath(CharacterEntity* character, platform::Vector3 destination, platform::NavMeshPath& path);
bool CanMoveTo(CharacterEntity* character, platform::Vector3 destination);
// Whether the character view's position lies in the cinematic viewport box.
bool IsInViewport(CharacterEntity* character);

// A flying character is answered at once; a path up to MinDistanceToTeleport walks; a longer one
// flies, turning to `angle` degrees on landing.
void TeleportTo(CharacterEntity* character, platform::Vector3 destination, int32_t angle,
                platform::Delegate<void()> onMoveComplete = nullptr);

// The camera's orthographic bounds grown to width x ViewportXScale and height x heightFactor about
// their centre, depth 1, the lower corner moved by ViewportMinOffset. The zero box without a camera.
platform::Bounds GetViewportBox(float heightFactor);
// Where an off-screen character's path first enters the viewport box, walking back from the
// destination; false when it need not or cannot warp (visible, inside, or a bad path).
bool CanWarpToViewport(CharacterEntity* character, const platform::NavMeshPath& path, bool cinematic,
                       platform::Vector3& position);

}  // namespace CharacterNavigationExtensions

}  // namespace game
