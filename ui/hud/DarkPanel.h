#pragma once
// The letterbox bars of dialogues and cut-scenes, with the text panel between them.

#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace game {

class BasePanel;

class DarkPanel : public platform::Behaviour {
public:
    DarkPanel() = default;
    DarkPanel(const DarkPanel& o) = default;

    platform::Handle<BasePanel> textPanel;
    platform::Handle<BasePanel> topPanel;
    platform::Handle<BasePanel> bottomPanel;

    const platform::Handle<BasePanel>& TextPanel() const noexcept { return textPanel; }

    // Activates the own object, then shows the bars asked for.
    void Show(bool top = true, bool bottom = true);
    // Hides the bars asked for; the own object stays active and the text panel is untouched.
    void Hide(bool top = true, bool bottom = true);

    void OnRemap(platform::ObjectRemap& remap) override;
};

}  // namespace game
