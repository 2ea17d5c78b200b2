#include "world/characters/AbstractWorldAnimator.h"

#include "core/Contexts.h"
#include "core/generated/WorldEntity.h"
#include "platform/scene/Handle.h"

namespace game::Meta::World {

void AbstractWorldAnimator::Awake() {
    WorldContext& world = *Contexts::sharedInstance()->world();
    worldEntity_ = world.CreateEntity();
    worldEntityIndex_ = worldEntity_->creationIndex();
    worldEntity_->AddWorldAnimator(platform::Handle<IWorldAnimator>(this));
    OnAwake();
}

platform::Observable<platform::Unit> AbstractWorldAnimator::AnimateObject(const std::string& animationName) {
    // Cut short by this one: its waiter goes on.
    completion_.OnCompleted();
    completion_ = platform::Subject<platform::Unit>();
    IsAnimated = true;
    // Taken before Animate, which may complete at once; a late subscriber still sees that.
    platform::Observable<platform::Unit> stream = completion_.AsObservable();
    Animate(animationName);
    return stream;
}

void AbstractWorldAnimator::CompleteAnimation() {
    IsAnimated = false;
    completion_.OnCompleted();
}

void AbstractWorldAnimator::OnDestroy() {
    WorldEntity* dying = worldEntity_;
    worldEntity_ = nullptr;
    if (dying && dying->isEnabled() && dying->creationIndex() == worldEntityIndex_) dying->Destroy();
    Dispose();
    completion_.OnCompleted();
}

}  // namespace game::Meta::World
