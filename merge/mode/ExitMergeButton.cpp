/*
 * Turns a click on the exit button into an ordered leave: the session is ended through the
 * controller first, then the scene is unloaded and the HUD is shown, while in the level editor a
 * click just switches design mode.
 */
#include "merge/mode/ExitMergeButton.h"

#include <string>

#include "core/Contexts.h"
#include "core/contexts/GameUIContext.h"
#include "core/ui/UIServices.h"
#include "merge/mode/MergeController.h"
#include "board/engine/LevelEditorLink.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "ui/hud/HUD.h"
#include "ui/loading/Loading.h"
#include "world_ui_audio/SharedAudioCalls.h"
#include "world_ui_audio/TAudio.h"

namespace game {

namespace {

// A window is on top while the top-window record names one; -1 is none.
bool HasActiveOrInProcessWindow() {
    const platform::Ref<Contexts>& contexts = Contexts::sharedInstance();
    GameUIContext* ui = contexts ? contexts->gameUI() : nullptr;
    return ui && ui->hasTopWindow() && ui->topWindow()->WindowTypeID != -1;
}

}  // namespace

void ExitMergeButton::OnClickExit() {
    SharedAudioCalls::PlayAudioClip(TAudio::click);
    if (LevelEditorLink::Instance()) {
        LevelEditorLink::ToggleDesignMode();
        return;
    }
    if (HasActiveOrInProcessWindow() || Loading::IsLoadingViewShown()) return;
    // The session is ended before the unload is asked for; with no live controller the scene is
    // unloaded all the same.
    if (MergeController* controller = MergeController::SharedInstance())
        controller->ExitFromMerge(MergeExitReason::ExitButton);
    const platform::Scene scene = gameObject()->scene();
    // An invalid scene or an empty scene name falls back to SceneNames::Merge, so Unload gets a
    // name either way.
    const std::string sceneName = scene.IsValid() && !scene.name().empty() ? scene.name() : SceneNames::Merge;
    // The button's object name is the hide lock it took on the display.
    const std::string lockName = gameObject()->name();
    Loading::Unload(sceneName, LoadingScreenType::Default, true, true, {});
    if (platform::Handle<HUD> hud = HUD::Instance()) hud->Show(lockName, true, true, true, true);
}

}  // namespace game
