/*
 * Takes a store delivery through grant, forced save, store confirmation and server report, in that
 * order. TryTakePurchase returns false, before granting anything, while the save, shop or offer
 * tables it needs are not ready; the hooks set by Install retry pending purchases when the shop or
 * the offers' products become ready. SaveGranted adds a record to the save and confirms the
 * purchase from the save's callback, which then starts the report pass. The awaitingSave_ list and
 * the saved records together keep a repeated delivery from being granted twice. ReportLoop removes
 * a record once the server has taken it.
 */
#include "activities/purchases/InAppPurchases.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "activities_common/TrackableConfig.h"
#include "activities/offers/IOfferBehaviour.h"
#include "activities/offers/OffersConfig.h"
#include "activities/offers/OffersHelper.h"
#include "core/Contexts.h"
#include "core/activities/OfferData.h"
#include "core/contexts/OffersContext.h"
#include "core/contexts/PlayerDataContext.h"
#include "core/data/DataTypes.h"
#include "core/data/ProductDesc.h"
#include "core/data/SessionData.h"
#include "core/data/ShopBlock.h"
#include "core/data/StatisticAction.h"
#include "core/generated/NetworkContext.h"
#include "core/generated/PluginsContext.h"
#include "core/helpers/RemoteConfigSource.h"
#include "core/resources/ContextsResources.h"
#include "platform/rx/Disposable.h"
#include "platform/rx/Observable.h"
#include "platform/json/Json.h"
#include "platform/log/Log.h"
#include "platform/services/Services.h"
#include "platform/tasks/Async.h"
#include "platform/tasks/Task.h"
#include "services/analytics/AnalyticsManager.h"
#include "services/analytics/ShopAnalyticData.h"
#include "services/network/NetworkClient.h"

