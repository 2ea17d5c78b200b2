// The offer windows and the offer's HUD button over the sample templates, the window manager and
// the store fake (one product at 4.99 USD): prices and the sale, rewards and their fly-in
// pictures, the money box's fill states and timer, the reject record, and the button's click.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "activities_common/TrackableConfig.h"
#include "activities/offers/BaseOfferBehaviour.h"
#include "activities/offers/MoneyBoxWindow.h"
#include "activities/offers/OfferButton.h"
#include "activities/offers/OfferWindow.h"
#include "activities/offers/SaleOfferButton.h"
#include "content/activities/SampleOfferWindows.h"
#include "content/ui/SampleHud.h"
#include "content/ui/SampleWindows.h"
#include "core/Contexts.h"
#include "core/activities/OfferData.h"
#include "core/contexts/OffersContext.h"
#include "core/contexts/PlayerDataContext.h"
#include "core/data/ResourceCollectTarget.h"
#include "core/network/InAppManager.h"
#include "platform/content/Content.h"
#include "platform/device/Application.h"
#include "platform/harness/TestRuntime.h"
#include "platform/render/Director.h"
#include "platform/render/Skeleton.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/services/FakeServices.h"
#include "platform/services/Services.h"
#include "platform/text/Decimal.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Widgets.h"
#include "testkit/WindowScene.h"
#include "tests/services/analytics/AnalyticsRecorder.h"
#include "ui/elements/BaseView.h"
#include "ui/hud/HUD.h"
#include "ui/windows/WindowsController.h"

namespace {

using game::MoneyBoxWindow;
using game::OfferData;
using game::OfferTrackableData;
using game::OfferWindow;
using game::Resource;
using game::ResourceType;
using platform::Handle;
using platform::Ref;

// The sample names become std::string objects once here, since Show, Instance and Close take the
// window name as const std::string&.
const std::string OfferWindowName(game::samples::OfferWindowName);
const std::string MoneyBoxName(game::samples::MoneyBoxWindowName);
// One id ties three places together: the product defined in the store, the InAppID of each offer
// built here, and the call text that Purchased looks for.
constexpr const char* Product = "offer_pack";
// A marker put into a label before the step under test. If the label still reads "-" afterwards,
// the window left it alone; any other text was written by that step.
constexpr const char* Untouched = "-";

// Reachability is a static setting of the platform and outlives a single test, which is why
// TearDown puts it back.
void SetOnline(bool online) {
    platform::Application::set_internetReachability(online ? platform::NetworkReachability::ReachableViaLocalAreaNetwork
                                                           : platform::NetworkReachability::NotReachable);
}

// The fixture builds the whole stack (scene, contexts, window manager, HUD, store) but leaves the
// store uninitialised. A test calls StoreReady when it wants prices at once, or leaves that out to
// watch a window wait for them.
class OfferWindowsTest : public ::testing::Test {
protected:
    // One test also calls this by hand after restarting the runtime, so it has to set up
    // everything from scratch and replace each handle the fixture holds. Nothing here may rely on
    // being run once.
    void SetUp() override {
        SceneManagerSetUp();
        contexts = game::Contexts::sharedInstance();
        contexts->playerData()->Init();
        // The player starts with an empty key-value dictionary, so stored values from an earlier
        // test can't leak into this one.
        contexts->playerData()->ReplaceKeyValueData(platform::MakeRef<platform::Dictionary<std::string, std::string>>());
        game::Contexts::set_IsAddressablesInitialized(true);
        contexts->shared()->SetLoading(nullptr);
        game::samples::RegisterSampleWindows();
        game::samples::RegisterSampleOfferButton();
        game::WindowsConfig config = game::samples::SampleWindowsConfig();
        // The offer windows are added to the config before it is moved into the window manager on
        // the next line; after the move this local must not be used to add more.
        game::samples::AddSampleOfferWindows(config);
        windows = game::WindowsController::Create(std::move(config));
        hud = game::samples::BuildSampleHud(contexts).hud;
        contexts->offers()->Init();
        // The cast gives null if the registered service is another implementation. The assertion
        // below then ends SetUp, and gtest skips the test body instead of letting it use a null
        // store.
        store = dynamic_cast<platform::services::FakePurchasing*>(
            &platform::services::Service<platform::services::IPurchasing>::Get());
        ASSERT_TRUE(store);
        platform::services::Product product;
        product.id = Product;
        product.availableToPurchase = true;
        // The expected prices in the tests all derive from this amount. With a sale of 50 percent,
        // for example, the old price is 4.99 / (1 - 0.50) = 9.98.
        product.metadata.localizedPrice = platform::Decimal(4.99);
        product.metadata.isoCurrencyCode = "USD";
        // Defining the product makes it known to the fake but doesn't initialise the store; that
        // step is left to StoreReady or to the InAppManager.
        store->DefineProduct(product);
        SetOnline(true);
    }
    // Both values are static and would carry over to the next test. Going back online matters most
    // after a test that ends, or fails, while offline.
    void TearDown() override {
        SetOnline(true);
        game::Contexts::set_IsAddressablesInitialized(false);
    }

