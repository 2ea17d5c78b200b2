/*
 * Drives rewarded ads through a cycle of load, show, finish and load again. Initialize checks the
 * settings, subscribes and starts the SDK; OnSdkInitialized then hooks the ad events, and the rest
 * is mostly reaction to those callbacks. The status entity gates loading, since preloads and
 * readiness checks load only from NotReady, while _startedAds carries the placement from the show
 * to the callback that reports its outcome. A failed load hands over to a delayed retry, which
 * must be stopped, and the events unhooked, before the controller dies.
 */
#include "services/ads/AppLovinAdsController.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "core/Contexts.h"
#include "core/generated/NetworkContext.h"
#include "core/generated/PluginsContext.h"
#include "core/helpers/CoroutineHelper.h"
#include "platform/log/Log.h"
#include "platform/services/Services.h"
#include "platform/text/Format.h"
#include "services/ads/AdsHelper.h"
#include "services/ads/AdsSettings.h"
#include "services/analytics/VideoAdsAnalyticData.h"
#include "services/network/Authorization.h"

namespace game {

using Data::Services::ADS::Status;
using platform::services::AdInfo;
using platform::services::AdReward;
using platform::services::IAdMediation;
using platform::services::Service;

AppLovinAdsController::~AppLovinAdsController() {
    // The pending retry runs on this object, so it has to end before the object does; the event
    // handlers are bound to it as well and go next.
    StopRetry();
    Unsubscribe();
}

void AppLovinAdsController::Initialize(Contexts& contexts) {
    _contexts = &contexts;
    _startedAds = {};
    const AdsDeploymentSettings& settings = AdsSettings::Current();
    _configured = true;
    // Both values are tested before returning, so a deployment with two bad values gets both
    // errors in one run.
    if (!AdsSettings::IsValidSdkKey(settings.sdkKey)) {
        platform::Debug::LogError(platform::Format("ADS: the SDK key must be {0} characters; ads stay off",
                                                   AdsSettings::SdkKeyLength));
        _configured = false;
    }
    if (!AdsSettings::IsValidAdUnitId(settings.rewardedAdUnitId)) {
        platform::Debug::LogError(platform::Format(
            "ADS: the rewarded ad unit id must be {0} lower-case hexadecimal digits; ads stay off",
            AdsSettings::AdUnitIdLength));
        _configured = false;
    }
    if (!_configured) return;

    // Subscribed before InitializeSdk, so a start reported during that call is not missed.
    Subscribe();
    // Stays empty unless an authorized user is present; the SDK is then started without a user id.
    std::optional<std::string> userId;
    if (NetworkContext* network = contexts.network(); network && network->hasAuthorization())
        if (const Authorization* auth = network->authorization()->value.get(); auth && auth->IsAuthorized())
            userId = std::to_string(auth->UserID());
    _sdk->InitializeSdk(settings.sdkKey, userId);
}

void AppLovinAdsController::Subscribe() {
    // A held SDK means the start handler is already added; a second Initialize must not bind it
    // twice.
    if (_sdk) return;
    _sdk = Service<IAdMediation>::Current();
    _sdk->SdkInitialized += platform::Bind(this, &AppLovinAdsController::OnSdkInitialized);
}

void AppLovinAdsController::OnSdkInitialized(const platform::services::SdkConfiguration&) {
    _initialized = true;
    // Should the start be reported again, the flag keeps each ad event bound once; otherwise a
    // single reward would be handled twice.
    if (_subscribedToAds || !_sdk) return;
    _subscribedToAds = true;
    _sdk->RewardedAdLoaded += platform::Bind(this, &AppLovinAdsController::OnAdLoaded);
    _sdk->RewardedAdLoadFailed += platform::Bind(this, &AppLovinAdsController::OnAdLoadFailed);
    _sdk->RewardedAdReceivedReward += platform::Bind(this, &AppLovinAdsController::OnAdReceivedReward);
    _sdk->RewardedAdClicked += platform::Bind(this, &AppLovinAdsController::OnAdClicked);
    _sdk->RewardedAdHidden += platform::Bind(this, &AppLovinAdsController::OnAdHidden);
    _sdk->RewardedAdDisplayFailed += platform::Bind(this, &AppLovinAdsController::OnAdDisplayFailed);
}

void AppLovinAdsController::Unsubscribe() {
    if (!_sdk) return;
    // Each removal mirrors a binding made in Subscribe or OnSdkInitialized with the same object
    // and method, so an event added there needs its line here too.
    _sdk->SdkInitialized -= platform::Bind(this, &AppLovinAdsController::OnSdkInitialized);
    if (_subscribedToAds) {
        _sdk->RewardedAdLoaded -= platform::Bind(this, &AppLovinAdsController::OnAdLoaded);
        _sdk->RewardedAdLoadFailed -= platform::Bind(this, &AppLovinAdsController::OnAdLoadFailed);
        _sdk->RewardedAdReceivedReward -= platform::Bind(this, &AppLovinAdsController::OnAdReceivedReward);
        _sdk->RewardedAdClicked -= platform::Bind(this, &AppLovinAdsController::OnAdClicked);
        _sdk->RewardedAdHidden -= platform::Bind(this, &AppLovinAdsController::OnAdHidden);
        _sdk->RewardedAdDisplayFailed -= platform::Bind(this, &AppLovinAdsController::OnAdDisplayFailed);
        _subscribedToAds = false;
    }
    // With the reference gone, Load, IsRewardedAdReady and ShowRewardedAd return early, and
    // Subscribe can bind anew.
    _sdk = nullptr;
}

PluginsEntity* AppLovinAdsController::FindRewardedAdEntity(const std::string& unit) const {
    // Entities are pooled: a destroyed status entity may already live on as another one, so only
    // the same creation still carrying its status counts.
    const UnitEntity* known = _entities.Find(unit);
    if (!known || !known->entity) return nullptr;
    PluginsEntity* entity = known->entity;
    if (!entity->isEnabled() || entity->creationIndex() != known->creationIndex ||
        !entity->hasRewardedAdReady())
        return nullptr;
    return entity;
}

PluginsEntity* AppLovinAdsController::GetRewardedAdEntity(GamePlacement placement) {
    const std::string unit = GamePlacementExtensions::GetAdsPlacement(placement);
    if (PluginsEntity* known = FindRewardedAdEntity(unit)) return known;
    // Before Initialize there is no root of its own, so the shared one serves; with neither, the
    // result is null and callers must check for it.
    Contexts* contexts = _contexts ? _contexts : Contexts::sharedInstance().get();
    if (!contexts) return nullptr;
    PluginsEntity* entity = contexts->plugins()->CreateEntity();
    entity->AddRewardedAdReady(Status::NotReady);
    // Overwrites the entry of a destroyed entity. The creation index is saved so that
    // FindRewardedAdEntity can tell this entity from a later one in the same pooled object.
    _entities[unit] = UnitEntity{entity, entity->creationIndex()};
    return entity;
}

void AppLovinAdsController::PreloadRewardedAd(GamePlacement placement) {
    if (!_configured) return;
    PluginsEntity* entity = GetRewardedAdEntity(placement);
    // InLoading and Ready are left alone, so repeated preloads do not stack up loads.
    if (entity && entity->rewardedAdReady()->status == Status::NotReady)
        Load(GamePlacementExtensions::GetAdsPlacement(placement));
}

bool AppLovinAdsController::IsRewardedAdReady(GamePlacement placement) {
    if (!_configured || !_sdk) return false;
    const std::string unit = GamePlacementExtensions::GetAdsPlacement(placement);
    const bool ready = _sdk->IsRewardedAdReady(unit);
    // The SDK's answer decides, and the status only tells whether to start a load. After a failed
    // load the status is still InLoading, so polling here starts nothing and the timed retry keeps
    // control of the next attempt.
    if (!ready) {
        PluginsEntity* entity = GetRewardedAdEntity(placement);
        if (entity && entity->rewardedAdReady()->status == Status::NotReady) Load(unit);
    }
    return ready;
}

void AppLovinAdsController::ShowRewardedAd(GamePlacement placement) {
    if (!_initialized || !_sdk) {
        // Nothing will end this ad, so nothing would clear its handlers before a later ad paid them.
        platform::Debug::LogWarning("ADS: the SDK has not started; the ad is not shown");
        RewardedAdFinishedCompletely.Clear();
        return;
    }
    const std::string unit = GamePlacementExtensions::GetAdsPlacement(placement);
    // Remembered before the SDK is called, so a callback raised during the show, such as a display
    // failure, finds its placement.
    _startedAds.TryAdd(unit, placement);
    VideoAdsStartedAnalyticData::Send(VideoAdsStartedAnalyticData::Result::start, placement);
    _sdk->ShowRewardedAd(unit);
}

void AppLovinAdsController::Load(const std::string& unit) {
    if (!_sdk) return;
    _sdk->LoadRewardedAd(unit);
    // Every placement names the one unit, so any placement finds its entity.
    if (PluginsEntity* entity = GetRewardedAdEntity(GamePlacement::Empty))
        entity->ReplaceRewardedAdReady(Status::InLoading);
}

// The unit is taken by value because the routine outlives the callback whose reference it came
// from. The wait doubles up to a cap: attempt 1 waits 2 seconds, attempt 2 waits 4, attempt 6 and
// those after it wait 64. A successful load sets the count back to zero.
platform::Routine AppLovinAdsController::RetryLoad(std::string unit) {
    ++_retryAttempt;
    co_yield platform::WaitForSeconds{static_cast<float>(1 << std::min(6, _retryAttempt))};
    // Cleared before Load: OnAdLoadFailed starts no retry while one is held, so a failure of this
    // very load would otherwise end the chain.
    _retryCoroutine = {};
    Load(unit);
}

void AppLovinAdsController::StopRetry() {
    if (!_retryCoroutine) return;
    if (CoroutineHelper* host = CoroutineHelper::Instance()) host->StopCoroutine(_retryCoroutine);
    _retryCoroutine = {};
}

// Removing the entry makes each show report one outcome: whichever of reward, click, hide or
// display failure comes first gets the placement, and the later ones find nothing. On false the
// output is left unset, so callers must not read it.
bool AppLovinAdsController::TakeStarted(const std::string& unit, GamePlacement& placement) {
    const GamePlacement* started = _startedAds.Find(unit);
    if (!started) return false;
    // Copied before Remove, since the pointer refers to the entry about to go.
    placement = *started;
    _startedAds.Remove(unit);
    return true;
}

void AppLovinAdsController::OnAdLoaded(const std::string& unit, const AdInfo&) {
    _retryAttempt = 0;
    // Only a status entity that is still alive is marked Ready; none is created here.
    if (PluginsEntity* known = FindRewardedAdEntity(unit)) known->ReplaceRewardedAdReady(Status::Ready);
    VideoAdsAvailableAnalyticData::Send(VideoAdsAvailableAnalyticData::Result::success);
}

void AppLovinAdsController::OnAdLoadFailed(const std::string& unit, int32_t errorCode) {
    RewardedAdFinishedCompletely.Clear();
    platform::Debug::Log(platform::Format("ADS: LOADING FAILED - {0}", errorCode));
    // One retry at a time: a second failure during the wait neither restarts the timer nor raises
    // the attempt count.
    if (_retryCoroutine) return;
    if (CoroutineHelper* host = CoroutineHelper::Instance())
        _retryCoroutine = host->StartCoroutine(RetryLoad(unit));
}

void AppLovinAdsController::OnAdReceivedReward(const std::string& unit, const AdReward& reward,
                                               const AdInfo& info) {
    GamePlacement placement;
    if (TakeStarted(unit, placement))
        VideoAdsWatchAnalyticData::Send(VideoAdsWatchAnalyticData::Result::watched, placement);
    // A hide that came first has already cleared the handlers; unless new ones were added since,
    // the flag is then false.
    FinishAd(RewardedAdFinishedCompletely.Count() > 0, AdReceivedRewardEvent{unit, reward, info});
}

// A click takes the placement, so the reward or hide that follows sends no further watch event:
// click then reward reports only "clicked". The reward handlers are left in place.
void AppLovinAdsController::OnAdClicked(const std::string& unit, const AdInfo&) {
    GamePlacement placement;
    if (TakeStarted(unit, placement))
        VideoAdsWatchAnalyticData::Send(VideoAdsWatchAnalyticData::Result::clicked, placement);
}

void AppLovinAdsController::OnAdHidden(const std::string& unit, const AdInfo&) {
    RewardedAdFinishedCompletely.Clear();
    Load(unit);
    GamePlacement placement;
    // An entry is still here only when neither a reward nor a click came first, and that is what
    // counts as canceled.
    if (TakeStarted(unit, placement))
        VideoAdsWatchAnalyticData::Send(VideoAdsWatchAnalyticData::Result::canceled, placement);
}

void AppLovinAdsController::OnAdDisplayFailed(const std::string& unit, int32_t, const AdInfo&) {
    RewardedAdFinishedCompletely.Clear();
    GamePlacement placement;
    // ShowRewardedAd has already sent "start" for this placement, so the failure is reported as
    // "cancel" on the same started event, not as a watch result.
    if (TakeStarted(unit, placement))
        VideoAdsStartedAnalyticData::Send(VideoAdsStartedAnalyticData::Result::cancel, placement);
    Load(unit);
}

}  // namespace game
