// The shop model's rules as the screens read them, on the sample shop: refresh dates, the paid
// early refresh, ad-paid items, the energy block's price doubling, the store's price texts and
// the shop controller's window choice.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "ui/shop/ShopWindowController.h"
#include "content/shop/SampleShop.h"
#include "core/Contexts.h"
#include "core/contexts/GameUIContext.h"
#include "core/contexts/PlayerDataContext.h"
#include "core/data/DataTypes.h"
#include "core/data/ShopBlock.h"
#include "core/network/InAppManager.h"
#include "platform/device/Application.h"
#include "platform/harness/TestRuntime.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/services/FakeServices.h"
#include "platform/services/Services.h"
#include "platform/time/DateTime.h"
#include "testkit/SaveRequests.h"

namespace {

namespace samples = game::samples;
using game::Resource;
using game::ResourceType;
using game::ShopBlockType;
using game::ShopBlockUpdateType;
using game::WindowSource;
using game::WindowType;
using platform::DateTime;

// Each case feeds one update type, hour and minutes to TryGetUpdateDate at a fixed now of 14:30,
// so the answers don't depend on the real clock.
TEST(ShopModel, TheNextRefreshDateFollowsTheUpdateType) {
    platform::harness::TestRuntime runtime;
    const DateTime now(2026, 5, 10, 14, 30, 0);
    struct Case {
        ShopBlockUpdateType type;
        int32_t hour, minutes;
        bool found;
        DateTime date;
    };
    // For Date, hour and minutes are a time of day; for Period they are a step length counted from
    // midnight, not from now. A step of 0:45 puts slots at 45, 90, ... 855, 900 minutes; now is
    // minute 870, so the next slot is 900, which is 15:00. A step of 13:00 has its only slot at
    // 13:00, already passed, and the following one would fall on the next day, so the date is cut
    // to midnight.
    const Case cases[] = {
        {ShopBlockUpdateType::Date, 18, 0, true, DateTime(2026, 5, 10, 18, 0, 0)},
        {ShopBlockUpdateType::Date, 9, 15, true, DateTime(2026, 5, 11, 9, 15, 0)},    // passed: tomorrow
        {ShopBlockUpdateType::Date, 14, 30, true, DateTime(2026, 5, 10, 14, 30, 0)},  // not passed yet
        {ShopBlockUpdateType::Period, 4, 0, true, DateTime(2026, 5, 10, 16, 0, 0)},
        {ShopBlockUpdateType::Period, 0, 45, true, DateTime(2026, 5, 10, 15, 0, 0)},
        {ShopBlockUpdateType::Period, 10, 0, true, DateTime(2026, 5, 10, 20, 0, 0)},
        {ShopBlockUpdateType::Period, 13, 0, true, DateTime(2026, 5, 11, 0, 0, 0)},  // no slot left: midnight
        {ShopBlockUpdateType::Period, 0, 0, false, now},   // no period
        {ShopBlockUpdateType::None, 18, 0, false, now},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.type)) + " " + std::to_string(c.hour) + ":" +
                     std::to_string(c.minutes));
        game::ShopBlockUpdateData update;
        update.Type = c.type;
        update.Hour = c.hour;
        update.Minutes = c.minutes;
        // This start value matches no expected date, so the second check proves that the call
        // writes the date. It does so even when it answers false: the date then equals now.
        DateTime date(2000, 1, 1);
        EXPECT_EQ(update.TryGetUpdateDate(now, date), c.found);
        EXPECT_EQ(date, c.date);
    }
}

class ShopModelOnShop : public ::testing::Test {
protected:
    // Stands in for the windows controller: it opens nothing and notes each request in order. It
    // is also a Behaviour so that it can be attached to a scene object and registered through a
    // handle.
    struct RecordingWindows : platform::Behaviour, game::IWindowsController {
        void Show(WindowType windowType, std::function<void(game::IWindow*)> callback, WindowSource source) override {
            shown.push_back({windowType, source});
            // The callback runs at once, inside Show, with whatever window the test has set; that
            // is null unless a test assigns one.
            if (callback) callback(window);
        }
        void HideAllWindows() override {}
        std::vector<std::pair<WindowType, WindowSource>> shown;
        // Not owned. The test that sets it keeps the window alive for as long as Show can be
        // called.
        game::IWindow* window = nullptr;
    };
    // Implements both interfaces in one object, so code that receives it as an IWindow can also
    // reach Initialize. The blocks are noted, not owned.
    struct BlockWindow final : game::IWindow, game::IShopBlockWindow {
        void Initialize(game::AShopBlock* block) override { given.push_back(block); }
        std::vector<game::AShopBlock*> given;
    };

