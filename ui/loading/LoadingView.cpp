/*
 * Wraps the base view's show and hide in a timeline and returns a stream for its end. On show the
 * view and its object come up before the timeline starts; on hide they go down only when it ends.
 * Without a playable the action runs within the call and the stream is empty.
 */
#include "ui/loading/LoadingView.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/Graphics.h"
#include "world_ui_audio/SharedAudioCalls.h"
#include "world_ui_audio/TAudio.h"
#include "ui/animations/PlayableAnimation.h"

namespace game {

void LoadingView::OnValidate() {
    if (!playableView) playableView = GetComponent<PlayableAnimation>();
}

void LoadingView::OnRemap(platform::ObjectRemap& remap) {
    BaseView::OnRemap(remap);
    remap.Remap(playableView);
}

platform::Observable<platform::Unit> LoadingView::ShowWithAnimation(PostAnimationAction action) {
    BaseView::Show(nullptr);
    gameObject()->SetActive(true);
    if (isNeedSound) SharedAudioCalls::PlayAudioClip(TAudio::loader_down);
    if (!playableView) {
        // Nothing to play: the view is up at once.
        if (action) action();
        return platform::Observable<platform::Unit>::Empty();
    }
    BaseAnimation::Result stream = playableView->Show(std::move(action));
    return stream ? *stream : platform::Observable<platform::Unit>::Empty();
}

platform::Observable<platform::Unit> LoadingView::HideWithAnimation(PostAnimationAction action) {
    if (isNeedSound) SharedAudioCalls::PlayAudioClip(TAudio::loader_up);
    // The closure may run after this view is gone, so it holds a handle and not a bare pointer.
    platform::Handle<LoadingView> self(this);
    PostAnimationAction done = [self, action] {
        // The action runs while the object is still active, and even when the view no longer
        // exists. The view is looked up after it, since the action itself may destroy the view.
        if (action) action();
        if (LoadingView* view = self.Get()) {
            view->BaseView::Hide(nullptr);
            view->gameObject()->SetActive(false);
        }
    };
    if (!playableView) {
        done();
        return platform::Observable<platform::Unit>::Empty();
    }
    BaseAnimation::Result stream = playableView->Hide(std::move(done));
    return stream ? *stream : platform::Observable<platform::Unit>::Empty();
}

}  // namespace game
