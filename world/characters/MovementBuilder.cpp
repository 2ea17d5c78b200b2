/*
 * Collects the options of one movement and then carries it out as orders on the character's
 * entity. Move may first warp the character close to the view, then Navigate writes the
 * NavigationAction and Position, and the result comes back through OnComplete. The completion
 * stored with the order holds the builder strongly and so keeps it alive, while the timer and the
 * entity handlers hold it weakly. With a timeout set, the builder also watches the entity, so that
 * a newer order cancels the timer.
 */
#include "world/characters/MovementBuilder.h"

#include <utility>

#include "core/generated/CharacterEntity.h"
#include "platform/log/Log.h"
#include "platform/nav/NavMesh.h"
#include "platform/rx/Streams.h"
#include "world/characters/CharacterNavigationExtensions.h"
#include "world/characters/CharacterView.h"
#include "world/characters/NavigationComponent.h"
#include "world/reactions/CharacterFlyEffect.h"

namespace game {

namespace {

std::string NameOf(const CharacterEntity* character) {
    return character && character->hasName() ? character->name()->value : std::string();
}

// An entity can hold a Navigation component with an empty handle, so the result may be null even
// when hasNavigation is true.
Meta::Characters::NavigationComponent* NavigationOf(const CharacterEntity* character) {
    if (!character || !character->hasNavigation()) return nullptr;
    return character->navigation()->value.Get();
}

}  // namespace

// The destination is read from the member, since the parameter has already been moved from. With
// no points it stays unset, and Move refuses to start.
MovementBuilder::MovementBuilder(CharacterEntity* character, std::deque<platform::Vector3> movementPoints)
    : character_(character), movementPoints_(std::move(movementPoints)) {
    if (!movementPoints_.empty()) destination_ = movementPoints_.back();
}

MovementBuilder::~MovementBuilder() {
    // The entity's handlers hold this builder weakly; only the timer needs ending here.
    if (moveTimeOut_) moveTimeOut_->Dispose();
}

MovementBuilder& MovementBuilder::Instantly(bool instantly) {
    instantly_ = instantly;
    return *this;
}

MovementBuilder& MovementBuilder::OnMoveComplete(Callback callback) {
    onMoveComplete_ = std::move(callback);
    return *this;
}

MovementBuilder& MovementBuilder::WithTimeout(float seconds) {
    timeoutInSeconds_ = seconds;
    return *this;
}

MovementBuilder& MovementBuilder::WarpToViewport(bool needWarp, bool cinematic) {
    needWarpToViewport_ = needWarp;
    cinematic_ = cinematic;
    return *this;
}

MovementBuilder& MovementBuilder::InstantlyMoveIfPathInvalid() {
    instantlyMoveIfPathInvalid_ = true;
    return *this;
}

MovementBuilder& MovementBuilder::FinishMoveAfterBreak() {
    finishMoveAfterBreak_ = true;
    return *this;
}

// Unlike the other options, this one acts on the agent at once instead of waiting for Move, and
// the builder does not restore the old distance afterwards.
MovementBuilder& MovementBuilder::WithStopDistance(float distance) {
    if (Meta::Characters::NavigationComponent* navigation = NavigationOf(character_))
        navigation->SetAgentStoppingDistance(distance);
    return *this;
}

// Needs a builder owned by a shared pointer, because later steps call shared_from_this. The two
// refusals below call the callback directly with Break, so FinishMoveAfterBreak has no effect on
// them.
void MovementBuilder::Move() {
    if (!character_ || !character_->isEnabled()) {
        platform::Debug::LogError("A movement without a character is not started");
        if (onMoveComplete_) onMoveComplete_(MoveCompleteStatus::Break);
        return;
    }
    if (movementPoints_.empty()) {
        platform::Debug::LogError("The movement of '" + NameOf(character_) + "' has no points; it ends with Break");
        if (onMoveComplete_) onMoveComplete_(MoveCompleteStatus::Break);
        return;
    }
    if (Meta::Characters::NavigationComponent* navigation = NavigationOf(character_))
        if (Meta::Characters::CharacterFlyEffect* fly = navigation->FlyEffect().Get()) fly->Stop();

    if (needWarpToViewport_) {
        const platform::Ref<MovementBuilder> self = shared_from_this();  // alive until the warp lands
        // True means that a warp was ordered and its completion will call Navigate, whatever its
        // status; going on here as well would order the walk twice.
        if (TryWarpToViewport([self](MoveCompleteStatus) { self->Navigate(); })) return;
    }
    Navigate();
}

void MovementBuilder::Navigate() {
    // When this runs as the warp's completion, the character may have been destroyed since Move
    // checked it.
    if (!character_->isEnabled()) return;
    if (instantlyMoveIfPathInvalid_) {
        platform::NavMeshPath path;
        if (!CharacterNavigationExtensions::CalculatePath(character_, destination_, path)) instantly_ = true;
    }
    character_->ReplaceNavigationAction(NavigationAction::Move);
    character_->ReplacePosition(movementPoints_, instantly_, OwnCompletion());
    // A zero or negative timeout means no timer, and then there is no need to watch for newer
    // orders either.
    if (timeoutInSeconds_ > 0.0f) {
        std::weak_ptr<MovementBuilder> weak = weak_from_this();
        moveTimeOut_ = platform::Observables::Timer(timeoutInSeconds_).Subscribe([weak](const int64_t&) {
            const platform::Ref<MovementBuilder> self = weak.lock();
            // An empty moveTimeOut_ means that the movement has already ended or been replaced.
            if (!self || !self->moveTimeOut_) return;
            // The watch has to end before the builder places its own new order, which it would
            // otherwise take for a foreign one. With a timeout of 6, a walk still running after 6
            // seconds ends at the destination, and the callback is told through the fresh
            // completion.
            self->DisposeTimeout();
            CharacterNavigationExtensions::SetPosition(self->character_, self->destination_, self->OwnCompletion());
        });
        // Attached only after the NavigationAction and Position above are written; earlier, the
        // handlers would see those as newer orders and cancel the timer just started.
        WatchOrders();
    }
}

// Returns false, leaving the caller to walk normally, unless the character has a CharacterView,
// the route has exactly one point, a path exists and a warp position is found. On true, the
// callback has been handed to a separate instant movement.
bool MovementBuilder::TryWarpToViewport(Callback callback) {
    if (!character_->hasView() || !dynamic_cast<Meta::Characters::CharacterView*>(character_->view()->view.Get()))
        return false;
    if (movementPoints_.size() != 1) return false;
    platform::NavMeshPath path;
    if (!CharacterNavigationExtensions::CalculatePath(character_, destination_, path)) return false;
    platform::Vector3 position;
    if (!CharacterNavigationExtensions::CanWarpToViewport(character_, path, cinematic_, position)) return false;
    CharacterNavigationExtensions::CreateMovement(character_, position)->Instantly(true).OnMoveComplete(std::move(callback)).Move();
    return true;
}

MovementBuilder::Callback MovementBuilder::OwnCompletion() {
    const platform::Ref<MovementBuilder> self = shared_from_this();
    return [self](MoveCompleteStatus status) { self->OnComplete(status); };
}

// After a Break with FinishMoveAfterBreak set, the character is sent straight to the destination
// and the caller's callback waits for that order's completion.
void MovementBuilder::OnComplete(MoveCompleteStatus status) {
    DisposeTimeout();
    if (status == MoveCompleteStatus::Break && finishMoveAfterBreak_ && character_->isEnabled()) {
        CharacterNavigationExtensions::SetPosition(character_, destination_, OwnCompletion());
        return;
    }
    if (onMoveComplete_) onMoveComplete_(status);
}

void MovementBuilder::DisposeTimeout() {
    if (moveTimeOut_) {
        // Moved to a local so that the member is already empty while Dispose runs; repeated calls
        // then find nothing left to do.
        const platform::Ref<platform::IDisposable> timer = std::move(moveTimeOut_);
        moveTimeOut_ = nullptr;
        timer->Dispose();
    }
    if (watching_) {
        watching_ = false;
        if (character_->isEnabled()) {
            character_->OnComponentAdded -= addedHandler_;
            character_->OnComponentReplaced -= replacedHandler_;
        }
    }
}

// Both events are needed: an order arrives as a replacement if the component is present and as an
// addition if it had been removed. The handlers are kept in members so that DisposeTimeout can
// unsubscribe the same ones.
void MovementBuilder::WatchOrders() {
    std::weak_ptr<MovementBuilder> weak = weak_from_this();
    addedHandler_ = [weak](platform::ecs::Entity*, int index, platform::ecs::IComponent* component) {
        if (const platform::Ref<MovementBuilder> self = weak.lock()) self->OnOrderChanged(index, component);
    };
    replacedHandler_ = [weak](platform::ecs::Entity*, int index, platform::ecs::IComponent*,
                              platform::ecs::IComponent* component) {
        if (const platform::Ref<MovementBuilder> self = weak.lock()) self->OnOrderChanged(index, component);
    };
    character_->OnComponentAdded += addedHandler_;
    character_->OnComponentReplaced += replacedHandler_;
    watching_ = true;
}

void MovementBuilder::OnOrderChanged(int index, platform::ecs::IComponent* component) {
    // A newer walk, warp or stop replaces this order; a turn does not.
    if (index == CharacterComponentsLookup::Position) {
        DisposeTimeout();
        return;
    }
    if (index != CharacterComponentsLookup::NavigationAction) return;
    // The cast relies on the index check above, which has established the component's type.
    const auto* order = static_cast<const Meta::Characters::NavigationActionComponent*>(component);
    if (order->action == NavigationAction::Move || order->action == NavigationAction::Stop) DisposeTimeout();
}

}  // namespace game
