/*
 * Plays one named animation on several skeletons together and counts their completion events to
 * learn when the whole has played. OnAwake subscribes to the skeletons, Animate resets the
 * counters and starts the animation, and OnComplete counts up to expected_ before calling
 * CompleteAnimation. Dispose takes the subscriptions back.
 */
#include "world/characters/SkeletalWorldAnimator.h"

#include <string>

#include "platform/base/Event.h"
#include "platform/base/Exception.h"
#include "platform/log/Log.h"
#include "platform/render/Skeleton.h"

namespace game::Meta::World {

void SkeletalWorldAnimator::OnAwake() {
    for (const platform::Handle<platform::SkeletonAnimation>& skeleton : skeletonAnimations) {
        if (!skeleton) continue;
        skeleton->AnimationState().Complete += platform::Bind(this, &SkeletalWorldAnimator::OnComplete);
        // Remembered apart from the public skeletonAnimations list, so Dispose unsubscribes from
        // exactly these skeletons even if that list has changed.
        subscribed_.push_back(skeleton);
    }
}

void SkeletalWorldAnimator::Animate(const std::string& animationName) {
    completedAnimation_ = 0;
    expected_ = 0;
    // Only skeletons that will report count: a destroyed one, or one without the animation,
    // would keep the animation from ever completing.
    for (const platform::Handle<platform::SkeletonAnimation>& skeleton : skeletonAnimations) {
        if (!skeleton) continue;
        try {
            skeleton->AnimationState().SetAnimation(0, animationName, false);
            // Reached only when SetAnimation did not throw. With three skeletons, one of them
            // lacking the animation, expected_ ends at 2 and the second completion finishes the
            // whole.
            ++expected_;
        } catch (const platform::ArgumentError& e) {
            platform::Debug::LogError("The world animator \"" + identifier + "\" cannot play \"" + animationName +
                                      "\": " + std::string(e.Message()));
        }
    }
    // With nothing playing no event would arrive, so the completion is given here.
    if (expected_ == 0) CompleteAnimation();
}

void SkeletalWorldAnimator::OnComplete(platform::TrackEntry& entry) {
    (void)entry;
    // Testing for equality lets only the completion that reaches expected_ finish the animation;
    // later ones count past it.
    if (++completedAnimation_ == expected_) CompleteAnimation();
}

void SkeletalWorldAnimator::Dispose() {
    for (const platform::Handle<platform::SkeletonAnimation>& skeleton : subscribed_)
        if (skeleton) skeleton->AnimationState().Complete -= platform::Bind(this, &SkeletalWorldAnimator::OnComplete);
    subscribed_.clear();
}

void SkeletalWorldAnimator::OnRemap(platform::ObjectRemap& remap) {
    for (platform::Handle<platform::SkeletonAnimation>& skeleton : skeletonAnimations) remap.Remap(skeleton);
}

}  // namespace game::Meta::World
