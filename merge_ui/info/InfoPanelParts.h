#pragma once
// Small helpers the info panel's sources share: showing a button and setting a label when the
// layout has them.

#include <string>
#include <utility>

#include "platform/scene/GameObject.h"
#include "platform/scene/Handle.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Widgets.h"

namespace game::info_panel {

inline void ShowButton(const platform::Handle<platform::Button>& button, bool on) {
    if (button) button->gameObject()->SetActive(on);
}

inline bool Shown(const platform::Handle<platform::Button>& button) {
    return button && button->gameObject()->activeSelf();
}

inline void SetLabel(const platform::Handle<platform::TextLabel>& label, std::string text) {
    if (label) label->SetText(std::move(text));
}

}  // namespace game::info_panel
