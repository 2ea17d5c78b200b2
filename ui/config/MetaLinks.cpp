/*
 * Resolves the canvas link for callers that need a plain transform, and redirects a copy's scene
 * links; the two decoration clips are not remapped.
 */
#include "ui/config/MetaLinks.h"

#include "platform/render/Animator.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Graphics.h"
#include "ui/indicators/IndicatorsView.h"

namespace game {

platform::Transform* MetaLinks::interactiveCanvas() {
    return interactiveCanvasRect ? interactiveCanvasRect.Get() : nullptr;
}

void MetaLinks::OnRemap(platform::ObjectRemap& remap) {
    remap.Remap(lights);
    remap.Remap(interactiveCanvasRect);
    remap.Remap(longClickImage);
    remap.Remap(autoTestPauseButtonPrefab);
    remap.Remap(indicatorsView);
}

}  // namespace game
