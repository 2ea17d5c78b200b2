#pragma once
// The ad-mediation SDK: initialisation with a key and an optional user id, the consent-dialog
// state it reports, and per ad unit the rewarded ad's load, readiness and show with their
// notifications. Notifications are raised on the main thread on a later frame.

#include <cstdint>
#include <optional>
#include <string>

#include "platform/base/EnumInfo.h"
#include "platform/base/Event.h"
#include "platform/base/Ref.h"

namespace platform::services {

enum class ConsentDialogState : int32_t { Unknown = 0, Applies = 1, DoesNotApply = 2 };
PLATFORM_ENUM(ConsentDialogState, Unknown, Applies, DoesNotApply)

struct SdkConfiguration {
    ConsentDialogState consentDialogState = ConsentDialogState::Unknown;
};

struct AdReward {
    std::string Label;
    int32_t Amount = 0;
};

// What the SDK tells about the ad it served.
struct AdInfo {
    std::string AdUnitIdentifier;
    std::string NetworkName;
    std::string Placement;
    double Revenue = 0;
};

class IAdMediation {
public:
    virtual ~IAdMediation() = default;

    // Starts the SDK; SdkInitialized is raised later. A user id is given only for a logged-in player.
    virtual void InitializeSdk(const std::string& sdkKey, const std::optional<std::string>& userId) = 0;
    virtual bool IsInitialized() const = 0;
    // The configuration the SDK received; the consent state is Unknown before initialisation.
    virtual SdkConfiguration GetSdkConfiguration() const = 0;
    // The user's consent to personalised ads, as the game last told the SDK.
    virtual bool HasUserConsent() const = 0;
    virtual void SetHasUserConsent(bool hasUserConsent) = 0;

    virtual void LoadRewardedAd(const std::string& adUnitId) = 0;
    virtual bool IsRewardedAdReady(const std::string& adUnitId) const = 0;
    virtual void ShowRewardedAd(const std::string& adUnitId) = 0;

    Event<const SdkConfiguration&> SdkInitialized;
    Event<const std::string&, const AdInfo&> RewardedAdLoaded;
    Event<const std::string&, int32_t> RewardedAdLoadFailed;  // ad unit, the SDK's error code
    Event<const std::string&, const AdReward&, const AdInfo&> RewardedAdReceivedReward;
    Event<const std::string&, const AdInfo&> RewardedAdClicked;
    Event<const std::string&, const AdInfo&> RewardedAdHidden;
    Event<const std::string&, int32_t, const AdInfo&> RewardedAdDisplayFailed;
};

template <class I>
Ref<I> MakeDefaultService();
template <>
Ref<IAdMediation> MakeDefaultService<IAdMediation>();

}  // namespace platform::services
