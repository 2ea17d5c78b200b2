// The small merge windows on a merge board with the real window manager, the sample templates,
// a scripted energy shop block and a scripted ads controller.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ui/shop/ShopWindowController.h"
#include "content/merge/SampleStorage.h"
#include "content/merge_ui/SampleSmallWindows.h"
#include "content/ui/SampleHud.h"
#include "content/ui/SampleWindows.h"
#include "core/Contexts.h"
#include "core/contexts/GameUIContext.h"
#include "core/contexts/PlayerDataContext.h"
#include "core/data/DataTypes.h"
#include "core/data/ResourceServices.h"
#include "core/data/SessionData.h"
#include "core/data/StatisticAction.h"
#include "core/generated/PluginsContext.h"
#include "core/localization/LocalizationHelper.h"
#include "merge/contents/Storage.h"
#include "board/data/LevelDesign.h"
#include "merge_ui/TutorialManager.h"
#include "merge_ui/windows/EnergyOfferWindow.h"
#include "merge_ui/windows/MergeInventoryWindow.h"
#include "merge_ui/windows/SellConfirmWindow.h"
#include "merge_ui/windows/StatusUpgradeWindow.h"
#include "platform/log/Log.h"
#include "platform/render/Animator.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/time/TimeSpan.h"
#include "platform/time/WallClock.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Widgets.h"
#include "testkit/FakeAdsController.h"
#include "testkit/FakeShopBlock.h"
#include "testkit/IgnoredResourceAnalytics.h"
#include "testkit/WindowScene.h"
#include "tests/merge/MergeFixture.h"
#include "testkit/audio/AudioRecorder.h"
#include "ui/animations/BaseAnimation.h"
#include "ui/hud/ResourceAnimationCollectorSystem.h"
#include "ui/windows/WindowsController.h"

namespace {

namespace samples = game::samples;
using game::DataTypes;
using game::EnergyOfferWindow;
using game::WindowType;
using platform::Handle;

// Keeps the gem changes and leaves the other resource reports to the base, which ignores them.
// Spending shows as a negative delta.
struct RecordingAnalytics final : testkit::IgnoredResourceAnalytics {
    struct Change {
        int32_t delta;
        game::ResourceInfoChange info;
    };
    std::vector<Change> gems;
    void HardCurrency(int32_t delta, const game::ResourceInfoChange& info) override { gems.push_back({delta, info}); }
};

// A hide that lasts until the test releases it.
class HeldHide final : public game::BaseAnimation {
public:
    // The window's action for the end of its hide, kept until Release; empty while no hide is
    // held.
    PostAnimationAction pending;
    void OnStart() override {}
    // Showing finishes at once, so just the hide is held back.
    Result Show(PostAnimationAction action) override {
        Run(action);
        return std::nullopt;
    }
    // Stores the action without running it, which leaves the window between "asked to hide" and
    // "hidden" for as long as the test wants.
    Result Hide(PostAnimationAction action) override {
        pending = std::move(action);
        return std::nullopt;
    }
    Result Play(const std::string&, PostAnimationAction action) override {
        Run(action);
        return std::nullopt;
    }
    // The exchange empties the field before the action runs, so a held action runs once even if it
    // leads back here.
    void Release() { Run(std::exchange(pending, nullptr)); }
};

// An empty handle counts as not shown, so a widget missing from a template fails an expectation
// instead of crashing the test.
bool Shown(const Handle<platform::GameObject>& object) { return object && object->activeSelf(); }
template <class T>
bool Shown(const Handle<T>& component) {
    // Asks the object that carries the component; a switched-off component on an active object
    // still counts as shown.
    return component && component->gameObject()->activeSelf();
}

// Joins the merge board of the base fixture with player data, HUD and window manager, and puts
// recorders in place of ads, shop, analytics and sound. Most effects show up as entities in the
// player data, such as save requests, actions and fly-ins, and the helpers below count those.
class SmallWindows : public merge_test::MergeBoard {
public:
    testkit::AudioRecorder audio;
    // The order matters: the tutorial manager is in the registry before the merge session starts,
    // the templates are registered before a window can open, and the configuration is complete
    // before it is moved into the controller.
    void SetUp() override {
        MergeBoard::SetUp();
        tutorials = platform::GameObject::Create("Tutorials")->AddComponent<game::TutorialManager>();
        registry->TutorialManager = tutorials;
        // The tutorials' completion flags live in the running merge design.
        StartMergeSession();
        samples::RegisterSampleWindows();
        samples::RegisterSampleSmallWindows();
        contexts = testkit::StartContexts();
        samples::BuildSampleHud(contexts);
        game::WindowsConfig config = samples::SampleWindowsConfig();
        samples::AddSampleSmallWindows(config);
        controller = game::WindowsController::Create(std::move(config));
        data = contexts->playerData();
        // The starting amounts the tests calculate from: 100 gems, and no energy, so that the
        // energy at the end equals what was given.
        data->ReplaceGems(100);
        data->ReplaceEnergy(0);
        // The tests keep this pointer and change the session through it, for example to forbid or
        // pause the ad offer.
        session = game::SessionData::Default();
        data->ReplaceSessionData(session);
        // The resource services are shared by the process, so the recorder is set anew for each
        // test and starts with an empty list.
        game::ResourceServices::Get().analytics = analytics;
        audio.Install();
    }
    void TearDown() override {
        // A static flag, which would otherwise carry over into the next test.
        game::Contexts::set_IsAddressablesInitialized(false);
        MergeBoard::TearDown();
    }

