/*
 * Builds the three ad events on a shared base that fills every parameter. Each static Send makes a
 * temporary record, whose constructor samples the connection, and passes it to AnalyticData::Send.
 * The base asks the record for its result through the virtual ResultName while building the
 * dictionary.
 */
#include "services/analytics/VideoAdsAnalyticData.h"

#include "core/log/Log.h"
#include "platform/device/Application.h"

namespace game {

// Any reachability other than NotReachable counts as online. The flag belongs to the moment of
// construction and is not refreshed later.
VideoAdsAnalyticData::VideoAdsAnalyticData(AnalyticsEvents event, GamePlacement placement)
    : AnalyticData(event),
      _placement(placement),
      _connection(platform::Application::internetReachability() != platform::NetworkReachability::NotReachable) {}

AnalyticParameters VideoAdsAnalyticData::BaseToDictionary() const {
    AnalyticParameters parameters;
    parameters.Add(KeyAdType, platform::Boxed("rewarded"));
    parameters.Add(KeyPlacement,
                   platform::Boxed(_placement == GamePlacement::Empty ? std::string() : platform::ToString(_placement)));
    parameters.Add(KeyConnection, platform::Boxed(_connection));
    // ResultName is called here and not in the base constructor, where the derived _result would
    // not exist yet.
    parameters.Add(KeyResult, platform::Boxed(ResultName()));
    return parameters;
}

// No placement is involved in this event, so Empty is passed and "placement" goes out as an empty
// string.
VideoAdsAvailableAnalyticData::VideoAdsAvailableAnalyticData(Result result)
    : VideoAdsAnalyticData(AnalyticsEvents::video_ads_available, GamePlacement::Empty), _result(result) {}

// The qualified call is needed because the static Send of this class hides the inherited one.
void VideoAdsAvailableAnalyticData::Send(Result result) { VideoAdsAvailableAnalyticData(result).AnalyticData::Send(false); }

VideoAdsStartedAnalyticData::VideoAdsStartedAnalyticData(Result result, GamePlacement placement)
    : VideoAdsAnalyticData(AnalyticsEvents::video_ads_started, placement), _result(result) {}

void VideoAdsStartedAnalyticData::Send(Result result, GamePlacement placement) {
    Log::MessageFormat("ADS: start {0} {1}", platform::ToString(result), platform::ToString(placement));
    VideoAdsStartedAnalyticData(result, placement).AnalyticData::Send(false);
}

VideoAdsWatchAnalyticData::VideoAdsWatchAnalyticData(Result result, GamePlacement placement)
    : VideoAdsAnalyticData(AnalyticsEvents::video_ads_watch, placement), _result(result) {}

void VideoAdsWatchAnalyticData::Send(Result result, GamePlacement placement) {
    Log::MessageFormat("ADS: watch {0} {1}", platform::ToString(result), platform::ToString(placement));
    VideoAdsWatchAnalyticData(result, placement).AnalyticData::Send(false);
}

}  // namespace game
