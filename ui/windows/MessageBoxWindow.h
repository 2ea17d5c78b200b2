#pragma once
// The game's message box: a title, a body and either one confirm button or confirm and cancel
// buttons, each with an optional action. A new message settles the one still held, and a click
// that closes the box settles its own message; a settled message's actions never run again.

#include <functional>
#include <string>

#include "core/ui/UIServices.h"
#include "platform/scene/Handle.h"
#include "ui/windows/BaseWindow.h"

namespace platform {
class GameObject;
class TextLabel;
}  // namespace platform

namespace game {

class MessageBoxWindow final : public BaseWindow, public IMessageBoxWindow {
public:
    platform::Handle<platform::TextLabel> TitleText;
    platform::Handle<platform::TextLabel> BodyText;
    // The confirm captions of the one- and two-button layouts; both show the same text.
    platform::Handle<platform::TextLabel> BtnText;
    platform::Handle<platform::TextLabel> BtnText2;
    platform::Handle<platform::GameObject> ButtonCancel;
    platform::Handle<platform::GameObject> ButtonOkOne;
    platform::Handle<platform::GameObject> ButtonOkTwo;
    platform::Handle<platform::TextLabel> BtnCancelText;

    void SetMessage(const std::string& title, const std::string& body, const std::string& button,
                    std::function<void()> onClose, bool isCloseOnCLick) override;
    void SetMessageTwoBtns(const std::string& title, const std::string& body, const std::string& button,
                           const std::string& buttonCancel, std::function<void()> onClose,
                           std::function<void()> onCloseCancel) override;
    void SetCloseAllWindows(bool value) override { _isCloseAllWindows = value; }

    // The confirm buttons' click: ignored once the message has been answered.
    void OnClick();
    // The cancel button's click: ignored once the message has been answered.
    void OnClickCancel();

    bool IsCloseAllWindows() const noexcept { return _isCloseAllWindows; }

    void OnRemap(platform::ObjectRemap& remap) override;

protected:
    // Wires the template's buttons: the engine button on each confirm object to OnClick, the one
    // on the cancel object to OnClickCancel.
    void OnAwakeAction() override;
    void OnDestroyAction() override;

private:
    void WireButtons(bool add);
    // Takes both held actions, leaving none held.
    void DropActions(Action* onClose, Action* onCloseCancel);

    Action _OnCloseAction;
    Action _OnCloseCancelAction;
    bool _IsCloseOnClick = true;
    bool _isClicked = false;
    bool _isCloseAllWindows = false;
};

}  // namespace game
