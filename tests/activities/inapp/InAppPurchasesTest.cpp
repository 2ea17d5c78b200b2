// Store purchases over the purchasing fake on the virtual clock: a gem pack of the shop, offers
// running or not, purchases the tables are not ready for, the store told only after the save,
// the server's report held back until a login, and a restart between the save and the store.

#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "activities_common/TrackableConfig.h"
#include "activities/offers/OffersConfig.h"
#include "activities/purchases/InAppPurchases.h"
#include "activities/shop/ShopBlockFactories.h"
#include "core/Contexts.h"
#include "core/activities/OfferData.h"
#include "core/contexts/OffersContext.h"
#include "core/contexts/PlayerDataContext.h"
#include "core/data/SessionData.h"
#include "core/generated/NetworkContext.h"
#include "core/generated/PlayerDataMatcher.h"
#include "core/generated/PluginsContext.h"
#include "core/network/InAppManager.h"
#include "platform/base/Dictionary.h"
#include "platform/harness/TestRuntime.h"
#include "platform/log/Log.h"
#include "platform/services/FakeServices.h"
#include "platform/services/Services.h"
#include "platform/tasks/Task.h"
#include "merge/config/MergeConfigs.h"
#include "services/config/RemoteConfigs.h"
#include "services/config/ShopConfig.h"
#include "tests/support/StubOfferBehaviour.h"

namespace {

using game::InAppManager;
using game::InAppPurchases;
using game::OfferData;
using game::OfferStatus;
using game::Resource;
using game::ResourceType;
using platform::Ref;
using Store = platform::Dictionary<std::string, std::string>;

const char* GemShop = R"({"Blocks":[{"Type":5,"Content":[
  {"Id":"Pack","Count":5,"Resources":[{"type":17,"value":100,"id":""}],"InAppId":"gems_100"}]}]})";

class RecordingBehaviour final : public testsupport::StubOfferBehaviour {
public:
    void OnPurchaseCompleted() override { ++purchases; }
    int purchases = 0;
};

// What the server was told, and whether the player is logged in.
struct FakeServer {
    bool loggedIn = false;
    std::vector<std::pair<std::string, std::string>> reports;  // product, transaction id
};

class InAppPurchasesTest : public ::testing::Test {
protected:
    void SetUp() override {
        game::InstallMergeConfigSource();
        contexts = game::Contexts::sharedInstance();
        Data().ReplaceKeyValueData(platform::MakeRef<Store>());
        Data().ReplaceSessionData(platform::MakeRef<game::SessionData>());
        Data().ReplaceGems(0);
        Data().ReplaceCoins(0);
        Data().ReplacePurchaseCounter(0);
        Data().ReplaceIsHavePurchasesData(false);
        Data().set_ShopBlockFactory(game::MakeShopBlockFactory());
        contexts->offers()->Init();
        contexts->shared()->ReplaceTrackableConfig(game::TrackableConfig::Default());
        auto shop = platform::MakeRef<game::ShopConfig>();
        ASSERT_TRUE(shop->OverrideData(GemShop));
        game::RemoteConfigs::SetConfig(game::ConfigType::MergeShop, shop->Config());
        Install();
    }
    void TearDown() override { game::RemoteConfigs::Clear(); }