    // Returns the window the controller hands to the callback, or an empty handle if its class is
    // not W. The failed EXPECT does not end the test, so callers assert the handle.
    template <class W>
    Handle<W> Open(WindowType type) {
        W* shown = nullptr;
        // The callback writes to a local variable, so it has to run before this method returns;
        // the two frames below give it the time.
        controller->Show(type, std::function<void(game::IWindow*)>([&shown](game::IWindow* w) { shown = dynamic_cast<W*>(w); }),
                         game::WindowSource::Default);
        runtime->StepFrames(2);
        EXPECT_TRUE(shown) << "window type " << static_cast<int>(type) << " did not open as its class";
        return Handle<W>(shown);
    }
    bool IsOpen(WindowType type) const { return controller->IsWindowActive(type); }
    // Takes the window manager's road and not the window's own close button, then waits two frames
    // so that the next Open meets no leftover window.
    void CloseAll() {
        controller->HideAllWindows();
        runtime->StepFrames(2);
    }

    // The value has to match exactly: a request for resources and merge data together is not
    // counted when asked for resources alone.
    int SaveRequests(DataTypes types) {
        int n = 0;
        for (auto* e : data->GetGroup(game::PlayerDataMatcher::SaveData())->GetEntities())
            if (e->saveData()->value == types) ++n;
        return n;
    }
    // Counts the recorded player actions of one kind, so a test can tell "once per purchase" from
    // "at least once".
    int Actions(game::ActionType type) {
        int n = 0;
        for (auto* e : data->GetGroup(game::PlayerDataMatcher::Action())->GetEntities())
            if (e->action()->type == type) ++n;
        return n;
    }
    // Returns a list of its own, so it stays usable while landing the fly-ins changes the group.
    std::vector<game::PlayerDataEntity*> FlyIns() {
        return data->GetGroup(game::PlayerDataMatcher::CollectResourceAnimation())->GetEntities();
    }
    // Lands every pending fly-in, as the HUD does when the icons arrive.
    void LandFlyIns() {
        // Completing an entity may take it out of the group, which is why the loop runs over the
        // copied list. The energy is credited here and not when the fly-in is requested.
        for (game::PlayerDataEntity* e : FlyIns())
            game::ResourceAnimationCollectorSystem::OnComplete(*contexts, e, e->creationIndex());
    }

    // An energy block selling "Energy2" at `gems` gems, on a shop-block entity.
    platform::Ref<testkit::FakeShopBlock> AddEnergyShop(int32_t gems) {
        auto block = platform::MakeRef<testkit::FakeShopBlock>();
        block->items.push_back(testkit::FakeShopBlock::EnergyItem(EnergyOfferWindow::ShopEnergyItemID, 100, gems));
        data->CreateEntity()->AddShopBlock(block);
        // Set last, when the block's entity is already there for whoever reacts to the flag.
        data->set_ShopIsInitialized(true);
        return block;
    }
    // Two of the offer's conditions at once: a plugin in the context and the session's permission.
    // Calling it again replaces the plugin, so tests use the handle returned last.
    platform::Ref<testkit::FakeAdsController> AddAds() {
        auto ads = platform::MakeRef<testkit::FakeAdsController>();
        contexts->plugins()->ReplaceAds(ads);
        session->CanOfferEnergyForAdWatch = true;
        return ads;
    }
    // Leaves the offer in its ordinary state, with the real price, a close button and no tutorial
    // step running.
    void CompleteBothTutorials() {
        tutorials->CompleteTutorial(EnergyOfferWindow::FreeEnergyTutorial);
        tutorials->CompleteTutorial(EnergyOfferWindow::BuyEnergyTutorial);
    }