    // The 30 gems are chosen for the tests below: they cover one early refresh at 20 but not two,
    // and energy at 10 and then 20 but not at 40.
    void SetUp() override {
        windows = platform::GameObject::Create("Windows")->AddComponent<RecordingWindows>();
        root.gameUI()->RegisterWindowsController(platform::Handle<game::IWindowsController>(windows.Get()));
        data.ReplaceCoins(1000);
        data.ReplaceGems(30);
        data.ReplaceEnergy(0);
    }
    int SaveRequests(game::DataTypes types) { return testkit::SaveRequests(data, types); }

    // Members are built in this order and destroyed in reverse, so the runtime exists before the
    // shared contexts are fetched and outlives the handle. Keep it first.
    platform::harness::TestRuntime runtime;
    game::Contexts& root = *game::Contexts::sharedInstance();
    game::PlayerDataContext& data = *root.playerData();
    platform::Handle<RecordingWindows> windows;
};

TEST_F(ShopModelOnShop, APaidEarlyRefreshSpendsItsGemsRenewsTheGoodsAndSaves) {
    auto shop = samples::InstallSampleShop(root);
    // Marks three purchases as already made, so that the refresh has something to reset.
    shop.sale->purchased["Gems50"] = 3;
    int renewed = 0;
    auto subscription = shop.sale->BlockContentUpdateObservable().Subscribe([&renewed](const platform::Unit&) { ++renewed; });
    EXPECT_EQ(shop.sale->GetResourceForUpdate(), Resource(ResourceType::Gem, 20));

    ASSERT_TRUE(shop.sale->TryForceUpdate());
    EXPECT_EQ(data.gems()->value, 10);
    EXPECT_EQ(shop.sale->GetLostItemCount(*shop.sale->FindItem("Gems50")), 3) << "a new period";
    EXPECT_EQ(renewed, 1);
    EXPECT_EQ(shop.sale->timerRestarts, 1);
    EXPECT_EQ(SaveRequests(game::DataTypes::Resources), 1);

    // Neither refusal may have a side effect: the gems and the renewal count checked afterwards
    // must be the same as after the one paid refresh.
    EXPECT_FALSE(shop.sale->TryForceUpdate()) << "10 gems are not enough";
    EXPECT_FALSE(shop.gem->TryForceUpdate()) << "the gem block offers no early refresh";
    EXPECT_EQ(data.gems()->value, 10);
    EXPECT_EQ(renewed, 1);
}

TEST_F(ShopModelOnShop, TheEnergyPriceDoublesForEveryPurchaseNotPaidByAnAd) {
    auto shop = samples::InstallSampleShop(root);
    const game::ShopItemData& energy = *shop.energy->FindItem("Energy2");
    Resource cost;
    std::vector<double> prices;
    for (int i = 0; i < 2; ++i) {
        // The price is read before each purchase because buying raises the next one. CanBuyItem
        // fills the cost even when it refuses, which is how the unaffordable 40 is read after the
        // loop.
        ASSERT_TRUE(shop.energy->CanBuyItem(energy, cost));
        prices.push_back(cost.value);
        shop.energy->TryBuyItem(energy, {});
    }
    ASSERT_FALSE(shop.energy->CanBuyItem(energy, cost)) << "40 gems, 0 held";
    prices.push_back(cost.value);
    EXPECT_EQ(prices, (std::vector<double>{10, 20, 40}));
    // 30 held less 10 and 20 leaves 0, and the two purchases bring 100 energy each.
    EXPECT_EQ(data.gems()->value, 0);
    EXPECT_EQ(data.energy()->value, 200);

    // A block update replays its latest signal to a late subscriber.
    int updates = 0;
    // Subscribed only after two purchases, yet one signal arrives: just the latest is replayed,
    // not the whole history.
    auto subscription = shop.energy->BlockUpdateObservable().Subscribe([&updates](const platform::Unit&) { ++updates; });
    EXPECT_EQ(updates, 1);
}

