// The offer systems and behaviours in a location scene on the virtual clock: one fixture (the
// window manager with an offer window, the sample HUD, a button template, the offers context
// made ready step by step) that runs the four systems in the location loop's order each frame.

#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "activities_common/ActivitiesHelper.h"
#include "activities_common/TrackableConfig.h"
#include "activities/offers/BankOfferBehaviour.h"
#include "activities/offers/BaseOfferBehaviour.h"
#include "activities/offers/IOfferBehaviour.h"
#include "activities/offers/IOfferWindow.h"
#include "activities/offers/OfferButton.h"
#include "activities/offers/OfferSystems.h"
#include "activities/offers/OffersConfig.h"
#include "activities/offers/OffersHelper.h"
#include "activities/shop/ShopBlocks.h"
#include "content/ui/SampleHud.h"
#include "content/ui/SampleHudCollector.h"
#include "content/ui/SampleHudTabs.h"
#include "core/Contexts.h"
#include "core/activities/OfferData.h"
#include "core/contexts/OffersContext.h"
#include "core/contexts/PlayerDataContext.h"
#include "core/data/DataTypes.h"
#include "core/data/Paths.h"
#include "core/data/ResourceCollectTarget.h"
#include "core/data/ResourceData.h"
#include "core/data/StatisticData.h"
#include "core/flags/ContextsFlags.h"
#include "core/generated/PlayerDataMatcher.h"
#include "core/resources/ContextsResources.h"
#include "core/shared/TutorialComponent.h"
#include "platform/content/Content.h"
#include "platform/harness/TestRuntime.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "platform/time/WallClock.h"
#include "services/saves/SaveDataSystem.h"
#include "testkit/WindowScene.h"
#include "ui/hud/HUD.h"
#include "ui/hud/HUDPanel.h"
#include "ui/hud/ResourceCollectorBehaviour.h"
#include "ui/hud/TopPanelCommon.h"
#include "ui/windows/BaseWindow.h"
#include "ui/windows/WindowsController.h"

namespace {

using game::OfferData;
using game::OfferStatus;
using game::OfferTrackableData;
using game::OfferType;
using platform::DateTime;
using platform::Ref;
using platform::SceneManager;
using platform::TimeSpan;

// Each window name serves as template key, component ID, configured window name and asset key
// alike, so changing it in just one of those places would break the lookup.
constexpr const char* WindowName = "WelcomeOfferWindow";
constexpr const char* ButtonKey = "OfferButtonAsset";
constexpr const char* OtherWindowName = "OtherWindow";

// Wednesday noon.
const DateTime Start(2025, 1, 1, 12, 0, 0, platform::DateTimeKind::Utc);

// The offer window as the behaviours see it: it records its initialisation and shows coins.
class FakeOfferWindow final : public game::BaseWindow, public game::IOfferWindow {
public:
    FakeOfferWindow() = default;
    // A copy takes over the base window's state only. The text initialized starts out empty in it,
    // so a value found there was set by Initialize on that very instance.
    FakeOfferWindow(const FakeOfferWindow& o) : BaseWindow(o) {}
    void Initialize(const Ref<OfferData>& offer, const Ref<OfferTrackableData>&) override {
        initialized = offer->ID;
    }
    // The target is reset to Empty for every resource, but only coins are reported as having one,
    // so gems find no target in this window.
    bool TryGetCollectTarget(const game::Resource& resource, game::ResourceCollectTarget& target) override {
        target = game::ResourceCollectTarget::Empty();
        return resource.type == game::ResourceType::Coin;
    }
    std::string initialized;
};

// The shop window as a running bank offer sees it when it is on top.
class FakeShopWindow final : public game::BaseWindow, public game::IShopOfferWindow {
public:
    FakeShopWindow() = default;
    // As with the offer window, a copy starts with its own fields fresh: no activated entity and a
    // count of zero.
    FakeShopWindow(const FakeShopWindow& o) : BaseWindow(o) {}
    void ActivateOffer(game::OffersEntity* entity) override { activated = entity; }
    void DeactivateOffer() override { ++deactivations; }
    game::OffersEntity* activated = nullptr;
    int deactivations = 0;
};

// Counts what the status and force-open systems ask of a behaviour.
struct Calls {
    // First starts and starts are counted apart because a new run makes both calls, while a run
    // resumed after a restart makes only the second.
    int firstStarts = 0, starts = 0, showAgains = 0, completes = 0;
};
// One tally for all instances: the behaviours are made by a registered factory, so the tests have
// no instance of their own to ask.
Calls& Recorded() {
    static Calls calls;
    return calls;
}
// The overrides only count and do not call the base versions, so whatever BaseOfferBehaviour does
// in these four calls is left out for offers of this class.
class RecordingBehaviour final : public game::BaseOfferBehaviour {
public:
    void OnFirstStart() override { ++Recorded().firstStarts; }
    void ShowAgain() override { ++Recorded().showAgains; }
    void OnStart() override { ++Recorded().starts; }
    void OnComplete() override { ++Recorded().completes; }
};

// Registered in the tutorial list and never active, so no test here is held up by a running
// tutorial.
class FakeTutorial final : public game::ITutorial {
public:
    bool IsActive() override { return false; }
};

class OfferSystemsTest : public ::testing::Test {
protected:
    OfferSystemsTest() : runtime(Config()) {}