    // The scene is registered with an empty builder, as the tests need an active scene but none of
    // its content. SetUp runs this first so that the objects created later have a scene to live
    // in.
    void SceneManagerSetUp() {
        platform::SceneManager::RegisterScene("Mansion", [] {});
        platform::SceneManager::LoadScene("Mansion");
        runtime.Step();
    }

    // Initialises the fake directly, without an InAppManager, and gives it three frames to finish.
    // Windows shown after this have their prices straight away.
    void StoreReady() {
        store->Initialize({Product}, {});
        runtime.StepFrames(3);
    }

    // Each call makes a separate object with the same ID, "welcome", so a test that compares
    // offers or rewards by identity must keep the returned Ref. The rewards go into a single list,
    // which is why the tests read Rewards.front(). The window name stays that of the plain offer
    // window even when the offer is shown in the money box, because Show takes the name as its own
    // argument.
    static Ref<OfferData> Offer(int32_t sale = 50, std::vector<Resource> rewards = {Resource(ResourceType::Coin, 100)}) {
        auto offer = platform::MakeRef<OfferData>();
        offer->ID = "welcome";
        offer->InAppID = Product;
        offer->SaleText = sale;
        offer->WindowsName = OfferWindowName;
        game::ResourceList list;
        list.elements = std::move(rewards);
        offer->Rewards.push_back(list);
        return offer;
    }

    // The offer in the offers cache, with a record, as the scheduler leaves a running one.
    game::OffersEntity* Cache(const Ref<OfferData>& offer) {
        game::OffersEntity* entity = contexts->offers()->CreateEntity();
        entity->AddData(offer);
        entity->AddTrackable(platform::MakeRef<OfferTrackableData>());
        return entity;
    }

    // Shows the window by name, initialised for the offer, and waits for it.
    template <class T>
    Handle<T> Show(const std::string& name, const Ref<OfferData>& offer, Ref<OfferTrackableData> record = nullptr) {
        // The callback captures the offer and the record by value, so both stay alive until the
        // manager calls it. A window that isn't an IOfferWindow is shown without being
        // initialised.
        windows->Show(name, std::function<void(game::IWindow*)>([offer, record](game::IWindow* window) {
                          if (auto* offerWindow = dynamic_cast<game::IOfferWindow*>(window))
                              offerWindow->Initialize(offer, record);
                      }),
                      game::WindowSource::Default);
        // The two frames let the window be created and the callback run; looking it up right after
        // the call could come too early.
        runtime.StepFrames(2);
        return Instance<T>(name);
    }
    template <class T>
    Handle<T> Instance(const std::string& name) {
        return testkit::WindowInstance<T>(*windows, name);
    }
    // The three frames carry the window through closing to its destruction. The tests rely on
    // this: listeners are counted, analytics read and new instances opened right after Close.
    void Close(const std::string& name) {
        windows->Hide(name);
        runtime.StepFrames(3);
    }
    // Searches the fake's call log for "Purchase(offer_pack)". The log grows through the whole
    // test, so a test that checks several clicks has to clear it in between, as the money box test
    // does.
    bool Purchased() const {
        for (const std::string& call : store->calls)
            if (call == std::string("Purchase(") + Product + ")") return true;
        return false;
    }