TEST_F(ShopModelOnShop, TheControllerOpensTheBlockWindowOnlyForAnInitialisedReachableShop) {
    // Lives on the stack while the recorder in the fixture keeps its address, so nothing may call
    // Show once this body has ended.
    BlockWindow window;
    windows->window = &window;
    game::ShopWindowController::OpenShopBlock(ShopBlockType::Gem, WindowSource::Button);
    EXPECT_EQ(windows->shown.back(), std::make_pair(WindowType::NoInternet, WindowSource::Button)) << "not initialised";

    // The shop without its gem block.
    samples::InstallShop(root, {samples::MakeSaleBlock(), samples::MakeEnergyBlock()});
    // Drops the earlier NoInternet entry, so the check for an empty list sees only the next call.
    windows->shown.clear();
    game::ShopWindowController::OpenShopBlock(ShopBlockType::Gem, WindowSource::Button);
    EXPECT_TRUE(windows->shown.empty()) << "a missing block opens nothing";

    // Coins lead to the sale block's window and energy to a window type of its own. Both requests
    // pass Button, but the windows are shown with Default.
    game::ShopWindowController::OpenShopWindow(ResourceType::Coin, nullptr, WindowSource::Button);
    game::ShopWindowController::OpenShopWindow(ResourceType::Energy, nullptr, WindowSource::Button);
    EXPECT_EQ(windows->shown, (std::vector<std::pair<WindowType, WindowSource>>{
                                  {WindowType::ShopBlock, WindowSource::Default},
                                  {WindowType::EnergyShopBlock, WindowSource::Default}}));
    // Both Show calls hand back the same window object, so a single entry means the energy route
    // did not initialise it.
    ASSERT_EQ(window.given.size(), 1u) << "only the block window is handed its block";
    EXPECT_EQ(window.given[0]->Type(), static_cast<int32_t>(ShopBlockType::Sale));

    // The sale block is installed and was opened a moment ago, so reachability alone explains the
    // NoInternet window. The setting is static, not part of the fixture, hence the reset at the
    // end; the check in between is an EXPECT, which does not leave the test early.
    platform::Application::set_internetReachability(platform::NetworkReachability::NotReachable);
    game::ShopWindowController::OpenShopBlock(ShopBlockType::Sale, WindowSource::Default);
    EXPECT_EQ(windows->shown.back().first, WindowType::NoInternet);
    platform::Application::set_internetReachability(platform::NetworkReachability::ReachableViaLocalAreaNetwork);
}

TEST(InAppManager, PriceTextsFallBackWhileTheStoreCannotAnswer) {
    platform::harness::TestRuntime runtime;
    EXPECT_EQ(game::InAppManager::GetLocalizedCost(""), "");
    EXPECT_EQ(game::InAppManager::GetLocalizedCost("gems_pack_1"), "Buy") << "store not initialised";
    EXPECT_EQ(game::InAppManager::GetCurrency(""), "$");
    EXPECT_TRUE(runtime.log().Contains(platform::LogType::Log, "GetCurrency empty"));

    // The pointer form of the cast gives null, not an exception, if another purchasing service is
    // registered, and the ASSERT then stops the test.
    auto* store = dynamic_cast<platform::services::FakePurchasing*>(
        &platform::services::Service<platform::services::IPurchasing>::Get());
    ASSERT_TRUE(store);
    platform::services::Product euro;
    euro.id = "euro_pack";
    euro.availableToPurchase = true;
    // Three decimals show the rounding: 4.999 becomes "5.00", where cutting off would give "4.99".
    // The point in the result, against the comma in the store's own text, shows that the number is
    // formatted from this value.
    euro.metadata.localizedPrice = platform::Decimal(4.999);
    euro.metadata.isoCurrencyCode = "EUR";
    euro.metadata.localizedPriceString = "5,00 \u20ac";  // without its price text the symbol is not read
    store->DefineProduct(euro);
    // The product is defined before the store starts, and a few frames pass before the prices are
    // read.
    store->Initialize({"gems_pack_1", "euro_pack"}, {});
    runtime.StepFrames(3);
    EXPECT_EQ(game::InAppManager::GetLocalizedCost("gems_pack_1"), "0.99");
    EXPECT_EQ(game::InAppManager::GetLocalizedCost("euro_pack"), "5.00");
    EXPECT_EQ(game::InAppManager::GetCurrency("euro_pack"), "\u20ac");
    // An id the store doesn't know gets the same fallbacks as a store that has not started.
    EXPECT_EQ(game::InAppManager::GetLocalizedCost("unknown"), "Buy");
    EXPECT_EQ(game::InAppManager::GetCurrency("unknown"), "$");
}

}  // namespace