    static platform::harness::HarnessConfig Config() {
        platform::harness::HarnessConfig config;
        config.clockStart = Start;
        // Build relies on what is registered here: it loads the Mansion scene at once, and the
        // tests open the windows by their template names.
        config.onStart = [] {
            // The scenes have empty loaders, so they differ in name only: Mansion plays the
            // location and Merge the board.
            for (const char* scene : {"Mansion", "Merge"}) SceneManager::RegisterScene(scene, [] {});
            platform::Content::RegisterTemplate(WindowName, [] {
                auto root = platform::GameObject::Create(WindowName, platform::TransformKind::Rect);
                root->AddComponent<FakeOfferWindow>()->ID = WindowName;
                return root;
            });
            platform::Content::RegisterTemplate(OtherWindowName, [] {
                auto root = platform::GameObject::Create(OtherWindowName, platform::TransformKind::Rect);
                root->AddComponent<FakeShopWindow>()->ID = OtherWindowName;
                return root;
            });
            platform::Content::RegisterTemplate(ButtonKey, [] {
                auto root = platform::GameObject::Create(ButtonKey, platform::TransformKind::Rect);
                root->AddComponent<game::OfferButton>();
                return root;
            });
        };
        return config;
    }

    void SetUp() override { Build(); }
    void TearDown() override {
        // Both flags are set through static functions and would outlive the fixture, so a test
        // that switches activities off must not leave them off for the next one.
        game::Contexts::set_IsAddressablesInitialized(false);
        game::ContextsFlags::set_NoActivities(false);
    }

    // Everything a run needs, again after a restart; the offers are not ready yet.
    void Build() {
        // The tally is static and survives a restart, so it is cleared by hand.
        Recorded() = {};
        // Add stores the class only as text. This registration is what links that text to a real
        // behaviour.
        game::OfferBehaviours::Register("RecordingBehaviour",
                                        [] { return platform::MakeRef<RecordingBehaviour>(); });
        contexts = testkit::StartContexts();
        contexts->shared()->SetTutorial(platform::MakeRef<platform::HashSet<game::ITutorial*>>());
        // The set is new in each Build and holds a plain pointer, so the fixture's tutorial member
        // is entered again after every restart.
        contexts->shared()->tutorial()->TutorialsList->Add(&tutorial);
        game::WindowProperties window;
        window.name = window.assetReference.key = WindowName;
        window.type = game::WindowType::WarningWindow;
        window.priority = 1;
        game::WindowsConfig windowsConfig;
        windowsConfig.windows.push_back(window);
        // The same properties object is reused for the second window. The first was already copied
        // into the list, so it keeps its own name, type and priority.
        window.name = window.assetReference.key = OtherWindowName;
        window.type = game::WindowType::MessageBoxWindow;
        window.priority = 2;
        windowsConfig.windows.push_back(window);
        windows = game::WindowsController::Create(std::move(windowsConfig));
        hud = game::samples::BuildSampleHud(contexts).hud;
        Enter("Mansion");
        contexts->offers()->Init();
        // Saved progress starts over here, so a test that resumes a run has to put its record back
        // after Build, not before.
        contexts->shared()->ReplaceTrackableConfig(game::TrackableConfig::Default());
        // Level 5 lies inside the range 1 to 10 that Add gives its offers, so their level
        // condition holds unless a test changes it.
        contexts->playerData()->ReplaceLevel(5);
        contexts->playerData()->ReplaceStatisticData(platform::MakeRef<game::StatisticData>());
        // The table is empty after each Build, so a test that goes on after a restart must add its
        // offers again.
        config = platform::MakeRef<game::OffersConfigData>();
        status = platform::MakeRef<game::OffersStatusSystem>(contexts);
        forceOpen = platform::MakeRef<game::OfferForceOpenSystem>(contexts);
        initialize = platform::MakeRef<game::InitializeOffersSystem>(contexts);
        action = platform::MakeRef<game::OfferActionSystem>(contexts);
    }