    void Install() {
        purchases = InAppPurchases::Install([server = &server](std::string id, std::string transactionId) {
            if (!server->loggedIn) return platform::Task<bool>::FromResult(false);
            server->reports.emplace_back(std::move(id), std::move(transactionId));
            return platform::Task<bool>::FromResult(true);
        });
    }
    // The shop made, its store products registered and the store ready.
    void OpenShop() {
        Data().InitializeShop();
        runtime.Step();
        ASSERT_TRUE(Data().ShopIsInitialized());
    }
    Ref<OfferData> AddOffer(const std::string& id, const std::string& inApp, int coins) {
        auto offer = platform::MakeRef<OfferData>();
        offer->ID = id;
        offer->InAppID = inApp;
        game::ResourceList rewards;
        rewards.elements.push_back(Resource(ResourceType::Coin, coins));
        offer->Rewards.push_back(rewards);
        offers.push_back(offer);
        return offer;
    }
    // The offers' table applied: every offer gets its (idle) entity.
    void ApplyOffers() {
        auto config = platform::MakeRef<game::OffersConfigData>();
        config->Offers = offers;
        contexts->offers()->ReplaceOffersConfigData(config);
        for (const Ref<OfferData>& offer : offers) {
            game::OffersEntity* entity = contexts->offers()->CreateEntity();
            entity->AddData(offer);
            contexts->offers()->OffersData.Set(offer->ID, entity);
        }
    }
    void Run(const std::string& offerId, Ref<game::IOfferBehaviour> behaviour) {
        contexts->offers()->OffersData[offerId]->AddBehaviour(std::move(behaviour));
    }
    // The save system's pass: each request written (its parts snapshotted), then its callback.
    int WriteSaves() {
        int written = 0;
        for (game::PlayerDataEntity* e : Data().GetGroup(game::PlayerDataMatcher::SaveData())->GetEntities()) {
            platform::Delegate<void()> done = e->saveData()->onComplete;
            savedKeyValues = *Data().keyValueData()->value;
            savedGems = Data().gems()->value;
            e->Destroy();
            ++written;
            if (done) done();
        }
        return written;
    }
    // The save's text of unreported purchases read back.
    std::vector<game::UnreportedPurchase> Unreported() {
        std::vector<game::UnreportedPurchase> records;
        std::string error;
        const std::string text = Data().GetStringValue(InAppPurchases::UnreportedKey, "");
        if (!text.empty()) {
            EXPECT_TRUE(game::ReadUnreportedPurchases(text, records, error)) << error;
        }
        return records;
    }
    Ref<game::OfferTrackableData> Record(const std::string& id) {
        Ref<game::OfferTrackableData> record;
        game::TrackableConfig::Saved()->Offers.TryGetValue(id, record);
        return record;
    }

    static platform::services::FakePurchasing& Purchasing() {
        return dynamic_cast<platform::services::FakePurchasing&>(
            platform::services::Service<platform::services::IPurchasing>::Get());
    }
    game::PlayerDataContext& Data() { return *contexts->playerData(); }
    InAppManager& Manager() { return *contexts->plugins()->inApp()->value; }

    platform::harness::TestRuntime runtime;
    Ref<game::Contexts> contexts;
    FakeServer server;
    Ref<InAppPurchases> purchases;
    std::vector<Ref<OfferData>> offers;
    Store savedKeyValues;
    int32_t savedGems = 0;
};

// A gem pack: its block grants it, the purchase is recorded, the store hears of it only after
// the save, and the server gets the store's transaction id.
TEST_F(InAppPurchasesTest, AGemPackIsGrantedRecordedSavedThenConfirmedAndReported) {
    OpenShop();
    server.loggedIn = true;
    InAppManager::BuyProductId("gems_100");
    runtime.Step();
    EXPECT_EQ(Data().gems()->value, 100) << "the block's grant, times a modificator of 1";
    EXPECT_EQ(Data().GetIntValue("was_purchased_id_gems_100", 0), 1);
    EXPECT_EQ(Data().GetIntValue("FirstInApp", 0), 1);
    EXPECT_EQ(Data().purchaseCounter()->value, 1);
    EXPECT_TRUE(Data().isHavePurchasesData()->value);
    EXPECT_TRUE(Data().sessionData()->value->HasAnyPurchase());
    EXPECT_TRUE(Purchasing().completed.empty()) << "not before the grant is written";
    ASSERT_EQ(Purchasing().open.size(), 1u);
    ASSERT_EQ(Unreported().size(), 1u);
    EXPECT_EQ(Unreported()[0].TransactionId, Purchasing().open[0].transactionID);
    EXPECT_TRUE(server.reports.empty());
    // Delivered again while the save is still to be written: neither granted nor confirmed.
    Purchasing().RedeliverPending();
    runtime.Step();
    EXPECT_EQ(Data().gems()->value, 100);
    EXPECT_TRUE(Purchasing().completed.empty());

    EXPECT_GE(WriteSaves(), 1);
    EXPECT_EQ(Purchasing().completed, std::vector<std::string>{"gems_100"});
    EXPECT_TRUE(Purchasing().open.empty());
    ASSERT_EQ(server.reports.size(), 1u);
    EXPECT_EQ(server.reports[0].first, "gems_100");
    EXPECT_EQ(server.reports[0].second, "T1") << "the transaction id, not the receipt";
    EXPECT_TRUE(Unreported().empty()) << "the server has it";

    // A second purchase leaves FirstInApp alone and counts on.
    Data().SetIntValue("FirstInApp", 1);
    InAppManager::BuyProductId("gems_100");
    runtime.Step();
    WriteSaves();
    EXPECT_EQ(Data().GetIntValue("FirstInApp", 0), 1);
    EXPECT_EQ(Data().purchaseCounter()->value, 2);
    EXPECT_EQ(Data().gems()->value, 200);
    EXPECT_EQ(server.reports.size(), 2u);
}

