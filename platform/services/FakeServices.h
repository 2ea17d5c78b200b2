#pragma once
// The recording, scriptable fakes of the outside services: the headless implementation the game
// runs against, and what tests script and inspect. Every answer goes through PendingAnswers, so
// it arrives on a later frame (or when a test releases it). Defaults answer with success.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/Dictionary.h"
#include "platform/base/HashSet.h"
#include "platform/services/AdMediation.h"
#include "platform/services/Analytics.h"
#include "platform/services/CrashReporting.h"
#include "platform/services/LocalNotifications.h"
#include "platform/services/PendingAnswers.h"
#include "platform/services/Purchasing.h"
#include "platform/services/StoreUpdate.h"
#include "platform/time/DateTime.h"

namespace platform::services {

class FakePurchasing final : public IPurchasing {
public:
    using Interface = IPurchasing;

    // What the store knows of a product id; ids the store was given without one get
    // {available, 0.99 "USD" "$0.99", store id = id}.
    void DefineProduct(Product product);
    // Initialisation and fetches fail with these reasons while set.
    std::optional<InitializationFailureReason> initializeFailure;
    std::optional<InitializationFailureReason> fetchFailure;
    // Purchases of these ids fail with the reason given.
    Dictionary<std::string, PurchaseFailureReason> purchaseFailures;
    std::string storeName = "GooglePlay";

    // A completed purchase reported by the store without a request in this run.
    void DeliverPurchase(const std::string& productId);
    // Delivers again, with their transactions and receipts, the purchases still pending (as the
    // store does when it initialises in the next run).
    void RedeliverPending();

    // What the game asked for, in order: "Initialize(a,b)", "Fetch(c)", "Purchase(a)".
    std::vector<std::string> calls;
    // Purchases the listener completed, and those it left pending, by product id.
    std::vector<std::string> completed;
    std::vector<std::string> pending;
    // The transactions still open at the store, in delivery order.
    std::vector<Product> open;
    PendingAnswers answers;

    void Initialize(const std::vector<std::string>& consumableIds, WeakRef<IStoreListener> listener) override;
    bool IsInitialized() const override { return initialized_; }
    void FetchAdditionalProducts(const std::vector<std::string>& consumableIds, Delegate<void()> onSuccess,
                                 Delegate<void(InitializationFailureReason)> onFailure) override;
    const Product* GetProduct(const std::string& productId) const override;
    void InitiatePurchase(const std::string& productId) override;
    void ConfirmPendingPurchase(const Product& product) override;
    std::string StoreName() const override { return storeName; }

private:
    void AddToCatalogue(const std::vector<std::string>& ids);
    void Complete(const std::string& productId);
    void Deliver(const Product& product);

    Dictionary<std::string, Product> defined_;
    Dictionary<std::string, Product> catalogue_;
    WeakRef<IStoreListener> listener_;
    bool initialized_ = false;
    int32_t transactions_ = 0;
};

class FakeAdMediation final : public IAdMediation {
public:
    using Interface = IAdMediation;

    enum class ShowOutcome { Rewarded, Clicked, Closed, DisplayFailed };
    struct ShowScript {
        ShowOutcome outcome = ShowOutcome::Rewarded;
        int32_t errorCode = 0;  // DisplayFailed
    };

    ConsentDialogState consentState = ConsentDialogState::DoesNotApply;
    bool userConsent = false;
    AdReward reward{"coins", 1};
    std::string networkName = "FakeNetwork";
    // Loads of a unit fail with these codes, one per load, before loads succeed again.
    void ScriptLoadFailures(const std::string& adUnitId, std::vector<int32_t> codes);
    // The outcomes of the next shows, oldest first; a show without a script is Rewarded.
    std::vector<ShowScript> shows;

    // "Initialize(key,user)", "Load(unit)", "Show(unit)", "SetHasUserConsent(true|false)"
    std::vector<std::string> calls;
    std::string sdkKey;
    std::optional<std::string> userId;
    PendingAnswers answers;

    void InitializeSdk(const std::string& key, const std::optional<std::string>& user) override;
    bool IsInitialized() const override { return initialized_; }
    SdkConfiguration GetSdkConfiguration() const override;
    bool HasUserConsent() const override { return userConsent; }
    void SetHasUserConsent(bool hasUserConsent) override {
        calls.push_back(std::string("SetHasUserConsent(") + (hasUserConsent ? "true" : "false") + ")");
        userConsent = hasUserConsent;
    }
    void LoadRewardedAd(const std::string& adUnitId) override;
    bool IsRewardedAdReady(const std::string& adUnitId) const override;
    void ShowRewardedAd(const std::string& adUnitId) override;

private:
    AdInfo Info(const std::string& adUnitId) const;

    Dictionary<std::string, std::vector<int32_t>> loadFailures_;
    HashSet<std::string> ready_;
    bool initialized_ = false;
};

class FakeAnalyticsService final : public IAnalyticsService {
public:
    using Interface = IAnalyticsService;

    DependencyStatus dependencyStatus = DependencyStatus::Available;
    struct LoggedEvent {
        std::string name;
        std::vector<AnalyticsParameter> parameters;
    };
    std::vector<LoggedEvent> events;
    int32_t dependencyChecks = 0;
    PendingAnswers answers;