    // Declared first, so it is built before the other members and destroyed after them; the
    // handles and contexts below are released while the runtime still exists.
    platform::harness::TestRuntime runtime;
    Ref<game::Contexts> contexts;
    Handle<game::WindowsController> windows;
    Handle<game::HUD> hud;
    // Not owned: it points at the registered service and is looked up again by each SetUp.
    platform::services::FakePurchasing* store = nullptr;
};

// The old price is price / (1 - sale / 100), which makes sense for sales from 0 up to, but not
// including, 100. A sale of 100 would divide by zero, 120 would give a negative price and -5 an
// old price below the current one. In those cases the old price label keeps its text, while the
// sale text and the current price are still written.
TEST_F(OfferWindowsTest, PricesFollowTheSaleAndOutOfRangeSalesKeepTheOldPriceLabel) {
    StoreReady();
    Handle<OfferWindow> window = Show<OfferWindow>(OfferWindowName, Offer());
    ASSERT_TRUE(window);
    struct Case {
        int32_t sale;
        const char* oldPrice;
    };
    for (const Case& c : std::vector<Case>{{50, "9.98 USD"}, {0, "4.99 USD"}, {100, Untouched}, {120, Untouched},
                                           {-5, Untouched}}) {
        SCOPED_TRACE(c.sale);
        // The same window serves every case, so its labels are reset first. Without this, "9.98
        // USD" from the first case would still stand there and hide whether a later case wrote
        // anything.
        window->oldPriceText->set_text(Untouched);
        for (const auto& label : window->priceTexts) label->set_text(Untouched);
        window->Initialize(Offer(c.sale), nullptr);
        EXPECT_EQ(window->saleText->text(), std::to_string(c.sale) + "%");
        EXPECT_EQ(window->oldPriceText->text(), c.oldPrice);
        ASSERT_EQ(window->priceTexts.size(), 2u);
        for (const auto& label : window->priceTexts) EXPECT_EQ(label->text(), "4.99 USD");
    }

    // A product the store does not know: amounts and currencies are empty.
    Ref<OfferData> unknown = Offer();
    // The label is put together as amount, space, currency. With both parts empty the space
    // remains, which is why the expected text is " " and not "".
    unknown->InAppID = "unknown_pack";
    window->Initialize(unknown, nullptr);
    EXPECT_EQ(window->oldPriceText->text(), " ");
    EXPECT_EQ(window->priceTexts[0]->text(), " ");

    // An old price wanted without its label: no price at all.
    window->oldPriceText = {};
    // The label still holds the " " of the unknown product, so it is marked again to show whether
    // the next Initialize writes to it. The offer has a sale of 50, so it does want an old price.
    window->priceTexts[0]->set_text(Untouched);
    window->Initialize(Offer(), nullptr);
    EXPECT_EQ(window->priceTexts[0]->text(), Untouched);
}

// StoreReady is left out on purpose: the window opens before the store is initialised and has to
// listen to the static OnStoreInitialized event. The listener count shows both ways of leaving it,
// after the prices have arrived and after the window has closed.
TEST_F(OfferWindowsTest, PricesWaitForTheStoreAndAClosedWindowStopsWaiting) {
    auto manager = std::make_shared<game::InAppManager>();
    Handle<OfferWindow> window = Show<OfferWindow>(OfferWindowName, Offer());
    ASSERT_TRUE(window);
    EXPECT_NE(window->priceTexts[0]->text(), "4.99 USD");
    EXPECT_EQ(game::InAppManager::OnStoreInitialized().Count(), 1);
    // The event belongs to the InAppManager, so the store is initialised through the manager here
    // and not directly on the fake.
    manager->Initialize({Product});
    runtime.StepFrames(3);
    EXPECT_EQ(window->priceTexts[0]->text(), "4.99 USD");
    EXPECT_EQ(window->oldPriceText->text(), "9.98 USD");
    // The window listens for one initialisation only. A listener left behind would write the
    // prices again whenever the event is raised.
    EXPECT_EQ(game::InAppManager::OnStoreInitialized().Count(), 0);

    // The store is ready by now, so a second window would have nothing to wait for. Restarting and
    // setting up again brings back a store that isn't initialised, for the case where the window
    // closes first.
    runtime.Restart();
    SetUp();
    window = Show<OfferWindow>(OfferWindowName, Offer());
    ASSERT_TRUE(window);
    EXPECT_EQ(game::InAppManager::OnStoreInitialized().Count(), 1);
    Close(OfferWindowName);
    EXPECT_EQ(game::InAppManager::OnStoreInitialized().Count(), 0) << "a closed window no longer waits";
}

// The sample window has two general views and the offer three rewards, so coins and gems get a
// view and the energy at index 2 gets none. With priority views set, a reward is matched to a view
// by its type and not by its position.
TEST_F(OfferWindowsTest, GeneralViewsShowTheFirstRewardsAndPriorityViewsOnlyTheirTypes) {
    StoreReady();
    const std::vector<Resource> rewards = {Resource(ResourceType::Coin, 100), Resource(ResourceType::Gem, 5),
                                           Resource(ResourceType::Energy, 20)};
    Ref<OfferData> offer = Offer(50, rewards);
    Handle<OfferWindow> window = Show<OfferWindow>(OfferWindowName, offer);
    ASSERT_TRUE(window);
    ASSERT_EQ(window->_resourcesViewData.size(), 2u);
    // The lookup needs the entries of the offer's own list. The local vector holds equal values
    // but was copied into the offer, and an equal reward from elsewhere isn't found.
    const std::vector<Resource>& given = offer->Rewards.front().elements;
    game::ResourceCollectTarget target;
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // A reward has a collect target only if a view shows it: true for indexes 0 and 1, false
        // for 2.
        EXPECT_EQ(window->TryGetCollectTarget(given[i], target), i < 2);
        if (i < 2) {
            EXPECT_TRUE(window->_resourcesViewData[i]->gameObject()->activeSelf());
            EXPECT_EQ(window->_resourcesViewData[i]->titleComponent->text(), Resource::GetResourceCountText(given[i]));
        }
    }
    // The same reward in another list is not an entry the window shows.
    EXPECT_FALSE(window->TryGetCollectTarget(Resource(ResourceType::Coin, 100), target));

