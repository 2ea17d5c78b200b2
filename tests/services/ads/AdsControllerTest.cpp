// The rewarded-ads controller against the headless ad-mediation SDK: the growing load-retry
// waits and the single retry, one status for every placement, the funnel records of each way an
// ad ends, handlers that fire at most once and never for a refused show, the deployment
// settings checked at start; and the consent reader.

#include <algorithm>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/Contexts.h"
#include "core/generated/PluginsContext.h"
#include "platform/harness/TestRuntime.h"
#include "platform/services/FakeServices.h"
#include "platform/services/Services.h"
#include "services/ads/AdsSettings.h"
#include "services/ads/AppLovinAdsController.h"
#include "services/loading/AppLovinConsent.h"
#include "tests/services/analytics/AnalyticsRecorder.h"
#include "tests/services/login/LoginTestSupport.h"

namespace {

using game::AdReceivedRewardEvent;
using game::GamePlacement;
using game::Data::Services::ADS::Status;
using platform::services::ConsentDialogState;
using platform::services::FakeAdMediation;
using Outcome = platform::services::FakeAdMediation::ShowOutcome;

// Letters, digits, '_' and '-' are the key's whole alphabet.
const std::string kKey = "Ab9_-" + std::string(81, 'K');
// The unit is sixteen lower-case hexadecimal digits. The settings test derives its wrong units
// from this value, one by changing the case and one by adding a digit.
const std::string kUnit = "0123456789abcdef";

// The runtime is declared first, so it exists before the contexts, the fake SDK, the recorder and
// the controller, and is destroyed after all of them. Keep that order when adding members. The
// controller is made in SetUp but not started, so a test can act on it before the SDK is asked to
// start.
class Ads : public ::testing::Test {
protected:
    // The settings go in before the controller exists, so whichever step reads them finds a valid
    // pair.
    void SetUp() override {
        game::AdsSettings::Configure({kKey, kUnit});
        ads = platform::MakeRef<game::AppLovinAdsController>();
        contexts->plugins()->SetAds(ads);
    }

    // Started, with the SDK's start answered.
    void Start() {
        // Initialize only asks the SDK to start, and the answer comes in a later frame, so two
        // frames are stepped before the check. A failed ASSERT here leaves this helper only, and
        // the calling test goes on.
        ads->Initialize(*contexts);
        t.StepFrames(2);
        ASSERT_TRUE(ads->IsInitialized());
    }

    // Counts the exact text "Load(<unit>)" in the fake's call list, so a load of another unit
    // would not be counted. The total runs from the start of the list, which is why tests compare
    // it with an earlier count.
    int Loads() const {
        return static_cast<int>(std::count(sdk.calls.begin(), sdk.calls.end(), "Load(" + kUnit + ")"));
    }

    // Seconds of play until the controller asks the SDK for one more load; -1 past `limit`.
    double SecondsToNextLoad(double limit = 100) {
        // Steps one frame at a time and counts each as 0.02 s, so a load seen in frame 100 gives
        // 2.0. The default limit allows 5000 frames and a limit of 1 allows 50. The frames that
        // the SDK needs to answer a failing load are part of the result, so callers compare with a
        // tolerance.
        const int before = Loads();
        for (int frame = 1; frame * 0.02 <= limit; ++frame) {
            t.Step();
            if (Loads() > before) return frame * 0.02;
        }
        return -1;
    }

    // Keeps the events whose name begins with "video_ads_" and turns each into "name result
    // placement". An empty placement leaves a space at the end, as in "video_ads_available success
    // ", and expected texts must include it.
    std::vector<std::string> Funnel() const {
        std::vector<std::string> lines;
        for (const auto& e : analytics->Events())
            if (e.name.rfind("video_ads_", 0) == 0)
                lines.push_back(e.name + " " + e.Get("result") + " " + e.Get("placement"));
        return lines;
    }

    // Reads the status component straight from the entity, so it suits an entity that already
    // carries one.
    Status StatusOf(GamePlacement placement) {
        return ads->GetRewardedAdEntity(placement)->rewardedAdReady()->status;
    }

