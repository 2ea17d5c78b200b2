/*
 * Drives the fake services through scripted situations and checks what their callers get to hear.
 * A test installs a fake, sets its result fields, makes a call and then steps the Runtime, because
 * answers are queued and arrive on a later frame. What arrives is written as text to a list and
 * compared as a whole, which checks order and content together. Table tests install a new fake for
 * each case, so scripts, subscriptions and recorded calls do not carry over.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/Exception.h"
#include "platform/loop/Runtime.h"
#include "platform/services/FakeServices.h"
#include "platform/services/Services.h"

namespace platform::services {
namespace {

class FakeServicesTest : public ::testing::Test {
protected:
    // Optional so that a test can end the Runtime and start another within its own body;
    // std::in_place makes the first one exist from the start.
    std::optional<Runtime> runtime{std::in_place};
    std::vector<std::string> heard;
};

TEST_F(FakeServicesTest, TheLocatorHandsOutTheDefaultFakeUntilOneIsInstalledAndForgetsItOnReset) {
    IPurchasing& first = Service<IPurchasing>::Get();
    EXPECT_NE(dynamic_cast<FakePurchasing*>(&first), nullptr);
    EXPECT_EQ(&Service<IPurchasing>::Get(), &first);

    FakePurchasing& mine = InstallFake<FakePurchasing>();
    EXPECT_EQ(&Service<IPurchasing>::Get(), &mine);

    // The marker tells the old fake from a new one by content. Comparing addresses would prove
    // nothing, since a new object may be placed where the old one was.
    mine.calls.push_back("marker");
    runtime.reset();
    runtime.emplace();
    auto* fresh = dynamic_cast<FakePurchasing*>(&Service<IPurchasing>::Get());
    ASSERT_NE(fresh, nullptr);
    EXPECT_TRUE(fresh->calls.empty());
}

TEST_F(FakeServicesTest, AnswersArriveOnALaterFrameOrWhenHeldAnswersAreReleased) {
    FakeReview& review = InstallFake<FakeReview>();
    review.RequestReviewFlow([this](ReviewErrorCode c) { heard.push_back(EnumInfo<ReviewErrorCode>::ToString(c)); });
    EXPECT_TRUE(heard.empty());  // never inside the call
    runtime->Step();
    EXPECT_EQ(heard, std::vector<std::string>{"NoError"});

    // While Hold is set, stepping does not deliver: after five frames both launch answers are
    // still listed by name, in the order they were asked for.
    review.answers.set_Hold(true);
    review.LaunchReviewFlow([this](ReviewErrorCode c) { heard.push_back("launch " + EnumInfo<ReviewErrorCode>::ToString(c)); });
    review.LaunchReviewFlow([this](ReviewErrorCode c) { heard.push_back("again " + EnumInfo<ReviewErrorCode>::ToString(c)); });
    runtime->StepFrames(5);
    EXPECT_EQ(review.answers.Names(), (std::vector<std::string>{"launch", "launch"}));
    // Releasing delivers without a Step. ReleaseOne hands out the first of the two answers and
    // reports that there was one; Release hands out the rest and returns how many, here 1.
    ASSERT_TRUE(review.answers.ReleaseOne());
    EXPECT_EQ(review.answers.Release(), 1);
    // A prepared flow is launched once; the second launch has nothing to show.
    EXPECT_EQ(heard, (std::vector<std::string>{"NoError", "launch NoError", "again ErrorLaunchingFlow"}));
    EXPECT_EQ(review.launched, 1);
}

TEST_F(FakeServicesTest, AnAnswerStillQueuedWhenItsFakeIsReplacedIsDropped) {
    FakeStoreUpdate& update = InstallFake<FakeStoreUpdate>();
    // One Step is enough to deliver this answer when the fake stays installed, as the scripted
    // update test shows. Silence after the Step below therefore means that the answer was dropped,
    // not that it is late.
    update.GetAppUpdateInfo([this](const AppUpdateInfo&) { heard.push_back("info"); });
    InstallFake<FakeStoreUpdate>();  // the first fake dies with its answer in the runtime's queue
    runtime->Step();
    EXPECT_TRUE(heard.empty());
}

// Records what the store tells, and answers purchases as told.
class Listener final : public IStoreListener {
public:
    std::vector<std::string> log;
    // Decides where the store files a purchase: Complete puts it in the store's completed list,
    // Pending leaves it in pending.
    PurchaseProcessingResult result = PurchaseProcessingResult::Complete;
    void OnInitializeFailed(InitializationFailureReason reason) override {
        log.push_back("init failed " + EnumInfo<InitializationFailureReason>::ToString(reason));
    }
    PurchaseProcessingResult ProcessPurchase(const Product& p) override {
        // Gives lines such as "process gems_1 T1 0.99 USD": product, transaction, price and
        // currency.
        log.push_back("process " + p.id + " " + p.transactionID + " " + p.metadata.localizedPrice.ToString() + " " +
                      p.metadata.isoCurrencyCode);
        return result;
    }
    void OnPurchaseFailed(const Product& p, PurchaseFailureReason reason) override {
        log.push_back("failed " + p.id + " " + EnumInfo<PurchaseFailureReason>::ToString(reason));
    }
    void OnInitialized(IPurchasing& controller) override {
        // Asks the controller during the callback, so the log shows whether the store already
        // counts as initialised when it tells its listener.
        log.push_back(std::string("initialized ") + (controller.IsInitialized() ? "ready" : "not ready"));
    }
};

TEST_F(FakeServicesTest, PurchasingScriptedPaths) {
    // script runs before Initialize and can change both the store and the listener. The entries of
    // buy are then worked through in order, one per frame. expected is the listener's whole log,
    // while completed and pending are the store's own lists.
    struct Case {
        const char* name;
        std::function<void(FakePurchasing&, Listener&)> script;
        std::vector<std::string> buy;  // "fetch:id" fetches instead
        std::vector<std::string> expected;
        std::vector<std::string> completed;
        std::vector<std::string> pending;
    };
    const std::vector<Case> cases = {
        {"bought", [](FakePurchasing&, Listener&) {}, {"gems_1"},
         {"initialized ready", "process gems_1 T1 0.99 USD"}, {"gems_1"}, {}},
        {"defined price", [](FakePurchasing& s, Listener&) {
             // The product id and the store's own id differ here, and the listener's log shows the
             // product id. The price keeps the trailing zero of "4.990".
             s.DefineProduct({"gems_1", "com.x.gems_1", true, "", {Decimal::Parse("4.990"), "EUR", "4,99 €"}});
         }, {"gems_1"}, {"initialized ready", "process gems_1 T1 4.990 EUR"}, {"gems_1"}, {}},
        {"store fails to start", [](FakePurchasing& s, Listener&) {
             // A store that failed to start still answers a purchase: the listener hears
             // PurchasingUnavailable instead of being left without a reply.
             s.initializeFailure = InitializationFailureReason::NoProductsAvailable;
         }, {"gems_1"}, {"init failed NoProductsAvailable", "failed gems_1 PurchasingUnavailable"}, {}, {}},
        {"user cancels", [](FakePurchasing& s, Listener&) {
             s.purchaseFailures.Add("gems_1", PurchaseFailureReason::UserCancelled);
         }, {"gems_1"}, {"initialized ready", "failed gems_1 UserCancelled"}, {}, {}},
        {"unknown product", [](FakePurchasing&, Listener&) {}, {"coins_9"},
         {"initialized ready", "failed coins_9 ProductUnavailable"}, {}, {}},
        {"unavailable product", [](FakePurchasing& s, Listener&) {
             // The product is defined but marked as unavailable, and the buyer gets the same
             // reason as for an id the store does not know.
             s.DefineProduct({"gems_1", "gems_1", false, "", {}});
         }, {"gems_1"}, {"initialized ready", "failed gems_1 ProductUnavailable"}, {}, {}},
        {"left pending", [](FakePurchasing&, Listener& l) { l.result = PurchaseProcessingResult::Pending; },
         {"gems_1", "gems_1"}, {"initialized ready", "process gems_1 T1 0.99 USD", "process gems_1 T2 0.99 USD"}, {},
         {"gems_1", "gems_1"}},
        {"fetched then bought", [](FakePurchasing&, Listener&) {}, {"fetch:offer_1", "offer_1"},
         {"initialized ready", "fetched", "process offer_1 T1 0.99 USD"}, {"offer_1"}, {}},
        {"fetch fails", [](FakePurchasing& s, Listener&) { s.fetchFailure = InitializationFailureReason::AppNotKnown; },
         {"fetch:offer_1", "offer_1"}, {"initialized ready", "fetch failed AppNotKnown", "failed offer_1 ProductUnavailable"},
         {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Transaction numbers start again at T1 with each new store, which lets the cases expect
        // fixed numbers. Two purchases in one case get T1 and T2.
        FakePurchasing& store = InstallFake<FakePurchasing>();
        auto listener = MakeRef<Listener>();
        c.script(store, *listener);
        store.Initialize({"gems_1"}, listener);
        EXPECT_TRUE(listener->log.empty());
        EXPECT_EQ(store.GetProduct("gems_1"), nullptr);  // nothing before initialisation
        runtime->Step();
        for (const std::string& b : c.buy) {
            // Searching backwards from position 0 can match only at the start, so this is a prefix
            // test. The prefix has six characters, and substr(6) turns "fetch:offer_1" into
            // "offer_1".
            if (b.rfind("fetch:", 0) == 0) {
                store.FetchAdditionalProducts({b.substr(6)}, [&] { listener->log.push_back("fetched"); },
                                              [&](InitializationFailureReason r) {
                                                  listener->log.push_back("fetch failed " +
                                                                          EnumInfo<InitializationFailureReason>::ToString(r));
                                              });
            } else {
                store.InitiatePurchase(b);
            }
            // Each entry gets its own frame, so a fetch is answered before the next entry tries to
            // buy what it brought. It also keeps the fetch callbacks, which borrow the listener by
            // reference, within this loop pass.
            runtime->Step();
        }
        EXPECT_EQ(listener->log, c.expected);
        EXPECT_EQ(store.completed, c.completed);
        EXPECT_EQ(store.pending, c.pending);
    }
}

TEST_F(FakeServicesTest, ThePurchasingListenerIsHeldWeakly) {
    FakePurchasing& store = InstallFake<FakePurchasing>();
    {
        // The inner scope holds the only strong reference, so the listener dies before the answer
        // is due. Initialisation still completes, because it does not depend on anyone hearing of
        // it.
        auto listener = MakeRef<Listener>();
        store.Initialize({"gems_1"}, listener);
    }
    runtime->Step();  // the listener is gone: the answer finds no one and nothing breaks
    EXPECT_TRUE(store.IsInitialized());
    EXPECT_EQ(store.StoreName(), "GooglePlay");
    EXPECT_EQ(store.calls, std::vector<std::string>{"Initialize(gems_1)"});
}

TEST_F(FakeServicesTest, AdMediationScriptedPaths) {
    using Outcome = FakeAdMediation::ShowOutcome;
    // loadFailures are the codes that loads fail with, and shows are the outcomes of showing. Left
    // empty, both mean success: the ad loads, gives its reward and is hidden. An ad that is not
    // loaded fails to display with -1, whereas a scripted display failure brings its own code,
    // such as 7. readyAfter is false throughout, as a shown ad is used up.
    struct Case {
        const char* name;
        std::vector<int32_t> loadFailures;
        std::vector<FakeAdMediation::ShowScript> shows;
        bool load;  // load before showing
        std::vector<std::string> expected;
        bool readyAfter;
    };
    const std::vector<Case> cases = {
        {"rewarded", {}, {}, true, {"loaded u", "reward u coins 1", "hidden u"}, false},
        {"clicked", {}, {{Outcome::Clicked, 0}}, true, {"loaded u", "clicked u", "reward u coins 1", "hidden u"}, false},
        {"closed early", {}, {{Outcome::Closed, 0}}, true, {"loaded u", "hidden u"}, false},
        {"display fails", {}, {{Outcome::DisplayFailed, 7}}, true, {"loaded u", "display failed u 7"}, false},
        {"load fails", {-1009}, {}, true, {"load failed u -1009", "display failed u -1"}, false},
        {"shown unloaded", {}, {}, false, {"display failed u -1"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture's list lives through the whole test, so it is emptied for each case. The
        // subscriptions below belong to the fake just installed and have to be made again for each
        // one.
        heard.clear();
        FakeAdMediation& ads = InstallFake<FakeAdMediation>();
        ads.RewardedAdLoaded += [this](const std::string& u, const AdInfo& i) {
            EXPECT_EQ(i.AdUnitIdentifier, u);
            heard.push_back("loaded " + u);
        };
        ads.RewardedAdLoadFailed += [this](const std::string& u, int32_t code) {
            heard.push_back("load failed " + u + " " + std::to_string(code));
        };
        ads.RewardedAdReceivedReward += [this](const std::string& u, const AdReward& r, const AdInfo&) {
            heard.push_back("reward " + u + " " + r.Label + " " + std::to_string(r.Amount));
        };
        ads.RewardedAdClicked += [this](const std::string& u, const AdInfo&) { heard.push_back("clicked " + u); };
        ads.RewardedAdHidden += [this](const std::string& u, const AdInfo&) { heard.push_back("hidden " + u); };
        ads.RewardedAdDisplayFailed += [this](const std::string& u, int32_t code, const AdInfo&) {
            heard.push_back("display failed " + u + " " + std::to_string(code));
        };
        ads.ScriptLoadFailures("u", c.loadFailures);
        ads.shows = c.shows;
        ads.InitializeSdk("key", std::nullopt);
        // Lets the SDK finish starting. A load requested earlier would be answered with a failure,
        // as the next test shows.
        runtime->Step();
        if (c.load) {
            ads.LoadRewardedAd("u");
            runtime->Step();
        }
        ads.ShowRewardedAd("u");
        runtime->Step();
        EXPECT_EQ(heard, c.expected);
        EXPECT_EQ(ads.IsRewardedAdReady("u"), c.readyAfter);
    }
}

TEST_F(FakeServicesTest, AdMediationReportsItsConsentOnceInitialisedAndLoadsNothingBefore) {
    FakeAdMediation& ads = InstallFake<FakeAdMediation>();
    ads.consentState = ConsentDialogState::Applies;
    std::vector<ConsentDialogState> told;
    ads.SdkInitialized += [&told](const SdkConfiguration& c) { told.push_back(c.consentDialogState); };
    ads.RewardedAdLoadFailed += [this](const std::string& u, int32_t) { heard.push_back("load failed " + u); };
    // The refused load is answered through the failure event, like any other load, and it is still
    // recorded in calls ahead of Initialize.
    ads.LoadRewardedAd("u");  // before the SDK started
    ads.InitializeSdk("key", std::string("42"));
    // InitializeSdk does not change the configuration at once: it reads Unknown until the Step,
    // and then the event and the getter both give Applies.
    EXPECT_EQ(ads.GetSdkConfiguration().consentDialogState, ConsentDialogState::Unknown);
    runtime->Step();
    EXPECT_EQ(told, std::vector<ConsentDialogState>{ConsentDialogState::Applies});
    EXPECT_EQ(ads.GetSdkConfiguration().consentDialogState, ConsentDialogState::Applies);
    EXPECT_EQ(heard, std::vector<std::string>{"load failed u"});
    EXPECT_EQ(ads.calls, (std::vector<std::string>{"Load(u)", "Initialize(key,42)"}));
    // A second failure script is consumed one load at a time.
    ads.ScriptLoadFailures("u", {3, 4});
    // The first load fails with 3, the second with 4, and the third finds the script empty and
    // succeeds. Two new failures and the one from before the start make 3 entries; the success is
    // not subscribed to and shows only as readiness.
    for (int i = 0; i < 3; ++i) ads.LoadRewardedAd("u");
    runtime->Step();
    EXPECT_EQ(heard.size(), 3u);
    EXPECT_TRUE(ads.IsRewardedAdReady("u"));
}

TEST_F(FakeServicesTest, AnalyticsServicesScriptedPaths) {
    // Each case sets three independent fakes and checks them together. The last flag also decides
    // whether an id line is expected at all.
    struct Case {
        const char* name;
        DependencyStatus dependencies;
        TrackingAuthorizationStatus tracking;
        bool advertisingSupported;
        std::vector<std::string> expected;
        std::string instance;
    };
    const std::vector<Case> cases = {
        {"all granted", DependencyStatus::Available, TrackingAuthorizationStatus::Authorized, true,
         {"dependencies Available", "tracking Authorized", "id 00000000-0000-0000-0000-000000000000 True"}, "[DEFAULT]"},
        {"all refused", DependencyStatus::UnavailableMissing, TrackingAuthorizationStatus::Denied, false,
         {"dependencies UnavailableMissing", "tracking Denied"}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        heard.clear();
        FakeAnalyticsService& typed = InstallFake<FakeAnalyticsService>();
        FakeBufferedAnalyticsService& buffered = InstallFake<FakeBufferedAnalyticsService>();
        FakeAdvertisingIdentifier& ids = InstallFake<FakeAdvertisingIdentifier>();
        typed.dependencyStatus = c.dependencies;
        buffered.trackingStatus = c.tracking;
        ids.supported = c.advertisingSupported;
        // The three requests are made in one frame, and their answers arrive in the order of
        // asking, which is the order in expected.
        typed.CheckAndFixDependenciesAsync(
            [this](DependencyStatus s) { heard.push_back("dependencies " + EnumInfo<DependencyStatus>::ToString(s)); });
        buffered.RequestTrackingAuthorization([this](TrackingAuthorizationStatus s) {
            heard.push_back("tracking " + EnumInfo<TrackingAuthorizationStatus>::ToString(s));
        });
        // The return value says at once whether an answer will come. When the identifier is
        // unsupported it is false and the callback is not run, so the refused case expects two
        // lines instead of three.
        const bool asked = ids.RequestAdvertisingIdentifier([this](const std::string& id, bool enabled, const std::string&) {
            heard.push_back("id " + id + (enabled ? " True" : " False"));
        });
        EXPECT_EQ(asked, c.advertisingSupported);
        EXPECT_TRUE(heard.empty());
        EXPECT_EQ(typed.DefaultInstance(), "");
        runtime->Step();
        EXPECT_EQ(heard, c.expected);
        // The instance appears with the answer of the dependency check, not with the call, and
        // only the Available case names one.
        EXPECT_EQ(typed.DefaultInstance(), c.instance);
    }
}

TEST_F(FakeServicesTest, AnalyticsServicesRecordEventsAndTheBufferHoldsThemUntilFlushed) {
    FakeAnalyticsService& typed = InstallFake<FakeAnalyticsService>();
    typed.LogEvent("e", {{"n", Boxed(int64_t{3})}, {"d", Boxed(0.5)}, {"t", Boxed("x")}});
    ASSERT_EQ(typed.events.size(), 1u);
    EXPECT_EQ(typed.events[0].parameters[0], (AnalyticsParameter{"n", Boxed(int64_t{3})}));
    // The service takes only its three kinds.
    EXPECT_THROW(typed.LogEvent("e", {{"b", Boxed(true)}}), ArgumentError);
    // An int32 is refused although an int64 would be accepted: kinds are matched exactly and not
    // widened. A refused event leaves no trace, so the count below is still 1.
    EXPECT_THROW(typed.LogEvent("e", {{"i", Boxed(int32_t{1})}}), ArgumentError);
    EXPECT_EQ(typed.events.size(), 1u);

    FakeBufferedAnalyticsService& buffered = InstallFake<FakeBufferedAnalyticsService>();
    EventParameters p;
    // The buffered service does accept a plain int, unlike the typed one above.
    p.Add("k", Boxed(1));
    buffered.ReportEvent("a", p);
    buffered.ReportEvent("b", p);
    EXPECT_EQ(buffered.buffered.size(), 2u);
    EXPECT_TRUE(buffered.sent.empty());
    buffered.SendEventsBuffer();
    // Reported after the flush, so it stays in the buffer while a and b have moved to sent in
    // their order. Its flushesBefore of 1 counts the flush that came before it.
    buffered.ReportEvent("c", p);
    ASSERT_EQ(buffered.sent.size(), 2u);
    EXPECT_EQ(buffered.sent[1].name, "b");
    ASSERT_EQ(buffered.buffered.size(), 1u);
    EXPECT_EQ(buffered.buffered[0].flushesBefore, 1);

    FakeAttributionService& attribution = InstallFake<FakeAttributionService>();
    TextParameters text;
    text.Add("af_revenue", "0.99");
    attribution.SendEvent("af_purchase", text);
    ASSERT_EQ(attribution.events.size(), 1u);
    EXPECT_EQ(attribution.events[0].parameters["af_revenue"], "0.99");
}

TEST_F(FakeServicesTest, CrashReportingAttachesTheLinesSinceTheLastReportAndObeysTheSwitch) {
    FakeCrashReporting& crashes = InstallFake<FakeCrashReporting>();
    crashes.Log("one");
    crashes.Log("two");
    crashes.RecordNonFatal("IoError", "disk full");
    crashes.Log("three");
    crashes.RecordNonFatal("JsonError", "bad table");
    crashes.SetCollectionEnabled(false);
    crashes.Log("hidden");
    crashes.RecordNonFatal("X", "hidden");
    crashes.ForceTestCrash();
    // A report takes the lines logged since the one before it, so the first holds one and two and
    // the second only three. With collection off, neither the line nor the error is kept: there
    // are still 2 reports and 3 lines. The forced crash is counted even then, but adds no report.
    ASSERT_EQ(crashes.reports.size(), 2u);
    EXPECT_EQ(crashes.reports[0].log, (std::vector<std::string>{"one", "two"}));
    EXPECT_EQ(crashes.reports[1].log, std::vector<std::string>{"three"});
    EXPECT_EQ(crashes.reports[1].type, "JsonError");
    EXPECT_EQ(crashes.lines.size(), 3u);
    EXPECT_FALSE(crashes.IsCollectionEnabled());
    EXPECT_EQ(crashes.forcedCrashes, 1);
}

TEST_F(FakeServicesTest, StoreUpdateScriptedPaths) {
    // start and complete are the results scripted for the two later calls. Availability comes
    // before the script: with nothing to update, StartUpdate answers ErrorUpdateUnavailable
    // although NoError was set, while CompleteUpdate still gives its scripted result.
    struct Case {
        const char* name;
        UpdateAvailability availability;
        AppUpdateErrorCode start, complete;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"updated", UpdateAvailability::UpdateAvailable, AppUpdateErrorCode::NoError, AppUpdateErrorCode::NoError,
         {"info UpdateAvailable 4", "start NoError", "complete NoError"}},
        {"nothing to update", UpdateAvailability::UpdateNotAvailable, AppUpdateErrorCode::NoError,
         AppUpdateErrorCode::ErrorUpdateNotDownloaded,
         {"info UpdateNotAvailable 4", "start ErrorUpdateUnavailable", "complete ErrorUpdateNotDownloaded"}},
        {"user declines", UpdateAvailability::UpdateAvailable, AppUpdateErrorCode::ErrorUserCanceled,
         AppUpdateErrorCode::ErrorUpdateFailed, {"info UpdateAvailable 4", "start ErrorUserCanceled", "complete ErrorUpdateFailed"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        heard.clear();
        FakeStoreUpdate& update = InstallFake<FakeStoreUpdate>();
        // The 4 is the update priority and returns as the number at the end of the info line.
        update.info = {c.availability, 4, AppUpdateErrorCode::NoError};
        update.startResult = c.start;
        update.completeResult = c.complete;
        update.GetAppUpdateInfo([this](const AppUpdateInfo& i) {
            heard.push_back("info " + EnumInfo<UpdateAvailability>::ToString(i.updateAvailability) + " " +
                            std::to_string(i.updatePriority));
        });
        runtime->Step();
        update.StartUpdate(AppUpdateType::Flexible,
                           [this](AppUpdateErrorCode e) { heard.push_back("start " + EnumInfo<AppUpdateErrorCode>::ToString(e)); });
        runtime->Step();
        update.CompleteUpdate(
            [this](AppUpdateErrorCode e) { heard.push_back("complete " + EnumInfo<AppUpdateErrorCode>::ToString(e)); });
        runtime->Step();
        EXPECT_EQ(heard, c.expected);
        // Calls are recorded whatever their result, so this list is the same for all cases,
        // including the declined update.
        EXPECT_EQ(update.calls, (std::vector<std::string>{"Info", "Start(Flexible)", "Complete"}));
    }
}

TEST_F(FakeServicesTest, ReviewScriptedPaths) {
    // request and launch are the scripted results, and launched counts flows that were really
    // shown. A failed request leaves nothing to launch, so "no store" ends in ErrorLaunchingFlow
    // although its launch is set to NoError. A launch that fails by script is not counted either.
    struct Case {
        const char* name;
        ReviewErrorCode request, launch;
        std::vector<std::string> expected;
        int32_t launched;
    };
    const std::vector<Case> cases = {
        {"shown", ReviewErrorCode::NoError, ReviewErrorCode::NoError, {"request NoError", "launch NoError"}, 1},
        {"no store", ReviewErrorCode::PlayStoreNotFound, ReviewErrorCode::NoError,
         {"request PlayStoreNotFound", "launch ErrorLaunchingFlow"}, 0},
        {"launch fails", ReviewErrorCode::NoError, ReviewErrorCode::ErrorLaunchingFlow,
         {"request NoError", "launch ErrorLaunchingFlow"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        heard.clear();
        FakeReview& review = InstallFake<FakeReview>();
        review.requestResult = c.request;
        review.launchResult = c.launch;
        review.RequestReviewFlow([this](ReviewErrorCode e) { heard.push_back("request " + EnumInfo<ReviewErrorCode>::ToString(e)); });
        runtime->Step();
        review.LaunchReviewFlow([this](ReviewErrorCode e) { heard.push_back("launch " + EnumInfo<ReviewErrorCode>::ToString(e)); });
        runtime->Step();
        EXPECT_EQ(heard, c.expected);
        EXPECT_EQ(review.launched, c.launched);
    }
}

TEST_F(FakeServicesTest, LocalNotificationsAreKeptByIdAndReplacedOrRemoved) {
    FakeLocalNotifications& notes = InstallFake<FakeLocalNotifications>();
    const DateTime at(2026, 1, 2, 10, 0, 0);
    notes.Schedule(1, at, "Energy", "Full", "Play now");
    notes.Schedule(2, at.AddHours(1), "Chest", "Ready", "");
    // Using id 1 again replaces the first entry as a whole, with text, body and time, so the count
    // is 2 and not 3. The new time is 10:00 plus two hours.
    notes.Schedule(1, at.AddHours(2), "Energy", "Full again", "Come back");
    ASSERT_EQ(notes.scheduled.Count(), 2);
    EXPECT_EQ(notes.scheduled[1].text, "Full again");
    EXPECT_EQ(notes.scheduled[1].body, "Come back");
    EXPECT_EQ(notes.scheduled[1].fireTime, at.AddHours(2));
    notes.Remove(2);
    notes.Remove(9);  // unknown ids are ignored
    EXPECT_FALSE(notes.scheduled.ContainsKey(2));
    notes.RemoveAll();
    EXPECT_EQ(notes.scheduled.Count(), 0);
    // Three schedules, two removals and one RemoveAll make 6. Removing the unknown id 9 had no
    // effect, but the call is recorded all the same.
    EXPECT_EQ(notes.calls.size(), 6u);
}

}  // namespace
}  // namespace platform::services
