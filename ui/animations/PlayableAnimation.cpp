/*
 * Plays a timeline through a director and turns its end into a stream. Show and Hide pass their
 * own asset to one helper, which starts the director, checks it after each frame and signals a
 * subject once. The caller's action hangs on the completion of that stream. The checks and the
 * action subscriptions share one list, which is emptied when the component is destroyed.
 */
#include "ui/animations/PlayableAnimation.h"

#include "platform/log/Log.h"
#include "platform/rx/Disposable.h"
#include "platform/rx/Streams.h"
#include "platform/rx/Subject.h"
#include "platform/scene/GameObject.h"

namespace game {

namespace {

// The per-frame check of a playing timeline; disposing it ends the check.
class Watch final : public platform::IDisposable {
public:
    platform::Ref<platform::IDisposable> inner;
    void Dispose() override {
        // Moving the reference out first makes a second Dispose do nothing, as when
        // EndSubscriptions comes after the timeline has ended. It also breaks the ring in which
        // the callback holds this object and this object holds the callback's subscription.
        if (platform::Ref<platform::IDisposable> s = std::move(inner)) s->Dispose();
    }
};

}  // namespace

void PlayableAnimation::OnDestroy() { EndSubscriptions(); }

void PlayableAnimation::EndSubscriptions() {
    std::vector<platform::Ref<platform::IDisposable>> held;
    // The list is swapped out first, so a Dispose that leads back into this component never
    // changes the list being walked.
    held.swap(_subscriptions);
    for (const platform::Ref<platform::IDisposable>& s : held)
        if (s) s->Dispose();
}

platform::Observable<platform::Unit> PlayableAnimation::PlayAsStream(const platform::Ref<platform::PlayableAsset>& asset) {
    if (!Director) {
        platform::Debug::LogWarning("Playable is null");
        return platform::Observable<platform::Unit>::Empty();
    }
    if (!asset) {
        platform::Debug::LogWarning("PlayableAsset is null");
        return platform::Observable<platform::Unit>::Empty();
    }
    // The director may still stand at the end of an earlier run; starting from 0 keeps the
    // duration test below from being met at once.
    Director->time = 0.0;
    Director->Play(asset);
    // Played once; whoever subscribes to the result only hears the end.
    auto ended = platform::MakeRef<platform::Subject<platform::Unit>>();
    platform::Handle<platform::PlayableDirector> director = Director;
    auto watch = platform::MakeRef<Watch>();
    watch->inner = platform::Observables::EveryLateUpdate().Subscribe([director, asset, ended, watch](int64_t) {
        platform::PlayableDirector* d = director.Get();
        // The run is over when the director is gone, is in any state but Playing, holds another
        // asset or has reached the duration. With a duration of 2.0, a time of 1.98 goes on and
        // 2.01 ends it. A show cut short by a hide with a different asset therefore ends too, and
        // its action runs.
        const bool done = !d || d->state() != platform::PlayState::Playing || d->playableAsset != asset ||
                          d->time >= asset->duration;
        if (!done) return;
        watch->Dispose();
        ended->OnNext(platform::Unit{});
        ended->OnCompleted();
    });
    _subscriptions.push_back(watch);
    return ended->AsObservable();
}

BaseAnimation::Result PlayableAnimation::Show(PostAnimationAction action) {
    platform::Observable<platform::Unit> stream = PlayAsStream(ShowPlayable);
    // The action is tied to completion, not to a value. The empty stream given back for a missing
    // director or asset has no value but still completes, so the action then runs at once.
    _subscriptions.push_back(stream.Subscribe(nullptr, nullptr, [action] { Run(action); }));
    return stream;
}

BaseAnimation::Result PlayableAnimation::Hide(PostAnimationAction action) {
    platform::Observable<platform::Unit> stream = PlayAsStream(HidePlayable);
    _subscriptions.push_back(stream.Subscribe(nullptr, nullptr, [action] { Run(action); }));
    return stream;
}

BaseAnimation::Result PlayableAnimation::Play(const std::string& name, PostAnimationAction action) {
    (void)name, (void)action;
    platform::Debug::LogWarning("PlayableAnimation has not implemented method Play");
    return platform::Observable<platform::Unit>::Empty();
}

void PlayableAnimation::Reset() {
    if (!Director) Director = GetComponent<platform::PlayableDirector>();
}

}  // namespace game
