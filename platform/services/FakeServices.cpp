/*
 * Implements the platform's outside services in memory, for purchases, ads, analytics, crash
 * reports, updates, reviews and notifications. A request is noted as it is made, while its answer
 * is posted to `answers` under a label, and the callback, listener call or event happens only when
 * that posted answer runs. Outcomes come from fields set beforehand, mostly read when the answer
 * runs, so a change made between request and answer still counts. Calls that have no answer, such
 * as logging events or scheduling notifications, take effect at once. The specialisations at the
 * end bind each service interface to its class here.
 */
#include "platform/services/FakeServices.h"

#include <algorithm>
#include <utility>

#include "platform/base/Exception.h"
#include "platform/text/Number.h"

namespace platform::services {

namespace {
// Comma-separated ids for the call log: "a" and "b" give "a,b".
std::string Joined(const std::vector<std::string>& ids) {
    std::string text;
    for (size_t i = 0; i < ids.size(); ++i) text += (i ? "," : "") + ids[i];
    return text;
}
}  // namespace

// ---- Purchasing

void FakePurchasing::DefineProduct(Product product) {
    // Defining the same id again replaces the earlier definition, but a product already in the
    // catalogue keeps its old data, because AddToCatalogue skips ids it has.
    const std::string id = product.id;
    defined_[id] = std::move(product);
}

// Ids already listed are left alone, so a repeated fetch does not wipe the transaction id and
// receipt that Complete wrote into the entry.
void FakePurchasing::AddToCatalogue(const std::vector<std::string>& ids) {
    for (const std::string& id : ids) {
        if (catalogue_.ContainsKey(id)) continue;
        Product product;
        // An id nobody defined still becomes a purchasable product, priced 0.99 USD, so
        // definitions are needed only where the details matter.
        if (!defined_.TryGetValue(id, product)) {
            product.id = id;
            product.storeSpecificId = id;
            product.availableToPurchase = true;
            product.metadata = {Decimal::Parse("0.99"), "USD", "$0.99"};
        }
        catalogue_.Add(id, std::move(product));
    }
}

// The listener is held weakly and locked when the answer runs. If it is gone by then, the
// catalogue is still filled and the store still counts as initialized. A set initializeFailure
// leaves both the catalogue and that flag untouched.
void FakePurchasing::Initialize(const std::vector<std::string>& consumableIds, WeakRef<IStoreListener> listener) {
    calls.push_back("Initialize(" + Joined(consumableIds) + ")");
    listener_ = listener;
    answers.Post("initialize", [this, consumableIds] {
        Ref<IStoreListener> l = listener_.lock();
        if (initializeFailure) {
            if (l) l->OnInitializeFailed(*initializeFailure);
            return;
        }
        AddToCatalogue(consumableIds);
        // Set before the listener is told, because GetProduct returns null until then and the
        // listener may look up products inside OnInitialized.
        initialized_ = true;
        if (l) l->OnInitialized(*this);
    });
}

void FakePurchasing::FetchAdditionalProducts(const std::vector<std::string>& consumableIds, Delegate<void()> onSuccess,
                                             Delegate<void(InitializationFailureReason)> onFailure) {
    calls.push_back("Fetch(" + Joined(consumableIds) + ")");
    answers.Post("fetch", [this, consumableIds, onSuccess, onFailure] {
        // Initialization is tested when the answer runs, so a fetch requested too early still
        // succeeds if the store has started by then. A scripted fetchFailure takes precedence over
        // the PurchasingUnavailable reason.
        if (fetchFailure || !initialized_) {
            if (onFailure) onFailure(fetchFailure.value_or(InitializationFailureReason::PurchasingUnavailable));
            return;
        }
        AddToCatalogue(consumableIds);
        if (onSuccess) onSuccess();
    });
}

// The result points at the catalogue's own entry, which a later purchase of that product changes;
// copy it to keep the present state.
const Product* FakePurchasing::GetProduct(const std::string& productId) const {
    if (!initialized_) return nullptr;
    return catalogue_.Find(productId);
}

void FakePurchasing::InitiatePurchase(const std::string& productId) {
    calls.push_back("Purchase(" + productId + ")");
    answers.Post("purchase " + productId, [this, productId] {
        Ref<IStoreListener> l = listener_.lock();
        if (!l) return;
        const Product* product = GetProduct(productId);
        PurchaseFailureReason reason = PurchaseFailureReason::Unknown;
        // The checks go from general to specific: store not started, product unknown or not for
        // sale, then a failure scripted for this id. TryGetValue both tests for the script and
        // fills in the reason. The script is not used up, so the id keeps failing while its entry
        // stays.
        if (!initialized_) {
            reason = PurchaseFailureReason::PurchasingUnavailable;
        } else if (!product || !product->availableToPurchase) {
            reason = PurchaseFailureReason::ProductUnavailable;
        } else if (!purchaseFailures.TryGetValue(productId, reason)) {
            Complete(productId);
            return;
        }
        // Before initialization, or for an unknown id, there is no entry to copy, so a bare
        // product is built to tell the listener which id failed.
        Product failed = product ? *product : Product{productId, productId, false, {}, {}};
        l->OnPurchaseFailed(failed, reason);
    });
}

// Brings in a purchase that was not started through InitiatePurchase: no call is noted, and
// neither availableToPurchase nor purchaseFailures is consulted. It is dropped if the store has
// not started or the id is not in the catalogue.
void FakePurchasing::DeliverPurchase(const std::string& productId) {
    answers.Post("purchase " + productId, [this, productId] {
        if (GetProduct(productId)) Complete(productId);
    });
}

// Both callers have found the product in the catalogue first. The entry keeps just its latest
// transaction, so buying one product twice yields T1 and then T2, and the copies given to Deliver
// tell the two apart.
void FakePurchasing::Complete(const std::string& productId) {
    Product& product = catalogue_[productId];
    product.transactionID = "T" + std::to_string(++transactions_);
    product.receipt = "{\"Store\":\"" + storeName + "\",\"TransactionID\":\"" + product.transactionID +
                      "\",\"Payload\":\"" + productId + "\"}";
    const Product copy = product;  // the listener may fetch more products meanwhile
    Deliver(copy);
}

// `open` holds the purchases awaiting completion, matched by transaction id and not product id,
// since one consumable can have several at once.
void FakePurchasing::Deliver(const Product& product) {
    Ref<IStoreListener> l = listener_.lock();
    if (!l) return;
    const bool known = std::any_of(open.begin(), open.end(),
                                   [&](const Product& p) { return p.transactionID == product.transactionID; });
    // Added before the listener is called, so that a ConfirmPendingPurchase made inside
    // ProcessPurchase finds it. A redelivered purchase is already there and is not added twice.
    if (!known) open.push_back(product);
    if (l->ProcessPurchase(product) == PurchaseProcessingResult::Complete) {
        std::erase_if(open, [&](const Product& p) { return p.transactionID == product.transactionID; });
        completed.push_back(product.id);
    } else {
        // The purchase stays in `open` until it is confirmed or a redelivery is answered with
        // Complete. Each delivery left pending adds an entry here, so one purchase redelivered
        // once can appear twice.
        pending.push_back(product.id);
    }
}

void FakePurchasing::RedeliverPending() {
    answers.Post("redeliver", [this] {
        // Walks a copy, because Deliver and confirmations from the listener change `open` during
        // the loop.
        const std::vector<Product> still = open;
        for (const Product& product : still) Deliver(product);
    });
}

void FakePurchasing::ConfirmPendingPurchase(const Product& product) {
    calls.push_back("Confirm(" + product.id + ")");
    // Comparing sizes shows whether anything was removed: confirming an unknown or already
    // confirmed transaction is noted in `calls` but adds nothing to `completed`.
    const auto before = open.size();
    std::erase_if(open, [&](const Product& p) { return p.transactionID == product.transactionID; });
    if (open.size() != before) completed.push_back(product.id);
}

// ---- Ad mediation

void FakeAdMediation::ScriptLoadFailures(const std::string& adUnitId, std::vector<int32_t> codes) {
    // Codes are appended and used one per answered load of this ad unit. A 0 lets that load
    // succeed: after initialization, {3, 0, 5} gives a failure with 3, a success, a failure with
    // 5, and successes from then on.
    std::vector<int32_t>& queue = loadFailures_[adUnitId];
    queue.insert(queue.end(), codes.begin(), codes.end());
}

void FakeAdMediation::InitializeSdk(const std::string& key, const std::optional<std::string>& user) {
    calls.push_back("Initialize(" + key + "," + user.value_or("") + ")");
    sdkKey = key;
    userId = user;
    answers.Post("initialize", [this] {
        // Must come before the event, as GetSdkConfiguration reports consentState only once this
        // is set.
        initialized_ = true;
        SdkInitialized.Invoke(GetSdkConfiguration());
    });
}

SdkConfiguration FakeAdMediation::GetSdkConfiguration() const {
    SdkConfiguration configuration;
    if (initialized_) configuration.consentDialogState = consentState;
    return configuration;
}

AdInfo FakeAdMediation::Info(const std::string& adUnitId) const { return AdInfo{adUnitId, networkName, "", 0.0}; }

void FakeAdMediation::LoadRewardedAd(const std::string& adUnitId) {
    calls.push_back("Load(" + adUnitId + ")");
    answers.Post("load " + adUnitId, [this, adUnitId] {
        int32_t code = 0;
        // The code is taken when the answer runs, and also before initialization, where a nonzero
        // scripted code is reported in place of -1.
        if (std::vector<int32_t>* queue = loadFailures_.Find(adUnitId); queue && !queue->empty()) {
            code = queue->front();
            queue->erase(queue->begin());
        }
        if (!initialized_ && code == 0) code = -1;  // the SDK loads nothing before it started
        if (code != 0) {
            RewardedAdLoadFailed.Invoke(adUnitId, code);
            return;
        }
        // Marked ready first, so a handler of RewardedAdLoaded already sees the ad as ready.
        ready_.Add(adUnitId);
        RewardedAdLoaded.Invoke(adUnitId, Info(adUnitId));
    });
}

bool FakeAdMediation::IsRewardedAdReady(const std::string& adUnitId) const { return ready_.Contains(adUnitId); }

void FakeAdMediation::ShowRewardedAd(const std::string& adUnitId) {
    calls.push_back("Show(" + adUnitId + ")");
    // The script is taken at the call, not at the answer, so scripts pair with shows in call
    // order. With none left, a default ShowScript decides.
    ShowScript script;
    if (!shows.empty()) {
        script = shows.front();
        shows.erase(shows.begin());
    }
    answers.Post("show " + adUnitId, [this, adUnitId, script] {
        const AdInfo info = Info(adUnitId);
        // Readiness is judged when the answer runs. A scripted DisplayFailed reports its own
        // errorCode even if no ad was loaded; otherwise a missing ad reports -1.
        if (!ready_.Contains(adUnitId) || script.outcome == ShowOutcome::DisplayFailed) {
            ready_.Remove(adUnitId);
            RewardedAdDisplayFailed.Invoke(adUnitId, script.outcome == ShowOutcome::DisplayFailed ? script.errorCode : -1,
                                           info);
            return;
        }
        // A shown ad is used up before any event is raised, so handlers see it as not ready and
        // another load is needed. Clicked raises click, reward, hidden; Closed raises hidden
        // alone; other outcomes reaching this point raise reward, then hidden.
        ready_.Remove(adUnitId);
        if (script.outcome == ShowOutcome::Clicked) RewardedAdClicked.Invoke(adUnitId, info);
        if (script.outcome != ShowOutcome::Closed) RewardedAdReceivedReward.Invoke(adUnitId, reward, info);
        RewardedAdHidden.Invoke(adUnitId, info);
    });
}

// ---- Analytics

void FakeAnalyticsService::CheckAndFixDependenciesAsync(Delegate<void(DependencyStatus)> onChecked) {
    ++dependencyChecks;
    answers.Post("dependencies", [this, onChecked] {
        // Filled in before the callback, which can therefore read DefaultInstance() straight away.
        if (dependencyStatus == DependencyStatus::Available) defaultInstance_ = "[DEFAULT]";
        if (onChecked) onChecked(dependencyStatus);
    });
}

void FakeAnalyticsService::LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) {
    // All parameters are checked before the event is stored, so a refused event leaves nothing in
    // `events`.
    for (const AnalyticsParameter& p : parameters)
        if (!p.value.Is<int64_t>() && !p.value.Is<double>() && !p.value.Is<std::string>())
            throw ArgumentError("parameters", "An event parameter must be an int64, a double or a text: " + p.name);
    events.push_back({name, parameters});
}