    // One reward: the second view hides.
    Ref<OfferData> single = Offer(50, {Resource(ResourceType::Gem, 5)});
    window->Initialize(single, nullptr);
    EXPECT_TRUE(window->_resourcesViewData[0]->gameObject()->activeSelf());
    EXPECT_FALSE(window->_resourcesViewData[1]->gameObject()->activeSelf());
    // This still refers to the first offer's list, which is valid because that offer is alive. The
    // entry was found before the second Initialize, so the lookup table must have been rebuilt and
    // not added to.
    EXPECT_FALSE(window->TryGetCollectTarget(given[0], target)) << "the previous offer's entries are gone";

    // A priority view for coins only: the coins show there, the gems nowhere, the general views stay.
    window->_resourcesViewData[0]->titleComponent->set_text(Untouched);
    game::OfferPriorityResourceViewData coins;
    coins.type = ResourceType::Coin;
    // The second general view doubles as the priority view, which saves building another one. It
    // was hidden by the single reward above and is now filled through its new role.
    coins.view = window->_resourcesViewData[1];
    window->priorityResourcesData = {coins};
    window->_resourcesViewData[1]->titleComponent->set_text(Untouched);
    Ref<OfferData> mixed = Offer(50, {Resource(ResourceType::Gem, 5), Resource(ResourceType::Coin, 300)});
    window->Initialize(mixed, nullptr);
    const std::vector<Resource>& mixedRewards = mixed->Rewards.front().elements;
    // The coins are second in the list but land in the coin view with their 300. The gems come
    // first and still get no view, since a non-empty priority list replaces the general filling.
    EXPECT_EQ(coins.view->titleComponent->text(), Resource::GetResourceCountText(mixedRewards[1]));
    EXPECT_EQ(window->_resourcesViewData[0]->titleComponent->text(), Untouched);
    EXPECT_TRUE(window->TryGetCollectTarget(mixedRewards[1], target));
    EXPECT_FALSE(window->TryGetCollectTarget(mixedRewards[0], target));
}

