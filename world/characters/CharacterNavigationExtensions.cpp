#include "world/characters/CharacterNavigationExtensions.h"

#include <utility>

#include "platform/nav/NavMesh.h"
#include "world/characters/MovementBuilder.h"

namespace game::CharacterNavigationExtensions {

platform::Ref<MovementBuilder> CreateMovement(CharacterEntity* character, platform::Vector3 destination) {
    return platform::MakeRef<MovementBuilder>(character, std::deque<platform::Vector3>{destination});
}
platform::Ref<MovementBuilder> CreateMovement(CharacterEntity* character, std::deque<platform::Vector3> points) {
    return platform::MakeRef<MovementBuilder>(character, std::move(points));
}
void SetPosition(CharacterEntity*, platform::Vector3, platform::Delegate<void(MoveCompleteStatus)>) {}
void WarpToViewPortAndMoveTo(CharacterEntity*, platform::Vector3, platform::Delegate<void(MoveCompleteStatus)>) {}
void SetPositionAroundCharacter(CharacterEntity*, CharacterEntity*) {}
bool CalculatePath(CharacterEntity*, platform::Vector3, platform::NavMeshPath& path) {
    path = platform::NavMeshPath{};
    return false;
}
bool CanMoveTo(CharacterEntity*, platform::Vector3) { return false; }
bool IsInViewport(CharacterEntity*) { return false; }
void TeleportTo(CharacterEntity*, platform::Vector3, int32_t, platform::Delegate<void()>) {}
platform::Bounds GetViewportBox(float) { return {}; }
bool CanWarpToViewport(CharacterEntity*, const platform::NavMeshPath&, bool, platform::Vector3& position) {
    position = platform::Vector3{};
    return false;
}

}  // namespace game::CharacterNavigationExtensions
