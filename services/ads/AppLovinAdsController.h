#pragma once
// The rewarded-ads controller over the ad-mediation SDK: starts the SDK with the deployment's
// key, keeps one load status entity per ad unit, reloads after every show, retries failed loads
// with a growing wait, hands the reward to the handlers added for the shown ad and reports the
// ad funnel.

#include <cstdint>
#include <string>

#include "core/network/IAdsController.h"
#include "platform/base/Dictionary.h"
#include "platform/base/Ref.h"
#include "platform/loop/Routine.h"

namespace game {

class AppLovinAdsController final : public IAdsController {
public:
    AppLovinAdsController() = default;
    ~AppLovinAdsController() override;
    AppLovinAdsController(const AppLovinAdsController&) = delete;
    AppLovinAdsController& operator=(const AppLovinAdsController&) = delete;

    // Starts the SDK. A missing or malformed SDK key or unit id is logged as an error and the
    // SDK is not started: no ad is ever ready.
    void Initialize(Contexts& contexts) override;
    bool IsInitialized() const override { return _initialized; }
    PluginsEntity* GetRewardedAdEntity(GamePlacement placement) override;
    void PreloadRewardedAd(GamePlacement placement) override;
    bool IsRewardedAdReady(GamePlacement placement) override;
    // Refused before the SDK has started: the handlers present are dropped, so they never pay
    // out for a later ad.
    void ShowRewardedAd(GamePlacement placement) override;

    int32_t retryAttempt() const noexcept { return _retryAttempt; }
    bool IsRetrying() const noexcept { return static_cast<bool>(_retryCoroutine); }

private:
    void OnSdkInitialized(const platform::services::SdkConfiguration& configuration);
    void Subscribe();
    void Unsubscribe();
    void Load(const std::string& unit);
    platform::Routine RetryLoad(std::string unit);
    void StopRetry();
    // Takes the placement remembered for the unit; false when there is none.
    bool TakeStarted(const std::string& unit, GamePlacement& placement);

    void OnAdLoaded(const std::string& unit, const platform::services::AdInfo& info);
    void OnAdLoadFailed(const std::string& unit, int32_t errorCode);
    void OnAdReceivedReward(const std::string& unit, const platform::services::AdReward& reward,
                            const platform::services::AdInfo& info);
    void OnAdClicked(const std::string& unit, const platform::services::AdInfo& info);
    void OnAdHidden(const std::string& unit, const platform::services::AdInfo& info);
    void OnAdDisplayFailed(const std::string& unit, int32_t errorCode,
                           const platform::services::AdInfo& info);

    Contexts* _contexts = nullptr;                         // the root that holds this controller
    platform::Ref<platform::services::IAdMediation> _sdk;  // while subscribed to it
    bool _configured = false;
    bool _initialized = false;
    bool _subscribedToAds = false;
    struct UnitEntity {
        PluginsEntity* entity = nullptr;
        int creationIndex = 0;
    };
    // The status entity of the unit; null once it was destroyed, whatever reuses it since.
    PluginsEntity* FindRewardedAdEntity(const std::string& unit) const;

    platform::Dictionary<std::string, UnitEntity> _entities;
    platform::Coroutine _retryCoroutine;
    int32_t _retryAttempt = 0;
    platform::Dictionary<std::string, GamePlacement> _startedAds;
};

}  // namespace game
