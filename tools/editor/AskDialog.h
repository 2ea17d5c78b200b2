#pragma once
// The editor's yes/no question over a dark modal background; a click on the background answers
// no. Each question is answered exactly once: a question asked before the last one was answered
// answers the replaced one with no first.

#include <cstdint>
#include <functional>
#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace platform {
class Button;
class TextLabel;
}  // namespace platform

namespace game::editor {

class AskDialog : public platform::Behaviour {
public:
    AskDialog() = default;
    AskDialog(const AskDialog& o)
        : Behaviour(o), _okButton(o._okButton), _cancelButton(o._cancelButton), _askText(o._askText) {}

    platform::Handle<platform::Button> _okButton;
    platform::Handle<platform::Button> _cancelButton;
    platform::Handle<platform::TextLabel> _askText;
    std::function<void(bool)> _callback;
    int32_t _modalKey = 0;

    void Show(std::string askText, std::function<void(bool)> callback);
    void OkClickedHandler();
    void CancelClickedHandler();
    bool IsShown() const;

    void Awake() override;
    void OnDestroy() override;
    void OnRemap(platform::ObjectRemap& remap) override;

private:
    void Answer(bool yes);
};

}  // namespace game::editor