void FakeAttributionService::SendEvent(const std::string& name, const TextParameters& parameters) {
    events.push_back({name, parameters});
}

void FakeBufferedAnalyticsService::ReportEvent(const std::string& name, const EventParameters& parameters) {
    // The event carries the number of flushes made before it: one reported after two flushes
    // carries 2 and leaves with the third.
    buffered.push_back({name, parameters, flushes});
}

void FakeBufferedAnalyticsService::SendEventsBuffer() {
    // Counts each request to flush, even with an empty buffer.
    ++flushes;
    for (ReportedEvent& e : buffered) sent.push_back(std::move(e));
    buffered.clear();
}

void FakeBufferedAnalyticsService::RequestTrackingAuthorization(Delegate<void(TrackingAuthorizationStatus)> onStatus) {
    ++trackingRequests;
    answers.Post("tracking", [this, onStatus] {
        if (onStatus) onStatus(trackingStatus);
    });
}

// An unsupported platform is answered by the return value alone, and onAnswer is not called; the
// request is counted either way.
bool FakeAdvertisingIdentifier::RequestAdvertisingIdentifier(
    Delegate<void(const std::string&, bool, const std::string&)> onAnswer) {
    ++requests;
    if (!supported) return false;
    answers.Post("advertising id", [this, onAnswer] {
        if (onAnswer) onAnswer(advertisingId, trackingEnabled, error);
    });
    return true;
}

