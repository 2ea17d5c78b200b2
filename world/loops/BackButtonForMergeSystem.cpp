/*
 * Turns a released Escape key into a chain of checks, each of which can end the handling: pause or
 * loading, level preparation, an active tutorial, then the board's UI. Only a press that passes
 * them all leads to the quit question. Its yes button calls back into OnCloseWindowAction, which
 * ends the merge, unloads the board's scene and shows the HUD.
 */
#include "world/loops/BackButtonForMergeSystem.h"

#include "core/Contexts.h"
#include "core/contexts/GameUIContext.h"
#include "core/generated/InputContext.h"
#include "core/generated/SharedContext.h"
#include "core/localization/LocalizationHelper.h"
#include "core/shared/TutorialComponent.h"
#include "board/engine/BoardEnums.h"
#include "merge/mode/MergeController.h"
#include "merge_ui/UIController.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "ui/hud/HUD.h"
#include "ui/loading/Loading.h"

namespace game {

namespace {
// The two constants share a text but not a role: one names the scene to unload, the other is the
// key handed to the HUD. Changing one does not call for changing the other.
constexpr const char* MergeScene = "Merge";
constexpr const char* MergeLock = "Merge";
}  // namespace

BackButtonForMergeSystem::BackButtonForMergeSystem(platform::Ref<Contexts> contexts) : _contexts(std::move(contexts)) {}

void BackButtonForMergeSystem::Execute() {
    if (!platform::Input::GetKeyUp(platform::KeyCode::Escape)) return;
    if (_contexts->input()->isPause() || _contexts->shared()->isLoadingActive()) return;
    BackAction();
}

void BackButtonForMergeSystem::BackAction() {
    UIController* ui = UIController::Instance();
    // Preparation and tutorial are checked only while the board's UI exists; without it the press
    // goes straight to the quit question.
    if (ui) {
        if (MergeController* controller = MergeController::SharedInstance(); controller && controller->IsPreparingLevel())
            return;
        SharedContext& shared = *_contexts->shared();
        if (shared.hasTutorial() && shared.tutorial()->HasActiveTutorial()) return;
        // Comes after the two checks above because this call may act on the press, which must not
        // happen during preparation or a tutorial. True means the press is used up.
        if (ui->ProcessBackButtonPress()) return;
    }
    ShowCloseWindow();
}

void BackButtonForMergeSystem::ShowCloseWindow() {
    GameUIContext& gameUI = *_contexts->gameUI();
    // The component can be present while its value is empty, so both are tested before use.
    if (!gameUI.hasWindowsController() || !gameUI.windowsController()->value) {
        platform::Debug::LogWarning("The back button has no window manager to ask the quit question with.");
        return;
    }
    std::string title = LocalizationHelper::GetStringByToken("gui/QuitGameTitle");
    std::string body = LocalizationHelper::GetStringByToken("gui/QuitGameKey");
    std::string yes = LocalizationHelper::GetStringByToken("gui/ButtonYes");
    std::string no = LocalizationHelper::GetStringByToken("gui/ButtonNo");
    // The texts move into the callback, which keeps them alive should the window be set up after
    // this function returns. Both callbacks hold this, so the system must outlive the question.
    gameUI.windowsController()->value->Show(
        WindowType::MessageBoxWindow,
        [this, title = std::move(title), body = std::move(body), yes = std::move(yes),
         no = std::move(no)](IWindow* window) {
            // The cast also gives null for a null window, so the one check covers both cases.
            auto* box = dynamic_cast<IMessageBoxWindow*>(window);
            if (!box) {
                platform::Debug::LogError("The message box window is not a message box.");
                return;
            }
            // "No" only closes the question.
            box->SetMessageTwoBtns(title, body, yes, no, [this] { OnCloseWindowAction(); }, nullptr);
        },
        WindowSource::Default);
}

void BackButtonForMergeSystem::OnCloseWindowAction() {
    // Leaving the board returns to the location under it; the game itself goes on.
    if (MergeController* controller = MergeController::SharedInstance())
        controller->ExitFromMerge(MergeExitReason::ExitButton);
    // The controller is told to exit before the unloading of its scene is requested.
    Loading::Unload(MergeScene, LoadingScreenType::Default, true, true, {});
    if (platform::Handle<HUD> hud = HUD::Instance()) hud->Show(MergeLock, true, true, true, true);
}

}  // namespace game
