/*
 * Turns requests about a character into movement orders, and answers where it can go and whether
 * it is in view. Orders are built as a MovementBuilder, configured in a chain and started by Move,
 * which has to come last. Path checks go through the character's Navigation, while viewport checks
 * compare positions or path corners with one box derived from the main camera. TeleportTo combines
 * these: it measures a calculated path, then either issues a walk or hands the character to the
 * fly effect.
 */
#include "world/characters/CharacterNavigationExtensions.h"

#include <string>
#include <utility>
#include <vector>

#include "core/generated/CharacterEntity.h"
#include "core/helpers/NavigationHelper.h"
#include "core/helpers/RenderExtensions.h"
#include "platform/log/Log.h"
#include "platform/math/Ray.h"
#include "platform/nav/NavMesh.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "world/characters/CharacterView.h"
#include "world/characters/MovementBuilder.h"
#include "world/characters/NavigationComponent.h"
#include "world/reactions/CharacterFlyEffect.h"

namespace game::CharacterNavigationExtensions {

namespace {

// Null for a missing character, for one without a View and for a View that is not a CharacterView,
// so callers need a single test.
Meta::Characters::CharacterView* ViewOf(const CharacterEntity* character) {
    if (!character || !character->hasView()) return nullptr;
    return dynamic_cast<Meta::Characters::CharacterView*>(character->view()->view.Get());
}

Meta::Characters::NavigationComponent* NavigationOf(const CharacterEntity* character) {
    if (!character || !character->hasNavigation()) return nullptr;
    return character->navigation()->value.Get();
}

std::string NameOf(const CharacterEntity* character) {
    return character && character->hasName() ? character->name()->value : std::string();
}

}  // namespace

platform::Ref<MovementBuilder> CreateMovement(CharacterEntity* character, platform::Vector3 destination) {
    return platform::MakeRef<MovementBuilder>(character, std::deque<platform::Vector3>{destination});
}

platform::Ref<MovementBuilder> CreateMovement(CharacterEntity* character, std::deque<platform::Vector3> points) {
    return platform::MakeRef<MovementBuilder>(character, std::move(points));
}

void SetPosition(CharacterEntity* character, platform::Vector3 destination,
                 platform::Delegate<void(MoveCompleteStatus)> callback) {
    CreateMovement(character, destination)->Instantly(true).OnMoveComplete(std::move(callback)).Move();
}

void WarpToViewPortAndMoveTo(CharacterEntity* character, platform::Vector3 destination,
                             platform::Delegate<void(MoveCompleteStatus)> onMoveComplete) {
    CreateMovement(character, destination)->WarpToViewport(true, false).OnMoveComplete(std::move(onMoveComplete)).Move();
}

// Does nothing when toCharacter has no CharacterView. With that view at (5, 2, 0) the point looked
// up on the mesh is (4, 2, 0).
void SetPositionAroundCharacter(CharacterEntity* character, CharacterEntity* toCharacter) {
    Meta::Characters::CharacterView* view = ViewOf(toCharacter);
    if (!view) return;
    const platform::Vector3 beside = view->transform()->position() + platform::Vector3{-1.0f, 0.0f, 0.0f};
    WarpToViewPortAndMoveTo(character, NavigationHelper::GetPositionOnNavMesh(beside, 2.0f));
}

bool CalculatePath(CharacterEntity* character, platform::Vector3 destination, platform::NavMeshPath& path) {
    // Cleared before the early return, so a caller reusing a path object does not read the corners
    // of an earlier calculation.
    path = platform::NavMeshPath{};
    Meta::Characters::NavigationComponent* navigation = NavigationOf(character);
    if (!navigation) return false;
    navigation->SwitchToMoving();
    // An incomplete path gives false, but whatever was calculated stays in `path`; TeleportTo
    // measures it.
    return navigation->CalculatePath(destination, path) && path.status == platform::NavMeshPathStatus::PathComplete;
}

bool CanMoveTo(CharacterEntity* character, platform::Vector3 destination) {
    platform::NavMeshPath path;
    return CalculatePath(character, destination, path);
}

bool IsInViewport(CharacterEntity* character) {
    Meta::Characters::CharacterView* view = ViewOf(character);
    if (!view) return false;
    return GetViewportBox(ViewportCinemtaicYScale).Contains(view->transform()->position());
}

void TeleportTo(CharacterEntity* character, platform::Vector3 destination, int32_t angle,
                platform::Delegate<void()> onMoveComplete) {
    Meta::Characters::NavigationComponent* navigation = NavigationOf(character);
    const platform::Handle<Meta::Characters::CharacterFlyEffect> fly =
        navigation ? navigation->FlyEffect() : platform::Handle<Meta::Characters::CharacterFlyEffect>();
    // A second teleport during a flight gives no new order; its callback runs right away, before
    // the character has landed.
    if (fly && fly->IsFlying()) {
        if (onMoveComplete) onMoveComplete();
        return;
    }
    platform::NavMeshPath path;
    // The result is not looked at: the length of whatever path came back decides, even of an
    // incomplete one. Without Navigation the path stays empty.
    CalculatePath(character, destination, path);
    const float length = NavMeshPathExtensions::GetDistanceByCorners(path);
    // A length of exactly 3 still walks; 3.5 flies, provided there is a fly effect.
    if (length <= MinDistanceToTeleport || !fly) {
        if (length > MinDistanceToTeleport)
            platform::Debug::LogWarning("The character '" + NameOf(character) + "' has no fly effect; it walks");
        CreateMovement(character, destination)
            ->OnMoveComplete([onMoveComplete](MoveCompleteStatus) {
                // The status is dropped, so the caller is told of the end of the walk but not of
                // how it ended.
                if (onMoveComplete) onMoveComplete();
            })
            .Move();
        return;
    }
    // `fly` was read from `navigation`, so a set `fly` means `navigation` is not null here.
    navigation->Stop();
    // The landing comes later, when the component may be gone. The handle can be tested then; a
    // raw pointer could not.
    const platform::Handle<Meta::Characters::NavigationComponent> walker(navigation);
    fly->FlyTo(platform::Vector2{destination.x, destination.y}, NameOf(character), std::to_string(angle),
               [walker, onMoveComplete] {
                   // Ends the moving mode that CalculatePath switched on, before the caller hears
                   // of the landing.
                   if (walker) walker->SwitchToStaying();
                   if (onMoveComplete) onMoveComplete();
               },
               true, true);
}

platform::Bounds GetViewportBox(float heightFactor) {
    const platform::Handle<platform::Camera> camera = platform::Camera::main();
    if (!camera) return platform::Bounds{};
    platform::Bounds box = CameraExtensions::GetOrthographicBounds(*camera);
    const platform::Vector3 size = box.size();
    // Scaling comes before the offset because it works about the centre. For bounds 20 x 10 around
    // the origin and a factor of 0.8, y runs from -4 to 4 and x from -10.2 to 10.2; the offset
    // then lowers just the bottom edge, to -4.8.
    box.set_size({size.x * ViewportXScale, size.y * heightFactor, 1.0f});
    box.set_min(box.min() + ViewportMinOffset);
    return box;
}

bool CanWarpToViewport(CharacterEntity* character, const platform::NavMeshPath& path, bool cinematic,
                       platform::Vector3& position) {
    // Stays zero whenever the answer is false.
    position = platform::Vector3{};
    const std::vector<platform::Vector3>& corners = path.corners();
    if (corners.size() < 2) {
        platform::Debug::LogWarning("can not warp unit " + NameOf(character) + " bad path for warp to viewport");
        return false;
    }
    Meta::Characters::CharacterView* view = ViewOf(character);
    if (!view) return false;
    const platform::Bounds box = GetViewportBox(cinematic ? ViewportCinemtaicYScale : ViewportYScale);
    auto flat = [](platform::Vector3 v) { return platform::Vector3{v.x, v.y, 0.0f}; };
    // Walked from the destination back toward the character.
    platform::Vector3 previous = flat(corners.back());
    // The test precedes the decrement, so the unsigned index does not wrap: three corners visit 1,
    // then 0. The last corner is the starting `previous`.
    for (size_t i = corners.size() - 1; i-- > 0;) {
        const platform::Vector3 corner = flat(corners[i]);
        // Corners inside the box are passed over; the first one outside starts the leg that may
        // cross the edge. A visible view fails this test at every corner, so the loop runs out and
        // there is no warp.
        if (!box.Contains(corner) && !view->IsVisible()) {
            const platform::Vector3 direction = previous - corner;
            // Two equal corners give the ray no direction.
            if (direction == platform::Vector3{}) return false;
            const platform::Ray ray(corner, direction);
            float distance = 0.0f;
            // With the box's left edge at x = -10, a corner at (-14, 0) and the previous one at
            // (-4, 0), the ray enters after 4 of the leg's 10 units and the position is (-10, 0).
            // Had the previous corner been at (-12, 0), the leg would end after 2 units, short of
            // the box, and the answer is false.
            if (!box.IntersectRay(ray, distance)) return false;
            // Only a view entered on this leg is on the path: past its end the ray leaves the
            // navigation mesh, and the walk that follows stays out of sight anyway.
            if (distance > platform::Vector3::Distance(corner, previous)) return false;
            position = ray.GetPoint(distance);
            return true;
        }
        previous = corner;
    }
    return false;
}

}  // namespace game::CharacterNavigationExtensions