// ---- Crash reporting

void FakeCrashReporting::RecordNonFatal(const std::string& type, const std::string& message) {
    // With collection off, the report is dropped and the lines gathered so far stay for the next
    // recorded one.
    if (!collection_) return;
    // The lines move into this report, so each is attached once: after two lines and two reports,
    // the first report has both and the second none. Clearing afterwards gives the moved-from list
    // a definite empty state.
    reports.push_back({type, message, std::move(sinceReport_)});
    sinceReport_.clear();
}

void FakeCrashReporting::Log(const std::string& line) {
    if (!collection_) return;
    // `lines` keeps the full log, while sinceReport_ is emptied by each recorded report.
    lines.push_back(line);
    sinceReport_.push_back(line);
}

// ---- Store update and review

void FakeStoreUpdate::GetAppUpdateInfo(Delegate<void(const AppUpdateInfo&)> onInfo) {
    calls.push_back("Info");
    answers.Post("info", [this, onInfo] {
        if (onInfo) onInfo(info);
    });
}

void FakeStoreUpdate::StartUpdate(AppUpdateType type, Delegate<void(AppUpdateErrorCode)> onDone) {
    calls.push_back("Start(" + EnumInfo<AppUpdateType>::ToString(type) + ")");
    answers.Post("start", [this, onDone] {
        // A scripted error is passed on as it is. NoError holds only while `info` says an update
        // is available; otherwise the answer is ErrorUpdateUnavailable.
        AppUpdateErrorCode result = startResult;
        if (result == AppUpdateErrorCode::NoError && info.updateAvailability != UpdateAvailability::UpdateAvailable)
            result = AppUpdateErrorCode::ErrorUpdateUnavailable;
        if (onDone) onDone(result);
    });
}

