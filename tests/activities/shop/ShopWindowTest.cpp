// The bank window on the sample template and the shop's entry points, with the sample windows,
// HUD and shop under a real window manager: the cards' amounts with and without a bank offer,
// the short list before expanding, the wait for the store, the cards no purchase would grant,
// and the window each entry point opens.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "activities/offers/BaseOfferBehaviour.h"
#include "activities/offers/OffersConfig.h"
#include "activities/shop/ShopItem.h"
#include "activities/shop/ShopPackageContentView.h"
#include "activities/shop/ShopWindow.h"
#include "ui/shop/ShopWindowController.h"
#include "content/merge_ui/SampleShopBlocks.h"
#include "content/shop/SampleBankWindow.h"
#include "content/shop/SampleShop.h"
#include "content/ui/SampleHud.h"
#include "content/ui/SampleMetaConfig.h"
#include "content/ui/SampleWindows.h"
#include "core/Contexts.h"
#include "core/activities/OfferData.h"
#include "core/contexts/OffersContext.h"
#include "core/contexts/PlayerDataContext.h"
#include "core/data/GameProductManager.h"
#include "core/network/InAppManager.h"
#include "core/ui/UIServices.h"
#include "merge_ui/shop/ShopBlockWindow.h"
#include "platform/device/Application.h"
#include "platform/harness/TestRuntime.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Widgets.h"
#include "ui/buttons/BaseButton.h"
#include "services/config/ConfigurableRoot.h"
#include "ui/hud/HUD.h"
#include "ui/hud/HUDMode.h"
#include "testkit/ShopWindowsFixture.h"
#include "ui/windows/WindowsController.h"

namespace {

namespace samples = game::samples;
using game::ItemMode;
using game::ProductDesc;
using game::Resource;
using game::ResourceType;
using game::ShopItem;
using game::ShopWindow;
using game::WindowType;
using platform::Handle;
using platform::LogType;
using platform::NetworkReachability;
using platform::Ref;

// SetUp puts this product id into the offers table and Package uses it by default, so a test that
// wants a package nothing grants has to pass another id.
constexpr const char* OfferProduct = "offer.bank";

// Adds an offers table and a way to open the bank with chosen packages to the shared windows
// fixture. The table is filled before a window opens, because whether a card can be bought depends
// on an offer selling its product.
class ShopWindowTest : public testkit::ShopWindowsFixture {
protected:
    void SetUp() override {
        // The base set-up comes first, since the lines below already use its contexts. The last
        // test also calls this function by hand after a restart, so it has to work more than once
        // on one fixture object.
        ShopWindowsFixture::SetUp();
        contexts->offers()->Init();
        // An offer sells OfferProduct, so the packages below that sell it are purchasable.
        auto table = platform::MakeRef<game::OffersConfigData>();
        auto offer = platform::MakeRef<game::OfferData>();
        offer->ID = "bank";
        offer->InAppID = OfferProduct;
        table->Offers.push_back(offer);
        contexts->offers()->ReplaceOffersConfigData(table);
    }

    // The package id and the product id are separate: several packages of one test may sell the
    // same OfferProduct and still be told apart by their ids.
    static ProductDesc Package(std::string id, std::vector<Resource> products, std::string inApp = OfferProduct) {
        ProductDesc p;
        p.Id = std::move(id);
        p.inAppID = std::move(inApp);
        p.Products = std::move(products);
        return p;
    }

    // Opens the bank with these packages; the store reports ready when `storeReady`.
    Handle<ShopWindow> OpenBank(std::vector<ProductDesc> packages, bool storeReady = true) {
        controller->Show(std::string(samples::BankWindowName), game::WindowsController::ShowCallback(),
                         game::WindowSource::Default);
        // The window is looked up by name only after two frames, not straight after the request to
        // show it.
        runtime.StepFrames(2);
        Handle<game::BaseWindow> shown;
        controller->GetWindowInstance(std::string(samples::BankWindowName), shown);
        // The cast gives an empty handle both when no window was found and when the window is not
        // a ShopWindow. A fatal assertion cannot be used in a function that returns a value, so
        // the failure is recorded here, and the callers stop on the empty handle with their own
        // ASSERT_TRUE.
        Handle<ShopWindow> bank(dynamic_cast<ShopWindow*>(shown.Get()));
        EXPECT_TRUE(bank);
        if (!bank) return bank;
        // No packages: the configuration root's list.
        if (!packages.empty()) {
            // The list is swapped while the window is already open but before the store event
            // below, which is what makes the cards take their amounts. Setting it after the event
            // would be too late for the cards to show these packages.
            bank->products = platform::MakeRef<game::GameProductManager>();
            bank->products->ProductsDescs = std::move(packages);
        }
        // The event is raised by hand in place of a real store. With `storeReady` false the bank
        // is returned still waiting, with its listener attached.
        if (storeReady) game::InAppManager::OnStoreInitialized().Invoke();
        return bank;
    }

