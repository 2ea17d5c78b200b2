#pragma once
// What the player logs in with: the device, or a social-login account's token. Each builds the
// login message with exactly one field filled.

#include <cstdint>
#include <string>
#include <utility>

#include "platform/base/EnumInfo.h"

class LoginCredentional;

namespace game {

enum class AuthCredentialType : int32_t { Facebook = 0, Apple = 1, Device = 2 };
PLATFORM_ENUM(AuthCredentialType, Facebook, Apple, Device)

class AuthCredential {
public:
    virtual ~AuthCredential() = default;
    virtual AuthCredentialType Type() const = 0;
    // The social token of a Facebook or Apple credential, else the device's unique identifier.
    LoginCredentional GetLoginCredential() const;
};

class FacebookCredential final : public AuthCredential {
public:
    explicit FacebookCredential(std::string accessToken) : AccessToken(std::move(accessToken)) {}
    AuthCredentialType Type() const override { return AuthCredentialType::Facebook; }
    std::string AccessToken;
};

class AppleCredential final : public AuthCredential {
public:
    explicit AppleCredential(std::string appleToken) : AppleToken(std::move(appleToken)) {}
    AuthCredentialType Type() const override { return AuthCredentialType::Apple; }
    std::string AppleToken;
};

class DeviceCredential final : public AuthCredential {
public:
    AuthCredentialType Type() const override { return AuthCredentialType::Device; }
};

}  // namespace game