    void Enter(const char* scene) {
        SceneManager::LoadScene(scene);
        runtime.Step();
    }

    // A one-hour run with a one-hour cooldown, live from 2024 to 2030 for levels 1 to 10.
    Ref<OfferData> Add(const std::string& id, const std::string& className = "RecordingBehaviour") {
        auto offer = platform::MakeRef<OfferData>();
        offer->ID = id;
        offer->Type = OfferType::Welcome;
        offer->ClassName = className;
        offer->StartDateTimeString = "01/01/2024 00:00:00";
        offer->EndDateTimeString = "01/01/2030 00:00:00";
        offer->Duration = 1;
        offer->Cooldown = 1;
        offer->ViewCooldown = 2;
        offer->Conditions.MinLevel = 1;
        offer->Conditions.MaxLevel = 10;
        // The table and the caller share this object, so a test can go on changing the offer after
        // Add, and even after the table is applied.
        config->Offers.push_back(offer);
        return offer;
    }
    // The table applied and the live offers listed; the store products still to come.
    void Configure() {
        config->Apply();
        // The live list carries a type and not the IDs the tests use. Add gives its offers the
        // matching Welcome type; tests with ShopSale offers supply a list of their own.
        contexts->offers()->ReplaceActiveOffers({{"7", OfferType::Welcome}});
    }
    void Ready() {
        Configure();
        // Set directly in place of the store's callback, so these tests need no store.
        contexts->offers()->set_isOfferIAPInitialized(true);
    }
    // The systems in the location loop's order, then a frame.
    void Frame() {
        // The status system runs ahead of the one that schedules, so a start made by the scheduler
        // during this frame is seen only in the next. After a direct call of UpdateOffers the
        // start is already there, and one frame is enough.
        status->Execute();
        forceOpen->Execute();
        initialize->Execute();
        action->Execute();
        runtime.Step();
    }
    // Kept out of Build because the tests that resume a run must first put the saved record and
    // the table in place.
    void InitializeSystems() { initialize->Initialize(); }

    game::OffersEntity* Entity(const std::string& id) {
        // Stays null for an ID without an entity, which HasBehaviour turns into false.
        game::OffersEntity* entity = nullptr;
        contexts->offers()->OffersData.TryGetValue(id, entity);
        return entity;
    }
    Ref<OfferTrackableData> Record(const std::string& id) {
        Ref<OfferTrackableData> record;
        // Hands out the live record, not a copy, and null when there is none. A test that needs
        // the values after a restart copies the struct first.
        game::TrackableConfig::Saved()->Offers.TryGetValue(id, record);
        return record;
    }
    bool HasBehaviour(const std::string& id) {
        game::OffersEntity* entity = Entity(id);
        return entity && entity->hasBehaviour();
    }
    platform::Handle<FakeOfferWindow> OpenOfferWindow() {
        // Looked up anew on every call, so it follows closing and reopening. The handle tests
        // false while no such window is open.
        return testkit::WindowInstance<FakeOfferWindow>(*windows, WindowName);
    }

