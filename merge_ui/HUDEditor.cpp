#include "merge_ui/HUDEditor.h"

#include "board/engine/LevelEditor.h"
#include "platform/base/Event.h"
#include "ui/hud/HUD.h"

namespace game {

void HUDEditor::RefreshHud(bool isDesignMode) {
    platform::Handle<HUD> hud = HUD::Instance();
    if (!hud) return;
    if (isDesignMode) hud->Hide(HideReason, true, true, true, true);
    else hud->Show(HideReason, true, true, true, true);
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
