#pragma once
// The social-login manager in its least form: headless there is no social SDK, so a login
// request is recorded with its source and nothing logs in. The plugins context holds it.

#include <string>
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

private:
    bool isLoggedIn_ = false;
    std::vector<std::string> logInRequests_;
};

}  // namespace game
