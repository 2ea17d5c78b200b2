#pragma once
// Plays a timeline and reports its end as a stream without values.

#include "platform/base/Ref.h"
#include "platform/render/Director.h"
#include "platform/rx/Observable.h"
#include "platform/scene/Handle.h"

namespace game::PlayableExtensions {

// Each subscription plays `playableAsset` from the start (holding the last frame) and completes
// once, when the timeline reaches its end (the director is then stopped) or the director is
// stopped or destroyed. Disposing of the subscription leaves the director playing. A missing
// director or asset logs a warning and gives a stream that completes at once.
platform::Observable<platform::Unit> PlayAsObservable(platform::Handle<platform::PlayableDirector> director,
                                                      platform::Ref<platform::PlayableAsset> playableAsset);
// With the director's own asset.
platform::Observable<platform::Unit> AsObservable(platform::Handle<platform::PlayableDirector> director);

}  // namespace game::PlayableExtensions
