#pragma once
// The graphics-quality drop-down of the settings window: one localised option per device
// performance level; choosing one replaces the shared context's performance level.

#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace platform {
class Dropdown;
class TextLabel;
}  // namespace platform

namespace game {

class ChangeQualityDropdown : public platform::Behaviour {
public:
    platform::Handle<platform::TextLabel> _label;
    platform::Handle<platform::Dropdown> _dropdown;
    // Localisation tokens, one per DevicePerfomanceType in value order.
    std::vector<std::string> _options;

    void OnRemap(platform::ObjectRemap& remap) override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // The player chose option `index`.
    void OnValueChanged(int32_t index);

private:
    void Relabel();
};

}  // namespace game
