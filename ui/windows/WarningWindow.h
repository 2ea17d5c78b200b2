#pragma once
// A window that shows a warning text set by its opener.

#include <string>

#include "platform/scene/Handle.h"
#include "ui/windows/BaseWindow.h"

namespace platform {
class TextLabel;
}

namespace game {

class WarningWindow final : public BaseWindow {
public:
    platform::Handle<platform::TextLabel> _warningText;

    // Logged and ignored when the template has no label for it.
    void SetText(const std::string& text);

    void OnRemap(platform::ObjectRemap& remap) override;
};

}  // namespace game
