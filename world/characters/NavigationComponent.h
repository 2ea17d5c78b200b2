#pragma once
// Walks one character over the location's navigation mesh. The character's object follows its
// agent frame by frame (the agent moves nothing itself), the model turns toward the direction of
// travel about its vertical axis, and the animator's "velocity" follows the agent's speed.
// Agent and obstacle are never on together: moving = agent on, obstacle off; staying = the
// reverse, so a standing character is an obstacle to the others.
//
// Moves and rotations run on the shared routine host, so deactivating or hiding the character
// does not stop them. A new move replaces a running one at once (no callback for the replaced
// one); a new rotation replaces a running rotation. A move's points are walked in turn; a point
// whose path turns out partial or invalid is given up, the move goes on with the next point and
// ends with Break. Stop() ends move and rotation without calling back.

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

#include "core/characters/CharacterTypes.h"
#include "platform/base/Event.h"
#include "platform/math/Vectors.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace platform {
class GameObject;
class NavMeshAgent;
class NavMeshObstacle;
class NavMeshPath;
class Transform;
}  // namespace platform

namespace game::Meta::Characters {

class AnimatorComponent;
class CharacterFlyEffect;

class NavigationComponent final : public platform::Behaviour {
public:
    using Targets = std::deque<platform::Vector3>;

    // Designer-set.
    float HalfCellWith = 0.0f;
    float HalfCellHeight = 0.0f;
    platform::Handle<AnimatorComponent> animatorComponent;  // set at injection
    platform::Handle<platform::NavMeshObstacle> obstacle;
    platform::Handle<platform::NavMeshAgent> agent;
    platform::Handle<platform::Transform> model;
    platform::Handle<platform::GameObject> centerObject;
    platform::Handle<CharacterFlyEffect> characterFlyEffect;

    // After each point of a walk, with whether its path broke.
    platform::Delegate<void(bool)> OnNextPointFinished;

    platform::Handle<platform::Transform> ModelTransform() const { return model; }
    platform::Handle<CharacterFlyEffect> FlyEffect() const { return characterFlyEffect; }
    // The centre object, else the character's own object.
    platform::Handle<platform::GameObject> Center() const;
    float Height() const;
    float Radius() const;

    // Once at injection: the agent's current speed becomes the default.
    void Init();
    void AddAnimator(platform::Handle<AnimatorComponent> animator) { animatorComponent = animator; }

    // Walks to each point in turn, or (instantly) stands on the first point at once; `action`
    // gets Success, or Break when a point's path broke.
    void MoveTo(Targets targets, bool instantly, platform::Delegate<void(MoveCompleteStatus)> action);
    // Stands agent and object on the first point (the others are ignored).
    void WarpCharacter(const Targets& targets, const platform::Delegate<void()>& action = nullptr);
    void Stop();

    // Turns the model to `angle` degrees over `duration` seconds of the dialogue clock, the short
    // way round; a duration of 0 (or less) turns at once.
    void RotateTo(float angle, float duration, platform::Delegate<void()> action = nullptr);
    void RotateTo(platform::Vector3 direction, float duration, platform::Delegate<void()> action = nullptr);
    // Degrees in [0, 360): 0 faces +y, 90 faces +x; the x component counts half.
    float GetAngleInDirection(platform::Vector3 direction) const;
    // The current y rotation, shifted by 360 toward `target` when more than 180 away.
    float GetMinRotationToTargetRotation(float target) const;
    void SetRotation(float rotation);

    // Fires the trigger `animation` once, when the rest of the current or next walk first falls
    // below the agent's stopping distance plus `distance`.
    void PlayAnimationInMove(std::string animation, float distance);
    // For the next walk only; instant moves in between leave it in place.
    void SetAgentStoppingDistance(float distance);
    void SetSpeed(float speed);
    void SetDefaultSpeed();
    // False when the agent is not on the mesh, else the agent's own path into `path`.
    bool CalculatePath(platform::Vector3 target, platform::NavMeshPath& path) const;
    // Moving: agent on, obstacle off. Staying: the reverse.
    void SwitchToMoving();
    void SwitchToStaying();

    // Read-only state.
    platform::Vector3 currentRotation() const noexcept { return currentRotation_; }
    float targetRotation() const noexcept { return targetRotation_; }
    float defaultSpeed() const noexcept { return defaultSpeed_; }
    MoveCompleteStatus moveCompleteStatus() const noexcept { return moveCompleteStatus_; }
    bool IsMoving() const;
    bool IsRotating() const;

    void Awake() override;
    void OnDestroy() override;
    void OnRemap(platform::ObjectRemap& remap) override;

private:
    platform::Routine MoveRoutine(Targets targets, platform::Delegate<void(MoveCompleteStatus)> action, uint64_t id);
    platform::Routine MoveToPointRoutine(platform::Vector3 target);
    platform::Routine PathFollowRoutine(platform::Vector3 target);
    platform::Routine RotateRoutine(float duration, platform::Delegate<void()> action);
    void OnMoveToPointFinished(bool broken);
    void RecalculateDestination(platform::Vector3 target);
    void FrameUpdate();
    void UpdateRotationInMove();
    float RemainingDistance() const;
    void PathEnd();
    void ToIdle();
    void SetVelocity(float velocity);
    void ShiftTowards(float angle);

    float targetRotation_ = 0.0f;
    platform::Vector3 currentRotation_;
    float defaultAcceleration_ = 0.0f;
    platform::Coroutine moveRoutine_;
    platform::Coroutine rotateRoutine_;
    uint64_t moveId_ = 0;  // which move the running move routine serves
    float targetAnimationDistance_ = -1.0f;
    std::string targetAnimationName_;
    bool isMovement_ = false;
    bool isStopped_ = false;
    float stoppingDistance_ = 0.0f;
    bool resetStoppingDistance_ = true;
    float defaultSpeed_ = 1.0f;
    bool pathBreaked_ = false;
    MoveCompleteStatus moveCompleteStatus_ = MoveCompleteStatus::Success;
};

}  // namespace game::Meta::Characters
