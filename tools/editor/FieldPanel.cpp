/*
 * Connects the panel's two buttons to the level editor. Awake subscribes the click handlers and
 * OnDestroy takes them off again; a click asks for the LevelEditor instance at that moment and
 * does nothing when there is none.
 */
#include "tools/editor/FieldPanel.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Widgets.h"
#include "tools/editor/FieldController.h"
#include "tools/editor/LevelEditor.h"

namespace game::editor {

void FieldPanel::UpdateReplayLevelName(const std::string& name) {
    if (_replayButton) _replayButton->gameObject()->SetActive(!name.empty());
    // With an empty name the button is hidden, so the caption keeps its last text.
    if (_replayButtonText && !name.empty()) _replayButtonText->SetText("Смотреть реплей (" + name + ")");
}

void FieldPanel::TestLevelClickHandler() {
    if (platform::Handle<LevelEditor> editor = LevelEditor::Instance()) editor->ToggleDesignMode();
}

void FieldPanel::ReplayClickHandler() {
    if (platform::Handle<LevelEditor> editor = LevelEditor::Instance()) editor->OnShowReplayPress();
}

void FieldPanel::Awake() {
    if (_testButton) _testButton->onClick.AddListener(platform::Bind(this, &FieldPanel::TestLevelClickHandler));
    if (_replayButton) _replayButton->onClick.AddListener(platform::Bind(this, &FieldPanel::ReplayClickHandler));
}

void FieldPanel::OnDestroy() {
    // Mirrors Awake pair by pair; a button that outlives the panel would otherwise keep a listener
    // bound to it.
    if (_testButton) _testButton->onClick.RemoveListener(platform::Bind(this, &FieldPanel::TestLevelClickHandler));
    if (_replayButton) _replayButton->onClick.RemoveListener(platform::Bind(this, &FieldPanel::ReplayClickHandler));
}

void FieldPanel::OnRemap(platform::ObjectRemap& remap) {
    remap.Remap(_testButton);
    remap.Remap(_replayButton);
    remap.Remap(_replayButtonText);
    remap.Remap(_controller);
}

}  // namespace game::editor