    platform::Ref<game::Contexts> contexts;
    // Borrowed from the contexts held above, which own it.
    game::PlayerDataContext* data = nullptr;
    platform::Ref<game::SessionData> session;
    platform::Ref<RecordingAnalytics> analytics = platform::MakeRef<RecordingAnalytics>();
    Handle<game::TutorialManager> tutorials;
    Handle<game::WindowsController> controller;
    // Collects the log for the whole test, so a check at the end also covers earlier windows.
    platform::LogCapture log;
};

// Opens each window as the common base and then asks for its own class, so a template carrying the
// wrong window class is caught by name.
TEST_F(SmallWindows, EachSampleWindowOpensItsOwnClassWithNothingOfItsTemplateMissing) {
    struct Case {
        WindowType type;
        std::function<bool(game::IWindow*)> isItsClass;
    };
    const Case cases[] = {
        {WindowType::EnergyOfferWindow, [](game::IWindow* w) { return dynamic_cast<EnergyOfferWindow*>(w) != nullptr; }},
        {WindowType::MergeInventoryWindow,
         [](game::IWindow* w) { return dynamic_cast<game::MergeInventoryWindow*>(w) != nullptr; }},
        {WindowType::SellConfirmWindow, [](game::IWindow* w) { return dynamic_cast<game::SellConfirmWindow*>(w) != nullptr; }},
        {WindowType::StatusUpgradeWindow,
         [](game::IWindow* w) { return dynamic_cast<game::StatusUpgradeWindow*>(w) != nullptr; }},
    };
    // Ties the table to the sample list: a window added there fails here until it gets a row.
    ASSERT_EQ(samples::SampleSmallWindowNames().size(), std::size(cases));
    for (const Case& c : cases) {
        SCOPED_TRACE(platform::EnumInfo<WindowType>::GetName(c.type).value_or("?"));
        EXPECT_TRUE(c.isItsClass(Open<game::BaseWindow>(c.type).Get()));
        CloseAll();
    }
    // Checked once after the loop, as the log holds the warnings of all four windows.
    EXPECT_FALSE(log.Contains(platform::LogType::Warning, "lacks")) << log.Dump();
}

// ---- the energy offer ----

TEST_F(SmallWindows, TheEnergyOfferShowsWhatEachTutorialStateAllows) {
    // The first three values set up the tutorial flags and the price to expect; the others say
    // which parts of the window that state shows.
    struct Case {
        const char* name;
        bool freeDone, buyDone;
        int32_t price;
        bool freeButton, closeButton, marker, screenEnabled, stepActive, adOffer;
    };
    // Read by state: while the free energy is outstanding the price is 0 and its button shows;
    // then the block's price of 10 comes with the marker and still no way to close; with both done
    // the window can be closed and the step is off.
    const Case cases[] = {
        {"first refusal", false, false, 0, true, false, false, false, true, false},
        // "BuyEnergy" alone does not count while "FreeEnergy" is not done.
        {"buy flag without the free one", false, true, 0, true, false, false, false, true, false},
        {"buy tutorial", true, false, 10, false, false, true, false, true, true},
        {"both done", true, true, 10, false, true, false, true, false, true},
    };
    // One block and one ads plugin serve all the rows, so the differences between rows come from
    // the tutorial flags alone.
    AddEnergyShop(10);
    AddAds();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh manager per case: flags are only ever set, never cleared.
        tutorials = platform::GameObject::Create("Tutorials")->AddComponent<game::TutorialManager>();
        registry->TutorialManager = tutorials;
        // The completion flags are stored in the design, so a new manager alone would still find
        // the old ones. The new design is what clears them.
        registry->SessionAssistant->CurrentSession()->Design = platform::MakeRef<game::LevelDesign>();
        if (c.freeDone) tutorials->CompleteTutorial(EnergyOfferWindow::FreeEnergyTutorial);
        if (c.buyDone) tutorials->CompleteTutorial(EnergyOfferWindow::BuyEnergyTutorial);
        auto window = Open<EnergyOfferWindow>(WindowType::EnergyOfferWindow);
        ASSERT_TRUE(window);
        EXPECT_EQ(window->Price(), c.price);
        EXPECT_EQ(window->_priceLabel->text(), std::to_string(c.price));
        EXPECT_EQ(Shown(window->_tutorialButton), c.freeButton);
        EXPECT_EQ(Shown(window->_closeButton), c.closeButton);
        EXPECT_EQ(Shown(window->_buyTutorial), c.marker);
        EXPECT_EQ(window->_screenButton->enabled(), c.screenEnabled);
        // An active step holds the board's tutorial, so it must match the two unfinished states
        // and nothing else.
        EXPECT_EQ(tutorials->TutorStepIsActive(), c.stepActive);
        EXPECT_EQ(Shown(window->_watchAdTab), c.adOffer);
        // Called directly because three of the four states hide the close button, which leaves
        // nothing to press.
        window->CloseButtonClickedHandler();
        runtime->StepFrames(2);
        EXPECT_FALSE(tutorials->TutorStepIsActive()) << "the window left the board's tutorial step on";
    }
}

// Either button may take the gift. Both passes must end the same: free tutorial complete, window
// closed, 100 energy more and no gems spent.
TEST_F(SmallWindows, TheFreeEnergyIsGivenOnceAndTheNextOpeningRunsTheBuyTutorial) {
    enum class Press { FreeButton, BuyButton };
    for (Press press : {Press::FreeButton, Press::BuyButton}) {
        SCOPED_TRACE(press == Press::FreeButton ? "free-energy button" : "buy button");
        tutorials = platform::GameObject::Create("Tutorials")->AddComponent<game::TutorialManager>();
        registry->TutorialManager = tutorials;
        registry->SessionAssistant->CurrentSession()->Design = platform::MakeRef<game::LevelDesign>();
        // The first pass leaves 100 energy behind, so the amounts are set back before the second.
        data->ReplaceGems(100);
        data->ReplaceEnergy(0);
        auto window = Open<EnergyOfferWindow>(WindowType::EnergyOfferWindow);
        ASSERT_TRUE(window);
        int dataChanged = 0;
        // The manager's own request after a completed step is not the window's.
        platform::Delegate<void(game::AObject*)> onChanged = [&](game::AObject* owner) {
            // Counts change notices from any other owner, which leaves out those the tutorial
            // manager sends for itself.
            if (owner != tutorials.Get()) ++dataChanged;
        };
        // Listens just around the press, so notices from opening the window or landing the energy
        // are not counted. The same delegate object is used for removal, and it must go before the
        // local counter does.
        game::Project::DataChanged() += onChanged;
        (press == Press::FreeButton ? window->_tutorialButton : window->_buyButton)->Press();
        game::Project::DataChanged() -= onChanged;
        // The two buttons differ here: the free-energy button asks for a save of the design once,
        // the buy button does not.
        EXPECT_EQ(dataChanged, press == Press::FreeButton ? 1 : 0);
        EXPECT_FALSE(IsOpen(WindowType::EnergyOfferWindow));
        EXPECT_TRUE(tutorials->IsTutorialComplete(EnergyOfferWindow::FreeEnergyTutorial));
        EXPECT_FALSE(tutorials->TutorStepIsActive());
        // The gift is under way until the icons land; without this step the energy would still
        // read 0.
        LandFlyIns();
        EXPECT_EQ(data->energy()->value, 100);
        EXPECT_EQ(data->gems()->value, 100);
        runtime->StepFrames(2);

        auto next = Open<EnergyOfferWindow>(WindowType::EnergyOfferWindow);
        ASSERT_TRUE(next);
        // No shop is installed in this test, so the price is the fixed fallback and no longer the
        // free 0.
        EXPECT_EQ(next->Price(), EnergyOfferWindow::OfflinePlayerCost);
        EXPECT_FALSE(Shown(next->_tutorialButton));
        CloseAll();
    }
}

