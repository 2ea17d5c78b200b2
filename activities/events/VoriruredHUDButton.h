#pragma once
// A timed event's HUD button: shows the countdown of the announced or running event and a mark
// when a personal reward can be collected; a tap asks for the event window, one request at a time.

#include <string>

#include "platform/scene/Handle.h"
#include "ui/buttons/BaseButton.h"

namespace platform {
class GameObject;
class TextLabel;
}  // namespace platform

namespace game {

class VoriruredHUDButton : public BaseButton {
public:
    VoriruredHUDButton() = default;
    // A copy of a template keeps the designer's fields; a click in progress is the original's.
    VoriruredHUDButton(const VoriruredHUDButton& o) : BaseButton(o), _timer(o._timer), _mark(o._mark) {}

    void SetTime(const std::string& time);
    void Mark(bool mark);
    void OnClickAction() override;

    // The last texts and mark given, for whoever reads the button without a screen.
    const std::string& Time() const noexcept { return _time; }
    bool IsMarked() const noexcept { return _marked; }
    // Designer data.
    void SetParts(platform::Handle<platform::TextLabel> timer, platform::Handle<platform::GameObject> mark);

    void OnRemap(platform::ObjectRemap& remap) override;

private:
    platform::Handle<platform::TextLabel> _timer;
    platform::Handle<platform::GameObject> _mark;
    bool _startOpenWindow = false;
    std::string _time;
    bool _marked = false;
};

}  // namespace game
