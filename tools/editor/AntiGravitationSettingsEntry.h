#pragma once
// The settings entry of the anti-gravitation extension: the switch that restricts diagonal
// falling, and the button that takes the whole extension off the level.

#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "platform/ui/Fwd.h"

namespace game {
class AntiGravitation;
}

namespace game::editor {

class AntiGravitationSettingsEntry : public platform::Behaviour {
public:
    AntiGravitationSettingsEntry() = default;
    AntiGravitationSettingsEntry(const AntiGravitationSettingsEntry& o)
        : Behaviour(o), _diagonalFallRestrictToggle(o._diagonalFallRestrictToggle), _clearButton(o._clearButton) {}

    platform::Handle<platform::Toggle> _diagonalFallRestrictToggle;
    platform::Handle<platform::Button> _clearButton;

    void Initialize(platform::Handle<AntiGravitation> gravityExtension);
    platform::Handle<AntiGravitation> Extension() const { return _gravityExtension; }
    void DiagonalRestrictionValueChanged(bool isOn);
    void ClearButtonClickedHandler();

    void Awake() override;
    void OnRemap(platform::ObjectRemap& remap) override;

private:
    platform::Handle<AntiGravitation> _gravityExtension;
};

}  // namespace game::editor