    void CheckAndFixDependenciesAsync(Delegate<void(DependencyStatus)> onChecked) override;
    std::string DefaultInstance() const override { return defaultInstance_; }
    void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) override;

private:
    std::string defaultInstance_;
};

class FakeAttributionService final : public IAttributionService {
public:
    using Interface = IAttributionService;
    struct SentEvent {
        std::string name;
        TextParameters parameters;
    };
    std::vector<SentEvent> events;

    void SendEvent(const std::string& name, const TextParameters& parameters) override;
};

class FakeBufferedAnalyticsService final : public IBufferedAnalyticsService {
public:
    using Interface = IBufferedAnalyticsService;

    TrackingAuthorizationStatus trackingStatus = TrackingAuthorizationStatus::Authorized;
    struct ReportedEvent {
        std::string name;
        EventParameters parameters;
        int32_t flushesBefore = 0;  // flushes asked for before this event was reported
    };
    // Events wait in the buffer until a flush moves them to `sent`.
    std::vector<ReportedEvent> buffered;
    std::vector<ReportedEvent> sent;
    std::vector<Revenue> revenues;
    int32_t flushes = 0;
    int32_t trackingRequests = 0;
    PendingAnswers answers;

    void Activate() override { activated_ = true; }
    bool IsActivated() const override { return activated_; }
    void ReportEvent(const std::string& name, const EventParameters& parameters) override;
    void ReportRevenue(const Revenue& revenue) override { revenues.push_back(revenue); }
    void SendEventsBuffer() override;
    void RequestTrackingAuthorization(Delegate<void(TrackingAuthorizationStatus)> onStatus) override;

private:
    bool activated_ = false;
};

class FakeAdvertisingIdentifier final : public IAdvertisingIdentifier {
public:
    using Interface = IAdvertisingIdentifier;
    bool supported = true;
    std::string advertisingId = "00000000-0000-0000-0000-000000000000";
    bool trackingEnabled = true;
    std::string error;
    int32_t requests = 0;
    PendingAnswers answers;

    bool RequestAdvertisingIdentifier(
        Delegate<void(const std::string&, bool, const std::string&)> onAnswer) override;
};

class FakeCrashReporting final : public ICrashReporting {
public:
    using Interface = ICrashReporting;
    struct NonFatal {
        std::string type;
        std::string message;
        std::vector<std::string> log;  // the lines logged since the previous report
    };
    std::vector<NonFatal> reports;
    std::vector<std::string> lines;  // every line logged
    int32_t forcedCrashes = 0;

    void RecordNonFatal(const std::string& type, const std::string& message) override;
    void Log(const std::string& line) override;
    void SetCollectionEnabled(bool enabled) override { collection_ = enabled; }
    bool IsCollectionEnabled() const override { return collection_; }
    // Recorded only; the headless build never crashes on purpose.
    void ForceTestCrash() override { ++forcedCrashes; }

private:
    std::vector<std::string> sinceReport_;
    bool collection_ = true;
};

class FakeStoreUpdate final : public IStoreUpdate {
public:
    using Interface = IStoreUpdate;
    AppUpdateInfo info{UpdateAvailability::UpdateNotAvailable, 0, AppUpdateErrorCode::NoError};
    AppUpdateErrorCode startResult = AppUpdateErrorCode::NoError;
    AppUpdateErrorCode completeResult = AppUpdateErrorCode::NoError;
    std::vector<std::string> calls;  // "Info", "Start(Flexible)", "Complete"
    PendingAnswers answers;

    void GetAppUpdateInfo(Delegate<void(const AppUpdateInfo&)> onInfo) override;
    void StartUpdate(AppUpdateType type, Delegate<void(AppUpdateErrorCode)> onDone) override;
    void CompleteUpdate(Delegate<void(AppUpdateErrorCode)> onDone) override;
};

class FakeReview final : public IReview {
public:
    using Interface = IReview;
    ReviewErrorCode requestResult = ReviewErrorCode::NoError;
    ReviewErrorCode launchResult = ReviewErrorCode::NoError;
    std::vector<std::string> calls;  // "Request", "Launch"
    int32_t launched = 0;            // flows the user saw
    PendingAnswers answers;

    void RequestReviewFlow(Delegate<void(ReviewErrorCode)> onReady) override;
    void LaunchReviewFlow(Delegate<void(ReviewErrorCode)> onDone) override;

private:
    bool prepared_ = false;
};

class FakeLocalNotifications final : public ILocalNotifications {
public:
    using Interface = ILocalNotifications;
    struct Scheduled {
        DateTime fireTime;
        std::string title;
        std::string text;
        std::string body;
    };
    // By id, in scheduling order.
    Dictionary<int32_t, Scheduled> scheduled;
    std::vector<std::string> calls;  // "Schedule(3)", "Remove(3)", "RemoveAll"

    void Schedule(int32_t id, const DateTime& fireTime, const std::string& title, const std::string& text,
                  const std::string& body) override;
    void Remove(int32_t id) override;
    void RemoveAll() override;
};

}  // namespace platform::services
