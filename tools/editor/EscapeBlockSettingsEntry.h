#pragma once
// The settings entry of the escape chips already on the field. It borrows the field while it is
// shown: with a mode on, a tap on an escape chip marks it as an escapist or buries the chip
// picked in the palette under it; any other tap paints as usual. While a mode is on the section
// keeps this entry, so the designer can pick the chip to bury.

#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "platform/ui/Fwd.h"
#include "tools/editor/ISlotActionHandler.h"

namespace game::editor {

class MechanicSettingsSection;

class EscapeBlockSettingsEntry : public platform::Behaviour, public ISlotActionHandler {
public:
    EscapeBlockSettingsEntry() = default;
    EscapeBlockSettingsEntry(const EscapeBlockSettingsEntry& o)
        : Behaviour(o), _drawEscapistMode(o._drawEscapistMode), _addContentMode(o._addContentMode) {}

    platform::Handle<platform::Toggle> _drawEscapistMode;
    platform::Handle<platform::Toggle> _addContentMode;

    void Init(platform::Handle<MechanicSettingsSection> settingsSection) { _settingsSection = settingsSection; }
    void ApplySlotAction(bool isRemoving, platform::Vector2Int coord) override;
    void ApplySlotBorderAction(platform::Vector2Int coord, Side side, bool isRemoving) override;
    // Whether one of the modes took the action.
    bool TryApplySpecialDrawModes(platform::Vector2Int coord, bool isRemoving);
    void DrawModeChangedHandler(bool isOn);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnRemap(platform::ObjectRemap& remap) override;

private:
    platform::Handle<MechanicSettingsSection> _settingsSection;
};

}  // namespace game::editor
