/*
 * Turns a timeline run into a stream that carries only completion. Subscribing hooks the
 * director's stop event, starts a per-frame watch on its time and then plays the asset; whichever
 * of the two signals comes first completes the subscriber. The whole stream is also bound to the
 * life of the director's object.
 */
#include "core/helpers/PlayableExtensions.h"

#include <exception>
#include <memory>

#include "core/log/Log.h"
#include "platform/loop/Guarded.h"
#include "platform/rx/Disposable.h"
#include "platform/rx/Streams.h"
#include "platform/scene/GameObject.h"

namespace game::PlayableExtensions {

using platform::PlayableDirector;
using platform::Unit;

platform::Observable<Unit> PlayAsObservable(platform::Handle<PlayableDirector> director,
                                            platform::Ref<platform::PlayableAsset> playableAsset) {
    if (!director) {
        Log::MessageWarning("Playable is null");
        return platform::Observable<Unit>::Empty();
    }
    if (!playableAsset) {
        Log::MessageWarning("PlayableAsset is null");
        return platform::Observable<Unit>::Empty();
    }
    director->time = 0.0;

    auto play = platform::Observable<Unit>::Create([director, playableAsset](const platform::Ref<platform::Sink<Unit>>& sink) {
        // Stopping the director at the end raises `stopped` too; the subscriber completes once.
        auto done = std::make_shared<bool>(false);
        // The flag is raised before the sink is told, so a call that arrives during OnCompleted
        // finds it set and returns.
        auto complete = [sink, done] {
            if (*done) return;
            *done = true;
            sink->OnCompleted();
        };
        // The delegate is kept in a variable because the same one has to be removed on disposal.
        platform::Delegate<void(PlayableDirector&)> onStopped = [complete](PlayableDirector&) { complete(); };
        director->stopped += onStopped;

        // In Hold mode the director rests on its last frame instead of stopping by itself, so the
        // end is found by comparing times. A destroyed director also ends the skipping, and the
        // subscriber still completes.
        auto watch = platform::Observables::EveryLateUpdate()
                         .SkipWhile([director](int64_t) { return director && director->time < director->duration(); })
                         .First()
                         .Subscribe(
                             [director, complete](int64_t) {
                                 if (director) director->Stop();
                                 complete();
                             },
                             [](std::exception_ptr error) { platform::LogExceptionPtr(error); });

        // Play comes after both hooks are in place, so a stop raised during it is not missed.
        director->Play(playableAsset, platform::DirectorWrapMode::Hold);
        // Applies the first frame now instead of at the director's next update.
        director->Evaluate();

        return platform::Disposable::Create([director, onStopped, watch] {
            if (director) director->stopped -= onStopped;
            watch->Dispose();
        });
    });
    return platform::TakeUntilDestroy(play, platform::Handle<platform::GameObject>(director->gameObject()));
}

platform::Observable<Unit> AsObservable(platform::Handle<PlayableDirector> director) {
    // Checked here as well because the director's asset is read before the call below; a null
    // asset is left to that call.
    if (!director) {
        Log::MessageWarning("Playable is null");
        return platform::Observable<Unit>::Empty();
    }
    return PlayAsObservable(director, director->playableAsset);
}

}  // namespace game::PlayableExtensions
