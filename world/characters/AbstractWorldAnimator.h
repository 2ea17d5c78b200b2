#pragma once
// A location object that dialogue scripts animate by identifier. While its scene object lives it
// is announced by a world entity with a WorldAnimator component.
//
// Every AnimateObject gets a stream of its own, completed when that animation has played, so a
// second animation is never reported as done by the first one's completion. A stream still
// waiting when a newer animation starts, or when the object is destroyed, completes then, so its
// waiter is not left hanging.

#include <string>

#include "core/Fwd.h"
#include "core/world/IWorldAnimator.h"
#include "platform/rx/Subject.h"
#include "platform/scene/Component.h"

namespace game::Meta::World {

class AbstractWorldAnimator : public platform::Behaviour, public IWorldAnimator {
public:
    std::string identifier;  // designer-set
    bool IsAnimated = false;

    const std::string& Identifier() const override { return identifier; }
    platform::Observable<platform::Unit> AnimateObject(const std::string& animationName) override;
    // Ends the running animation: IsAnimated off, its stream completed.
    void CompleteAnimation();

    // None before Awake and after destruction.
    WorldEntity* worldEntity() const noexcept { return worldEntity_; }

    void Awake() final;
    void OnDestroy() final;

protected:
    AbstractWorldAnimator() = default;
    // A copy announces itself anew and has no animation running.
    AbstractWorldAnimator(const AbstractWorldAnimator& o) : Behaviour(o), identifier(o.identifier) {}

    virtual void OnAwake() {}
    virtual void Animate(const std::string& animationName) = 0;
    virtual void Dispose() = 0;

private:
    platform::Subject<platform::Unit> completion_;
    WorldEntity* worldEntity_ = nullptr;
    int worldEntityIndex_ = -1;  // tells our entity from a later one reusing its slot
};

}  // namespace game::Meta::World
