#pragma once
// Plays one timeline for a show and another for a hide; the end is reported once the player
// stops or reaches the timeline's duration, tested after each frame.

#include <vector>

#include "platform/render/Director.h"
#include "ui/animations/BaseAnimation.h"

namespace game {

class PlayableAnimation : public BaseAnimation {
public:
    PlayableAnimation() = default;
    PlayableAnimation(const PlayableAnimation& o)
        : BaseAnimation(o), Director(o.Director), ShowPlayable(o.ShowPlayable), HidePlayable(o.HidePlayable) {}

    platform::Handle<platform::PlayableDirector> Director;
    platform::Ref<platform::PlayableAsset> ShowPlayable;
    platform::Ref<platform::PlayableAsset> HidePlayable;

    void OnStart() override {}
    Result Show(PostAnimationAction action) override;
    Result Hide(PostAnimationAction action) override;
    // Not played: only warns.
    Result Play(const std::string& name, PostAnimationAction action) override;
    // Editor reset: the own timeline player when unset.
    void Reset();

    void OnDestroy() override;
    void OnRemap(platform::ObjectRemap& remap) override { remap.Remap(Director); }

private:
    platform::Observable<platform::Unit> PlayAsStream(const platform::Ref<platform::PlayableAsset>& asset);
    void EndSubscriptions();

    std::vector<platform::Ref<platform::IDisposable>> _subscriptions;
};

}  // namespace game