TEST_F(SmallWindows, TheBuyTutorialCompletesAfterMoreThanTwoSecondsShown) {
    tutorials->CompleteTutorial(EnergyOfferWindow::FreeEnergyTutorial);
    auto window = Open<EnergyOfferWindow>(WindowType::EnergyOfferWindow);
    ASSERT_TRUE(window);
    int shows = 0, hides = 0;
    // Adds one to either counter, chosen by the flag. It is subscribed after the window opened, so
    // the showing at the start is not counted and shows stays 0.
    platform::Delegate<void(bool)> onShow = [&](bool shown) { ++(shown ? shows : hides); };
    game::Project::OnTutorialShow() += onShow;
    // 0.02 s frames: a hundred of them add up to 2 s, which is not yet more than 2 s.
    while (window->TutorialTime() < 1.99f) runtime->Step();
    // 99 frames give 1.98 s and one more gives about 2.00, which ends the loop. The limit of 1.99
    // leaves room for rounding in the summed frame times, so it stops on that same frame either
    // way.
    EXPECT_FALSE(window->IsBuyTutorialComplete()) << "at " << window->TutorialTime() << " s";
    EXPECT_FALSE(Shown(window->_closeButton));
    // Frame 101 brings the time to about 2.02 s, the first value past the limit.
    runtime->Step();
    // Removed before the checks, since the delegate refers to local counters and the window is
    // still open.
    game::Project::OnTutorialShow() -= onShow;
    EXPECT_TRUE(window->IsBuyTutorialComplete());
    EXPECT_TRUE(tutorials->IsTutorialComplete(EnergyOfferWindow::BuyEnergyTutorial));
    EXPECT_TRUE(Shown(window->_closeButton));
    EXPECT_TRUE(window->_screenButton->enabled());
    EXPECT_FALSE(tutorials->TutorStepIsActive());
    EXPECT_EQ(hides, 1);
    EXPECT_EQ(shows, 0);
    EXPECT_TRUE(IsOpen(WindowType::EnergyOfferWindow)) << "the window stays open for the player to choose";
}

// The block's price doubles with each purchase of its period, an ad watch takes one doubling
// back, a refresh starts again; without a shop, a block or a gem price the offer costs 45.
TEST_F(SmallWindows, TheEnergyPriceFollowsTheBlocksPurchasesAndFallsBackTo45) {
    // With a tutorial unfinished the offer could be free or impossible to close, so both are done
    // before prices are compared.
    CompleteBothTutorials();
    EXPECT_EQ(Open<EnergyOfferWindow>(WindowType::EnergyOfferWindow)->Price(), 45) << "no shop";
    CloseAll();

    auto block = AddEnergyShop(10);
    // Enough for the three purchases, which cost 10 + 20 + 40 = 70 gems.
    data->ReplaceGems(1000);
    std::vector<int32_t> prices;
    for (int i = 0; i < 3; ++i) {
        auto window = Open<EnergyOfferWindow>(WindowType::EnergyOfferWindow);
        // Read before the press, since buying closes the window and doubles the price for the next
        // opening.
        prices.push_back(window->Price());
        const int32_t gemsBefore = data->gems()->value;
        window->_buyButton->Press();
        EXPECT_EQ(data->gems()->value, gemsBefore - prices.back()) << "the block spends its own price";
        EXPECT_FALSE(IsOpen(WindowType::EnergyOfferWindow));
        runtime->StepFrames(2);
    }
    EXPECT_EQ(prices, (std::vector<int32_t>{10, 20, 40}));
    ASSERT_EQ(block->bought.size(), 3u);
    // Asserted before front() is used on the inner list. Each purchase carries one resource, the
    // energy.
    ASSERT_EQ(block->bought.front().second.size(), 1u);
    EXPECT_EQ(block->bought.front().second.front().first.type, game::ResourceType::Energy);
    EXPECT_EQ(Actions(game::ActionType::BuyEnergyForGems), 3);

    // Three purchases have brought the price from 10 to 80, so one halving shows as 40.
    block->WatchAd();
    EXPECT_EQ(Open<EnergyOfferWindow>(WindowType::EnergyOfferWindow)->Price(), 40) << "80, less one doubling for the ad";
    CloseAll();
    // Forgets the purchases and the ad together, which brings back the item's own 10.
    block->Refresh();
    EXPECT_EQ(Open<EnergyOfferWindow>(WindowType::EnergyOfferWindow)->Price(), 10) << "a new period";
    CloseAll();

    // The 10 moves to the coin cost, and the gem cost takes over the former coin value. The offer
    // charges gems, so it cannot use such a price.
    std::swap(block->items.front().CoinsCost, block->items.front().GemCost);  // the price in coins
    EXPECT_EQ(Open<EnergyOfferWindow>(WindowType::EnergyOfferWindow)->Price(), 45) << "a coin price";
    CloseAll();
    block->items.front().Id = "Energy1";
    EXPECT_EQ(Open<EnergyOfferWindow>(WindowType::EnergyOfferWindow)->Price(), 45) << "no \"Energy2\" item";
    CloseAll();
    // The item gets its id and gem price back in the next two steps, so the shop's flag is the one
    // reason left for the fallback.
    data->set_ShopIsInitialized(false);
    block->items.front().Id = EnergyOfferWindow::ShopEnergyItemID;
    std::swap(block->items.front().CoinsCost, block->items.front().GemCost);  // back to gems
    EXPECT_EQ(Open<EnergyOfferWindow>(WindowType::EnergyOfferWindow)->Price(), 45) << "the shop not initialised";
}