// Offers: a running one is handled by its behaviour alone; two idle offers on one product are
// both granted and finished.
TEST_F(InAppPurchasesTest, OffersAreGrantedByTheirBehaviourOrTheirRewardList) {
    AddOffer("welcome", "offer_1", 10);
    AddOffer("starter", "offer_2", 20);
    AddOffer("starter_b", "offer_2", 30);
    ApplyOffers();
    auto running = platform::MakeRef<RecordingBehaviour>();
    Run("welcome", running);
    OpenShop();
    Manager().UpdateInApps({"offer_1", "offer_2"}, nullptr);
    runtime.Step();

    InAppManager::BuyProductId("offer_1");
    runtime.Step();
    EXPECT_EQ(running->purchases, 1);
    EXPECT_EQ(Data().coins()->value, 0) << "no reward list granted beside the behaviour";
    EXPECT_EQ(Data().purchaseCounter()->value, 1);

    InAppManager::BuyProductId("offer_2");
    runtime.Step();
    EXPECT_EQ(Data().coins()->value, 50) << "both reward lists";
    for (const char* id : {"starter", "starter_b"}) {
        ASSERT_TRUE(Record(id)) << id;
        EXPECT_EQ(Record(id)->Status, OfferStatus::Finished) << id;
        EXPECT_EQ(Record(id)->PurchaseCount, 1) << id;
        EXPECT_FALSE(Record(id)->IsTriggered) << id;
    }
    WriteSaves();
    EXPECT_EQ(Purchasing().completed, (std::vector<std::string>{"offer_1", "offer_2"}));
}

// A purchase the tables cannot place yet (delivered at start-up, or of an unknown product) is
// kept pending at the store and granted once, when the offers' table brings its product.
TEST_F(InAppPurchasesTest, APurchaseBeforeItsTableWaitsAndIsGrantedOnce) {
    OpenShop();
    Purchasing().DefineProduct({"offer_1", "offer_1", true, {}, {platform::Decimal::Parse("4.99"), "USD", "$4.99"}});
    Manager().UpdateInApps({"offer_1"}, nullptr);
    runtime.Step();
    Purchasing().DeliverPurchase("offer_1");
    runtime.Step();
    EXPECT_EQ(Purchasing().pending, std::vector<std::string>{"offer_1"});
    EXPECT_TRUE(Purchasing().completed.empty());
    EXPECT_EQ(Data().purchaseCounter()->value, 0) << "nothing recorded for a purchase not granted";
    EXPECT_EQ(Manager().PendingPurchases().size(), 1u);

    // The table is in but names another product: still pending, logged.
    AddOffer("welcome", "offer_9", 10);
    ApplyOffers();
    Manager().RetryPendingPurchases();
    EXPECT_EQ(Data().coins()->value, 0);
    EXPECT_TRUE(runtime.log().Contains(platform::LogType::Error, "matches neither a shop item nor an offer"));

    // The next application brings it, through the offers' product refresh.
    offers.clear();
    contexts->offers()->OffersData.Clear();
    AddOffer("starter", "offer_1", 25);
    ApplyOffers();
    bool fetched = false;
    game::OfferProducts::StartUpdate(contexts->offers()->offersConfigData()->value);
    for (int i = 0; i < 5; ++i) runtime.Step();
    fetched = contexts->offers()->isOfferIAPInitialized();
    EXPECT_TRUE(fetched);
    EXPECT_EQ(Data().coins()->value, 25);
    EXPECT_TRUE(Manager().PendingPurchases().empty());
    Manager().RetryPendingPurchases();
    Purchasing().RedeliverPending();
    runtime.Step();
    EXPECT_EQ(Data().coins()->value, 25) << "granted once";
    WriteSaves();
    EXPECT_EQ(Purchasing().completed, std::vector<std::string>{"offer_1"});
}

