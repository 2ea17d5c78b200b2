#pragma once
// The world's button that starts the merge board, closing its own window first.

#include "platform/scene/Handle.h"
#include "ui/buttons/BaseButton.h"

namespace platform {
class TextLabel;
}

namespace game {

class BaseWindow;

class MergeButton : public BaseButton {
public:
    static constexpr const char* Label = "MERGE";

    platform::Handle<platform::TextLabel> textElement;
    // Closed by the click; may be none.
    platform::Handle<BaseWindow> window;

    // The base click, the window closed, then the board started when no window is open and no
    // important action runs.
    void OnClickAction() override;
    void OnRemap(platform::ObjectRemap& remap) override;

    MergeButton() = default;
    MergeButton(const MergeButton& o) : BaseButton(o), textElement(o.textElement), window(o.window) {}

protected:
    void OnEnableAction() override;
};

}  // namespace game