TEST_F(SmallWindows, BuyingWithoutAShopSpends45AndFliesInAHundredEnergyThenSaves) {
    CompleteBothTutorials();
    auto window = Open<EnergyOfferWindow>(WindowType::EnergyOfferWindow);
    ASSERT_TRUE(window);
    // Copied now, because the press closes the window and its name is still needed to check where
    // the energy came from.
    const std::string place = window->gameObject()->name();
    window->_buyButton->Press();
    // The opening 100 gems less the fallback price of 45.
    EXPECT_EQ(data->gems()->value, 55);
    ASSERT_EQ(analytics->gems.size(), 1u);
    EXPECT_EQ(analytics->gems[0].delta, -45);
    // The two halves of the deal are booked apart: the gems as an item bought, the fly-in below as
    // an offer made by this window.
    EXPECT_EQ(analytics->gems[0].info.Category, game::ResourceInfoCategory::BuyItem);
    EXPECT_EQ(analytics->gems[0].info.PlaceIdentifier, "Energy_100");
    EXPECT_EQ(Actions(game::ActionType::BuyEnergyForGems), 1);
    EXPECT_FALSE(IsOpen(WindowType::EnergyOfferWindow));

    auto flyIns = FlyIns();
    ASSERT_EQ(flyIns.size(), 1u);
    // Refers into the entity, so it is not used after the landing below, which completes that
    // entity.
    const auto& request = *flyIns.front()->collectResourceAnimation();
    EXPECT_EQ(request.resource, game::Resource(game::ResourceType::Energy, 100));
    EXPECT_EQ(request.reason.Category, game::ResourceInfoCategory::Offer);
    EXPECT_EQ(request.reason.PlaceIdentifier, place);
    EXPECT_EQ(data->energy()->value, 0) << "the energy comes when the icons land";
    // No save is asked for while the energy is in flight; it follows the credit, so the stored
    // amount includes it.
    EXPECT_EQ(SaveRequests(DataTypes::Resources), 0);
    LandFlyIns();
    EXPECT_EQ(data->energy()->value, 100);
    EXPECT_EQ(SaveRequests(DataTypes::Resources), 1);
}

TEST_F(SmallWindows, TooFewGemsOpenTheNoGemsWindowAndSpendNothing) {
    CompleteBothTutorials();
    // One gem below the price, the closest amount that must be refused.
    data->ReplaceGems(44);
    auto window = Open<EnergyOfferWindow>(WindowType::EnergyOfferWindow);
    ASSERT_TRUE(window);
    window->_buyButton->Press();
    // Asserted first, as back() needs an entry. The last entry is compared, because the list is
    // static and may hold requests from other tests.
    ASSERT_FALSE(game::ShopWindowController::NoGemsRequests().empty());
    EXPECT_EQ(game::ShopWindowController::NoGemsRequests().back(), 45);
    EXPECT_EQ(data->gems()->value, 44);
    EXPECT_TRUE(FlyIns().empty());
    // A refusal leaves the offer open, and the no-gems window joins it a moment later, so the
    // player can come back and try again.
    EXPECT_TRUE(IsOpen(WindowType::EnergyOfferWindow));
    runtime->StepFrames(2);
    EXPECT_TRUE(IsOpen(WindowType::NoGemsWindow));
}

TEST_F(SmallWindows, TheAdOfferNeedsTheFreeTutorialAdsTheSessionsPermissionAndAReadyAd) {
    struct Case {
        const char* name;
        // Takes the fixture as a parameter, so one table can change the session, the ads or the
        // contexts. This is why the fixture's members are public.
        std::function<void(SmallWindows&, testkit::FakeAdsController&)> change;
        bool shown;
    };
    // Each row starts with all the conditions met and changes one, so a hidden offer points to
    // that one condition.
    const Case cases[] = {
        {"all hold", [](SmallWindows&, testkit::FakeAdsController&) {}, true},
        {"no ad ready", [](SmallWindows&, testkit::FakeAdsController& ads) { ads.ready = false; }, false},
        {"not offered to this player",
         [](SmallWindows& t, testkit::FakeAdsController&) { t.session->CanOfferEnergyForAdWatch = false; }, false},
        {"paused until a minute from now",
         [](SmallWindows& t, testkit::FakeAdsController&) {
             // Still ahead of the clock when the window opens, so the offer is held back. The next
             // row sets the end to the present moment and shows that a pause is over as soon as
             // its end is reached.
             t.session->RestoreEnergyPause = platform::DateTime::Now().AddMinutes(1);
         },
         false},
        {"the pause ends now",
         [](SmallWindows& t, testkit::FakeAdsController&) { t.session->RestoreEnergyPause = platform::DateTime::Now(); },
         true},
        {"no ads plugin", [](SmallWindows& t, testkit::FakeAdsController&) { t.contexts->plugins()->RemoveAds(); },
         false},
    };
    tutorials->CompleteTutorial(EnergyOfferWindow::FreeEnergyTutorial);
    tutorials->CompleteTutorial(EnergyOfferWindow::BuyEnergyTutorial);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Also undoes the row before: it puts back a removed plugin, a ready ad and the session's
        // permission.
        auto ads = AddAds();
        // A default date lies in the past, which means no pause.
        session->RestoreEnergyPause = platform::DateTime();
        c.change(*this, *ads);
        auto window = Open<EnergyOfferWindow>(WindowType::EnergyOfferWindow);
        ASSERT_TRUE(window);
        EXPECT_EQ(Shown(window->_watchAdTab), c.shown);
        CloseAll();
    }
}