// Not logged in: the purchase stays in the save, and goes to the server with its transaction id once
// the player is logged in, also from the next run.
TEST_F(InAppPurchasesTest, AnUnreportedPurchaseIsSentAfterTheNextLogin) {
    OpenShop();
    InAppManager::BuyProductId("gems_100");
    runtime.Step();
    WriteSaves();
    EXPECT_EQ(Purchasing().completed, std::vector<std::string>{"gems_100"});
    EXPECT_TRUE(server.reports.empty());
    ASSERT_EQ(Unreported().size(), 1u);
    const std::string transactionId = Unreported()[0].TransactionId;
    EXPECT_FALSE(transactionId.empty());

    // The next run: the save holds the record.
    purchases.reset();
    Install();
    runtime.StepSeconds(InAppPurchases::ReportRetrySeconds * 2);
    EXPECT_TRUE(server.reports.empty());
    server.loggedIn = true;
    runtime.StepSeconds(InAppPurchases::ReportRetrySeconds + 0.1);
    ASSERT_EQ(server.reports.size(), 1u);
    EXPECT_EQ(server.reports[0], std::make_pair(std::string("gems_100"), transactionId));
    EXPECT_TRUE(Unreported().empty());
    runtime.StepSeconds(InAppPurchases::ReportRetrySeconds * 2);
    EXPECT_EQ(server.reports.size(), 1u) << "sent once";
}

// Killed after the grant was written but before the store heard of it: the store delivers the
// purchase again at the next start, and it is confirmed without a second grant. Killed before
// the write, the restored save holds nothing and the delivery grants it once.
class InAppRestart : public InAppPurchasesTest, public ::testing::WithParamInterface<bool> {};

TEST_P(InAppRestart, ARestartBetweenTheSaveAndTheStoreGrantsOnce) {
    const bool written = GetParam();
    OpenShop();
    savedKeyValues = *Data().keyValueData()->value;
    savedGems = Data().gems()->value;
    InAppManager::BuyProductId("gems_100");
    runtime.Step();
    ASSERT_EQ(Data().gems()->value, 100);
    if (written) {
        savedKeyValues = *Data().keyValueData()->value;
        savedGems = Data().gems()->value;
    }
    // The kill: the pending saves and their callbacks are lost, the save restored.
    for (game::PlayerDataEntity* e : Data().GetGroup(game::PlayerDataMatcher::SaveData())->GetEntities()) e->Destroy();
    Data().DisposeShop();
    contexts->plugins()->RemoveInApp();
    Data().ReplaceKeyValueData(platform::MakeRef<Store>(savedKeyValues));
    Data().ReplaceGems(savedGems);
    purchases.reset();
    Install();
    OpenShop();
    Purchasing().RedeliverPending();
    runtime.Step();
    WriteSaves();
    EXPECT_EQ(Data().gems()->value, 100);
    EXPECT_TRUE(Purchasing().open.empty()) << "the store's transaction is ended";
    EXPECT_EQ(Purchasing().completed, std::vector<std::string>{"gems_100"});
}

