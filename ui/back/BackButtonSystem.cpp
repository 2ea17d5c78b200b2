/*
 * Answers a released Escape key by trying its reactions in a fixed order: the tutorial first, then
 * the top window, then the quit question. Execute drops the key while the game is paused or
 * loading, and BackAction picks the reaction. The quit question is filled in by a callback that
 * the window manager may run later, and a "yes" leads to OnCloseWindowAction. That callback
 * reaches the system through a small shared cell, not through a plain pointer.
 */
#include "ui/back/BackButtonSystem.h"

#include <functional>

#include "core/Contexts.h"
#include "core/contexts/GameUIContext.h"
#include "core/contexts/MetaDataContext.h"
#include "core/flags/ContextsFlags.h"
#include "core/generated/AssetsContext.h"
#include "core/generated/InputContext.h"
#include "core/generated/SharedContext.h"
#include "core/localization/LocalizationHelper.h"
#include "core/ui/UIServices.h"
#include "platform/device/Application.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "services/config/ConfigurableRoot.h"
#include "ui/tutorial/TutorialMetaConfig.h"
#include "ui/windows/WindowsController.h"

namespace game {

BackButtonSystem::BackButtonSystem(platform::Ref<Contexts> contexts)
    : _contexts(std::move(contexts)), _self(platform::MakeRef<BackButtonSystem*>(this)) {}

// Callbacks copy the cell, not the pointer inside it, so clearing it here makes each copy read
// null instead of a dangling address.
BackButtonSystem::~BackButtonSystem() { *_self = nullptr; }

void BackButtonSystem::Execute() {
    if (_contexts->input()->isPause() || ContextsFlags::IsLoading(*_contexts)) return;
    // The device's back key arrives as Escape. The test holds only in the frame of the release, so
    // a long press gives one action, and a release during a pause or a load is lost, not kept for
    // later.
    if (!platform::Input::GetKeyUp(platform::KeyCode::Escape)) return;
    BackAction();
}

void BackButtonSystem::BackAction() {
    if (ContextsFlags::IsTutorial(*_contexts)) {
        MetaDataContext& meta = *_contexts->metaData();
        // Stays null when the assets have no configuration root or the root is empty; the test
        // below treats that like an unknown step.
        const TutorialMetaConfig* config = nullptr;
        if (_contexts->assets()->hasConfigurableRoot())
            if (ConfigurableRoot* root = _contexts->assets()->configurableRoot()->value.Get())
                config = root->TutorialMetaConfig.get();
        const std::string id = meta.hasCurrentTutorialStep() ? meta.currentTutorialStep()->value : std::string();
        platform::Ref<TutorialStep> step;
        // A tutorial whose step cannot be found still owns the screen: closing a window or asking
        // to quit under it could strand the player mid-step, so the key does nothing.
        if (!config || !config->GetStep(id, step)) {
            platform::Debug::LogWarning("Back key: the active meta tutorial step \"" + id +
                                        "\" is not in the tutorial configuration; the key is ignored.");
            return;
        }
        // The skip is only asked for, by a new entity that carries the request. A step with
        // ignoreBackButton swallows the key, and in both cases the return keeps it from the
        // windows and the quit question.
        if (!step->ignoreBackButton) meta.CreateEntity()->AddTutorialSkip(TutorialSkipKey);
        return;
    }
    GameUIContext& gameUI = *_contexts->gameUI();
    if (gameUI.hasWindowsController())
        if (auto* windows = dynamic_cast<WindowsController*>(gameUI.windowsController()->value.Get()))
            if (windows->TryToHideTopWindow()) return;
    // Reached when no window took the key: there is no manager, it is not a WindowsController, or
    // it reported that it hid nothing.
    ShowCloseWindow();
}

void BackButtonSystem::ShowCloseWindow() {
    if (!_contexts->assets()->hasResourceRoot()) return;
    GameUIContext& gameUI = *_contexts->gameUI();
    if (!gameUI.hasWindowsController() || !gameUI.windowsController()->value) {
        platform::Debug::LogWarning("The back key has no window manager to ask the quit question with.");
        return;
    }
    // Looked up for each question and not once in the constructor, so the members hold the texts
    // of the latest one.
    titleCloseWindow = LocalizationHelper::GetStringByToken("gui/QuitGameTitle");
    bodyCloseWindow = LocalizationHelper::GetStringByToken("gui/QuitGameKey");
    btnYesCloseWindow = LocalizationHelper::GetStringByToken("gui/ButtonYes");
    btnNoCloseWindow = LocalizationHelper::GetStringByToken("gui/ButtonNo");
    // The box may show later, from the wait list, after this system is gone: it keeps its own
    // copy of the texts, and a confirmation then does nothing.
    gameUI.windowsController()->value->Show(
        WindowType::MessageBoxWindow,
        [self = _self, title = titleCloseWindow, body = bodyCloseWindow, yes = btnYesCloseWindow,
         no = btnNoCloseWindow](IWindow* window) {
            // A null window ends in the error branch too, since a dynamic_cast of null gives null.
            auto* box = dynamic_cast<IMessageBoxWindow*>(window);
            if (!box) {
                platform::Debug::LogError("The message box window is not a message box.");
                return;
            }
            // "No" only closes the question.
            box->SetMessageTwoBtns(
                title, body, yes, no,
                [self] {
                    // The cell is read when the button is pressed, not when the box is filled, as
                    // the system may go in between. The call is virtual, so a derived system's own
                    // answer to the confirmation runs.
                    if (BackButtonSystem* system = *self) system->OnCloseWindowAction();
                    else platform::Debug::LogWarning("The quit was confirmed after the back key's system was removed.");
                },
                nullptr);
        },
        WindowSource::Default);
}

void BackButtonSystem::OnCloseWindowAction() {
    // In the editor a confirmed quit ends here, and no scene is loaded.
    if (platform::Application::isEditor()) return;
    SharedContext& shared = *_contexts->shared();
    // The component may be there while the loader in it is still null, so both are tested before
    // the call.
    if (!shared.hasLoading() || !shared.loading()->value) {
        platform::Debug::LogError("The quit was confirmed before the scene loader exists; the game goes on.");
        return;
    }
    // Nothing here ends the application directly: a confirmed quit only asks the loader for the
    // dispose scene.
    shared.loading()->value->Load(SceneNames::DisposeScene, LoadingScreenType::Dark, false);
}

}  // namespace game