// One offer and one record go through three shows: closed untouched, closed after an offline
// press, and closed after a purchase has started. The analytics counts add up over the test, so
// they read 1, then 2, then still 2.
TEST_F(OfferWindowsTest, ShowingStampsTheViewAndClosingWithoutBuyingSendsTheRejectRecord) {
    analytics_test::AnalyticsRecorder analytics;
    StoreReady();
    Ref<OfferData> offer = Offer();
    auto record = platform::MakeRef<OfferTrackableData>();
    Handle<OfferWindow> window = Show<OfferWindow>(OfferWindowName, offer, record);
    ASSERT_TRUE(window);
    // A fresh record holds -1 as its last view date; showing the window replaces it.
    EXPECT_NE(record->LastViewDate, -1);
    EXPECT_TRUE(window->buyButton->interactable());
    Close(OfferWindowName);
    std::vector<analytics_test::AnalyticsRecorder::Sent> sent = analytics.Named("show_offer");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].Get("offer_id"), "welcome");
    EXPECT_EQ(sent[0].Get("result"), "Reject");

    // Offline, the buy button only says so: no purchase, and closing still rejects.
    SetOnline(false);
    window = Show<OfferWindow>(OfferWindowName, offer, record);
    ASSERT_TRUE(window);
    window->buyButton->onClick.Invoke();
    runtime.StepFrames(2);
    EXPECT_FALSE(Purchased());
    EXPECT_TRUE(Instance<game::BaseWindow>(std::string(game::samples::MessageBoxWindowName)))
        << "the connection dialog";
    // The connection dialog is closed before the offer window, so that the reject counted next
    // comes from closing the offer alone.
    Close(std::string(game::samples::MessageBoxWindowName));
    Close(OfferWindowName);
    EXPECT_EQ(analytics.Named("show_offer").size(), 2u);

    // Online, pressing buy starts the purchase and closing sends nothing.
    SetOnline(true);
    window = Show<OfferWindow>(OfferWindowName, offer, record);
    ASSERT_TRUE(window);
    EXPECT_FALSE(window->startBuyOffer()) << "the mark starts fresh at each show";
    window->buyButton->onClick.Invoke();
    // No frame is stepped between the click and this check: the purchase call reaches the store
    // within the click itself.
    EXPECT_TRUE(Purchased());
    Close(OfferWindowName);
    EXPECT_EQ(analytics.Named("show_offer").size(), 2u);
}

