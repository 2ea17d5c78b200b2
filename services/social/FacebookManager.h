#pragma once
// The social-login manager in its least form: headless there is no social SDK, so a login
// request is recorded with its source and nothing logs in. The plugins context holds it.

#include <string>
#include <utility>
#include <vector>

namespace game {

class FacebookManager {
public:
    virtual ~FacebookManager() = default;

    bool IsLoggedIn() const noexcept { return isLoggedIn_; }
    // Asks for a login unless one is in place; `source` names the screen that asked.
    virtual void LogIn(const std::string& source);
    // The sources of the login requests so far, oldest first.
    const std::vector<std::string>& LogInRequests() const noexcept { return logInRequests_; }
    // The SDK's access token while logged in; empty otherwise.
    const std::string& AccessToken() const noexcept { return accessToken_; }
    // What the SDK reports after a login: an empty token means logged out.
    void SetSession(std::string accessToken) {
        accessToken_ = std::move(accessToken);
        isLoggedIn_ = !accessToken_.empty();
    }

private:
    bool isLoggedIn_ = false;
    std::vector<std::string> logInRequests_;
    std::string accessToken_;
};

}  // namespace game
