/*
 * Connects a toggle and a button to one anti-gravity extension of the level being edited.
 * Initialize stores the extension and shows its saved flag; later toggle changes go into the
 * extension's data, then to its contents, then to the editor's listeners. Clearing has to undo the
 * extension in both the level design and the live field, and finishes by telling the editor that
 * the field changed.
 */
#include "tools/editor/AntiGravitationSettingsEntry.h"

#include <algorithm>

#include "board/data/LevelDesign.h"
#include "board/data/LevelExtensionInfo.h"
#include "board/data/LevelParameter.h"
#include "board/session/FieldAssistant.h"
#include "board/session/SessionAssistant.h"
#include "board/slots/FallPath.h"
#include "board/slots/Slot.h"
#include "board/slots/SlotManager.h"
#include "features/topology/AntiGravitation.h"
#include "platform/base/Exception.h"
#include "platform/ui/Widgets.h"
#include "tools/editor/LevelEditor.h"
#include "tools/editor/MechanicsPanel.h"

namespace game::editor {

void AntiGravitationSettingsEntry::Awake() {
    if (_diagonalFallRestrictToggle)
        _diagonalFallRestrictToggle->onValueChanged.AddListener(
            Bind(this, &AntiGravitationSettingsEntry::DiagonalRestrictionValueChanged));
    if (_clearButton) _clearButton->onClick.AddListener(Bind(this, &AntiGravitationSettingsEntry::ClearButtonClickedHandler));
}

void AntiGravitationSettingsEntry::OnRemap(platform::ObjectRemap& remap) {
    remap.Remap(_diagonalFallRestrictToggle);
    remap.Remap(_clearButton);
}

void AntiGravitationSettingsEntry::Initialize(platform::Handle<AntiGravitation> gravityExtension) {
    _gravityExtension = gravityExtension;
    bool isOn = false;
    if (_gravityExtension && _gravityExtension->Data()) {
        // Passing false looks the parameter up without creating it, so merely showing the entry
        // does not alter the level data; a missing one shows as off.
        if (auto parameter = _gravityExtension->Data()->Item(AntiGravitation::DiagonalFallRestrictionKey, false)) {
            // A malformed value shows as off; the next switch writes a sound one.
            try {
                isOn = parameter->Bool();
            } catch (const platform::Exception&) {
                isOn = false;
            }
        }
    }
    // Set without notifying, since the listener from Awake would otherwise write the value
    // straight back and report a design change.
    if (_diagonalFallRestrictToggle) _diagonalFallRestrictToggle->SetIsOnWithoutNotify(isOn);
}

void AntiGravitationSettingsEntry::DiagonalRestrictionValueChanged(bool isOn) {
    if (!_gravityExtension || !_gravityExtension->Data()) return;
    _gravityExtension->Data()->Item(AntiGravitation::DiagonalFallRestrictionKey, true)->set_Bool(isOn);
    _gravityExtension->UpdateContents();
    platform::Handle<LevelEditor> editor = LevelEditor::Instance();
    // While a level change is in progress the value is still stored, but no design change is
    // announced.
    if (editor && !editor->IsLevelChangeInProgress()) editor->DesignChanged.Invoke(editor->CurrentLevel());
}

void AntiGravitationSettingsEntry::ClearButtonClickedHandler() {
    // A copy of the handle keeps the rest of the method on the same extension, whatever the reset
    // does to this entry.
    platform::Handle<AntiGravitation> extension = _gravityExtension;
    MechanicsPanel::ResetActiveMechanic();
    platform::Handle<LevelEditor> editor = LevelEditor::Instance();
    if (!editor || !extension) return;
    if (const platform::Ref<LevelDesign>& design = editor->CurrentLevel(); design && design->extensions) {
        // The live extension holds the design's own record; a copy is found by its name.
        auto& records = *design->extensions;
        // The record is matched by identity first, and the name is tried only when that fails, so
        // at most one record is erased.
        auto at = std::find(records.begin(), records.end(), extension->Data());
        if (at == records.end())
            at = std::find_if(records.begin(), records.end(), [&](const platform::Ref<LevelExtensionInfo>& r) {
                return r && r->PrefabName == extension->name();
            });
        if (at != records.end()) records.erase(at);
    }
    platform::Handle<SessionAssistant> session = editor->SessionAssistant();
    platform::Handle<FieldAssistant> field = session ? session->FieldAssistant() : platform::Handle<FieldAssistant>{};
    if (field) {
        // The field's list drops the extension before Kill, so it is not left holding a killed
        // one.
        std::erase_if(field->Extensions, [&](const platform::Handle<ALevelExtension>& e) { return e.Get() == extension.Get(); });
        extension->Kill();
        // Active slots with a fall path go back to falling down, the same side the border action
        // writes when it removes gravity.
        if (platform::Ref<SlotManager> slots = field->SlotManager())
            for (Slot* slot : slots->GetAllActive())
                if (slot && slot->FallPath) slot->FallPath->SetFallDirection(Side::Bottom);
    }
    editor->OnFieldChanged();
}

}  // namespace game::editor
