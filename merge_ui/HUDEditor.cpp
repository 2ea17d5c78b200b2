/*
 * Keeps the global HUD opposite to the editor's design mode: Start subscribes to the mode event
 * only when the editor runs, and OnDestroy takes the subscription back.
 */
#include "merge_ui/HUDEditor.h"

#include "board/engine/LevelEditorLink.h"
#include "platform/base/Event.h"
#include "core/Contexts.h"
#include "core/contexts/GameUIContext.h"
#include "ui/elements/GlobalUI.h"

namespace game {

void HUDEditor::RefreshHud(bool isDesignMode) {
    const platform::Ref<Contexts>& contexts = Contexts::sharedInstance();
    GameUIContext* ui = contexts ? contexts->gameUI() : nullptr;
    // A global UI value of another class casts to null, and the HUD is then left as it is.
    if (auto* global = ui && ui->hasGlobalUI() ? dynamic_cast<GlobalUI*>(ui->globalUI()->value.Get()) : nullptr)
        global->SetActiveHud(!isDesignMode);
}

void HUDEditor::Start() {
    if (!LevelEditorLink::Instance()) return;
    LevelEditorLink::EditorModeChanged() += platform::Bind(this, &HUDEditor::RefreshHud);
    _subscribed = true;
}

void HUDEditor::OnDestroy() {
    if (_subscribed && LevelEditorLink::Instance()) LevelEditorLink::EditorModeChanged() -= platform::Bind(this, &HUDEditor::RefreshHud);
    _subscribed = false;
}

}  // namespace game
