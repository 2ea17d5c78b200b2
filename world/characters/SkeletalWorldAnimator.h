#pragma once
// A world animator over skeletal animations: an animation plays on track 0 of every skeleton,
// once, and has played when every skeleton playing it has reported its completion (at once
// without any).

#include <cstdint>
#include <vector>

#include "platform/render/Fwd.h"
#include "platform/scene/Handle.h"
#include "world/characters/AbstractWorldAnimator.h"

namespace game::Meta::World {

class SkeletalWorldAnimator final : public AbstractWorldAnimator {
public:
    SkeletalWorldAnimator() = default;
    SkeletalWorldAnimator(const SkeletalWorldAnimator& o)
        : AbstractWorldAnimator(o), skeletonAnimations(o.skeletonAnimations) {}

    std::vector<platform::Handle<platform::SkeletonAnimation>> skeletonAnimations;  // designer-set
    int32_t completedAnimation() const noexcept { return completedAnimation_; }

    void OnRemap(platform::ObjectRemap& remap) override;

protected:
    void OnAwake() override;
    void Animate(const std::string& animationName) override;
    void Dispose() override;

private:
    void OnComplete(platform::TrackEntry& entry);

    int32_t completedAnimation_ = 0;
    int32_t expected_ = 0;  // skeletons playing the current animation
    std::vector<platform::Handle<platform::SkeletonAnimation>> subscribed_;
};

}  // namespace game::Meta::World
