/*
 * Drives a character's walk and turn as routines on the shared host. MoveTo starts MoveRoutine,
 * which hands its points one by one to MoveToPointRoutine; that sets the agent's destination and
 * lets PathFollowRoutine copy the agent's position, speed and heading to the object, animator and
 * model until the point is reached or given up. RotateTo runs a separate timed turn. Walk and turn
 * share currentRotation_ and targetRotation_. The handles moveRoutine_ and rotateRoutine_ tell
 * what is running, and isStopped_ and moveId_ end a walk that was stopped or replaced from inside
 * its own callback.
 */
#include "world/characters/NavigationComponent.h"

#include <algorithm>
#include <utility>

#include "core/helpers/CoroutineHelper.h"
#include "core/helpers/NavigationHelper.h"
#include "core/helpers/VectorExtension.h"
#include "platform/dialogue/DialogueTime.h"
#include "platform/log/Log.h"
#include "platform/math/VectorText.h"
#include "platform/loop/Time.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "world/characters/AnimatorComponent.h"
#include "world/reactions/CharacterFlyEffect.h"

namespace game::Meta::Characters {
namespace {

float DialogueNow() { return platform::dialogue::DialogueTime::time(); }

// A point closer than this many stopping distances is not walked to.
constexpr float kSkipFactor = 1.25f;
// Below this speed the agent counts as standing.
constexpr float kMovingSpeed = 0.005f;

}  // namespace

platform::Handle<platform::GameObject> NavigationComponent::Center() const {
    if (centerObject) return centerObject;
    return platform::Handle<platform::GameObject>(gameObject());
}

float NavigationComponent::Height() const { return agent->height; }
float NavigationComponent::Radius() const { return agent->radius; }

// With its update flags off the agent only simulates, and FrameUpdate and SetRotation apply the
// result. The stopping distance found here is the one MoveTo restores after a temporary change.
void NavigationComponent::Awake() {
    if (platform::NavMeshAgent* a = agent.Get()) {
        a->updatePosition = false;
        a->updateRotation = false;
        a->updateUpAxis = false;
        stoppingDistance_ = a->stoppingDistance;
    } else {
        platform::Debug::LogError("The character '" + gameObject()->name() + "' has no navigation agent", this);
    }
    if (platform::Transform* m = model.Get()) currentRotation_ = m->localEulerAngles();
}

// The routines live on the shared host and use this object, so they must be stopped before it
// goes.
void NavigationComponent::OnDestroy() { Stop(); }

// Covers all the handle fields of the class; a new handle field needs its own line here.
void NavigationComponent::OnRemap(platform::ObjectRemap& remap) {
    remap.Remap(animatorComponent);
    remap.Remap(obstacle);
    remap.Remap(agent);
    remap.Remap(model);
    remap.Remap(centerObject);
    remap.Remap(characterFlyEffect);
}

void NavigationComponent::Init() {
    if (agent) defaultSpeed_ = agent->speed;
}

bool NavigationComponent::IsMoving() const { return static_cast<bool>(moveRoutine_); }
bool NavigationComponent::IsRotating() const { return static_cast<bool>(rotateRoutine_); }

void NavigationComponent::MoveTo(Targets targets, bool instantly, platform::Delegate<void(MoveCompleteStatus)> action) {
    moveCompleteStatus_ = MoveCompleteStatus::Success;
    CoroutineHelper* host = CoroutineHelper::Instance();
    if (moveRoutine_) {
        if (host) host->StopCoroutine(moveRoutine_);
        moveRoutine_ = {};
    }
    // A callback can start a move from inside the old routine, which then still runs up to its
    // next check. There its own id, say 1, no longer matches 2 and it ends without calling its
    // action.
    ++moveId_;
    if (!agent) {
        platform::Debug::LogError("The character '" + gameObject()->name() + "' cannot move: it has no navigation agent",
                                  this);
        return;
    }
    // PathEnd writes this back, so a change of acceleration made during the walk ends with it.
    defaultAcceleration_ = agent->acceleration;
    ToIdle();
    if (instantly) {
        WarpCharacter(targets);
        if (action) action(MoveCompleteStatus::Success);
        return;
    }
    // SetAgentStoppingDistance clears the flag, so its value survives this one walk. With 0.5
    // found in Awake and 2 set by a caller, the next walk stops at 2 and the one after at 0.5
    // again. Instant moves return above and do not use the flag up.
    if (resetStoppingDistance_) agent->stoppingDistance = stoppingDistance_;
    resetStoppingDistance_ = true;
    if (!host) {
        platform::Debug::LogWarning("The character '" + gameObject()->name() + "' cannot walk: the routine host is gone");
        return;
    }
    moveRoutine_ = host->StartCoroutine(MoveRoutine(std::move(targets), std::move(action), moveId_));
}

void NavigationComponent::WarpCharacter(const Targets& targets, const platform::Delegate<void()>& action) {
    SetVelocity(0.0f);
    if (!targets.empty() && agent) {
        // The agent is off while the character stands, so it is switched on for the warp and off
        // again after it.
        SwitchToMoving();
        // A refused warp is only logged; MoveTo reports Success either way.
        if (!agent->Warp(targets.front()))
            platform::Debug::LogWarning("The character '" + gameObject()->name() + "' cannot warp to " +
                                            platform::ToString(targets.front()) + ": it is off the navigation mesh",
                                        this);
        SwitchToStaying();
    }
    if (action) action();
}

// The parameters are taken by value because the routine outlives the call that started it. An
// empty queue skips the loop and completes with Success.
platform::Routine NavigationComponent::MoveRoutine(Targets targets, platform::Delegate<void(MoveCompleteStatus)> action,
                                                   uint64_t id) {
    isStopped_ = false;
    SwitchToMoving();
    co_yield nullptr;
    while (!targets.empty()) {
        const platform::Vector3 target = targets.front();
        targets.pop_front();
        co_yield MoveToPointRoutine(target);
        // Stopped, or replaced by a move started from a point's callback.
        if (isStopped_ || moveId_ != id) co_return;
    }
    // Runs before the action, so the action sees IsMoving() false and can start a new move without
    // MoveTo stopping the routine it is called from.
    PathEnd();
    transform()->set_position(agent->nextPosition());
    if (action) action(moveCompleteStatus_);
    co_yield nullptr;
}

platform::Routine NavigationComponent::MoveToPointRoutine(platform::Vector3 target) {
    pathBreaked_ = false;
    while (!agent->isOnNavMesh()) co_yield nullptr;
    RecalculateDestination(target);
    co_yield nullptr;
    // With a stopping distance of 0.4 the limit is 0.5: a point 0.45 away is skipped, one 0.6 away
    // is walked to. A skipped point still counts as finished and unbroken.
    if (platform::Vector3::Distance(transform()->position(), target) > kSkipFactor * agent->stoppingDistance)
        co_yield PathFollowRoutine(target);
    OnMoveToPointFinished(pathBreaked_);
}

void NavigationComponent::RecalculateDestination(platform::Vector3 target) {
    agent->ResetPath();
    // The agent's simulated position can differ from the object's, so it is set back first and the
    // path starts where the character stands.
    agent->set_nextPosition(transform()->position());
    agent->SetDestination(target);
}

// Ends when the agent is within its stopping distance or the path proves incomplete, and leaves
// the outcome in pathBreaked_. While the agent is off the mesh it waits, however long that takes.
platform::Routine NavigationComponent::PathFollowRoutine(platform::Vector3 target) {
    bool pathNotFinished = true;
    bool broken = false;
    isMovement_ = false;
    targetRotation_ = currentRotation_.y;
    FrameUpdate();
    co_yield nullptr;
    while (true) {
        if (agent->isOnNavMesh()) {
            pathNotFinished = agent->pathPending() || RemainingDistance() > agent->stoppingDistance;
            // An incomplete path matters only while distance is left. With a stopping distance of
            // 0.5, a partial path with 3 to go is broken, but one with 0.3 to go counts as
            // reached.
            broken = agent->pathStatus() != platform::NavMeshPathStatus::PathComplete && pathNotFinished;
            if (agent->velocity().magnitude() > kMovingSpeed) {
                isMovement_ = true;
            } else if (isMovement_ && !pathNotFinished) {
                // The agent has moved, now stands and is close enough; making its own place the
                // destination keeps it there.
                agent->SetDestination(transform()->position());
                pathBreaked_ = false;
                co_return;
            }
        } else {
            while (!agent->isOnNavMesh()) co_yield nullptr;
            // The two flags still hold the values of the last pass, which did not end the walk, so
            // the test below lets it go on along the new path.
            RecalculateDestination(target);
            co_yield nullptr;
        }
        if (!pathNotFinished || broken) {
            pathBreaked_ = broken && pathNotFinished;
            co_return;
        }
        UpdateRotationInMove();
        FrameUpdate();
        co_yield nullptr;
    }
}

void NavigationComponent::OnMoveToPointFinished(bool broken) {
    // Break stays for the rest of the move: a later point that is reached does not undo it, only
    // the next MoveTo does. It is set before the callback, so a move started there keeps its fresh
    // Success.
    if (broken) moveCompleteStatus_ = MoveCompleteStatus::Break;
    if (OnNextPointFinished) OnNextPointFinished(broken);
}

float NavigationComponent::RemainingDistance() const {
    return NavMeshPathExtensions::GetPathRemainingDistance({agent->pathPending(), agent->remainingDistance(), &agent->path()});
}

void NavigationComponent::FrameUpdate() {
    transform()->set_position(agent->nextPosition());
    SetVelocity(agent->velocity().magnitude());
    if (targetAnimationDistance_ > 0.0f && RemainingDistance() < targetAnimationDistance_) {
        // Disarmed before firing, so the trigger goes off once per request.
        targetAnimationDistance_ = -1.0f;
        if (animatorComponent) animatorComponent->SetTrigger(targetAnimationName_);
    }
}

void NavigationComponent::UpdateRotationInMove() {
    const float angle = GetAngleInDirection(agent->velocity());
    targetRotation_ = angle;
    ShiftTowards(angle);
    const float current = currentRotation_.y;
    // angularSpeed acts as a blend rate here, not as degrees per second. From 10 toward 90 with t
    // = 0.2 the model turns to 26; the clamp to 1 keeps a long frame from overshooting.
    const float t = std::clamp(platform::Time::deltaTime() * agent->angularSpeed, 0.0f, 1.0f);
    SetRotation(current + (angle - current) * t);
}

// Moves the current angle by one full turn so that plain interpolation takes the short way. From
// 350 toward 10 it becomes -10, leaving a turn of 20 degrees instead of 340.
void NavigationComponent::ShiftTowards(float angle) {
    if (currentRotation_.y - angle > 180.0f)
        currentRotation_.y -= 360.0f;
    else if (angle - currentRotation_.y > 180.0f)
        currentRotation_.y += 360.0f;
}

// Only forgets the routine and does not stop it: the caller is either the routine itself or
// Stop(), which has stopped it already. It also drops an animation request that has not fired, so
// a later walk does not play it.
void NavigationComponent::PathEnd() {
    targetAnimationDistance_ = -1.0f;
    SetVelocity(0.0f);
    agent->acceleration = defaultAcceleration_;
    moveRoutine_ = {};
    SwitchToStaying();
}

void NavigationComponent::Stop() {
    // The host is asked for only when something runs: a character destroyed at shutdown must not
    // make a new one.
    if (moveRoutine_) {
        // Lets a routine that called Stop() through OnNextPointFinished end at its next check.
        isStopped_ = true;
        if (CoroutineHelper* host = CoroutineHelper::Instance()) host->StopCoroutine(moveRoutine_);
        if (agent) PathEnd();
        moveRoutine_ = {};
    }
    if (rotateRoutine_) {
        if (CoroutineHelper* host = CoroutineHelper::Instance()) host->StopCoroutine(rotateRoutine_);
        rotateRoutine_ = {};
    }
    ToIdle();
}

void NavigationComponent::RotateTo(float angle, float duration, platform::Delegate<void()> action) {
    targetRotation_ = angle;
    CoroutineHelper* host = CoroutineHelper::Instance();
    if (rotateRoutine_) {
        if (host) host->StopCoroutine(rotateRoutine_);
        rotateRoutine_ = {};
    }
    // A negative (or NaN) duration would never reach its end: it turns at once like 0.
    if (!(duration > 0.0f) || !host) {
        SetRotation(angle);
        if (action) action();
        return;
    }
    // Must come before the routine starts, since that takes the shifted angle as its starting
    // point.
    ShiftTowards(angle);
    rotateRoutine_ = host->StartCoroutine(RotateRoutine(duration, std::move(action)));
}

void NavigationComponent::RotateTo(platform::Vector3 direction, float duration, platform::Delegate<void()> action) {
    RotateTo(GetAngleInDirection(direction), duration, std::move(action));
}

platform::Routine NavigationComponent::RotateRoutine(float duration, platform::Delegate<void()> action) {
    const float start = DialogueNow();
    const float from = currentRotation_.y;
    bool reached = false;
    while (!reached) {
        const float t = (DialogueNow() - start) / duration;
        // Linear in time: from -10 to 10 over 2 seconds, 0.5 seconds give t = 0.25 and an angle of
        // -5. The clamp makes the last step land on the target even when a frame overruns the
        // duration.
        SetRotation(from + std::clamp(t, 0.0f, 1.0f) * (targetRotation_ - from));
        reached = t >= 1.0f;
        co_yield nullptr;
    }
    // Cleared before the action, so a rotation started there keeps its own handle.
    rotateRoutine_ = {};
    if (action) action();
}

float NavigationComponent::GetAngleInDirection(platform::Vector3 direction) const {
    return VectorExtension::FindEllipseDegree(platform::Vector3::Normalize(direction), 0.5f, 1.0f);
}

// The same rule as ShiftTowards, but without changing the stored rotation: 350 with target 10
// gives -10.
float NavigationComponent::GetMinRotationToTargetRotation(float target) const {
    const float current = currentRotation_.y;
    if (current - target > 180.0f) return current - 360.0f;
    if (target - current > 180.0f) return current + 360.0f;
    return current;
}

void NavigationComponent::SetRotation(float rotation) {
    currentRotation_.y = rotation;
    if (platform::Transform* m = model.Get()) m->set_localEulerAngles(currentRotation_);
}

void NavigationComponent::PlayAnimationInMove(std::string animation, float distance) {
    targetAnimationName_ = std::move(animation);
    // The sum is fixed at the time of the call, so a stopping distance set later does not change
    // it. With 0.5 and a distance of 1.5 the trigger fires once less than 2 remains; a sum of 0 or
    // less never fires.
    targetAnimationDistance_ = (agent ? agent->stoppingDistance : 0.0f) + distance;
}

void NavigationComponent::SetAgentStoppingDistance(float distance) {
    if (agent) agent->stoppingDistance = distance;
    resetStoppingDistance_ = false;
}

void NavigationComponent::SetSpeed(float speed) {
    if (agent) agent->speed = speed;
}

void NavigationComponent::SetDefaultSpeed() { SetSpeed(defaultSpeed_); }

bool NavigationComponent::CalculatePath(platform::Vector3 target, platform::NavMeshPath& path) const {
    if (!agent || !agent->isOnNavMesh()) return false;
    return agent->CalculatePath(target, path);
}

void NavigationComponent::SwitchToMoving() {
    // Obstacle off first, then agent on, and the reverse in SwitchToStaying, so the two are not on
    // together even between the calls.
    if (obstacle) obstacle->set_enabled(false);
    if (agent) agent->set_enabled(true);
}

void NavigationComponent::SwitchToStaying() {
    if (agent) agent->set_enabled(false);
    if (obstacle) obstacle->set_enabled(true);
}

void NavigationComponent::ToIdle() {
    if (animatorComponent) animatorComponent->ToIdle();
}

void NavigationComponent::SetVelocity(float velocity) {
    if (animatorComponent) animatorComponent->SetVelocity(velocity);
}

}  // namespace game::Meta::Characters