namespace game {

namespace {

using platform::services::Product;

// Every key a saved purchase must have: a record missing one cannot be reported, so the text is
// refused rather than read with a blank field.
constexpr const char* UnreportedKeys[] = {"ProductId", "TransactionId", "Receipt"};

// Fetched anew at each use instead of being kept, because a coroutine may resume after the
// contexts are gone; null then.
PlayerDataContext* SharedData() {
    const platform::Ref<Contexts>& contexts = Contexts::sharedInstance();
    return contexts ? contexts->playerData() : nullptr;
}

// The unreported purchases of the save; none while no save is loaded. A text that does not read
// is logged and dropped: the purchases it held were granted already.
std::vector<UnreportedPurchase> LoadUnreported(PlayerDataContext& data) {
    std::vector<UnreportedPurchase> records;
    const std::string text = data.GetStringValue(InAppPurchases::UnreportedKey, "");
    if (text.empty()) return records;
    std::string error;
    if (!ReadUnreportedPurchases(text, records, error))
        platform::Debug::LogError("The unreported purchases in the save do not read (" + error + "); dropped.");
    return records;
}

// Replaces the whole list, so callers load the current one, change it and pass it back. An empty
// list removes the entry instead of storing an empty array.
void StoreUnreported(PlayerDataContext& data, const std::vector<UnreportedPurchase>& records) {
    if (records.empty()) data.RemoveKey(InAppPurchases::UnreportedKey);
    else data.SetStringValue(InAppPurchases::UnreportedKey, WriteUnreportedPurchases(records));
}

// A purchase without a transaction ID matches nothing: otherwise two separate purchases of one
// product, both with blank IDs, would pass for the same one and the second would not be granted.
bool SameTransaction(const UnreportedPurchase& record, const Product& purchase) {
    return !purchase.transactionID.empty() && record.TransactionId == purchase.transactionID &&
           record.ProductId == purchase.id;
}

// Null while there are no contexts or no manager component; callers check before each use.
platform::Ref<InAppManager> Manager() {
    const platform::Ref<Contexts>& contexts = Contexts::sharedInstance();
    if (!contexts) return nullptr;
    PluginsContext& plugins = *contexts->plugins();
    return plugins.hasInApp() ? plugins.inApp()->value : nullptr;
}

// The strings are taken by value because the coroutine may suspend and outlive the caller's
// arguments.
platform::Task<bool> ReportThroughNetwork(std::string productId, std::string transactionId) {
    const platform::Ref<Contexts>& contexts = Contexts::sharedInstance();
    NetworkContext* network = contexts ? contexts->network() : nullptr;
    platform::Ref<NetworkClient> client =
        network && network->hasNetworkClient() ? std::dynamic_pointer_cast<NetworkClient>(network->networkClient()->value)
                                               : nullptr;
    // False tells ReportLoop that nothing was sent, so it waits and tries again. An exception from
    // the client passes through instead and marks the record as refused.
    if (!client) co_return false;
    co_return co_await client->CompletePurchase(std::move(productId), std::move(transactionId));
}

// The revenue event needs the analytics manager and is skipped without one; the payment event is
// sent either way.
void SendAnalytics(const Product& purchase, ProductType type) {
    if (const platform::Ref<Contexts>& contexts = Contexts::sharedInstance()) {
        PluginsContext& plugins = *contexts->plugins();
        if (plugins.hasAnalyticsManager())
            if (AnalyticsManager* analytics = plugins.analyticsManager()->value.Get()) analytics->SendEventRevenue(purchase);
    }
    PaymentSuccessAnalyticData(purchase, type).Send();
}

}  // namespace

bool ReadUnreportedPurchases(const std::string& text, std::vector<UnreportedPurchase>& records, std::string& error) {
    records.clear();
    error.clear();
    // Parsed into a local list and moved out only at the end, so a failure halfway leaves the
    // caller's list empty rather than partly filled.
    std::vector<UnreportedPurchase> read;
    try {
        const platform::JsonDocument document = platform::JsonDocument::Parse(text);
        const platform::JsonValue root = document.Root();
        if (!root.IsArray()) {
            error = "the record is not an array";
            return false;
        }
        for (size_t i = 0; i < root.Size(); ++i) {
            const platform::JsonValue entry = root.At(i);
            // An object with only ProductId and TransactionId at position 0 gives "purchase 0:
            // Receipt is missing". An entry that is not an object passes this loop and is left to
            // the kind check below.
            for (const char* key : UnreportedKeys)
                if (entry.IsObject() && !entry.Find(key)) {
                    error = "purchase " + std::to_string(i) + ": " + key + " is missing";
                    return false;
                }
        }
        if (const std::vector<std::string> wrong = platform::JsonUtility::WrongKinds<std::vector<UnreportedPurchase>>(text, 1);
            !wrong.empty()) {
            error = wrong.front();
            return false;
        }
        platform::json_detail::ReadValue(root, read);
    } catch (const std::exception& e) {
        error = e.what();
        // Keeps the promise that a false result comes with a reason, even when the exception has
        // no text.
        if (error.empty()) error = "malformed JSON";
        return false;
    }
    records = std::move(read);
    return true;
}

std::string WriteUnreportedPurchases(const std::vector<UnreportedPurchase>& records) {
    return platform::JsonUtility::ToJson(records);
}

// One report pass at a time; purchases the server refused wait for the next run.
struct InAppPurchases::ReportState {
    // Held by reference count by both the handler and the running coroutine, so the coroutine can
    // still clear the flag after the handler is destroyed. The refused list lives only in memory
    // and starts empty in the next run.
    bool running = false;
    std::vector<UnreportedPurchase> refused;
};

platform::Ref<InAppPurchases> InAppPurchases::Install(Reporter reporter) {
    auto purchases = platform::MakeRef<InAppPurchases>();
    purchases->reporter_ = reporter ? std::move(reporter) : Reporter(&ReportThroughNetwork);
    // Must exist before any call to ReportUnreported, which reads it without a null check.
    purchases->report_ = platform::MakeRef<ReportState>();
    InAppManager::SetPurchaseHandler(purchases);
    const platform::WeakRef<InAppPurchases> weak = purchases;
    OfferProducts::SetStore(OfferProductsStore{
        [] { return InAppManager::IsInitialized(); },
        [weak](const std::vector<std::string>& ids, std::function<void()> done) {
            const platform::Ref<InAppManager> manager = Manager();
            if (!manager) {
                platform::Debug::LogWarning("The offers' products are not registered: there is no purchase manager.");
                return;
            }
            manager->UpdateInApps(ids, [done = std::move(done)] {
                if (done) done();
                // The offers' table is in: purchases that waited for it can be granted now.
                if (const platform::Ref<InAppManager> current = Manager()) current->RetryPendingPurchases();
            });
        }});
    // The blocks listen for store deliveries only once the shop is ready.
    if (PlayerDataContext* data = SharedData())
        purchases->shopReady_ = data->InitShopObservable().Subscribe([](const bool& ready) {
            // TryTakePurchase turns shop items away while the shop is not initialised; the change
            // to true is the moment to offer them again.
            if (!ready) return;
            if (const platform::Ref<InAppManager> manager = Manager()) manager->RetryPendingPurchases();
        });
    // Picks up records left in the save by an earlier run; it does nothing if no save is loaded
    // yet.
    purchases->ReportUnreported();
    return purchases;
}

InAppPurchases::~InAppPurchases() {
    // Null when there was no player data at installation.
    if (shopReady_) shopReady_->Dispose();
}

// True means the purchase is dealt with: granted now, waiting for its save, or already granted and
// just confirmed. Every false return comes before the first grant, so a refused purchase can be
// tried again without doubling anything.
bool InAppPurchases::TryTakePurchase(InAppManager& manager, const Product& purchase) {
    const platform::Ref<Contexts>& contexts = Contexts::sharedInstance();
    if (!contexts) return false;
    PlayerDataContext& data = *contexts->playerData();
    if (!data.hasKeyValueData() || !data.keyValueData()->value) return false;  // no save loaded yet

    // This test must precede the one on saved records. SaveGranted puts a transaction in both
    // lists, and matching the record first would confirm the purchase at the store before its
    // forced save was written.
    if (!purchase.transactionID.empty() &&
        std::find(awaitingSave_.begin(), awaitingSave_.end(), purchase.transactionID) != awaitingSave_.end())
        return true;  // confirmed once its save is written
    // Granted and saved in an earlier run that ended before the store heard of it.
    const std::vector<UnreportedPurchase> unreported = LoadUnreported(data);
    if (std::any_of(unreported.begin(), unreported.end(),
                    [&](const UnreportedPurchase& r) { return SameTransaction(r, purchase); })) {
        platform::Debug::Log("The purchase of " + purchase.id + " (" + purchase.transactionID +
                             ") was granted before; it is only confirmed.");
        // No new save is needed because the record is already there. The server may still lack the
        // purchase, so reporting is started again.
        manager.ConfirmPurchase(purchase);
        ReportUnreported();
        return true;
    }

    const IRemoteConfigSource* source = RemoteConfigSource::Current();
    const ShopConfigData* shop = source ? source->MergeShop() : nullptr;
    const ShopItemData* item = nullptr;
    ProductType type = ProductType::Empty;
    // The shop is asked first: a product ID found there is never looked up among the offers.
    if (shop && shop->TryGetShopItemDataByIAP(purchase.id, item)) {
        // Its block grants it, and listens only while the shop is ready.
        if (!data.ShopIsInitialized()) return false;
        item->CompletePurchase();
        type = item->GetProductType();
    } else {
        OffersContext& offers = *contexts->offers();
        if (!offers.hasOffersConfigData() || !offers.offersConfigData()->value) return false;  // tables not in yet
        // Several offers may share one store product, and each of them is granted. They are
        // collected first so that the case of no match can be refused before any reward is given.
        std::vector<platform::Ref<OfferData>> matching;
        for (const platform::Ref<OfferData>& offer : offers.offersConfigData()->value->Offers)
            if (offer && !offer->InAppID.empty() && offer->InAppID == purchase.id) matching.push_back(offer);
        if (matching.empty()) {
            // Without a shop configuration the ID may still belong to a shop item, so it is left
            // for later quietly. The error is logged only when both tables are present and neither
            // knows it.
            if (!shop) return false;
            platform::Debug::LogError("The purchase of " + purchase.id +
                                      " matches neither a shop item nor an offer; it is kept pending.");
            return false;
        }
        for (const platform::Ref<OfferData>& offer : matching) GiveOfferRewards(*offer);
        type = ProductType::Offer;
    }

    data.SetIntValue("was_purchased_id_" + purchase.id, 1);
    // Goes from 0 to 1 at the first purchase and is left alone afterwards.
    if (data.GetIntValue("FirstInApp", 0) == 0) data.SetIntValue("FirstInApp", 1);
    // A missing counter counts as 0, so the first purchase makes it 1.
    data.ReplacePurchaseCounter((data.hasPurchaseCounter() ? data.purchaseCounter()->value : 0) + 1);
    if (data.hasSessionData() && data.sessionData()->value) {
        platform::Ref<SessionData> session = data.sessionData()->value;
        session->UpdateLastPurchaseDate();
        data.ReplaceSessionData(session);
    }
    data.ReplaceIsHavePurchasesData(true);
    // Comes after the flags, counter and session date are set, so they are in place when the
    // forced save starts.
    SaveGranted(manager, purchase);
    SendAnalytics(purchase, type);
    return true;
}

void InAppPurchases::SaveGranted(InAppManager& manager, const Product& purchase) {
    // Dereferenced unchecked: the only caller, TryTakePurchase, has already made sure that the
    // contexts and a loaded save exist.
    PlayerDataContext& data = *SharedData();
    // The new record is appended to those still unreported: with A stored and B bought, the save
    // holds A and B.
    std::vector<UnreportedPurchase> records = LoadUnreported(data);
    records.push_back({purchase.id, purchase.transactionID, purchase.receipt});
    StoreUnreported(data, records);
    // The store ends the purchase only once the grant and its record are written: a kill before
    // that has the store deliver it again, a kill after finds the record and grants nothing.
    if (!purchase.transactionID.empty()) awaitingSave_.push_back(purchase.transactionID);
    // The callback may run after the manager or this handler is gone, so it holds both weakly and
    // keeps its own copy of the purchase.
    const platform::WeakRef<InAppManager> weakManager = manager.weak_from_this();
    const platform::WeakRef<InAppPurchases> self = weak_from_this();
    // If the manager no longer exists, the purchase is confirmed directly at the purchasing
    // service, so it does not stay open. The transaction leaves awaitingSave_ only after the
    // confirmation; from then on its saved record is what identifies a repeated delivery.
    data.SaveForce(DataTypes::Resources | DataTypes::Session, platform::Delegate<void()>([weakManager, self, purchase] {
                       if (const platform::Ref<InAppManager> m = weakManager.lock()) m->ConfirmPurchase(purchase);
                       else platform::services::Service<platform::services::IPurchasing>::Get().ConfirmPendingPurchase(purchase);
                       if (const platform::Ref<InAppPurchases> s = self.lock()) {
                           std::erase(s->awaitingSave_, purchase.transactionID);
                           s->ReportUnreported();
                       }
                   }));
}

void InAppPurchases::GiveOfferRewards(const OfferData& offer) {
    OfferShowAnalyticData::SendAcceptOffer(offer.ID);
    const platform::Ref<Contexts>& contexts = Contexts::sharedInstance();
    if (!contexts) return;
    OffersContext& offers = *contexts->offers();
    // Every configured offer has an entity for the run; only a running one has a behaviour,
    // and an offer that is not running still owes what was paid for.
    if (OffersEntity* const* entity = offers.OffersData.Find(offer.ID))
        if (*entity && (*entity)->hasBehaviour() && (*entity)->behaviour()->value) {
            (*entity)->behaviour()->value->OnPurchaseCompleted();
            // The behaviour takes over the whole grant; going on would credit the rewards a second
            // time.
            return;
        }
    if (!offer.Rewards.empty())
        for (const Resource& reward : offer.Rewards.front().elements)
            ContextsResources::AddResource(*contexts, reward, ResourceInfoChange(ResourceInfoCategory::Offer, offer.ID));
    // The record is optional: without one the rewards are still credited and only this bookkeeping
    // is skipped.
    if (const platform::Ref<OfferTrackableData> record = OffersHelper::GetTrackableData(offer)) {
        record->IsTriggered = false;
        record->Status = OfferStatus::Finished;
        ++record->PurchaseCount;
    }
    PlayerDataContext& data = *contexts->playerData();
    data.CreateAction(ActionType::BuyOffer, 1, offer.ID, "");
    data.Save(DataTypes::Resources | DataTypes::Events | DataTypes::Merge);
}

namespace {

// Makes passes over the saved records until none has to wait for a login. All arguments are held
// by value, so they survive each suspension, and the weak reference does not keep the handler
// alive.
platform::Task<void> ReportLoop(platform::WeakRef<InAppPurchases> self, InAppPurchases::Reporter reporter,
                                platform::Ref<InAppPurchases::ReportState> state) {
    while (true) {
        PlayerDataContext* data = SharedData();
        // Checked at the start of each pass, so a loop that was sleeping when its handler was
        // destroyed ends on waking.
        if (!data || self.expired()) break;
        std::vector<UnreportedPurchase> records = LoadUnreported(*data);
        bool waitForLogin = false;
        for (const UnreportedPurchase& record : records) {
            if (std::find(state->refused.begin(), state->refused.end(), record) != state->refused.end()) continue;
            bool sent = false;
            try {
                sent = co_await reporter(record.ProductId, record.TransactionId);
            } catch (const std::exception& e) {
                // Kept in the save: a later run reports it again.
                platform::Debug::LogWarning("The server did not take the purchase of " + record.ProductId + ": " +
                                            e.what());
                state->refused.push_back(record);
                continue;
            }
            // Not being logged in affects the remaining records too, so the pass stops at the
            // first such answer instead of trying them all.
            if (!sent) {
                waitForLogin = true;
                break;
            }
            PlayerDataContext* now = SharedData();
            if (!now) break;
            // Loaded again because the save may have changed during the await. If the pass began
            // with A and B and C was granted meanwhile, removing A from the fresh list leaves B
            // and C; writing back the old list would lose C.
            std::vector<UnreportedPurchase> current = LoadUnreported(*now);
            std::erase(current, record);
            StoreUnreported(*now, current);
            now->Save(DataTypes::Resources);
        }
        // Reached with no login pending once the records were sent or refused; refused ones stay
        // in the save but do not keep the loop going.
        if (!waitForLogin) break;
        // 5.0 seconds times 1000 gives a delay of 5000 milliseconds; the next pass then reads the
        // save afresh.
        co_await platform::Async::Delay(static_cast<int32_t>(InAppPurchases::ReportRetrySeconds * 1000));
    }
    // Each break above leads here, so a later ReportUnreported can start a new pass.
    state->running = false;
}

}  // namespace

void InAppPurchases::ReportUnreported() {
    // Two loops at once could send the same record twice.
    if (report_->running) return;
    PlayerDataContext* data = SharedData();
    if (!data || !data->hasKeyValueData() || LoadUnreported(*data).empty()) return;
    // Set before the loop starts, because the loop clears it at its end: if it finished without
    // suspending, setting the flag afterwards would block all later reports.
    report_->running = true;
    ReportLoop(weak_from_this(), reporter_, report_).Forget();
}

}  // namespace game
