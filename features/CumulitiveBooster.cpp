#include "features/CumulitiveBooster.h"

#include "platform/scene/GameObject.h"

namespace game {

void CumulitiveBooster::HideBoosterObject() {
    if (BoosterObject) BoosterObject->SetActive(false);
}

void CumulitiveBooster::SetActiveTrailEffect(bool active) {
    if (TrailEffect) TrailEffect->SetActive(active);
}

void CumulitiveBooster::OnRemap(platform::ObjectRemap& remap) {
    ALiveContent::OnRemap(remap);
    remap.Remap(BoosterObject);
    remap.Remap(TrailEffect);
}

void CumulativeBoosterCharacterController::GiveObject() {
    if (OnGiveObjectAnimationEnd.Count() > 0) OnGiveObjectAnimationEnd.Invoke();
}

}  // namespace game