// The default capacity is 5000, so half is 2500. With 2499 coins the box is in state 0 and can't
// be bought, 2500 is the first amount that can, and 5000 is full. The cases sit on these borders
// to catch a comparison that is off by one.
TEST_F(OfferWindowsTest, TheMoneyBoxSellsFromHalfFullAndShowsItsFillState) {
    StoreReady();
    struct Case {
        int32_t coins;
        size_t state;
        bool checkBox, buyButton, cannotBuy, progressBar, halfLabel;
        float fill;  // < 0: not set
    };
    // The bar shows coins / capacity: 2499 / 5000 = 0.4998 and 2500 / 5000 = 0.5. For the full box
    // the bar is hidden, so its fill isn't checked. The half label is visible only below half.
    const std::vector<Case> cases = {
        {2499, 0, false, false, true, true, true, 2499.f / 5000.f},
        {2500, 1, true, true, false, true, false, 0.5f},
        {5000, 2, true, true, false, false, false, -1.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.coins);
        // The coins are stored before the window is shown, because the window takes its state from
        // them when it is initialised.
        contexts->playerData()->SetIntValue(MoneyBoxWindow::CoinsKey, c.coins);
        Handle<MoneyBoxWindow> box = Show<MoneyBoxWindow>(MoneyBoxName, Offer());
        ASSERT_TRUE(box);
        ASSERT_EQ(box->states.size(), 3u);
        for (size_t i = 0; i < 3; ++i) EXPECT_EQ(box->states[i]->activeSelf(), i == c.state) << i;
        EXPECT_EQ(box->checkBox->activeSelf(), c.checkBox);
        EXPECT_EQ(box->buyButton->gameObject()->activeSelf(), c.buyButton);
        EXPECT_EQ(box->cannotBuyButton->gameObject()->activeSelf(), c.cannotBuy);
        EXPECT_EQ(box->progressBar->activeSelf(), c.progressBar);
        EXPECT_EQ(box->halfCoinsCount->gameObject()->activeSelf(), c.halfLabel);
        if (c.fill >= 0) {
            EXPECT_FLOAT_EQ(box->progressBarImage->fillAmount(), c.fill);
        }
        EXPECT_EQ(box->coinsCount->text(), std::to_string(c.coins));
        EXPECT_EQ(box->fullCoinsCount->text(), "5000");
        EXPECT_EQ(box->halfCoinsCount->text(), "2500");
        // Clears the purchase of the previous case, which Purchased would otherwise still find.
        store->calls.clear();
        // The handler is called directly, since the buy button is hidden in state 0. This shows
        // that the handler itself refuses below half and doesn't depend on the button being
        // hidden.
        box->OnBuyButton();
        EXPECT_EQ(Purchased(), c.state != 0);
        Close(MoneyBoxName);
    }

    // The capacity comes from the offer; an odd one halves downwards.
    Ref<OfferData> small = Offer();
    // The parameter replaces the default capacity of 5000. Half of 101 is 50 in whole numbers, so
    // 50 coins are just enough for state 1; rounding up to 51 would leave the box in state 0.
    small->AdditionalParameters.emplace_back("MaxValue", "101");
    contexts->playerData()->SetIntValue(MoneyBoxWindow::CoinsKey, 50);
    Handle<MoneyBoxWindow> box = Show<MoneyBoxWindow>(MoneyBoxName, small);
    ASSERT_TRUE(box);
    EXPECT_EQ(box->halfCoinsCount->text(), "50");
    EXPECT_TRUE(box->states[1]->activeSelf());
}

// The window is given only the offer, so it has to reach the behaviour through the offer's entity
// in the cache. That is why the offer is cached and the behaviour attached before the window is
// shown.
TEST_F(OfferWindowsTest, TheMoneyBoxTimerHearsTheOfferOnlyWhileTheWindowLives) {
    StoreReady();
    Ref<OfferData> offer = Offer();
    game::OffersEntity* entity = Cache(offer);
    Ref<game::IOfferBehaviour> behaviour = platform::MakeRef<game::BaseOfferBehaviour>();
    entity->AddBehaviour(behaviour);
    Handle<MoneyBoxWindow> box = Show<MoneyBoxWindow>(MoneyBoxName, offer);
    ASSERT_TRUE(box);
    behaviour->OnTimerUpdate.Invoke("00:59:00");
    EXPECT_EQ(box->timer->text(), "00:59:00");
    // Shown again for the same offer: still one listener.
    box->Initialize(offer, nullptr);
    // Initialize may run more than once on the same window and must not add a second listener each
    // time.
    EXPECT_EQ(behaviour->OnTimerUpdate.Count(), 1);

    Close(MoneyBoxName);
    EXPECT_FALSE(Instance<MoneyBoxWindow>(MoneyBoxName)) << "the window is destroyed after closing";
    // The behaviour outlives the window, so a listener left on it would point at a destroyed
    // window at the next tick.
    EXPECT_EQ(behaviour->OnTimerUpdate.Count(), 0);
    behaviour->OnTimerUpdate.Invoke("00:58:00");  // reaches nothing
}