    // Declared first, so it is constructed before the handles, contexts and systems below and
    // destroyed after them.
    platform::harness::TestRuntime runtime;
    Ref<game::Contexts> contexts;
    FakeTutorial tutorial;
    platform::Handle<game::WindowsController> windows;
    platform::Handle<game::HUD> hud;
    Ref<game::OffersConfigData> config;
    Ref<game::OffersStatusSystem> status;
    Ref<game::OfferForceOpenSystem> forceOpen;
    Ref<game::InitializeOffersSystem> initialize;
    Ref<game::OfferActionSystem> action;
};

TEST_F(OfferSystemsTest, NothingStartsOrTriggersUntilTheStoreProductsAreRefreshed) {
    Add("plain");
    Add("triggered")->TriggerToStart = game::ActionType::LevelUp;
    Configure();
    InitializeSystems();
    // Made while the products are still to come, to show that the offer waiting for this action
    // misses it for good.
    contexts->playerData()->CreateAction(game::ActionType::LevelUp, 1, "", "");
    Frame();
    EXPECT_FALSE(HasBehaviour("plain"));
    // No record means that the scheduler has not looked at the offer at all: its pass makes one
    // even for an offer that does not start, as the last check of this test shows.
    EXPECT_EQ(Record("triggered"), nullptr);

    contexts->offers()->set_isOfferIAPInitialized(true);
    Frame();  // the scheduler runs
    Frame();  // the status system sees the start
    EXPECT_TRUE(HasBehaviour("plain"));
    EXPECT_EQ(Record("plain")->Status, OfferStatus::Started);
    // The action before the refresh is not replayed.
    EXPECT_FALSE(HasBehaviour("triggered"));
    EXPECT_FALSE(Record("triggered")->IsTriggered);
}

TEST_F(OfferSystemsTest, TriggersNeedTheirParameterAndWaitForTheirConditions) {
    Ref<OfferData> offer = Add("levelup");
    offer->TriggerToStart = game::ActionType::LevelUp;
    // Compared with the first text of the action: 5 leaves the offer untriggered, 6 triggers it.
    offer->TriggerParameter = "6";
    offer->Conditions.MaxLevel = 5;
    // Level 6 is above the maximum of 5, which keeps trigger and conditions apart: the matching
    // action can be noted without the run starting.
    contexts->playerData()->ReplaceLevel(6);  // above the range: the conditions fail
    Ready();
    InitializeSystems();
    Frame();

    contexts->playerData()->CreateAction(game::ActionType::LevelUp, 1, "5", "");
    Frame();
    ASSERT_NE(Record("levelup"), nullptr);  // made by the scheduler's pass
    EXPECT_FALSE(Record("levelup")->IsTriggered);

    contexts->playerData()->CreateAction(game::ActionType::LevelUp, 1, "6", "");
    Frame();
    // The trigger is remembered in the record although the offer may not start yet.
    EXPECT_TRUE(Record("levelup")->IsTriggered);
    EXPECT_FALSE(HasBehaviour("levelup"));

    // Level 6 now fits the range. No new action is made, so the start that follows rests on the
    // remembered trigger alone.
    offer->Conditions.MaxLevel = 10;
    game::OffersHelper::UpdateOffers();
    Frame();
    EXPECT_TRUE(HasBehaviour("levelup"));
    EXPECT_EQ(Recorded().firstStarts, 1);
}

TEST_F(OfferSystemsTest, StatusesOtherThanRunningCompleteAPresentBehaviour) {
    // Started is left out, as the one status under which the behaviour has to stay.
    for (OfferStatus next : {OfferStatus::Default, OfferStatus::NoneStarted, OfferStatus::Finished}) {
        SCOPED_TRACE(static_cast<int>(next));
        Recorded() = {};
        const std::string id = "offer" + std::to_string(static_cast<int>(next));
        Add(id);
        Ready();
        // Schedules directly, so the start is in place when the status system runs in the next
        // frame.
        game::OffersHelper::UpdateOffers();
        Frame();
        ASSERT_TRUE(HasBehaviour(id));
        EXPECT_EQ(Recorded().firstStarts, 1);
        EXPECT_EQ(Recorded().starts, 1);
        // Written straight onto the entity, so the reaction of the status system is tested without
        // waiting for the run to end on the clock.
        Entity(id)->ReplaceStatus(next);
        Frame();
        EXPECT_FALSE(HasBehaviour(id));
        EXPECT_EQ(Recorded().completes, 1);
        Entity(id)->ReplaceStatus(next);  // without a behaviour: nothing
        Frame();
        EXPECT_EQ(Recorded().completes, 1);
        // Every round ends with a restart and a new Build, so the next one begins with fresh
        // contexts, an empty table and no records.
        runtime.Restart();
        Build();
    }
}

TEST_F(OfferSystemsTest, ARestartMidRunStartsTheBehaviourOnlyAndShowsTheWindowAfterTheViewCooldown) {
    struct Case {
        const char* name;
        double hoursSinceView;  // < 0: never viewed
        bool shownAgain;
    };
    // The offer's view cooldown is two hours: a view one hour ago is too recent, three hours are
    // enough, and a window never viewed has nothing to wait for.
    const Case cases[] = {
        {"viewed an hour ago", 1, false}, {"viewed three hours ago", 3, true}, {"never viewed", -1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A run of 24 hours instead of the usual one, so it is longer than the view cooldown these
        // cases turn on.
        Add("welcome")->Duration = 24;
        Ready();
        game::OffersHelper::UpdateOffers();
        Frame();
        ASSERT_EQ(Record("welcome")->Status, OfferStatus::Started);
        // Copied by value, because the restart and Build below replace the saved config that owns
        // the record.
        OfferTrackableData saved = *Record("welcome");
        // A negative hour count stores -1, the mark for never viewed. Otherwise the clock's time
        // is moved back by the hours and relabelled as Local before it is stored; SpecifyKind
        // changes the label, not the hour.
        saved.LastViewDate =
            c.hoursSinceView < 0
                ? -1
                : DateTime::SpecifyKind(platform::WallClock::UtcNow().AddHours(-c.hoursSinceView),
                                        platform::DateTimeKind::Local)
                      .ToBinary();

        runtime.Restart();
        Build();
        // Has to be in place before the systems are initialised: it already says Started, which
        // makes this a resumed run with a start but no first start.
        game::TrackableConfig::Saved()->Offers["welcome"] = platform::MakeRef<OfferTrackableData>(saved);
        Add("welcome")->Duration = 24;
        Ready();
        InitializeSystems();
        Frame();
        EXPECT_TRUE(HasBehaviour("welcome"));
        EXPECT_EQ(Recorded().firstStarts, 0);
        EXPECT_EQ(Recorded().starts, 1);
        EXPECT_EQ(Recorded().showAgains, c.shownAgain ? 1 : 0);
        runtime.Restart();
        Build();
    }
}

TEST_F(OfferSystemsTest, TheWelcomeWindowWaitsForItsDelayAndTheLocation) {
    Ref<OfferData> offer = Add("welcome", "BaseOfferBehaviour");
    offer->WindowsName = WindowName;
    offer->DelayToShowWindow = 3;
    Ready();
    // Entered before the offer starts, so the window is queued while the player is on the board.
    Enter("Merge");
    game::OffersHelper::UpdateOffers();
    Frame();
    EXPECT_TRUE(game::ActivitiesHelper::IsQueued("welcome"));
    // Five seconds are well past the delay of three, so only the scene can still hold the window
    // back.
    runtime.StepSeconds(5);
    EXPECT_FALSE(OpenOfferWindow());  // not on a board scene

    Enter("Mansion");
    offer->DelayToShowWindow = 3;
    Entity("welcome")->behaviour()->value->ShowAgain();  // queued again, now on the location
    // Just short of the three-second delay. The next step brings the total to 4.4 seconds, by
    // which time the window must be open.
    runtime.StepSeconds(2.9);
    EXPECT_FALSE(OpenOfferWindow());
    runtime.StepSeconds(1.5);
    ASSERT_TRUE(OpenOfferWindow());
    EXPECT_EQ(OpenOfferWindow()->initialized, "welcome");

    // On the location but behind another open window: it waits for that window to go.
    OpenOfferWindow()->Close();
    runtime.StepSeconds(1);
    ASSERT_FALSE(OpenOfferWindow());
    windows->Show(OtherWindowName, game::WindowsController::ShowCallback(), game::WindowSource::Default);
    runtime.StepFrames(3);
    platform::Handle<game::BaseWindow> other;
    // Checks the returned flag and the handle, since the window is closed through that handle
    // further down.
    ASSERT_TRUE(windows->GetWindowInstance(OtherWindowName, other) && other);
    Entity("welcome")->behaviour()->value->ShowAgain();
    // Twice the delay, so the other window is the only thing left to wait for. The offer must stay
    // queued meanwhile and not be dropped.
    runtime.StepSeconds(6);
    EXPECT_FALSE(OpenOfferWindow()) << "shown over another window";
    EXPECT_TRUE(game::ActivitiesHelper::IsQueued("welcome"));
    other->Close();
    runtime.StepSeconds(5);
    ASSERT_TRUE(OpenOfferWindow());
    EXPECT_EQ(OpenOfferWindow()->initialized, "welcome");
}

TEST_F(OfferSystemsTest, TheEndOfARunClosesItsWindowOnlyWhenItIsOnTop) {
    for (const bool otherOnTop : {false, true}) {
        SCOPED_TRACE(otherOnTop ? "another window on top" : "the offer window on top");
        Add("welcome", "BaseOfferBehaviour")->WindowsName = WindowName;
        Ready();
        game::OffersHelper::UpdateOffers();
        Frame();
        // Opened by hand, so the test need not sit through the queue and its delay.
        windows->Show(WindowName, game::WindowsController::ShowCallback(), game::WindowSource::Default);
        runtime.StepFrames(3);
        if (otherOnTop) {
            // Opened second and with the higher priority, 2 against 1, so it lies over the offer
            // window, which stays open beneath it.
            windows->Show(OtherWindowName, game::WindowsController::ShowCallback(),
                          game::WindowSource::Default);
            runtime.StepFrames(3);
        }
        ASSERT_TRUE(OpenOfferWindow());
        Entity("welcome")->ReplaceStatus(OfferStatus::Finished);
        Frame();
        runtime.StepSeconds(2);
        // The window survives the end of the run exactly when another one covers it. The queue
        // entry is gone in both rounds.
        EXPECT_EQ(static_cast<bool>(OpenOfferWindow()), otherOnTop);
        EXPECT_FALSE(game::ActivitiesHelper::IsQueued("welcome"));
        runtime.Restart();
        Build();
    }
}

TEST_F(OfferSystemsTest, WithActivitiesOffOrWithoutAWindowNameNothingIsQueued) {
    Add("nameless", "BaseOfferBehaviour");
    Add("welcome", "BaseOfferBehaviour")->WindowsName = WindowName;
    // Set before the offers start. The run itself goes on and gets its behaviour; only the
    // queueing of its window is left out.
    game::ContextsFlags::set_NoActivities(true);
    Ready();
    game::OffersHelper::UpdateOffers();
    Frame();
    ASSERT_TRUE(HasBehaviour("welcome"));
    EXPECT_EQ(game::ActivitiesHelper::QueuedCount(), 0);
    // With activities on again, the missing window name is the only reason left for the count to
    // stay at zero.
    game::ContextsFlags::set_NoActivities(false);
    Entity("nameless")->behaviour()->value->ShowAgain();
    EXPECT_EQ(game::ActivitiesHelper::QueuedCount(), 0);
}

TEST_F(OfferSystemsTest, TheButtonGoesToItsPlaceOnTheRightPanelAndABadKeyLeavesNone) {
    Ref<OfferData> good = Add("good", "BaseOfferBehaviour");
    good->ButtonAssetReference = ButtonKey;
    // Priority 0 is expected as sibling index 0, the first place on the panel.
    good->ButtonPriority = 0;
    Add("bad", "BaseOfferBehaviour")->ButtonAssetReference = "NoSuchButton";
    Ready();
    game::OffersHelper::UpdateOffers();
    Frame();
    // The button is not looked for right after the start: a few frames pass so that it can be made
    // from its template.
    runtime.StepFrames(5);
    platform::Handle<game::OfferButton> button = Entity("good")->view()->button;
    ASSERT_TRUE(button);
    EXPECT_EQ(button->OfferID, "good");
    EXPECT_EQ(button->transform()->GetSiblingIndex(), 0);
    EXPECT_EQ(button->transform()->parent(), hud->RightPanel->transform());
    EXPECT_FALSE(button->Time().empty());
    // The view is there even though its button could not be made, so a bad key costs the offer its
    // button and not its run.
    EXPECT_FALSE(Entity("bad")->view()->button);
    EXPECT_TRUE(runtime.log().Contains(platform::LogType::Error, "NoSuchButton"));

    Entity("good")->ReplaceStatus(OfferStatus::Finished);
    Frame();
    EXPECT_FALSE(button);  // destroyed with the run
}

TEST_F(OfferSystemsTest, ABankOfferFixesItsMultiplierForTheWholeRunAlsoAfterARestart) {
    struct Case {
        const char* name;
        const char* multiplier;  // null: no parameter
        int32_t expected;
    };
    // Without the parameter the multiplier is 2, which differs both from the 1 of a shop without
    // an offer and from the 3 of the first case.
    for (const Case& c : {Case{"Multiplier 3", "3", 3}, Case{"no parameter", nullptr, 2}}) {
        SCOPED_TRACE(c.name);
        auto addBank = [&](const char* value) {
            Ref<OfferData> bank = Add("bank", "BankOfferBehaviour");
            bank->Type = OfferType::ShopSale;
            bank->Duration = 24;
            if (value) bank->AdditionalParameters.push_back({"Multiplier", value});
        };
        addBank(c.multiplier);
        // The steps of Ready are spelled out here because the live list must name the ShopSale
        // type instead of Welcome.
        config->Apply();
        contexts->offers()->ReplaceActiveOffers({{"9", OfferType::ShopSale}});
        contexts->offers()->set_isOfferIAPInitialized(true);
        game::GemShopBlock gems;
        // Without a running offer the factor is 1. The same block object is asked again after the
        // start, so it reads the current value and does not keep one from its creation.
        EXPECT_EQ(gems.GetModificator(), 1);
        game::OffersHelper::UpdateOffers();
        Frame();
        EXPECT_EQ(gems.GetModificator(), c.expected);
        // The multiplier is written into the record at the start of the run, which is what lets it
        // outlast the restart.
        EXPECT_EQ(Record("bank")->Modificator, c.expected);
        const OfferTrackableData saved = *Record("bank");

        runtime.Restart();
        Build();
        game::TrackableConfig::Saved()->Offers["bank"] = platform::MakeRef<OfferTrackableData>(saved);
        // The table now says 5, but the resumed run takes its value from the record: 3 in the
        // first case and 2 in the second.
        addBank("5");  // a later table does not change the running one
        config->Apply();
        contexts->offers()->ReplaceActiveOffers({{"9", OfferType::ShopSale}});
        contexts->offers()->set_isOfferIAPInitialized(true);
        InitializeSystems();
        Frame();
        EXPECT_EQ(game::GemShopBlock().GetModificator(), c.expected);
        runtime.Restart();
        Build();
    }
}

TEST_F(OfferSystemsTest, ABankOfferActivatesAndDeactivatesTheShopWindowOnTop) {
    Ref<OfferData> bank = Add("bank", "BankOfferBehaviour");
    bank->AdditionalParameters.push_back({"Multiplier", "3"});
    Ready();
    // Shown before the offer starts, so the behaviour finds the shop window already on top.
    windows->Show(OtherWindowName, game::WindowsController::ShowCallback(), game::WindowSource::Default);
    runtime.StepFrames(3);
    platform::Handle<game::BaseWindow> shown;
    ASSERT_TRUE(windows->GetWindowInstance(OtherWindowName, shown));
    // The controller hands out the base type, and the fake's own fields are needed for the checks.
    auto* shop = dynamic_cast<FakeShopWindow*>(shown.Get());
    ASSERT_NE(shop, nullptr);
    game::OffersHelper::UpdateOffers();
    Frame();
    EXPECT_EQ(shop->activated, Entity("bank"));
    EXPECT_EQ(game::ActivitiesHelper::QueuedCount(), 0);  // the bank shows no welcome window
    Entity("bank")->ReplaceStatus(OfferStatus::Finished);
    Frame();
    EXPECT_EQ(shop->deactivations, 1);
    // With the run over, the shop is back at the factor 1.
    EXPECT_EQ(game::GemShopBlock().GetModificator(), 1);
}

TEST_F(OfferSystemsTest, APurchaseIsCreditedAndForcedToTheSaveAtOnceEvenWhileItsRewardsFlyIn) {
    // Killed while the coins fly, or left to land: either way the purchase counts exactly once.
    for (const bool killed : {true, false}) {
        SCOPED_TRACE(killed ? "killed mid-flight" : "the fly-in lands");
        Ref<OfferData> offer = Add("welcome", "BaseOfferBehaviour");
        offer->WindowsName = WindowName;
        offer->InAppID = "offer.welcome";
        game::ResourceList rewards;
        rewards.elements.push_back(game::Resource(game::ResourceType::Coin, 500));
        rewards.elements.push_back(game::Resource(game::ResourceType::Gem, 20));
        offer->Rewards.push_back(rewards);
        // The tabs and the collector give the coins somewhere to fly. The checks further down need
        // a real flight in progress.
        game::samples::AddSampleResourceTabs(*hud->TopPanel);
        game::samples::AddSampleResourceCollector(*hud);
        Ready();
        game::OffersHelper::UpdateOffers();
        Frame();
        windows->Show(WindowName, game::WindowsController::ShowCallback(), game::WindowSource::Default);
        runtime.StepFrames(3);
        ASSERT_TRUE(OpenOfferWindow());
        // Read before the purchase, so the checks compare differences and do not depend on the
        // starting balance.
        const int32_t coins = game::ContextsResources::Coins();
        const int32_t gems = game::ContextsResources::Gems();

        // Stands in for the store's answer. No frame runs between this call and the checks, so
        // whatever they find was done inside the call.
        Entity("welcome")->behaviour()->value->OnPurchaseCompleted();

        // In the same frame: credited, counted and a forced save of every part the purchase touched.
        EXPECT_EQ(game::ContextsResources::Coins(), coins + 500);
        EXPECT_EQ(game::ContextsResources::Gems(), gems + 20);
        EXPECT_EQ(Record("welcome")->Status, OfferStatus::Finished);
        EXPECT_EQ(Record("welcome")->PurchaseCount, 1);
        // Save requests and actions are entities of the player data context, so both facts are
        // found by going through all of them.
        bool forced = false, recorded = false;
        for (game::PlayerDataEntity* e : contexts->playerData()->GetEntities()) {
            // One request must be forced and cover resources and events together. Were only one of
            // them saved, a kill could leave the wallet and the purchase record in disagreement.
            if (e->hasSaveData() && e->saveData()->force &&
                platform::HasFlag(e->saveData()->value, game::DataTypes::Resources | game::DataTypes::Events))
                forced = true;
            if (e->hasAction() && e->action()->type == game::ActionType::BuyOffer &&
                e->action()->data.Parameter1 == "welcome")
                recorded = true;
        }
        EXPECT_TRUE(forced);
        EXPECT_TRUE(recorded);
        // No fly-in request is left to grant the rewards a second time when it lands.
        EXPECT_TRUE(
            contexts->playerData()->GetGroup(game::PlayerDataMatcher::CollectResourceAnimation())->count() == 0);
        // The coins are still in flight when the game is killed below, and the wallet the forced save
        // writes already holds them.
        ASSERT_TRUE(hud->resourceCollectorBehaviour);
        // Two frames get the flight going, and the next check makes sure that coins really are in
        // the air.
        runtime.StepFrames(2);
        EXPECT_GT(hud->resourceCollectorBehaviour->FlyingCount(game::ResourceType::Coin), 0);
        // A snapshot of the wallet as saved data, taken during the flight: the reward is in it
        // before any coin has landed.
        const game::ResourceData wallet = contexts->playerData()->CreateResourceData();
        EXPECT_EQ(wallet.Coins, coins + 500);
        EXPECT_EQ(wallet.Gems, gems + 20);
        if (!killed) {
            // The landing only animates: the wallet does not move again.
            for (int frame = 0; frame < 600 && hud->resourceCollectorBehaviour->FlyingCount(game::ResourceType::Coin) > 0;
                 ++frame)
                runtime.Step();
            // The loop above gives up after 600 frames, so a flight that never lands fails here
            // instead of hanging the test.
            EXPECT_EQ(hud->resourceCollectorBehaviour->FlyingCount(game::ResourceType::Coin), 0);
            EXPECT_EQ(game::ContextsResources::Coins(), coins + 500);
            EXPECT_EQ(game::ContextsResources::Gems(), gems + 20);
            runtime.Restart();
            Build();
            // The rest of the round is about the save file and applies only to the killed game;
            // this round has already been restarted and rebuilt.
            continue;
        }

        // The save system takes the forced request this frame; the game is then killed mid-flight.
        game::SaveDataSystem save(*contexts);
        save.Initialize();
        save.Execute();
        // No further frame runs before the restart, so the single Execute above must have done all
        // the saving.
        runtime.Restart();
        // Read from the file and before Build, which would put a default config in place. What is
        // found here can only have come from the forced save.
        const Ref<game::TrackableConfig> restored =
            game::TrackableConfig::Load(game::Paths::EventsDataFilePath());
        Ref<OfferTrackableData> record;
        ASSERT_TRUE(restored && restored->Offers.TryGetValue("welcome", record) && record);
        EXPECT_EQ(record->PurchaseCount, 1);
        EXPECT_EQ(record->Status, OfferStatus::Finished);
        Build();
    }
}

}  // namespace
