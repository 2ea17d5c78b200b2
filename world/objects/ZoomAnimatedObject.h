#pragma once
// A zoom object completed by playing its timeline: the first tap plays it, later taps only
// raise onClick.

#include <vector>

#include "platform/base/Ref.h"
#include "platform/scene/Handle.h"
#include "world/objects/ZoomObject.h"

namespace platform {
class IDisposable;
struct PlayableAsset;
class PlayableDirector;
}  // namespace platform

namespace game {

class ZoomAnimatedObject : public ZoomObject {
public:
    ZoomAnimatedObject() = default;
    ZoomAnimatedObject(const ZoomAnimatedObject& o)
        : ZoomObject(o), _director(o._director), _actionPlayable(o._actionPlayable) {}

    platform::Handle<platform::PlayableDirector> _director;
    platform::Ref<platform::PlayableAsset> _actionPlayable;

    // Raises onClick, then plays the timeline once per lifetime; its end completes the object.
    void OnPointerClick(platform::PointerEventData& e) override;
    void Skip() override { OnAction(true); }
    void OnRemap(platform::ObjectRemap& remap) override;

private:
    std::vector<platform::Ref<platform::IDisposable>> subscriptions;
};

}  // namespace game
