/*
 * Swaps the worldCamera of the windows canvas on enable and puts the saved one back on disable.
 * Both steps look the canvas up afresh through the shared contexts and do nothing when there is
 * none.
 */
#include "ui/back/UpdateWindowsCamera.h"

#include "core/Contexts.h"
#include "core/contexts/GameUIContext.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "ui/windows/WindowsController.h"

namespace game {

namespace {

// The windows canvas of the registered window manager, or none.
platform::Canvas* WindowsCanvas() {
    const platform::Ref<Contexts>& contexts = Contexts::sharedInstance();
    if (!contexts || !contexts->gameUI()->hasWindowsController()) return nullptr;
    auto* windows = dynamic_cast<WindowsController*>(contexts->gameUI()->windowsController()->value.Get());
    return windows ? windows->canvas.Get() : nullptr;
}

}  // namespace

void UpdateWindowsCamera::Reset() {
    if (!camera) camera = GetComponent<platform::Camera>();
}

void UpdateWindowsCamera::OnEnable() {
    platform::Canvas* canvas = WindowsCanvas();
    if (!canvas) return;
    // Has to be read before the next line overwrites it, since OnDisable has no other record of
    // the earlier camera.
    lastCamera = canvas->worldCamera;
    canvas->worldCamera = camera;
}

void UpdateWindowsCamera::OnDisable() {
    platform::Canvas* canvas = WindowsCanvas();
    // A different camera here means the canvas was given another one since OnEnable, and restoring
    // lastCamera would undo that.
    if (!canvas || canvas->worldCamera != camera) return;
    canvas->worldCamera = lastCamera;
}

}  // namespace game