// Follows one ad closed early and one watched to its end. Starting an ad and earning its reward
// are separate events, and each has its own record.
TEST_F(SmallWindows, AWatchedAdGivesTwentyEnergyOnlyOnItsRewardAndRecordsTheWatch) {
    CompleteBothTutorials();
    auto ads = AddAds();
    auto window = Open<EnergyOfferWindow>(WindowType::EnergyOfferWindow);
    ASSERT_TRUE(window);
    ASSERT_TRUE(Shown(window->_watchAdTab));
    // Installed again so that the first sound recorded after the press can be compared with the
    // click.
    audio.Install();
    window->_watchAdButton->Press();
    EXPECT_EQ(ads->shown, (std::vector<game::GamePlacement>{game::GamePlacement::Energy}));
    // Written and sent to be saved at the press, before it is known whether the ad will be
    // finished.
    EXPECT_EQ(session->EnergyRestoreWatches.size(), 1u);
    EXPECT_EQ(SaveRequests(DataTypes::Session), 1);
    EXPECT_EQ(audio.Played().front(), "click");
    EXPECT_TRUE(FlyIns().empty());
    EXPECT_TRUE(IsOpen(WindowType::EnergyOfferWindow));

    // Ends the ad without a reward. The window stays open, which is why its button can be pressed
    // a second time.
    ads->Hide();
    EXPECT_TRUE(FlyIns().empty()) << "an ad closed early gives nothing";
    window->_watchAdButton->Press();
    EXPECT_EQ(session->EnergyRestoreWatches.size(), 2u) << "the watch counts when the ad starts";
    ads->Complete();
    auto flyIns = FlyIns();
    // One fly-in for two started ads, so the one closed early has left nothing behind.
    ASSERT_EQ(flyIns.size(), 1u);
    EXPECT_EQ(flyIns.front()->collectResourceAnimation()->resource, game::Resource(game::ResourceType::Energy, 20));
    EXPECT_EQ(flyIns.front()->collectResourceAnimation()->reason.Category, game::ResourceInfoCategory::Offer);
    EXPECT_FALSE(IsOpen(WindowType::EnergyOfferWindow));
    LandFlyIns();
    // 20 and not 40, for the same reason, and a single save of the resources goes with it.
    EXPECT_EQ(data->energy()->value, 20);
    EXPECT_EQ(SaveRequests(DataTypes::Resources), 1);
    EXPECT_EQ(data->gems()->value, 100);
}

// The wall clock is moved by hand, so the limits can be tested from both sides without waiting.
TEST_F(SmallWindows, ThreeAdWatchesWithinTenMinutesHideTheAdOfferFor25Minutes) {
    CompleteBothTutorials();
    auto ads = AddAds();
    for (int i = 0; i < 3; ++i) {
        auto window = Open<EnergyOfferWindow>(WindowType::EnergyOfferWindow);
        ASSERT_TRUE(Shown(window->_watchAdTab)) << "watch " << i + 1;
        window->_watchAdButton->Press();
        // The finished ad closes the offer, so the loop opens a new window each time.
        ads->Complete();
        runtime->StepFrames(2);
        // Watches happen at minutes 0, 4 and 8, and the jump after the third puts the clock at
        // minute 12.
        platform::WallClock::Jump(platform::TimeSpan::FromMinutes(4));
    }
    // The third watch came 8 minutes after the first; 4 of the 25 minutes have passed since.
    EXPECT_FALSE(Shown(Open<EnergyOfferWindow>(WindowType::EnergyOfferWindow)->_watchAdTab));
    CloseAll();
    // 24 of the 25 minutes have passed since the third watch, so the offer is still hidden.
    platform::WallClock::Jump(platform::TimeSpan::FromMinutes(20));
    EXPECT_FALSE(Shown(Open<EnergyOfferWindow>(WindowType::EnergyOfferWindow)->_watchAdTab));
    CloseAll();
    // Exactly 25 minutes after the third watch, at minute 33, the pause has ended.
    platform::WallClock::Jump(platform::TimeSpan::FromMinutes(1));
    EXPECT_TRUE(Shown(Open<EnergyOfferWindow>(WindowType::EnergyOfferWindow)->_watchAdTab));
}

// Hidden with every other window while a tutorial state runs, the offer gives the board's
// tutorial step back instead of holding the tutorials and the HUD.
TEST_F(SmallWindows, AnEnergyOfferHiddenMidTutorialSetsTheTutorialStepOff) {
    // The order of the two passes matters: a finished tutorial stays finished, so the unfinished
    // state has to come first.
    for (bool freeDone : {false, true}) {
        SCOPED_TRACE(freeDone ? "buy tutorial" : "free tutorial");
        if (freeDone) tutorials->CompleteTutorial(EnergyOfferWindow::FreeEnergyTutorial);
        Open<EnergyOfferWindow>(WindowType::EnergyOfferWindow);
        // Without an active step to begin with, the check after closing would prove nothing.
        ASSERT_TRUE(tutorials->TutorStepIsActive());
        CloseAll();
        EXPECT_FALSE(tutorials->TutorStepIsActive());
    }
    // A step some other screen set on stays on when a finished offer closes.
    CompleteBothTutorials();
    // With both tutorials done the offer has no step of its own, so closing it must not touch this
    // one.
    tutorials->set_TutorStepIsActive(true);
    Open<EnergyOfferWindow>(WindowType::EnergyOfferWindow);
    CloseAll();
    EXPECT_TRUE(tutorials->TutorStepIsActive());
}

// ---- the inventory ----

class Inventory : public SmallWindows {
protected:
    // Gives the board a storage with a price list. The next cell costs 15 with six cells owned, 40
    // with eight, and 60 with nine or more.
    void SetUp() override {
        SmallWindows::SetUp();
        storage = samples::BuildSampleStorage(5, 0, 0.0f, 10.0f);
        samples::ApplySampleInventoryCellPrices(*storage);
    }
    // Replaces everything stored with the given number of owned cells and one item per name, each
    // of grade 2. A window that is already open shows it after its next UpdateData.
    void Fill(int32_t cells, std::vector<std::string> items) {
        game::StorageData stored;
        stored.CellsCount = cells;
        for (std::string& name : items) {
            auto item = platform::MakeRef<game::SlotContent>(std::move(name), game::SlotContent::Type::Block);
            item->Item(game::SlotContent::LayerKey)->set_Int(2);
            stored.Contents.push_back(item);
        }
        storage->UpdateData(std::move(stored));
    }
    Handle<game::MergeInventoryWindow> OpenInventory() {
        auto window = Open<game::MergeInventoryWindow>(WindowType::MergeInventoryWindow);
        if (window) {
            // Stands in for the board's reaction to a pressed cell. It keeps the index and the
            // position in two lists that grow together, so entries with the same number belong to
            // one press.
            window->SetCellClickedHandler([this](int32_t index, platform::Vector3 position) {
                clicks.push_back(index);
                positions.push_back(position);
            });
            // Fills the cells after the handler is in place, so the first drawing is already
            // complete for the test.
            window->UpdateData();
        }
        return window;
    }
    // A button may be enabled and still refuse presses, so both have to hold.
    static bool Clickable(const game::MergeInventoryWindow::InventoryItem& cell) {
        return cell._button->isActiveAndEnabled() && cell._button->IsInteractable();
    }

