/*
 * Turns slot actions on the field into edits of the EscapeChip content stored there, when a mode
 * is on. OnEnable intercepts the field's slot actions and OnDisable gives them back, so the two
 * calls must stay paired. Each action goes to TryApplySpecialDrawModes first, and what it declines
 * falls through to the design's normal painting. The two toggles share one listener, which locks
 * or unlocks the settings section.
 */
#include "tools/editor/EscapeBlockSettingsEntry.h"

#include "board/contents/AChip.h"
#include "board/data/LevelParameter.h"
#include "board/data/SlotSettings.h"
#include "match3/goals/EscapeChip.h"
#include "platform/json/Json.h"
#include "platform/ui/Widgets.h"
#include "tools/editor/FieldDesign.h"
#include "tools/editor/MechanicSettingsSection.h"
#include "tools/editor/MechanicsPanel.h"

namespace game::editor {

namespace {
constexpr std::string_view EscapeChipName = "EscapeChip";
}

void EscapeBlockSettingsEntry::Awake() {
    if (_drawEscapistMode) _drawEscapistMode->onValueChanged.AddListener(Bind(this, &EscapeBlockSettingsEntry::DrawModeChangedHandler));
    if (_addContentMode) _addContentMode->onValueChanged.AddListener(Bind(this, &EscapeBlockSettingsEntry::DrawModeChangedHandler));
}

void EscapeBlockSettingsEntry::OnRemap(platform::ObjectRemap& remap) {
    remap.Remap(_drawEscapistMode);
    remap.Remap(_addContentMode);
}

void EscapeBlockSettingsEntry::OnEnable() { ISlotActionHandlerExtension::InterceptSlotAction(this); }

void EscapeBlockSettingsEntry::OnDisable() {
    ISlotActionHandlerExtension::ReturnSlotAction(this);
    // The lock goes whatever the toggles still show, because a hidden entry must not hold the
    // section.
    if (_settingsSection) _settingsSection->LockCurrentSettings(false);
}

void EscapeBlockSettingsEntry::DrawModeChangedHandler(bool) {
    // The argument describes only the toggle that changed, so both are read again: switching one
    // off while the other stays on keeps the lock.
    const bool anyOn = (_drawEscapistMode && _drawEscapistMode->isOn()) || (_addContentMode && _addContentMode->isOn());
    if (_settingsSection) _settingsSection->LockCurrentSettings(anyOn);
}

void EscapeBlockSettingsEntry::ApplySlotAction(bool isRemoving, platform::Vector2Int coord) {
    if (TryApplySpecialDrawModes(coord, isRemoving)) return;
    if (FieldDesign* design = FieldDesign::Instance()) design->ApplySlotAction(isRemoving, coord);
}

void EscapeBlockSettingsEntry::ApplySlotBorderAction(platform::Vector2Int, Side, bool) {
    // The escape blocks and their buried contents sit in cells; this entry edits no borders.
}

bool EscapeBlockSettingsEntry::TryApplySpecialDrawModes(platform::Vector2Int coord, bool isRemoving) {
    const bool escapist = _drawEscapistMode && _drawEscapistMode->isOn();
    const bool burying = _addContentMode && _addContentMode->isOn();
    if (!escapist && !burying) return false;
    FieldDesign* design = FieldDesign::Instance();
    platform::Ref<SlotSettings> settings = design ? FieldDesign::GetSlotSettings(coord) : nullptr;
    platform::Ref<SlotContent> escape = settings ? settings->GetContentByName(EscapeChipName) : nullptr;
    if (!escape) return false;
    // With both toggles on, the escapist mode wins and nothing is buried. A removing action clears
    // the flag instead of setting it.
    if (escapist) {
        escape->Item(EscapeChip::EscapistKey)->set_Bool(!isRemoving);
    } else {
        platform::Handle<MechanicEntry> active = MechanicsPanel::ActiveMechanic();
        auto* chip = active ? dynamic_cast<AChip*>(active->Content().Get()) : nullptr;
        // A removing action, or a palette pick that is no AChip, leaves this null, and the buried
        // chip's parameter is then removed below.
        platform::Ref<SlotContent> buried =
            isRemoving || !chip ? nullptr : design->CreateSlotContent(chip, SlotContent::Type::Chip);
        if (buried) escape->Item(EscapeChip::BuriedChipKey)->Text = platform::JsonUtility::ToJson(*buried);
        else escape->RemoveParameter(EscapeChip::BuriedChipKey);
    }
    design->UpdateSlot(coord);
    return true;
}

}  // namespace game::editor
