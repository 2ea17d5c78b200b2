#pragma once
// The Apple sign-in as a scene object: it keeps the interface's state but signs nobody in, and
// nothing in the game creates it or puts it into the plugins context.

#include <functional>
#include <string>
#include <utility>

#include "core/network/NetworkTypes.h"
#include "platform/scene/Component.h"

namespace game {

class AppleSignInManager final : public platform::Behaviour, public IAppleSignInManager {
public:
    bool IsLogged() override { return isLogged_; }
    void set_IsLogged(bool value) { isLogged_ = value; }
    std::string AuthCode() override { return authCode_; }
    void set_AuthCode(std::string value) { authCode_ = std::move(value); }
    // Does nothing: `onSuccess` is never called.
    void ConnectApple(std::function<void()> onSuccess) override;

    bool _isInitialized = false;

private:
    bool isLogged_ = false;
    std::string authCode_;
};

}  // namespace game