// The button holds only the offer's ID and looks up the rest in the cache, so the window it opens
// must get the very same offer object and record that the entity holds.
TEST_F(OfferWindowsTest, TheOfferButtonOpensItsWindowForTheCachedOfferOnlyWhenOnline) {
    StoreReady();
    Ref<OfferData> offer = Offer();
    game::OffersEntity* entity = Cache(offer);
    // Loading is asynchronous: the handle comes back at once, and its result may be read only
    // after the frames below.
    Ref<platform::ContentHandle<platform::GameObject>> load =
        platform::Content::InstantiateAsync(std::string(game::samples::OfferButtonKey), hud->transform());
    runtime.StepFrames(2);
    ASSERT_TRUE(load->Result());
    Handle<game::OfferButton> button = load->Result()->GetComponent<game::OfferButton>();
    ASSERT_TRUE(button);
    // Set before the first click, as this ID is all that links the button to the cached offer.
    button->OfferID = offer->ID;
    button->SetTime("01:00:00");
    EXPECT_EQ(button->timer->text(), "01:00:00");

    SetOnline(false);
    button->Click();
    runtime.StepFrames(2);
    EXPECT_FALSE(Instance<OfferWindow>(OfferWindowName));
    EXPECT_TRUE(Instance<game::BaseWindow>(std::string(game::samples::MessageBoxWindowName)));
    Close(std::string(game::samples::MessageBoxWindowName));

    SetOnline(true);
    button->Click();
    runtime.StepFrames(2);
    Handle<OfferWindow> window = Instance<OfferWindow>(OfferWindowName);
    ASSERT_TRUE(window);
    // Compares the objects, not their content: another offer with the same ID would fail here.
    EXPECT_EQ(window->offer(), offer);
    EXPECT_EQ(window->priceTexts[0]->text(), "4.99 USD");
    EXPECT_NE(entity->trackable()->value->LastViewDate, -1) << "the cached record is stamped";
}

TEST_F(OfferWindowsTest, TheEntranceTimelineLeadsIntoTheIdleLoopAndAMisnamedAnimationIsOnlyLogged) {
    StoreReady();
    Handle<OfferWindow> window = Show<OfferWindow>(OfferWindowName, Offer());
    ASSERT_TRUE(window);
    EXPECT_EQ(window->Director->state(), platform::PlayState::Playing);
    // Long enough for the entrance timeline to end, after which the skeleton's track 0 must hold
    // the looping idle animation.
    runtime.StepSeconds(0.6);
    Ref<platform::TrackEntry> current = window->_skeleton->AnimationState().GetCurrent(0);
    ASSERT_TRUE(current);
    EXPECT_EQ(current->animationName, "idle");
    EXPECT_TRUE(current->loop);

    // The names are changed on the open window, so the closing step looks for an animation the
    // skeleton doesn't have. The close must still go through, leaving an error in the log.
    window->_animatons = {"bow", "idle"};
    Close(OfferWindowName);
    EXPECT_TRUE(runtime.log().Contains(platform::LogType::Error, "no skeleton animation \"bow\""));
}

// The fixture leaves the device online, so the no-internet window at the end comes from the absent
// shop and not from the reachability setting.
TEST_F(OfferWindowsTest, TheSaleButtonOpensTheShopsGemBlockOrSaysTheShopIsNotReady) {
    auto object = platform::GameObject::Create("SaleButton", platform::TransformKind::Rect);
    object->AddComponent<platform::Button>();
    Handle<game::SaleOfferButton> button = object->AddComponent<game::SaleOfferButton>();
    button->Click();
    runtime.StepFrames(2);
    // No shop is installed here: the shop's own answer, the no-internet window.
    EXPECT_TRUE(Instance<game::BaseWindow>(std::string(game::samples::NoInternetWindowName)));
}

}  // namespace
