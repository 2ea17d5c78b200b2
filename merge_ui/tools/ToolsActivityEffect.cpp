/*
 * Puts up and takes down the overlay for an armed tool. Show lines the tools camera up with the
 * board camera, moves the scene folder to the "Slot" layer and takes a named lock on the HUD
 * before it fills in the tool's icon and texts. Hide, OnDisable and OnDestroy all go through
 * Release, which undoes the layer change and the lock and does nothing when neither is held.
 */
#include "merge_ui/tools/ToolsActivityEffect.h"

#include "board/engine/SceneNodes.h"
#include "core/localization/LocalizationHelper.h"
#include "merge/rule/MergeTools.h"
#include "platform/render/Camera.h"
#include "platform/render/Layers.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Graphics.h"
#include "ui/hud/HUD.h"

namespace game {

namespace {
void PutOnLayer(platform::Transform* folder, const char* layerName) {
    if (!folder) return;
    const int32_t layer = platform::LayerMask::NameToLayer(layerName);
    // A negative index means there is no such layer, and the folder then keeps the one it has.
    if (layer < 0) return;
    Utils::ApplyActionRecursive(folder->gameObject(), [layer](platform::GameObject* object) { object->set_layer(layer); });
}
}  // namespace

std::string ToolsActivityEffect::LockName() const { return gameObject() ? gameObject()->name() : std::string(); }

void ToolsActivityEffect::Show(AMergeTool* tool, platform::Camera* boardCamera, platform::Transform* sceneFolder) {
    if (gameObject()) gameObject()->SetActive(true);
    if (_toolsCamera && boardCamera) {
        _toolsCamera->transform()->set_position(boardCamera->transform()->position());
        _toolsCamera->orthographicSize = boardCamera->orthographicSize;
    }
    _sceneFolder = sceneFolder;
    PutOnLayer(sceneFolder, "Slot");
    // A second Show while the lock is held only refreshes the rest, so one Release still balances
    // it.
    if (!_holdsLock) {
        // Kept, because Release must pass the very name that was locked, and LockName turns empty
        // once the object is gone.
        _lockName = LockName();
        if (platform::Handle<HUD> hud = HUD::Instance()) hud->Hide(_lockName, true, true, true, true);
        _holdsLock = true;
    }
    if (!tool) return;
    if (_toolIcon) _toolIcon->sprite = tool->GetIcon(-1);
    if (_toolTitle) _toolTitle->SetText(LocalizationHelper::GetStringByToken("merge/info_name_" + tool->name()));
    if (_toolDescription)
        _toolDescription->SetText(LocalizationHelper::GetStringByToken("merge/info_description_" + tool->name(), "val",
                                                                       tool->GetValueForLocalization()));
}

void ToolsActivityEffect::Hide() {
    Release();
    if (gameObject()) gameObject()->SetActive(false);
}

void ToolsActivityEffect::Release() {
    PutOnLayer(_sceneFolder.Get(), "Default");
    _sceneFolder = {};
    if (!_holdsLock) return;
    // Cleared before the HUD call, so a Release reached again from there or from OnDisable finds
    // nothing to give back.
    _holdsLock = false;
    if (platform::Handle<HUD> hud = HUD::Instance()) hud->Show(_lockName, true, true, true, true);
}

void ToolsActivityEffect::OnDisable() { Release(); }

void ToolsActivityEffect::OnDestroy() { Release(); }

void ToolsActivityEffect::OnRemap(platform::ObjectRemap& remap) {
    platform::Behaviour::OnRemap(remap);
    remap.Remap(_toolsCamera);
    remap.Remap(_toolTitle);
    remap.Remap(_toolDescription);
    remap.Remap(_toolIcon);
}

}  // namespace game
