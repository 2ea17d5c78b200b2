#pragma once
// The show and hide animation of a panel. Each call takes an optional action run when the
// animation has finished, and may also give a stream that reports the end.

#include <optional>
#include <string>

#include "platform/base/Event.h"
#include "platform/rx/Observable.h"
#include "platform/scene/Component.h"

namespace game {

class BaseAnimation : public platform::Behaviour {
public:
    // Run when an animation has finished; may be unset.
    using PostAnimationAction = platform::Delegate<void()>;
    // A stream of the animation's end, or nothing.
    using Result = std::optional<platform::Observable<platform::Unit>>;

    virtual void OnStart() = 0;
    virtual Result Show(PostAnimationAction action) = 0;
    virtual Result Hide(PostAnimationAction action) = 0;
    virtual Result Play(const std::string& name, PostAnimationAction action) = 0;

    void Start() override { OnStart(); }

protected:
    BaseAnimation() = default;
    BaseAnimation(const BaseAnimation& o) : Behaviour(o) {}
    static void Run(const PostAnimationAction& action) {
        if (action) action();
    }
};

}  // namespace game