void FakeStoreUpdate::CompleteUpdate(Delegate<void(AppUpdateErrorCode)> onDone) {
    calls.push_back("Complete");
    answers.Post("complete", [this, onDone] {
        if (onDone) onDone(completeResult);
    });
}

void FakeReview::RequestReviewFlow(Delegate<void(ReviewErrorCode)> onReady) {
    calls.push_back("Request");
    answers.Post("request", [this, onReady] {
        // Follows the latest request, so a failed one also withdraws a flow prepared earlier.
        prepared_ = requestResult == ReviewErrorCode::NoError;
        if (onReady) onReady(requestResult);
    });
}

void FakeReview::LaunchReviewFlow(Delegate<void(ReviewErrorCode)> onDone) {
    calls.push_back("Launch");
    answers.Post("launch", [this, onDone] {
        // After one successful request, a first launch yields launchResult and a second yields
        // ErrorLaunchingFlow. A launch that fails uses up the prepared flow too.
        ReviewErrorCode result = prepared_ ? launchResult : ReviewErrorCode::ErrorLaunchingFlow;
        prepared_ = false;  // a flow is launched once
        if (result == ReviewErrorCode::NoError) ++launched;
        if (onDone) onDone(result);
    });
}

// ---- Local notifications

void FakeLocalNotifications::Schedule(int32_t id, const DateTime& fireTime, const std::string& title,
                                      const std::string& text, const std::string& body) {
    calls.push_back("Schedule(" + std::to_string(id) + ")");
    // Scheduling an id again replaces its notification, so the old entry goes before the new one
    // is added.
    scheduled.Remove(id);
    scheduled.Add(id, Scheduled{fireTime, title, text, body});
}