INSTANTIATE_TEST_SUITE_P(KilledAfterOrBeforeTheWrite, InAppRestart, ::testing::Bool());

// The manager's store side: known ids are answered at once, new ones fetched; prices round half
// to even; the currency needs a localised price text.
TEST_F(InAppPurchasesTest, TheManagerFetchesOnlyNewProductsAndReadsPrices) {
    Purchasing().DefineProduct({"half", "half", true, {}, {platform::Decimal::Parse("0.125"), "EUR", "0,125 \u20ac"}});
    Purchasing().DefineProduct({"bare", "bare", true, {}, {platform::Decimal::Parse("1.99"), "EUR", ""}});
    OpenShop();
    int fetched = 0;
    Purchasing().calls.clear();
    Manager().UpdateInApps({"gems_100", "gems_100"}, [&] { ++fetched; });
    EXPECT_EQ(fetched, 1) << "at once";
    EXPECT_TRUE(Purchasing().calls.empty()) << "the store is not asked";
    Manager().UpdateInApps({"half", "bare", "half"}, [&] { ++fetched; });
    EXPECT_EQ(fetched, 1);
    runtime.Step();
    EXPECT_EQ(fetched, 2);
    EXPECT_EQ(Purchasing().calls, std::vector<std::string>{"Fetch(half,bare)"});

    EXPECT_EQ(InAppManager::GetLocalizedCost("half"), "0.12") << "half to even";
    EXPECT_EQ(InAppManager::GetCurrency("half"), "\u20ac");
    EXPECT_EQ(InAppManager::GetCurrency("bare"), "$") << "no localised price text";
    EXPECT_EQ(InAppManager::GetCurrency(""), "$");
    EXPECT_EQ(InAppManager::GetLocalizedCost(""), "");
    EXPECT_EQ(InAppManager::GetLocalizedCost("unknown"), "Buy");
    std::string symbol;
    EXPECT_FALSE(InAppManager::TryGetCurrencySymbol("eur", symbol)) << "case-sensitive";
    EXPECT_EQ(InAppManager::GetCurrencySymbol("eur"), "\u20ac");
    EXPECT_TRUE(contexts->network()->isIAPActive());
}

}  // namespace

namespace {

// The saved record is kept between versions: a text written before reads the same, and a record
// that lacks a field or holds the wrong kind is refused as a whole with the reason.
TEST(UnreportedPurchasesRecord, ReadsWhatWasWrittenAndRefusesIncompleteRecords) {
    const std::string saved =
        R"([{"ProductId":"gems_100","TransactionId":"t1","Receipt":"r1"},{"ProductId":"pack","TransactionId":"t2","Receipt":""}])";
    std::vector<game::UnreportedPurchase> records;
    std::string error;
    ASSERT_TRUE(game::ReadUnreportedPurchases(saved, records, error)) << error;
    EXPECT_EQ(records, (std::vector<game::UnreportedPurchase>{{"gems_100", "t1", "r1"}, {"pack", "t2", ""}}));
    EXPECT_EQ(game::WriteUnreportedPurchases(records), saved) << "written in the same form";

    struct Case {
        const char* label;
        const char* text;
        const char* reason;
    };
    const std::vector<Case> refused = {
        {"missing receipt", R"([{"ProductId":"a","TransactionId":"t"}])", "Receipt is missing"},
        {"missing id in the second", R"([{"ProductId":"a","TransactionId":"t","Receipt":"r"},{"TransactionId":"t","Receipt":"r"}])",
         "ProductId is missing"},
        {"number for a text", R"([{"ProductId":5,"TransactionId":"t","Receipt":"r"}])", "ProductId"},
        {"not an object", R"([7])", "expected an object"},
        {"not an array", R"({"ProductId":"a"})", "not an array"},
        {"malformed", R"([{"ProductId":)", ""},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.label);
        records = {{"stale", "", ""}};
        EXPECT_FALSE(game::ReadUnreportedPurchases(c.text, records, error));
        EXPECT_TRUE(records.empty());
        EXPECT_FALSE(error.empty());
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

}  // namespace
