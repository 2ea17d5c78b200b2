/*
 * Holds the completion flag and announces it: loading and finishing both go through OnAction, so a
 * load raises the status event too.
 */
#include "world/objects/ZoomObject.h"

#include "services/analytics/GoodActionAnalyticData.h"
#include "platform/scene/GameObject.h"

namespace game {

void ZoomObject::OnPointerClick(platform::PointerEventData& e) {
    (void)e;
    onClick.Invoke();
}

void ZoomObject::LoadState(bool state) {
    (void)state;
    OnAction(completed);
}

void ZoomObject::OnAction(bool value) {
    if (_onDestroyCalled) return;
    if (value) GoodActionAnalyticData::SendZoomStep(name());
    completed = value;
    onChangeStatus.Invoke(this);
    // The swap is one-way: a later false clears the flag but leaves both objects as they are.
    if (!completed) return;
    if (disableAfterComplete) disableAfterComplete->SetActive(false);
    if (enableAfterComplete) enableAfterComplete->SetActive(true);
}

void ZoomObject::OnRemap(platform::ObjectRemap& remap) {
    remap.Remap(disableAfterComplete);
    remap.Remap(enableAfterComplete);
}

}  // namespace game
