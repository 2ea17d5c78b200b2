#pragma once
// The settings window: opens the language and developer-information windows, asks for a store
// rating (the store page when the in-app review cannot show) and logs the social account in or
// out; without internet the social buttons show the connection-failure message instead.

#include "platform/scene/Handle.h"
#include "ui/windows/BaseWindow.h"

namespace platform {
class Localize;
}  // namespace platform

namespace game {

class BaseButton;

class SettingWindow : public BaseWindow {
public:
    static constexpr const char* ConnectFacebookTerm = "gui/ConnectFacebookButton";
    static constexpr const char* DisconnectFacebookTerm = "gui/DisconnectFacebookButton";

    platform::Handle<BaseButton> _language;
    platform::Handle<BaseButton> _rateUs;
    platform::Handle<BaseButton> _information;
    platform::Handle<BaseButton> _facebook;
    platform::Handle<BaseButton> _apple;
    platform::Handle<platform::Localize> _facebookText;

    void ChangeLanguage();
    void RateUs();
    // The store page of the current store, when the game configuration is in place.
    void CallApplicationPage();
    void OpenDevInfo();
    void OnFacebookButton();
    void OnAppleButton();
    // The social button's caption follows the login; the social-login manager calls it.
    void UpdateData() override;
    void BlockFBButtonInput(bool block) { _blockFbButtonINput = block; }

    SettingWindow() = default;
    SettingWindow(const SettingWindow& o)
        : BaseWindow(o),
          _language(o._language),
          _rateUs(o._rateUs),
          _information(o._information),
          _facebook(o._facebook),
          _apple(o._apple),
          _facebookText(o._facebookText),
          _blockFbButtonINput(o._blockFbButtonINput) {}

    void OnRemap(platform::ObjectRemap& remap) override;

protected:
    void OnEnableAction() override;
    void OnDisableAction() override;

private:
    bool _blockFbButtonINput = false;
};

}  // namespace game
