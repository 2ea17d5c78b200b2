#pragma once
// One movement order of a character: the points to visit, the options, and Move(), which writes
// the order into the character entity (NavigationAction Move, then Position) for the navigation
// system to carry out. Made by CharacterNavigationExtensions::CreateMovement; not reused.
//
// A time-out puts the character at the destination when the walk takes too long. It belongs to
// this order only: when the character gets a newer move order or a Stop, the time-out is disposed,
// so it never puts the character back at an old destination.

#include <deque>
#include <memory>

#include "core/characters/CharacterTypes.h"
#include "platform/base/Event.h"
#include "platform/base/Ref.h"
#include "platform/math/Vectors.h"

namespace platform {
class IDisposable;
namespace ecs {
class Entity;
class IComponent;
}  // namespace ecs
}  // namespace platform

namespace game {

class CharacterEntity;

class MovementBuilder : public std::enable_shared_from_this<MovementBuilder> {
public:
    using Callback = platform::Delegate<void(MoveCompleteStatus)>;

    MovementBuilder(CharacterEntity* character, std::deque<platform::Vector3> movementPoints);
    ~MovementBuilder();
    MovementBuilder(const MovementBuilder&) = delete;
    MovementBuilder& operator=(const MovementBuilder&) = delete;

    MovementBuilder& Instantly(bool instantly);
    MovementBuilder& OnMoveComplete(Callback callback);
    // Seconds; 0 or less is no time-out.
    MovementBuilder& WithTimeout(float seconds);
    MovementBuilder& WarpToViewport(bool needWarp, bool cinematic);
    MovementBuilder& InstantlyMoveIfPathInvalid();
    MovementBuilder& FinishMoveAfterBreak();
    // Acts at once on the character's navigation, for its next walk, whether or not Move() runs.
    MovementBuilder& WithStopDistance(float distance);

    // Starts the order. An empty point queue is logged and completes with Break at once.
    void Move();

    CharacterEntity* character() const noexcept { return character_; }
    const std::deque<platform::Vector3>& movementPoints() const noexcept { return movementPoints_; }
    platform::Vector3 destination() const noexcept { return destination_; }
    bool instantly() const noexcept { return instantly_; }
    bool HasTimeout() const noexcept { return static_cast<bool>(moveTimeOut_); }

private:
    void Navigate();
    bool TryWarpToViewport(Callback callback);
    void OnComplete(MoveCompleteStatus status);
    Callback OwnCompletion();
    void DisposeTimeout();
    void WatchOrders();
    void OnOrderChanged(int index, platform::ecs::IComponent* component);

    CharacterEntity* character_ = nullptr;
    std::deque<platform::Vector3> movementPoints_;
    platform::Vector3 destination_;
    platform::Ref<platform::IDisposable> moveTimeOut_;
    bool instantly_ = false;
    Callback onMoveComplete_;
    bool needWarpToViewport_ = false;
    bool cinematic_ = false;
    float timeoutInSeconds_ = -1.0f;
    bool finishMoveAfterBreak_ = false;
    bool instantlyMoveIfPathInvalid_ = false;
    bool watching_ = false;
    platform::Delegate<void(platform::ecs::Entity*, int, platform::ecs::IComponent*)> addedHandler_;
    platform::Delegate<void(platform::ecs::Entity*, int, platform::ecs::IComponent*, platform::ecs::IComponent*)>
        replacedHandler_;
};

}  // namespace game
