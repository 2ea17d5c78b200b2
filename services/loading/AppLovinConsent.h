#pragma once
// The ad SDK's consent state as the start-up reads it: the consent-dialog state (taken at once
// when the SDK has started, otherwise when it reports its start) and the user's consent.

#include "platform/services/AdMediation.h"
#include "platform/tasks/Task.h"

namespace game {

class AppLovinConsent {
public:
    AppLovinConsent() = default;
    ~AppLovinConsent();
    AppLovinConsent(const AppLovinConsent&) = delete;
    AppLovinConsent& operator=(const AppLovinConsent&) = delete;

    // Completes with the consent-dialog state; waits, without limit, for the SDK's start.
    platform::Task<platform::services::ConsentDialogState> Load();
    // The state Load completed with; Unknown before.
    platform::services::ConsentDialogState State() const noexcept { return _state; }
    bool ConsentDialogApplies() const noexcept { return _state == platform::services::ConsentDialogState::Applies; }
    bool HasUserConsent() const;
    void SetHasUserConsent(bool hasUserConsent);

private:
    void OnSdkInitialized(const platform::services::SdkConfiguration& configuration);
    void Unsubscribe();

    platform::services::ConsentDialogState _state = platform::services::ConsentDialogState::Unknown;
    platform::TaskCompletionSource<platform::services::ConsentDialogState> _promise;
    platform::Ref<platform::services::IAdMediation> _sdk;  // while waiting for its start
};

}  // namespace game
