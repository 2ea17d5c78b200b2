/*
 * Drives the window in two steps. SetData records the requested type and swaps the visible roots,
 * and the earn button's handler later reads the recorded type to choose where to go. The
 * destination therefore depends on the last SetData call, not on which roots are visible. Creation
 * binds the button and destruction unbinds it.
 */
#include "world_ui/notebook/GameLoopWindow.h"

#include "core/Contexts.h"
#include "core/flags/ContextsFlags.h"
#include "core/localization/LocalizationHelper.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Widgets.h"
#include "world_ui/notebook/NotebookWindow.h"

namespace game {

void GameLoopWindow::GameLoopElementWrapper::SetLocalization() const {
    for (const GameLoopElement& element : roots)
        if (element.text) element.text->set_text(LocalizationHelper::GetStringByToken(element.localizationToken));
}

void GameLoopWindow::GameLoopElementWrapper::SetRootState(bool state) const {
    for (const GameLoopElement& element : roots)
        if (element.root) element.root->SetActive(state);
}

// The reported flag is left out, so a copy with no elements logs its own error.
GameLoopWindow::GameLoopWindow(const GameLoopWindow& o)
    : BaseWindow(o), earnButton(o.earnButton), currentType(o.currentType), elements(o.elements) {}

void GameLoopWindow::OnAwakeAction() {
    BaseWindow::OnAwakeAction();
    if (elements.empty()) ReportNoElements();
    SubscribeButtonAction();
}

void GameLoopWindow::SubscribeButtonAction() {
    if (!earnButton) return;
    // A second call must not make one tap act twice.
    earnButton->onClick.RemoveListener(platform::Bind(this, &GameLoopWindow::OnEarnClicked));
    earnButton->onClick.AddListener(platform::Bind(this, &GameLoopWindow::OnEarnClicked));
}

// Creation and SetData share the flag, so an empty window logs one error however often it is
// filled.
void GameLoopWindow::ReportNoElements() {
    if (_noElementsReported) return;
    _noElementsReported = true;
    platform::Debug::LogError("GameLoopWindow " + ID + " has no elements");
}

void GameLoopWindow::ResetState() {
    for (const GameLoopElementWrapper& wrapper : elements) wrapper.SetRootState(false);
}

void GameLoopWindow::SetData(GameLoopWindowType type) {
    currentType = type;
    // Hiding comes before the lookup, so an earlier explanation can't stay visible beside the new
    // one, and an empty list still ends with nothing shown.
    ResetState();
    if (elements.empty()) {
        ReportNoElements();
        return;
    }
    // Only the picture falls back to the first wrapper; currentType keeps the requested type. If
    // Souls is requested and no wrapper has it, the first wrapper shows but the button still opens
    // the notebook.
    const GameLoopElementWrapper* shown = &elements.front();
    for (const GameLoopElementWrapper& wrapper : elements)
        if (wrapper.WindowType == type) {
            shown = &wrapper;
            break;
        }
    shown->SetLocalization();
    shown->SetRootState(true);
}

void GameLoopWindow::OnEarnClicked() {
    Contexts* contexts = _contexts ? _contexts.get() : Contexts::sharedInstance().get();
    if (!contexts || !contexts->gameUI()->hasWindowsController()) {
        platform::Debug::LogError("GameLoopWindow: no window manager for the earn button");
        return;
    }
    IWindowsController* windows = ContextsFlags::Windows(*contexts);
    // This must precede Show, or the notebook would be hidden along with the other windows.
    windows->HideAllWindows();
    if (currentType == GameLoopWindowType::Souls) {
        windows->Show(
            WindowType::NotebookWindow,
            [](IWindow* shown) {
                // The cast gives null for a null window or one of another class, and the tab is
                // then left alone.
                if (auto* notebook = dynamic_cast<NotebookWindow*>(shown))
                    notebook->SetActiveTab(NotebookWindow::QuestsTab);
            },
            WindowSource::Default);
        return;
    }
    if (!contexts->shared()->hasLoading()) {
        platform::Debug::LogError("GameLoopWindow: no scene loader to start the board");
        return;
    }
    ContextsFlags::StartCoreGame(*contexts);
}

void GameLoopWindow::OnHideAction() {
    // The earn button stays bound: the window manager may show this instance again, and only
    // creation binds it.
    BaseWindow::OnHideAction();
}

void GameLoopWindow::OnDestroyAction() {
    // The listener is bound to this object, so it must not outlive it on the button.
    if (earnButton) earnButton->onClick.RemoveListener(platform::Bind(this, &GameLoopWindow::OnEarnClicked));
    BaseWindow::OnDestroyAction();
}

void GameLoopWindow::OnRemap(platform::ObjectRemap& remap) {
    BaseWindow::OnRemap(remap);
    remap.Remap(earnButton);
    for (GameLoopElementWrapper& wrapper : elements)
        for (GameLoopElement& element : wrapper.roots) {
            // Handles nested in the wrappers are reached only by this loop; a new handle in
            // GameLoopElement needs its own line here.
            remap.Remap(element.text);
            remap.Remap(element.root);
        }
}

}  // namespace game
