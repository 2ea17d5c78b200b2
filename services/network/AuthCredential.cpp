/*
 * Picks the login field from the credential's concrete class and its Type() together, so a
 * credential that matches neither social case, whatever its class, falls through to the device
 * identifier and the message is not sent empty.
 */
#include "services/network/AuthCredential.h"

#include "protocol/auth.pb.h"
#include "platform/device/Application.h"

namespace game {

LoginCredentional AuthCredential::GetLoginCredential() const {
    LoginCredentional credential;
    if (const auto* facebook = dynamic_cast<const FacebookCredential*>(this);
        facebook && Type() == AuthCredentialType::Facebook)
        credential.set_facebook_token(facebook->AccessToken);
    else if (const auto* apple = dynamic_cast<const AppleCredential*>(this); apple && Type() == AuthCredentialType::Apple)
        credential.set_apple_token(apple->AppleToken);
    else
        credential.set_device_id(platform::SystemInfo::deviceUniqueIdentifier());
    return credential;
}

}  // namespace game
