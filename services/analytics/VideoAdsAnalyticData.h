#pragma once
// The rewarded-ad funnel's analytics events: an ad loaded, an ad started (or refused), and how a
// shown ad ended. Each carries the ad kind, the placement that asked and whether the device is
// online at the time.

#include <cstdint>

#include "core/network/IAdsController.h"
#include "platform/base/EnumInfo.h"
#include "services/analytics/AnalyticData.h"

namespace game {

class VideoAdsAnalyticData : public AnalyticData {
public:
    static constexpr const char* KeyAdType = "ad_type";
    static constexpr const char* KeyPlacement = "placement";
    static constexpr const char* KeyConnection = "connection";
    static constexpr const char* KeyResult = "result";

    // "ad_type", "placement" (empty for Empty), "connection", then the record's "result".
    AnalyticParameters BaseToDictionary() const override;

protected:
    VideoAdsAnalyticData(AnalyticsEvents event, GamePlacement placement);
    virtual std::string ResultName() const = 0;

    GamePlacement _placement;
    bool _connection;
};

class VideoAdsAvailableAnalyticData final : public VideoAdsAnalyticData {
public:
    enum class Result : int32_t { not_available = 0, success = 1 };
    PLATFORM_NESTED_ENUM(Result, not_available, success)

    explicit VideoAdsAvailableAnalyticData(Result result);
    AnalyticsEvents Event() const override { return AnalyticsEvents::video_ads_available; }
    static void Send(Result result);

protected:
    std::string ResultName() const override { return platform::ToString(_result); }

private:
    Result _result;
};

class VideoAdsStartedAnalyticData final : public VideoAdsAnalyticData {
public:
    enum class Result : int32_t { cancel = 0, start = 1 };
    PLATFORM_NESTED_ENUM(Result, cancel, start)

    VideoAdsStartedAnalyticData(Result result, GamePlacement placement);
    AnalyticsEvents Event() const override { return AnalyticsEvents::video_ads_started; }
    // Logs "ADS: start {result} {placement}" and sends.
    static void Send(Result result, GamePlacement placement);

protected:
    std::string ResultName() const override { return platform::ToString(_result); }

private:
    Result _result;
};

class VideoAdsWatchAnalyticData final : public VideoAdsAnalyticData {
public:
    enum class Result : int32_t { canceled = 0, watched = 1, clicked = 2 };
    PLATFORM_NESTED_ENUM(Result, canceled, watched, clicked)

    VideoAdsWatchAnalyticData(Result result, GamePlacement placement);
    AnalyticsEvents Event() const override { return AnalyticsEvents::video_ads_watch; }
    // Logs "ADS: watch {result} {placement}" and sends.
    static void Send(Result result, GamePlacement placement);

protected:
    std::string ResultName() const override { return platform::ToString(_result); }

private:
    Result _result;
};

}  // namespace game