    Handle<game::Storage> storage;
    std::vector<int32_t> clicks;
    std::vector<platform::Vector3> positions;
};

TEST_F(Inventory, TheWindowShowsExactlyTheOwnedCellsAndOnlyFullCellsCanBePressed) {
    // Two items in six owned cells: indexes 0 and 1 are full, 2 to 5 are owned but empty.
    Fill(6, {game::samples::ShellName.data(), game::samples::ShellName.data()});
    auto window = OpenInventory();
    ASSERT_TRUE(window);
    ASSERT_EQ(window->Cells().size(), 6u);
    for (size_t i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        const auto& cell = *window->Cells()[i];
        EXPECT_EQ(cell.Item() != nullptr, i < 2);
        EXPECT_EQ(Shown(cell._icon), i < 2);
        EXPECT_EQ(Clickable(cell), i < 2);
        // Owned cells share one background whether full or empty; the other background marks cells
        // that are not owned.
        EXPECT_EQ(cell._back->sprite, cell._defaultBack);
        EXPECT_EQ(cell.transform()->parent(), window->_grid.Get());
    }
    auto* shell = pool->GetPrefab<game::AMergeContent>(game::samples::ShellName);
    ASSERT_TRUE(shell);
    // Grades count from 1 and icons from 0, so the stored grade 2 takes icon 1.
    EXPECT_EQ(window->Cells()[0]->_icon->sprite, shell->GetIcon(1)) << "the template's icon of the stored grade";
    EXPECT_EQ(window->_addCellPrice->text(), "15");

    // One press on a full cell and one on an empty cell; a single recorded index shows that the
    // empty one ignored its press.
    window->Cells()[1]->_button->Press();
    window->Cells()[4]->_button->Press();
    EXPECT_EQ(clicks, (std::vector<int32_t>{1}));
    EXPECT_EQ(positions.front(), window->Cells()[1]->transform()->position());
    EXPECT_EQ(audio.Played().back(), "task_on");

    // Fewer cells later: the views stay, the ones beyond the owned cells read as locked.
    Fill(4, {});
    window->UpdateData();
    // Cells 0 to 3 are still owned, while 4 and 5 have views left over from the six and must not
    // look usable.
    ASSERT_EQ(window->Cells().size(), 6u);
    EXPECT_EQ(window->Cells()[3]->_back->sprite, window->Cells()[3]->_defaultBack);
    EXPECT_EQ(window->Cells()[4]->_back->sprite, window->Cells()[4]->_emptyBack);
    EXPECT_EQ(window->Cells()[5]->_back->sprite, window->Cells()[5]->_emptyBack);
}

TEST_F(Inventory, BuyingACellSpendsItsPriceAddsTheCellAndSavesUntilTheListRunsOut) {
    Fill(8, {});
    // 200 gems less 40 leave 160, and less 60 leave 100, so both purchases go through before the
    // amount is lowered.
    data->ReplaceGems(200);
    auto window = OpenInventory();
    ASSERT_TRUE(window);
    EXPECT_EQ(window->_addCellPrice->text(), "40");
    window->_addCellButton->Press();
    EXPECT_EQ(data->gems()->value, 160);
    ASSERT_EQ(analytics->gems.size(), 1u);
    EXPECT_EQ(analytics->gems[0].info.Category, game::ResourceInfoCategory::BuyItem);
    EXPECT_EQ(analytics->gems[0].info.PlaceIdentifier, "InventorySlot");
    EXPECT_EQ(storage->GetActualData().CellsCount, 9);
    EXPECT_EQ(window->Cells().size(), 9u);
    EXPECT_EQ(window->_addCellPrice->text(), "60");
    // Gems and cells change together, so they are saved in one request; two separate ones would
    // give 0 here.
    EXPECT_EQ(SaveRequests(DataTypes::Resources | DataTypes::Merge), 1);
    EXPECT_EQ(Actions(game::ActionType::BuyInventoryCell), 1);
    EXPECT_TRUE(audio.WasPlayed("goal_done"));

    window->_addCellButton->Press();
    EXPECT_EQ(storage->GetActualData().CellsCount, 10);
    EXPECT_EQ(window->_addCellPrice->text(), "60") << "past the list's end the last price holds";

    // One gem below the price of 60: no cell is added, nothing is spent and no third purchase is
    // recorded.
    data->ReplaceGems(59);
    window->_addCellButton->Press();
    EXPECT_EQ(storage->GetActualData().CellsCount, 10);
    EXPECT_EQ(data->gems()->value, 59);
    EXPECT_EQ(game::ShopWindowController::NoGemsRequests().back(), 60);
    EXPECT_EQ(Actions(game::ActionType::BuyInventoryCell), 2);
}