    platform::harness::TestRuntime t;
    platform::Ref<game::Contexts> contexts = game::Contexts::sharedInstance();
    FakeAdMediation& sdk = platform::services::InstallFake<FakeAdMediation>();
    std::unique_ptr<analytics_test::AnalyticsRecorder> analytics =
        std::make_unique<analytics_test::AnalyticsRecorder>();
    platform::Ref<game::AppLovinAdsController> ads;
};

// Three failures are scripted, so the first load and two retries fail and the third retry
// succeeds. The waits double, 2 s, 4 s and 8 s, and the tolerance of 0.05 s covers two frames. The
// success puts retryAttempt back to 0, which the second half proves by its effect: the next
// failure waits 2 s, not 16 s.
TEST_F(Ads, FailedLoadsWaitLongerEachTimeAndASuccessStartsTheWaitsOver) {
    Start();
    sdk.ScriptLoadFailures(kUnit, {11, 12, 13});
    ads->PreloadRewardedAd(GamePlacement::Energy);
    EXPECT_EQ(StatusOf(GamePlacement::Energy), Status::InLoading);
    for (const double wait : {2.0, 4.0, 8.0}) EXPECT_NEAR(SecondsToNextLoad(), wait, 0.05);
    t.StepFrames(2);
    EXPECT_EQ(StatusOf(GamePlacement::Energy), Status::Ready);
    EXPECT_EQ(ads->retryAttempt(), 0);
    EXPECT_TRUE(t.log().Contains(platform::LogType::Log, "ADS: LOADING FAILED - 13"));

    // The hide of the next ad reloads; that load fails and waits 2 s again.
    sdk.ScriptLoadFailures(kUnit, {14});
    sdk.shows = {{Outcome::Closed}};
    ads->ShowRewardedAd(GamePlacement::Energy);
    // The limit of 1 s is below the shortest retry wait of 2 s, so a load seen here must come from
    // the hide. Without one the helper returns -1 and the check fails.
    EXPECT_GT(SecondsToNextLoad(1), 0) << "the hide reloads";
    EXPECT_NEAR(SecondsToNextLoad(), 2.0, 0.05);
}

// The first load fails and its retry is due after about 2 s. At 0.5 s the show causes a second
// load, which fails while that retry still waits. At 1 s there are two loads and two logged
// failures, and the waiting retry then makes the third load.
TEST_F(Ads, AFailureWhileARetryWaitsStartsNoSecondRetry) {
    Start();
    sdk.ScriptLoadFailures(kUnit, {1, 2});
    ads->PreloadRewardedAd(GamePlacement::Energy);
    t.StepSeconds(0.5);
    ASSERT_TRUE(ads->IsRetrying());
    // A show with no ad loaded fails to display, which reloads; that load fails too.
    ads->ShowRewardedAd(GamePlacement::Energy);
    t.StepSeconds(0.5);
    EXPECT_EQ(Loads(), 2);
    EXPECT_EQ(t.log().CountContaining(platform::LogType::Log, "ADS: LOADING FAILED"), 2);
    // Twenty seconds outlast the waits of 2, 4 and 8 s, so a second timer left by the second
    // failure would have fired by now and shown up as a further load.
    t.StepSeconds(20);
    EXPECT_EQ(Loads(), 3) << "one retry, which succeeds";
    EXPECT_EQ(StatusOf(GamePlacement::Energy), Status::Ready);
}

TEST_F(Ads, EveryPlacementSharesTheOneUnitAndItsStatus) {
    Start();
    EXPECT_EQ(ads->GetRewardedAdEntity(GamePlacement::BurstBubble),
              ads->GetRewardedAdEntity(GamePlacement::Energy));
    // A readiness check with no ad loaded returns false and starts a load. The second check and
    // the preload find that load under way, so three calls for three placements lead to one Load.
    EXPECT_FALSE(ads->IsRewardedAdReady(GamePlacement::BurstBubble));
    EXPECT_FALSE(ads->IsRewardedAdReady(GamePlacement::Energy));
    ads->PreloadRewardedAd(GamePlacement::SpeedUpSpawner);
    EXPECT_EQ(Loads(), 1) << "only the first check loads";
    t.StepFrames(2);
    EXPECT_TRUE(ads->IsRewardedAdReady(GamePlacement::Energy));
    EXPECT_EQ(StatusOf(GamePlacement::Merge), Status::Ready);
    // The availability record belongs to the unit and not to a placement, so its placement is
    // empty and it is sent once.
    EXPECT_EQ(Funnel(), std::vector<std::string>{"video_ads_available success "});
}

// The context reuses destroyed entities, so the pointer the controller got earlier may now belong
// to somebody else. Comparing addresses cannot reveal this, because the old and the reused entity
// are the same object. The controller has to notice the destruction and make a new entity for its
// status.
TEST_F(Ads, ADestroyedStatusEntityReusedByTheContextIsMadeAgainNotRead) {
    Start();
    game::PluginsEntity* status = ads->GetRewardedAdEntity(GamePlacement::Energy);
    status->Destroy();
    game::PluginsEntity* reused = contexts->plugins()->CreateEntity();
    ASSERT_EQ(reused, status) << "the pool hands the same object back";

    ads->PreloadRewardedAd(GamePlacement::Energy);
    game::PluginsEntity* made = ads->GetRewardedAdEntity(GamePlacement::Energy);
    EXPECT_NE(made, reused);
    EXPECT_EQ(StatusOf(GamePlacement::Energy), Status::InLoading);
    t.StepFrames(2);
    EXPECT_EQ(StatusOf(GamePlacement::Energy), Status::Ready);
    // A status written through the old pointer would appear here as a component on an entity that
    // the controller does not own.
    EXPECT_FALSE(reused->hasRewardedAdReady()) << "the other entity is left alone";
}

TEST_F(Ads, EachEndOfAnAdReportsItsFunnelPaysOnlyARewardAndReloads) {
    // `paid` is how often the reward handler must run, and `funnel` lists the records of the show
    // in order, without the availability record of the reload.
    struct Case {
        const char* name;
        FakeAdMediation::ShowScript show;
        int paid;
        std::vector<std::string> funnel;
    };
    const std::vector<Case> cases = {
        {"watched to the end",
         {Outcome::Rewarded},
         1,
         {"video_ads_started start BurstBubble", "video_ads_watch watched BurstBubble"}},
        {"clicked, then rewarded",
         {Outcome::Clicked},
         1,
         {"video_ads_started start BurstBubble", "video_ads_watch clicked BurstBubble"}},
        {"closed early",
         {Outcome::Closed},
         0,
         {"video_ads_started start BurstBubble", "video_ads_watch canceled BurstBubble"}},
        {"display failed",
         {Outcome::DisplayFailed, 7},
         0,
         {"video_ads_started start BurstBubble", "video_ads_started cancel BurstBubble"}},
    };
    Start();
    // The first case needs a loaded ad. Later cases use the ad reloaded at the end of the case
    // before, which the Ready check at the end of the loop confirms.
    ads->PreloadRewardedAd(GamePlacement::Energy);
    t.StepFrames(2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const size_t reported = Funnel().size();
        int paid = 0;
        std::string unit;
        // The handler captures locals of this pass by reference, so it must be gone before the
        // pass ends. The Count check below covers that also for the closed and failed ads, where
        // it never runs.
        ads->RewardedAdFinishedCompletely += [&](const AdReceivedRewardEvent& e) {
            ++paid;
            unit = e.Placement;
        };
        sdk.shows = {c.show};
        const int loads = Loads();
        ads->ShowRewardedAd(GamePlacement::BurstBubble);
        t.StepFrames(3);
        EXPECT_EQ(paid, c.paid);
        if (c.paid) {
            // The event's Placement field holds the ad unit, not the BurstBubble placement given
            // to the show.
            EXPECT_EQ(unit, kUnit);
        }
        EXPECT_EQ(ads->RewardedAdFinishedCompletely.Count(), 0);
        std::vector<std::string> funnel = Funnel();
        // Drops the records of earlier cases, then the availability record that the reload adds
        // within the three frames.
        funnel.erase(funnel.begin(), funnel.begin() + static_cast<std::ptrdiff_t>(reported));
        funnel.erase(std::remove(funnel.begin(), funnel.end(), "video_ads_available success "), funnel.end());
        EXPECT_EQ(funnel, c.funnel);
        EXPECT_EQ(Loads(), loads + 1) << "reloaded once";
        EXPECT_EQ(StatusOf(GamePlacement::Energy), Status::Ready);
    }
}

// A refused show must remove the handler as well as skip the call. If `early` stayed subscribed,
// the ad shown later would run both handlers. No show is scripted for that ad, and the fake then
// rewards it, so `later` becomes 1.
TEST_F(Ads, AShowRefusedBeforeTheSdkStartedDropsItsHandlerSoALaterAdDoesNotPayIt) {
    ads->Initialize(*contexts);  // the SDK's start not answered yet
    int early = 0, later = 0;
    ads->RewardedAdFinishedCompletely += [&](const AdReceivedRewardEvent&) { ++early; };
    ads->ShowRewardedAd(GamePlacement::Energy);
    EXPECT_EQ(ads->RewardedAdFinishedCompletely.Count(), 0);
    EXPECT_TRUE(Funnel().empty()) << "nothing is reported";
    EXPECT_EQ(std::count(sdk.calls.begin(), sdk.calls.end(), "Show(" + kUnit + ")"), 0);

    t.StepFrames(2);
    ads->PreloadRewardedAd(GamePlacement::Energy);
    t.StepFrames(2);
    ads->RewardedAdFinishedCompletely += [&](const AdReceivedRewardEvent&) { ++later; };
    ads->ShowRewardedAd(GamePlacement::Energy);
    t.StepFrames(2);
    EXPECT_EQ(early, 0);
    EXPECT_EQ(later, 1);
}

TEST_F(Ads, TheSdkStartsWithTheDeploymentKeyAndNoUserIdWhenLoggedOut) {
    Start();
    // The start must be the first call the SDK sees, with the configured key and an empty second
    // argument. The user id is checked apart from it, as never set rather than set to an empty
    // text.
    EXPECT_EQ(sdk.calls.front(), "Initialize(" + kKey + ",)");
    EXPECT_FALSE(sdk.userId.has_value());
}

// Uses the login fixture for the contexts, the network and the authorisation, so it installs the
// fake SDK and the settings itself.
class AdsLoggedIn : public ::testing::Test, public game::login_test::Fixture {};

TEST_F(AdsLoggedIn, TheSdkGetsTheUserIdOfALoggedInPlayer) {
    FakeAdMediation& sdk = platform::services::InstallFake<FakeAdMediation>();
    game::AdsSettings::Configure({kKey, kUnit});
    StartNetwork();
    Auth().StartLoadUser().Forget();
    // The login runs unawaited, so the test waits for it before it makes the controller. The id
    // must be known by then, because it is expected right after Initialize, with no frame stepped
    // between.
    ASSERT_TRUE(Within(2, [&] { return Auth().IsAuthorized(); }));
    auto ads = platform::MakeRef<game::AppLovinAdsController>();
    ads->Initialize(*contexts);
    ASSERT_TRUE(sdk.userId.has_value());
    EXPECT_EQ(*sdk.userId, std::to_string(Auth().UserID()));
}

TEST_F(Ads, AMissingOrMalformedSettingIsLoggedAndAdsStayOff) {
    struct Case {
        const char* name;
        std::string key, unit;
    };
    // A valid key has 86 characters, 5 + 81 in kKey. The short key has 85, while the keys with a
    // blank, a plus or a dot have 85 + 1 = 86, so their length is right and the one odd character
    // must be what rejects them. Likewise the upper-case unit keeps the length of 16, and the long
    // unit has 17 valid digits.
    const std::vector<Case> cases = {
        {"no key", "", kUnit},
        {"short key", std::string(85, 'K'), kUnit},
        {"key with a blank", std::string(85, 'K') + " ", kUnit},
        {"key with punctuation", std::string(85, 'K') + "+", kUnit},
        {"key with a dot", "." + std::string(85, 'K'), kUnit},
        {"no unit", kKey, ""},
        {"upper-case unit", kKey, "0123456789ABCDEF"},
        {"long unit", kKey, kUnit + "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The log and the call list are emptied for each case, so one error and no SDK calls are
        // counted for this controller alone.
        t.log().Clear();
        sdk.calls.clear();
        // Configure replaces settings shared by all controllers, so the last bad pair remains
        // after this test. SetUp puts the valid pair back for the next one.
        game::AdsSettings::Configure({c.key, c.unit});
        auto off = platform::MakeRef<game::AppLovinAdsController>();
        off->Initialize(*contexts);
        t.StepFrames(2);
        EXPECT_EQ(t.log().Count(platform::LogType::Error), 1) << t.log().Dump();
        int paid = 0;
        off->RewardedAdFinishedCompletely += [&](const AdReceivedRewardEvent&) { ++paid; };
        EXPECT_FALSE(off->IsRewardedAdReady(GamePlacement::Energy));
        off->PreloadRewardedAd(GamePlacement::Energy);
        // A controller that is off treats a show like a refused one: it drops the handler without
        // running it and does not reach the SDK.
        off->ShowRewardedAd(GamePlacement::Energy);
        t.StepFrames(2);
        EXPECT_FALSE(off->IsInitialized());
        EXPECT_TRUE(sdk.calls.empty());
        EXPECT_EQ(paid, 0);
        EXPECT_EQ(off->RewardedAdFinishedCompletely.Count(), 0);
    }
}

// The first reader calls Load before the SDK has started, so its task stays open until the start
// is answered during Start(). The second calls Load afterwards and is complete on return, with no
// frame stepped. The consent state is set on the fake first, so it is in place when the start is
// answered.
TEST_F(Ads, TheConsentStateIsReadAtOnceWhenTheSdkStartedAndAwaitedOtherwise) {
    sdk.consentState = ConsentDialogState::Applies;
    game::AppLovinConsent waiting;
    auto awaited = waiting.Load();
    EXPECT_FALSE(awaited.IsCompleted());
    Start();
    ASSERT_TRUE(awaited.IsCompleted());
    EXPECT_EQ(waiting.State(), ConsentDialogState::Applies);

    game::AppLovinConsent late;
    auto atOnce = late.Load();
    ASSERT_TRUE(atOnce.IsCompleted());
    EXPECT_EQ(late.State(), ConsentDialogState::Applies);
}

}  // namespace