    static std::string Text(const Handle<platform::TextLabel>& label) { return label ? label->text() : "<none>"; }
    // One active object is enough for true, so an expected false demands that every offer object
    // of the card is hidden. Empty slots in the list are skipped.
    static bool OfferViewsShown(const ShopItem& card) {
        for (const auto& object : card.OfferObjects)
            if (object && object->activeSelf()) return true;
        return false;
    }

};

TEST_F(ShopWindowTest, CardsShowPlainOrMultipliedAmountsByTheBankOffer) {
    struct Case {
        const char* name;
        const char* multiplier;  // null: no offer
        const char* onlyCoins;   // null: no parameter
        const char* gold;
        const char* goldBefore;  // the unmultiplied amount; the designer text without an offer
        const char* gemSlot;
        bool offerViews;
    };
    // The package holds 1000 coins and 5 gems. With Multiplier 3 the coins become 3000, and the
    // gems become x15 unless OnlyCoins is "True", which leaves them at x5. An offer without a
    // Multiplier doubles: 2000 and x10.
    const Case cases[] = {
        {"no offer", nullptr, nullptr, "1000", "", "x5", false},
        {"Multiplier 3, only coins", "3", "True", "3000", "1000", "x5", true},
        {"Multiplier 3, everything", "3", nullptr, "3000", "1000", "x15", true},
        {"no Multiplier: 2", nullptr, "false", "2000", "1000", "x10", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Handle<ShopWindow> bank =
            OpenBank({Package("CoinsGems", {Resource(ResourceType::Coin, 1000), Resource(ResourceType::Gem, 5)})});
        ASSERT_TRUE(bank);
        // Either parameter is enough to make an offer. The last row depends on this: its OnlyCoins
        // of "false" creates an offer that has no Multiplier entry, which is how the default of 2
        // is reached.
        const bool withOffer = c.multiplier || c.onlyCoins;
        game::OffersEntity* entity = nullptr;
        if (withOffer) {
            auto offer = platform::MakeRef<game::OfferData>();
            offer->ID = "bank";
            offer->ClassName = "BankOfferBehaviour";
            if (c.multiplier) offer->AdditionalParameters.push_back({"Multiplier", c.multiplier});
            if (c.onlyCoins) offer->AdditionalParameters.push_back({"OnlyCoins", c.onlyCoins});
            entity = contexts->offers()->CreateEntity();
            entity->AddData(offer);
            // The entity gets its data and its behaviour before ActivateOffer. The timer event is
            // raised only afterwards, so the text checked below must have come through a listener
            // the bank added to this behaviour.
            entity->AddBehaviour(platform::MakeRef<game::BaseOfferBehaviour>());
            bank->ActivateOffer(entity);
            entity->behaviour()->value->OnTimerUpdate.Invoke("1h 05m");
            EXPECT_EQ(Text(bank->OfferTimer), "1h 05m");
        }
        ShopItem* card = bank->CardFor(0);
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(Text(card->GoldAmount), c.gold);
        // Without an offer the label for the earlier amount is not compared, so `goldBefore` of
        // the first row plays no part.
        if (withOffer) {
            EXPECT_EQ(Text(card->GoldAmountOffer), c.goldBefore);
        }
        // Coins go to the gold label and take no content slot, so the gems, second in the package,
        // are found in slot 0.
        EXPECT_EQ(Text(card->ItemContent[0]->_amount), c.gemSlot);
        EXPECT_EQ(OfferViewsShown(*card), c.offerViews);
        EXPECT_EQ(bank->OfferObject->activeSelf(), c.offerViews);

        if (entity) {
            // Once the offer is gone, the amounts are plain and its timer no longer reaches the bank.
            bank->DeactivateOffer();
            EXPECT_EQ(Text(card->GoldAmount), "1000");
            EXPECT_FALSE(OfferViewsShown(*card));
            EXPECT_EQ(entity->behaviour()->value->OnTimerUpdate.Count(), 0);
            // The entity is destroyed only after the bank has let go of it and its listener count
            // was read, and the next row builds its own.
            entity->Destroy();
        }
        bank->Close();
        runtime.StepFrames(2);
    }
}

TEST_F(ShopWindowTest, TheFirstTwoPackagesAndThreeGoldCardsShowUntilExpanded) {
    // The list has to be in the configuration root before the bank opens, because OpenBank with no
    // packages leaves the window to take its products from there.
    samples::BuildSampleConfigurableRoot()->GameProductManagerConfig = samples::SampleGameProductManager();
    Handle<ShopWindow> bank = OpenBank({});
    ASSERT_TRUE(bank);
    // Counts cards by their active state, not by their presence in Items, since the cards of the
    // short list that are held back stay in Items as inactive objects.
    auto active = [&](ItemMode mode) {
        int n = 0;
        for (const auto& card : bank->Items)
            if (card->itemMode == mode && card->gameObject()->activeSelf()) ++n;
        return n;
    };
    EXPECT_EQ(active(ItemMode::ShopPackage), 2);
    EXPECT_EQ(active(ItemMode::ShopGold), 3);
    EXPECT_TRUE(bank->expandButton->gameObject()->activeSelf());
    EXPECT_TRUE(hud->IsLockedBy(ShopWindow::HudLockReason));

    bank->expandButton->Click();
    runtime.StepFrames(3);
    EXPECT_EQ(active(ItemMode::ShopPackage), 3);
    EXPECT_FALSE(bank->expandButton->gameObject()->activeSelf());
    // Products go to the cards in order, past the expand button: the fourth is the first gold.
    ShopItem* fourth = bank->CardFor(3);
    ASSERT_NE(fourth, nullptr);
    EXPECT_EQ(fourth->itemMode, ItemMode::ShopGold);
    EXPECT_EQ(Text(fourth->GoldAmount), "500");

    bank->Close();
    runtime.StepFrames(2);
    EXPECT_FALSE(hud->IsLockedBy(ShopWindow::HudLockReason, true, false, false, false));
    EXPECT_FALSE(hud->IsLockedBy(ShopWindow::HudLockReason, false, true, false, false));
}

// Gems and energy fill slots 0 and 1 in the order of the package, as x20 and x50. A package of
// coins alone hides the slot and the whole content layout and writes the bare number to the gold
// label.
TEST_F(ShopWindowTest, APackageWithoutCoinsFillsItsSlotsAndLeavesTheGoldEmpty) {
    Handle<ShopWindow> bank = OpenBank({Package("GemsEnergy", {Resource(ResourceType::Gem, 20), Resource(ResourceType::Energy, 50)}),
                                        Package("Coins", {Resource(ResourceType::Coin, 700)})});
    ASSERT_TRUE(bank);
    ShopItem* both = bank->CardFor(0);
    EXPECT_TRUE(both->ContentLayout->activeSelf());
    EXPECT_EQ(Text(both->ItemContent[0]->_amount), "x20");
    EXPECT_EQ(Text(both->ItemContent[1]->_amount), "x50");
    EXPECT_TRUE(both->ItemContent[1]->gameObject()->activeSelf());
    EXPECT_EQ(Text(both->GoldAmount), "");
    ShopItem* coins = bank->CardFor(1);
    EXPECT_FALSE(coins->ContentLayout->activeSelf());
    EXPECT_FALSE(coins->ItemContent[0]->gameObject()->activeSelf());
    EXPECT_EQ(Text(coins->GoldAmount), "700");
}

TEST_F(ShopWindowTest, OpeningAndClosingBeforeTheStoreIsReadyLeavesNoListener) {
    // Taken as a baseline, so listeners that do not belong to the bank cannot upset the
    // comparison. Three rounds would let a listener left behind by one opening show up in the
    // next.
    const int before = game::InAppManager::OnStoreInitialized().Count();
    for (int i = 0; i < 3; ++i) {
        Handle<ShopWindow> bank = OpenBank({Package("Coins", {Resource(ResourceType::Coin, 700)})}, false);
        ASSERT_TRUE(bank);
        // Exactly one more: a bank that is waiting for the store listens once, not once per card.
        EXPECT_EQ(game::InAppManager::OnStoreInitialized().Count(), before + 1);
        EXPECT_EQ(Text(bank->CardFor(0)->GoldAmount), "");  // the designer text until the store is ready
        bank->Close();
        // Gone with the hide itself, not only when the object is destroyed later.
        EXPECT_EQ(game::InAppManager::OnStoreInitialized().Count(), before);
        runtime.StepFrames(2);
    }
}

TEST_F(ShopWindowTest, ACardWhoseProductNothingGrantsIsNotPurchasableAndLogged) {
    // The first package sells OfferProduct, which the offer from SetUp covers. The second sells
    // "bank.orphan", which no offer in the table has.
    Handle<ShopWindow> bank = OpenBank({Package("Granted", {Resource(ResourceType::Coin, 700)}),
                                        Package("Orphan", {Resource(ResourceType::Coin, 900)}, "bank.orphan")});
    ASSERT_TRUE(bank);
    EXPECT_TRUE(bank->CardFor(0)->Purchasable());
    ShopItem* orphan = bank->CardFor(1);
    EXPECT_FALSE(orphan->Purchasable());
    EXPECT_FALSE(orphan->Button->ButtonInstance()->interactable());
    EXPECT_EQ(Text(orphan->GoldAmount), "900");  // still shown
    EXPECT_TRUE(runtime.log().Contains(LogType::Error, "bank.orphan"));
    // Opening the bank has already logged the product at least once, so the count is taken just
    // before the tap, and the tap must add exactly one more error.
    const int errors = runtime.log().CountContaining(LogType::Error, "bank.orphan");
    orphan->OnClick();  // reaches no store purchase
    EXPECT_EQ(runtime.log().CountContaining(LogType::Error, "bank.orphan"), errors + 1);
    // A tap that got as far as the purchase would be expected to log this text; its absence shows
    // the card refused earlier.
    EXPECT_EQ(runtime.log().CountContaining(LogType::Error, "while the store is not ready"), 0);

    // Offline, a tap asks for the connection instead of buying.
    platform::Application::set_internetReachability(NetworkReachability::NotReachable);
    // Card 0 is the purchasable one, so only the lost connection can keep this tap from buying.
    bank->CardFor(0)->OnClick();
    runtime.StepFrames(3);
    Handle<game::BaseWindow> top;
    ASSERT_TRUE(controller->GetTopWindow(top));
    EXPECT_EQ(top->ID, samples::MessageBoxWindowName);
}

TEST_F(ShopWindowTest, EntryPointsOpenTheBlockOfTheResourceOrTheNoInternetWindow) {
    struct Case {
        const char* name;
        ResourceType resource;
        bool shopReady;
        bool online;
        std::string_view window;
        game::ShopBlockType block;  // the block the block window shows
    };
    // Coins lead to the Sale block, while energy and gems lead to blocks of their own. The last
    // two rows change one condition each, the shop or the network, and both must end in the
    // no-internet window; their Empty block is a filler.
    const Case cases[] = {
        {"Energy", ResourceType::Energy, true, true, samples::EnergyShopBlockWindowName, game::ShopBlockType::Energy},
        {"Coin", ResourceType::Coin, true, true, samples::ShopBlockWindowName, game::ShopBlockType::Sale},
        {"Gem", ResourceType::Gem, true, true, samples::ShopBlockWindowName, game::ShopBlockType::Gem},
        {"shop not ready", ResourceType::Gem, false, true, samples::NoInternetWindowName, game::ShopBlockType::Empty},
        {"offline", ResourceType::Coin, true, false, samples::NoInternetWindowName, game::ShopBlockType::Empty},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.shopReady)
            samples::InstallShop(*contexts, {samples::MakeSaleBlock(), samples::MakeEnergyBlock(), samples::MakeGemBlock()});
        // Set in both directions, so no row relies on the reachability the runtime happens to
        // start with.
        platform::Application::set_internetReachability(c.online ? NetworkReachability::ReachableViaLocalAreaNetwork
                                                                 : NetworkReachability::NotReachable);
        // Checked in every row, the ones without a shop or a network included, because the choice
        // of block depends on the resource alone.
        EXPECT_EQ(game::ShopWindowController::GetBlockTypeByResource(c.resource),
                  c.resource == ResourceType::Energy ? game::ShopBlockType::Energy
                  : c.resource == ResourceType::Gem  ? game::ShopBlockType::Gem
                                                     : game::ShopBlockType::Sale);
        game::ShopWindowController::OpenShopWindow(c.resource, nullptr, game::WindowSource::Default);
        runtime.StepFrames(2);
        Handle<game::BaseWindow> top;
        ASSERT_TRUE(controller->GetTopWindow(top));
        EXPECT_EQ(top->ID, c.window);
        // The block is compared only when the top window is a ShopBlockWindow; for other windows
        // the cast gives null and the check by ID above has to do.
        if (auto* blockWindow = dynamic_cast<game::ShopBlockWindow*>(top.Get())) {
            EXPECT_EQ(blockWindow->_currentShopBlockType, c.block);
        }
        controller->HideAllWindows();
        runtime.StepFrames(2);
        // Every row needs a fresh start: the "shop not ready" row installs nothing and would
        // otherwise find the shop of the row before. The restart is followed by SetUp, which
        // rebuilds the windows and the offers table for the next row.
        runtime.Restart();
        SetUp();
    }
}

}  // namespace
