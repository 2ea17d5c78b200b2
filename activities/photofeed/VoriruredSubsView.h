#pragma once
// The photo feed's Subs view: one row per subscriber won so far, the rows whose reward is still
// to take on top, and the marks on the view and on the HUD's photo-feed button while any is.

#include <vector>

#include "activities/photofeed/VoriruredWindow.h"
#include "platform/scene/Handle.h"

namespace platform {
class GameObject;
class Transform;
}  // namespace platform

namespace game {

class IconNotifier;
class VoriruredSubscriber;

class VoriruredSubsView : public VoriruredBaseView {
public:
    platform::Handle<VoriruredSubscriber> _subscriberTemplate;
    platform::Handle<platform::Transform> _poolRoot;
    platform::Handle<platform::GameObject> _noSubsRoot;
    platform::Handle<IconNotifier> _iconNotifier;

    void Init(VoriruredWindow& rootWindow) override;
    void CheckSubscribers();

    const std::vector<platform::Handle<VoriruredSubscriber>>& Rows() const noexcept { return _subscribersPool; }

    VoriruredSubsView() = default;
    VoriruredSubsView(const VoriruredSubsView& o)
        : VoriruredBaseView(o),
          _subscriberTemplate(o._subscriberTemplate),
          _poolRoot(o._poolRoot),
          _noSubsRoot(o._noSubsRoot),
          _iconNotifier(o._iconNotifier) {}
    void OnRemap(platform::ObjectRemap& remap) override;

private:
    std::vector<platform::Handle<VoriruredSubscriber>> _subscribersPool;
};

}  // namespace game
