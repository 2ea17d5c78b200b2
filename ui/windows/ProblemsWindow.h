#pragma once
// The problem report window: the player writes a message (more than five characters) and the
// send button hands a support mail, with the player's and the device's data and the two save
// files, to the device's mail application through a "mailto:" link; then the window closes.

#include <string>

#include "platform/scene/Handle.h"
#include "ui/windows/BaseWindow.h"

namespace platform {
class GameObject;
class InputField;
class RectTransform;
}  // namespace platform

namespace game {

class BaseButton;

class ProblemsWindow : public BaseWindow {
public:
    // The player's message.
    platform::Handle<platform::InputField> _tmpInputField;
    platform::Handle<BaseButton> _sendButton;
    // The greyed send button.
    platform::Handle<platform::GameObject> DisableButtonObj;
    // Where the mail goes when the game configuration gives no support address; set per
    // deployment.
    std::string defaultSupportAddress;

    void SendLogs();
    // "android; " and the application version.
    static std::string GetPlatformVersion();
    // The resource save and then the logic save, each followed by a line of 80 "=".
    static std::string GetAllLogs();
    // The whole "mailto:" link for a message.
    std::string ComposeMail(const std::string& message) const;

    void OnRemap(platform::ObjectRemap& remap) override;

protected:
    void OnShowAction() override;
    void OnHideAction() override;
    void Update() override;

private:
    // Shorter reports say too little to act on.
    static constexpr int MinMessageLength = 6;
    platform::Handle<platform::RectTransform> _root;
};

}  // namespace game
