/*
 * Turns a release of the back key into one answer on the merge board. Execute drops it during a
 * pause or loading; BackAction then goes down a chain where the first taker ends it: level
 * preparation, an active tutorial, the board's windows, and last the close question.
 * OnCloseWindowAction carries out the confirmed exit.
 */
#include "world_loops/BackButtonForMergeSystem.h"

#include "core/Contexts.h"
#include "core/generated/InputContext.h"
#include "core/generated/SharedContext.h"
#include "core/shared/TutorialComponent.h"
#include "board/engine/BoardEnums.h"
#include "merge/mode/MergeController.h"
#include "merge_ui/UIController.h"
#include "platform/device/Application.h"
#include "platform/input/Input.h"
#include "ui/hud/HUD.h"
#include "ui/loading/Loading.h"

namespace game {

namespace {
constexpr const char* MergeScene = "Merge";
// Same text as the scene name but a separate key: this one goes to the HUD, the other to the
// unloading.
constexpr const char* MergeLock = "Merge";
}  // namespace

BackButtonForMergeSystem::BackButtonForMergeSystem(platform::Ref<Contexts> contexts)
    : BackButtonSystem(std::move(contexts)) {}

void BackButtonForMergeSystem::Execute() {
    if (!platform::Input::GetKeyUp(platform::KeyCode::Escape)) return;
    if (_contexts->input()->isPause() || _contexts->shared()->isLoadingActive()) return;
    BackAction();
}

void BackButtonForMergeSystem::BackAction() {
    UIController* ui = UIController::Instance();
    if (!ui) {
        BackButtonSystem::BackAction();
        return;
    }
    if (MergeController* controller = MergeController::SharedInstance(); controller && controller->IsPreparingLevel())
        return;
    SharedContext& shared = *_contexts->shared();
    // Stands ahead of the windows, so while a tutorial is active the press closes nothing.
    if (shared.hasTutorial() && shared.tutorial()->HasActiveTutorial()) return;
    if (ui->ProcessBackButtonPress()) return;
    ShowCloseWindow();
}

void BackButtonForMergeSystem::OnCloseWindowAction() {
    if (platform::Application::isEditor()) return;
    // Leaving the board returns to the location under it; the game itself goes on.
    if (MergeController* controller = MergeController::SharedInstance())
        controller->ExitFromMerge(MergeExitReason::ExitButton);
    // Comes after the controller's exit, which still needs the board in place.
    Loading::Unload(MergeScene, LoadingScreenType::Default, true, true, {});
    if (platform::Handle<HUD> hud = HUD::Instance()) hud->Show(MergeLock, true, true, true, true);
}

}  // namespace game
