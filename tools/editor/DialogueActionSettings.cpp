#include "tools/editor/DialogueActionSettings.h"

#include "merge_ui/tutorial/Actions.h"

namespace game::editor {

void DialogActionSettings::Init(platform::Ref<ActionInfo> action) {
    _action = std::dynamic_pointer_cast<ActionDialog>(action);
}

void HelperActionSettings::Init(platform::Ref<ActionInfo> action) {
    _action = std::dynamic_pointer_cast<ActionHelper>(action);
}
void HelperActionSettings::ApplySlotAction(bool, platform::Vector2Int) {}
void HelperActionSettings::ApplySlotBorderAction(platform::Vector2Int, Side, bool) {}

void HighlightSlotsSettings::Init(platform::Ref<ActionInfo> action) {
    _action = std::dynamic_pointer_cast<ActionHighlightSlots>(action);
}
void HighlightSlotsSettings::ApplySlotAction(bool, platform::Vector2Int) {}
void HighlightSlotsSettings::ApplySlotBorderAction(platform::Vector2Int, Side, bool) {}

void LimitInteractionSettings::Init(platform::Ref<ActionInfo> action) {
    _action = std::dynamic_pointer_cast<ActionLimitInteraction>(action);
}
void LimitInteractionSettings::ApplySlotAction(bool, platform::Vector2Int) {}
void LimitInteractionSettings::ApplySlotBorderAction(platform::Vector2Int, Side, bool) {}

void DelaySettings::Init(platform::Ref<ActionInfo> action) { _action = std::dynamic_pointer_cast<ActionDelay>(action); }

}  // namespace game::editor
