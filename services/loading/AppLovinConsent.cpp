/*
 * Turns the ad SDK's start into a task. Load completes the promise at once if the SDK is running;
 * otherwise it subscribes, and OnSdkInitialized completes the same promise later.
 */
#include "services/loading/AppLovinConsent.h"

#include "platform/services/Services.h"

namespace game {

using platform::services::ConsentDialogState;
using platform::services::IAdMediation;
using platform::services::Service;

// The handler is bound to this object, so it must be detached before the object goes.
AppLovinConsent::~AppLovinConsent() { Unsubscribe(); }

platform::Task<ConsentDialogState> AppLovinConsent::Load() {
    IAdMediation& sdk = Service<IAdMediation>::Get();
    if (sdk.IsInitialized()) {
        _state = sdk.GetSdkConfiguration().consentDialogState;
        _promise.TrySetResult(_state);
    } else if (!_sdk) {
        // A set `_sdk` also marks the subscription, so a second Load while waiting does not
        // subscribe twice.
        _sdk = Service<IAdMediation>::Current();
        _sdk->SdkInitialized += platform::Bind(this, &AppLovinConsent::OnSdkInitialized);
    }
    return _promise.GetTask();
}

void AppLovinConsent::OnSdkInitialized(const platform::services::SdkConfiguration& configuration) {
    Unsubscribe();
    _state = configuration.consentDialogState;
    _promise.TrySetResult(_state);
}

void AppLovinConsent::Unsubscribe() {
    if (!_sdk) return;
    _sdk->SdkInitialized -= platform::Bind(this, &AppLovinConsent::OnSdkInitialized);
    _sdk = nullptr;
}

bool AppLovinConsent::HasUserConsent() const { return Service<IAdMediation>::Get().HasUserConsent(); }

void AppLovinConsent::SetHasUserConsent(bool hasUserConsent) {
    Service<IAdMediation>::Get().SetHasUserConsent(hasUserConsent);
}

}  // namespace game