TEST_F(Inventory, BadStorageDataIsLoggedAndNeverShownAsUsableCells) {
    // Three items in two cells: the third stays stored but no cell offers it.
    Fill(2, {game::samples::ShellName.data(), game::samples::ShellName.data(), game::samples::ShellName.data()});
    auto window = OpenInventory();
    ASSERT_TRUE(window);
    EXPECT_EQ(window->Cells().size(), 2u);
    // Storing less than was given would lose the player's item, so the surplus stays in the data
    // and just has no cell.
    EXPECT_EQ(storage->GetActualData().Contents.size(), 3u);
    EXPECT_TRUE(log.Contains(platform::LogType::Warning, "3 items in 2 cells"));

    // A record without a grade, and one of no known template: an empty icon each.
    game::StorageData stored;
    stored.CellsCount = 2;
    // No grade is set on this one, unlike the items that Fill makes.
    stored.Contents.push_back(platform::MakeRef<game::SlotContent>(game::samples::ShellName.data(), game::SlotContent::Type::Block));
    auto unknown = platform::MakeRef<game::SlotContent>("NoSuchItem", game::SlotContent::Type::Block);
    // This one has a grade, so its unknown name is the one thing that can fail.
    unknown->Item(game::SlotContent::LayerKey)->set_Int(1);
    stored.Contents.push_back(unknown);
    storage->UpdateData(std::move(stored));
    window->UpdateData();
    for (const auto& cell : window->Cells()) EXPECT_FALSE(cell->_icon->sprite);
    EXPECT_FALSE(storage->GetActualData().Contents[0]->HasParameter(game::SlotContent::LayerKey))
        << "reading the grade must not write one";
    EXPECT_TRUE(log.Contains(platform::LogType::Error, "has no grade"));
    EXPECT_TRUE(log.Contains(platform::LogType::Error, "has no merge template"));

    // No price list: no cell for sale.
    storage->_prices.clear();
    // With no price to ask, the button goes away altogether instead of offering a cell for
    // nothing.
    window->UpdateData();
    EXPECT_FALSE(Shown(window->_addCellButton));
    EXPECT_TRUE(log.Contains(platform::LogType::Error, "no cell prices"));
}

// ---- the sale confirmation and the status window ----

TEST_F(SmallWindows, TheSaleConfirmationAnswersOnceAfterHidingTrueOnlyForItsConfirmButton) {
    // The table is shared, and the texts checked below are built from its terms, so they are added
    // before the first window opens.
    auto& terms = game::LocalizationHelper::DefaultTermTable();
    samples::AddSampleSmallWindowTerms(terms);
    // The three ways a confirmation can end. The last one presses neither button and still has to
    // answer, or the caller would go on waiting.
    enum class Way { Confirm, Cancel, HideAll };
    struct Case {
        const char* name;
        int32_t price;
        Way way;
        bool answer;
        const char* description;
        const char* button;
    };
    // The price picks the wording: 0 reads as a removal and anything above it as a sale.
    const Case cases[] = {
        {"confirmed sale", 12, Way::Confirm, true, "Sell Berry?", "Sell"},
        {"cancelled removal", 0, Way::Cancel, false, "Remove Berry?", "Remove"},
        {"hidden with all windows", 3, Way::HideAll, false, "Sell Berry?", "Sell"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto window = Open<game::SellConfirmWindow>(WindowType::SellConfirmWindow);
        ASSERT_TRUE(window);
        window->Init(c.price, "Berry");
        EXPECT_EQ(window->Description->text(), c.description);
        EXPECT_EQ(window->ButtonText->text(), c.button);
        // Added after the window has opened, so the opening is not affected and just the hide is
        // held.
        auto hide = window->gameObject()->AddComponent<HeldHide>();
        window->animationElement = hide;
        std::vector<bool> answers;
        // Collects every answer in a list, so a second one would show up as well as a missing one.
        window->Result += [&answers](bool yes) { answers.push_back(yes); };
        if (c.way == Way::Confirm) window->_confirmButton->Press();
        else if (c.way == Way::Cancel) window->_cancelButton->Press();
        else controller->HideAllWindows();
        // Frames pass while the hide is held, so an answer tied to the press or to elapsed frames
        // would already be in the list.
        runtime->StepFrames(2);
        EXPECT_TRUE(answers.empty()) << "answered before the window hid";
        hide->Release();
        runtime->StepFrames(2);
        // Equal to a list of one value, which checks both the answer and that it came a single
        // time.
        EXPECT_EQ(answers, std::vector<bool>{c.answer});
        EXPECT_FALSE(IsOpen(WindowType::SellConfirmWindow));
    }
}

TEST_F(SmallWindows, TheStatusWindowsContinueButtonActsOncePerShowing) {
    // The second showing tests that the guard against a repeated press is reset, and that the
    // button works again.
    for (int showing = 1; showing <= 2; ++showing) {
        SCOPED_TRACE(showing);
        auto window = Open<game::StatusUpgradeWindow>(WindowType::StatusUpgradeWindow);
        ASSERT_TRUE(window);
        EXPECT_TRUE(audio.WasPlayed("welldone_apear"));
        int hidden = 0;
        // Set anew for each showing, as the callback refers to a counter that lives for one pass.
        window->SetOnHidden([&hidden] { ++hidden; });
        window->SetStatusText("New status: Expert!");
        EXPECT_EQ(window->coinsTextElement->text(), "New status: Expert!");
        // Starts the recording over. Without it the second pass would also count the closing sound
        // of the first, giving 2.
        audio.Install();
        // Kept before the press so that the character can be checked after the window has closed.
        Handle<platform::Animator> character = window->characterAnimator;
        // Two presses in the same frame: the second comes when closing has already begun and must
        // add neither a sound nor a callback.
        window->_continueButton->Press();
        window->_continueButton->Press();
        EXPECT_EQ(std::count(audio.Played().begin(), audio.Played().end(), std::string("welldone_disapear")), 1);
        EXPECT_EQ(hidden, 1);
        EXPECT_FALSE(IsOpen(WindowType::StatusUpgradeWindow));
        ASSERT_TRUE(character);
        // A step of no time lets the animator enter the state it was sent to without playing any
        // of it.
        character->Update(0.0f);
        EXPECT_EQ(character->CurrentStateName(), "Leave") << "the character was sent off";
        // Lets the closing settle before the next pass opens the window again.
        runtime->StepFrames(2);
    }
}

}  // namespace