void FakeLocalNotifications::Remove(int32_t id) {
    calls.push_back("Remove(" + std::to_string(id) + ")");
    scheduled.Remove(id);
}

void FakeLocalNotifications::RemoveAll() {
    calls.push_back("RemoveAll");
    scheduled.Clear();
}

// ---- Defaults: the headless build has no other implementation.

template <>
Ref<IPurchasing> MakeDefaultService<IPurchasing>() { return MakeRef<FakePurchasing>(); }
// Each call makes a new object, so scripts and records set on one instance are not seen through
// another.
template <>
Ref<IAdMediation> MakeDefaultService<IAdMediation>() { return MakeRef<FakeAdMediation>(); }
template <>
Ref<IAnalyticsService> MakeDefaultService<IAnalyticsService>() { return MakeRef<FakeAnalyticsService>(); }
template <>
Ref<IAttributionService> MakeDefaultService<IAttributionService>() { return MakeRef<FakeAttributionService>(); }
template <>
Ref<IBufferedAnalyticsService> MakeDefaultService<IBufferedAnalyticsService>() {
    return MakeRef<FakeBufferedAnalyticsService>();
}
template <>
Ref<IAdvertisingIdentifier> MakeDefaultService<IAdvertisingIdentifier>() { return MakeRef<FakeAdvertisingIdentifier>(); }
template <>
Ref<ICrashReporting> MakeDefaultService<ICrashReporting>() { return MakeRef<FakeCrashReporting>(); }
template <>
Ref<IStoreUpdate> MakeDefaultService<IStoreUpdate>() { return MakeRef<FakeStoreUpdate>(); }
template <>
Ref<IReview> MakeDefaultService<IReview>() { return MakeRef<FakeReview>(); }
template <>
Ref<ILocalNotifications> MakeDefaultService<ILocalNotifications>() { return MakeRef<FakeLocalNotifications>(); }

}  // namespace platform::services
