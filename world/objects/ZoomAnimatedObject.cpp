#include "world/objects/ZoomAnimatedObject.h"

#include "core/helpers/PlayableExtensions.h"
#include "platform/render/Director.h"
#include "platform/rx/Observable.h"

namespace game {

void ZoomAnimatedObject::OnPointerClick(platform::PointerEventData& e) {
    ZoomObject::OnPointerClick(e);
    if (!subscriptions.empty()) return;
    platform::Handle<ZoomAnimatedObject> self(this);
    // Reserve the slot first: a timeline that completes at once must not let a nested tap play.
    subscriptions.push_back(nullptr);
    platform::Ref<platform::IDisposable> subscription =
        PlayableExtensions::PlayAsObservable(_director, _actionPlayable)
            .Subscribe(nullptr, nullptr, [self] {
                if (ZoomAnimatedObject* object = self.Get()) object->OnAction(true);
            });
    subscriptions.back() = subscription;
}

void ZoomAnimatedObject::OnRemap(platform::ObjectRemap& remap) {
    ZoomObject::OnRemap(remap);
    remap.Remap(_director);
}

}  // namespace game
