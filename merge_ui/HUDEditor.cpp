#include "merge_ui/HUDEditor.h"

#include "board/engine/LevelEditor.h"
#include "platform/base/Event.h"
#include "core/Contexts.h"
#include "core/contexts/GameUIContext.h"
#include "ui/elements/GlobalUI.h"

namespace game {

void HUDEditor::RefreshHud(bool isDesignMode) {
    const platform::Ref<Contexts>& contexts = Contexts::sharedInstance();
    GameUIContext* ui = contexts ? contexts->gameUI() : nullptr;
    if (auto* global = ui && ui->hasGlobalUI() ? dynamic_cast<GlobalUI*>(ui->globalUI()->value.Get()) : nullptr)
        global->SetActiveHud(!isDesignMode);
}

void HUDEditor::Start() {
    if (!LevelEditor::Instance()) return;
    LevelEditor::EditorModeChanged() += platform::Bind(this, &HUDEditor::RefreshHud);
    _subscribed = true;
}

void HUDEditor::OnDestroy() {
    if (_subscribed && LevelEditor::Instance()) LevelEditor::EditorModeChanged() -= platform::Bind(this, &HUDEditor::RefreshHud);
    _subscribed = false;
}

}  // namespace game
