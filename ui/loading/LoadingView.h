#pragma once
// One look of the loading screen (the dark one or the default one): a view whose show and hide
// play timelines, with the loader's sounds when it asks for them.

#include "platform/rx/Observable.h"
#include "platform/scene/Handle.h"
#include "ui/elements/BaseView.h"

namespace game {

class PlayableAnimation;

class LoadingView : public BaseView {
public:
    using PostAnimationAction = platform::Delegate<void()>;

    bool isNeedSound = false;
    platform::Handle<PlayableAnimation> playableView;

    // Shows the view and activates its object, then plays the show timeline; the action runs
    // when it ends. The stream reports that end.
    platform::Observable<platform::Unit> ShowWithAnimation(PostAnimationAction action);
    // Plays the hide timeline; when it ends runs the action, then hides the view and deactivates
    // its object.
    platform::Observable<platform::Unit> HideWithAnimation(PostAnimationAction action);
    // Editor validation: the own timeline animation when none is set.
    void OnValidate();

    void OnRemap(platform::ObjectRemap& remap) override;
};

}  // namespace game
