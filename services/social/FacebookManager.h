#pragma once
// The social-login manager: drives the social network's SDK (found in the outside-service
// registry), logs the player in and out, fetches the profile once logged in, and links the
// account to the game server so the progress follows it. One lives in the plugins context from
// the start screen to the end of the run. Access tokens never reach the log; user ids do.

#include <memory>
#include <string>
#include <vector>

#include "platform/base/Ref.h"
#include "platform/services/Fwd.h"

namespace game {

class Contexts;

class FacebookManager {
public:
    // Initialises the SDK unless it is initialised already; then, once a user is logged in,
    // fetches the profile.
    explicit FacebookManager(platform::Ref<Contexts> contexts);
    virtual ~FacebookManager();
    FacebookManager(const FacebookManager&) = delete;
    FacebookManager& operator=(const FacebookManager&) = delete;

    bool IsLoggedIn() const;
    // Nothing while logged in. Otherwise a login kept on the device is used, or else the
    // player is asked to log in; `source` names the screen that asked.
    virtual void LogIn(const std::string& source);
    // Ends every login attempt; a null result is an answer that carried none.
    void OnLogin(const platform::Ref<platform::services::SocialLoginResult>& result);
    void GetPlayerProfile();
    // Nothing while logged out. Otherwise logs out of the SDK and logs in to the game server
    // again with the device.
    void LogOut();
    void SaveProfile();
    // Sets needToSave and writes it to the marker file; a failed write is logged only.
    void LockNeedSave(bool value);
    // needToSave from the marker file: set only when it holds "true" in any letter case.
    void LockNeedSaveCheck();

    // The SDK's current access token for the game server's login; empty while logged out.
    std::string AccessToken() const;
    // The social account's id since the last profile fetch; empty after log-out.
    const std::string& UserId() const noexcept { return _userId; }
    const std::vector<std::string>& Permissions() const noexcept { return _permissions; }

    // The profile must be saved on the next world start.
    bool needToSave = false;

private:
    void OnInitComplete();
    void OnLoginStatus(const platform::Ref<platform::services::SocialLoginResult>& result);
    void StartInteractiveLogin();
    void RefreshSettingsWindow();

    // Weak: the plugins context of this root holds the manager.
    std::weak_ptr<Contexts> _contexts;
    std::vector<std::string> _permissions;
    std::string _userId;
    // The SDK's callbacks may outlive the manager; they check this first.
    platform::Ref<bool> _alive;
};

}  // namespace game
