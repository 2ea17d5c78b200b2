// The world side of the one-time spawner on the virtual clock: the offer and its start window,
// the success sequence, the failures by the timer, the cooldown before the next offer, and the
// save lock held over the start window.

#include <array>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "activities_common/ActivitiesHelper.h"
#include "activities_common/TrackableConfig.h"
#include "activities/onetime/OneTimeSpawnerConfig.h"
#include "activities/onetime/OneTimeSpawnerSystem.h"
#include "activities/onetime/OneTimeSpawnerView.h"
#include "content/ui/SampleHud.h"
#include "core/Contexts.h"
#include "core/contexts/GameUIContext.h"
#include "core/contexts/MetaDataContext.h"
#include "core/contexts/PlayerDataContext.h"
#include "core/contexts/WorldContext.h"
#include "core/data/Cooldown.h"
#include "core/flags/ContextsFlags.h"
#include "core/generated/ActivitiesContext.h"
#include "core/generated/ActivitiesEventSystems.h"
#include "core/generated/SharedContext.h"
#include "core/ui/IRewardWindowBuilder.h"
#include "platform/dialogue/ConversationController.h"
#include "platform/dialogue/DialogueManager.h"
#include "platform/dialogue/Lua.h"
#include "platform/ecs/Systems.h"
#include "platform/harness/TestRuntime.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/time/WallClock.h"
#include "platform/ui/Graphics.h"
#include "services/config/RemoteConfigs.h"
#include "services/player/CooldownSystem.h"
#include "services/saves/SaveDataSystem.h"
#include "services/time/ServerTime.h"
#include "testkit/RewardWindows.h"
#include "testkit/WindowScene.h"
#include "tests/support/StubCoreDataProvider.h"
#include "ui/elements/GlobalUI.h"
#include "ui/hud/HUD.h"
#include "world/buildings/ABuildingEffector.h"
#include "world/buildings/Decoration.h"
#include "world/buildings/DecorationSaver.h"
#include "tests/support/TitledConversations.h"

namespace {

using game::OneTimeSpawnerAction;
using game::OneTimeSpawnerConfig;
using platform::DateTime;
using platform::Ref;

// A fixed start in UTC makes the times computed from it exact, and tests that prepare a record
// before Start set their timers relative to it.
const DateTime Noon(2025, 1, 1, 12, 0, 0, platform::DateTimeKind::Utc);

// The four conversations, less the one named.
std::string Database(const char* missing = nullptr) {
    return testsupport::TitledConversations({OneTimeSpawnerConfig::FirstConversation, OneTimeSpawnerConfig::StartConversation,
                                             OneTimeSpawnerConfig::SuccessConversation, OneTimeSpawnerConfig::FailConversation},
                                            missing ? missing : "");
}

// Removes nothing and keeps each call as its own list, so a test can check both how often the
// board was cleared and with which names.
class RecordingProvider final : public testsupport::StubCoreDataProvider {
public:
    void RemoveAll(const std::vector<std::string>& names) override { removed.push_back(names); }
    std::vector<std::vector<std::string>> removed;
};

// What the buildings' effectors were asked to play, in order.
std::vector<std::string>& EffectorCalls() {
    // Static, because the effectors are components with no link to the fixture. It therefore
    // outlives a test, and SetUp has to clear it.
    static std::vector<std::string> calls;
    return calls;
}

class RecordingEffector final : public game::ABuildingEffector {
public:
    // Calls back at once, so the animation takes no time. Without the call, whatever waits for the
    // animation to end would not go on.
    void FinishWorkAnimation(platform::Delegate<void()> callback) override {
        EffectorCalls().push_back("finish " + gameObject()->name());
        if (callback) callback();
    }
    void CompleteWorkAnimation(platform::Delegate<void()> callback) override {
        EffectorCalls().push_back("complete " + gameObject()->name());
        if (callback) callback();
    }
};

// The chain [A, B, C]: two hours each, then a pause of three hours.
Ref<game::OneTimeSpawnerConfigData> Chain() {
    // A new table on each call, because some tests change its items or conditions.
    auto data = platform::MakeRef<game::OneTimeSpawnerConfigData>();
    for (const char* id : {"A", "B", "C"}) {
        game::OneTimeSpawnerItem item;
        item.ID = id;
        item.Scene = "Mansion";
        item.Duration = 2;
        item.Cooldown = 3;
        // Of these three entries one can take effect. No decoration called Missing is made, and
        // state 7 lies beyond the four slots of a decoration's record.
        item.Objects = {{"Stall", 1}, {"Missing", 2}, {"Stall", 7}};
        item.StartResources.elements = {game::Resource(game::ResourceType::MergeElement, "VanSpawner1", 1)};
        item.Target = game::Resource(game::ResourceType::MergeElement, "VanElement3", 1);
        item.Orders.resize(1);
        item.Orders[0].Reward = game::Resource(game::ResourceType::MergeElement, "FuelElement2", 1);
        data->Items.push_back(item);
    }
    return data;
}

platform::harness::HarnessConfig Config() {
    platform::harness::HarnessConfig config;
    // The virtual clock starts here and moves with the frames or when a test sets it, so hours can
    // pass without waiting.
    config.clockStart = Noon;
    config.onStart = [] {
        // The scenes are registered with empty builders: they can be loaded by name, and the tests
        // add the objects they need.
        for (const char* scene : {"Mansion", "Merge"}) platform::SceneManager::RegisterScene(scene, [] {});
    };
    return config;
}

class OneTimeSpawner : public ::testing::Test {
protected:
    OneTimeSpawner() : runtime(Config()) {}

    void SetUp() override {
        contexts = testkit::StartContexts();
        contexts->shared()->ReplaceTrackableConfig(game::TrackableConfig::Default());
        platform::SceneManager::LoadScene("Mansion");
        runtime.Step();
        // Collects the reward windows in opening order; the tests decide when one is completed or
        // dropped.
        testkit::RecordRewardWindows(*contexts, windows);
        hud = game::samples::BuildSampleHud(contexts).hud;
        global = testkit::WakeGlobalUI([&](game::GlobalUI& ui) { ui.hud = hud; }, platform::TransformKind::Plain);
        provider = platform::MakeRef<RecordingProvider>();
        contexts->playerData()->ReplaceCoreDataProvider(provider);
        // The list is static and may still hold the calls of the test before.
        EffectorCalls().clear();
        stall = MakeDecoration("Stall");
        config = Chain();
        // The system works on this same table, not a copy: tests edit config after this line and
        // expect the change to be seen.
        game::RemoteConfigs::SetConfig(game::ConfigType::OneTimeSpawner, config);
    }
    void TearDown() override {
        // Null when a test ended before Start had made the systems.
        if (systems) systems->TearDown();
        // The table, the flags and the activity queue are reached through static calls and outlive
        // the fixture. Left as they are, the NoActivities flag set by one test would stop the
        // offers in those that follow.
        game::RemoteConfigs::Clear();
        game::Contexts::set_IsAddressablesInitialized(false);
        game::ContextsFlags::set_NoActivities(false);
        game::ActivitiesHelper::ResetActivities();
    }

    // Kept apart from SetUp so that a test can first prepare the record, timers, flags or table as
    // an earlier session would have left them. A failed assertion here leaves this function but
    // not the calling test.
    void Start(const char* missingConversation = nullptr) {
        ASSERT_TRUE(platform::dialogue::DialogueManager::Instance().LoadDatabase(Database(missingConversation)));
        conversations = platform::GameObject::Create("Dialogue")->AddComponent<platform::dialogue::ConversationController>();
        save = platform::MakeRef<game::SaveDataSystem>(*contexts);
        system = platform::MakeRef<game::OneTimeSpawnerSystem>(contexts);
        systems = platform::MakeRef<platform::ecs::Systems>();
        // The timers are added ahead of the spawner system that depends on them, the event systems
        // after it, and saving last.
        systems->Add(platform::MakeRef<game::CooldownSystem>(contexts));
        systems->Add(system);
        systems->Add(platform::MakeRef<game::ActivitiesEventSystems>(contexts.get()));
        systems->Add(save);
        // Comes after the additions, so that the systems start together with the record and table
        // the test prepared.
        systems->Initialize();
    }

    // A decoration of the location with three variants of one view each, its saver and an
    // effector for its building state.
    static platform::Handle<game::Decoration> MakeDecoration(const std::string& id, bool withEffector = true) {
        auto object = platform::GameObject::Create(id);
        // Kept inactive until the id, looks, saver and effector are in place, so that components
        // do not wake half filled; it is switched on as the last step.
        object->SetActive(false);
        auto decoration = object->AddComponent<game::Decoration>();
        decoration->set_ID(id);
        auto defaultObject = platform::GameObject::Create("Default");
        defaultObject->transform()->SetParent(object->transform());
        decoration->defaultStates.push_back(defaultObject);
        // Three variants allow the states 0 to 2. They start hidden, leaving the default look
        // showing.
        for (int i = 0; i < 3; ++i) {
            auto view = platform::GameObject::Create("Variant" + std::to_string(i));
            view->transform()->SetParent(object->transform());
            view->SetActive(false);
            game::Meta::World::CustomizableState state;
            state.views.push_back(view);
            decoration->states.push_back(state);
        }
        object->AddComponent<game::DecorationSaver>();
        if (withEffector)
            decoration->stateEffectors.push_back(
                platform::Handle<game::ABuildingEffector>(object->AddComponent<RecordingEffector>().Get()));
        object->SetActive(true);
        return decoration;
    }
    // Gives a reference to the saver's own array, so it shows the present state at the moment it
    // is read.
    static const std::array<bool, 4>& Slots(game::Decoration& decoration) {
        return decoration.gameObject()->GetComponent<game::DecorationSaver>()->decorateSaveData.Slots;
    }
    // Default, variant 0, 1, 2 shown.
    static std::vector<bool> Shown(const game::Decoration& d) {
        // The default look takes the first place, so variant n is found at n + 1: variant 1 is the
        // third value.
        std::vector<bool> shown{d.defaultStates[0]->activeSelf()};
        for (const auto& state : d.states) shown.push_back(state.views[0]->activeSelf());
        return shown;
    }

    game::OneTimeSpawnerTrackable& Record() { return *game::TrackableConfig::Saved()->OneTimeSpawner; }
    // Follows the timer without checks, so it may be called only once that timer has been set.
    game::Cooldown& Timer(game::CooldownTypes type) { return *contexts->playerData()->GetTimer(type)->cooldown()->value; }
    int Event() {
        game::ActivitiesContext& activities = *contexts->activities();
        return activities.hasOneTimeSpawnerEvent() ? static_cast<int>(activities.oneTimeSpawnerEvent()->type) : -1;
    }
    std::string LastConversation() { return conversations->lastConversationStarted(); }
    void EndConversation() { conversations->StopConversation(); }

    // The systems run before the runtime moves on, so what a test has just raised is handled at
    // the time it was raised.
    void Frame() {
        systems->Execute();
        runtime.Step();
    }
    void Run(double seconds) {
        // A frame is 0.02 seconds, so 0.5 seconds make 25 frames. Adding 0.5 rounds the quotient;
        // a plain cast would drop a frame when the division lands just under a whole number.
        for (int i = 0; i < static_cast<int>(seconds / 0.02 + 0.5); ++i) Frame();
    }
    // The offer plays, its conversation ends and the start window is collected.
    void AcceptOffer(const char* conversation) {
        // Two seconds outlast the delay before an offer, which has not passed after half a second.
        Run(2);
        ASSERT_EQ(LastConversation(), conversation);
        // Counted around the end of the conversation with no frame between, so the window has to
        // open within that call.
        const size_t before = windows.size();
        EndConversation();
        ASSERT_EQ(windows.size(), before + 1);
        windows.back()->Complete();
        // One frame for the systems to take up what collecting the window caused.
        Frame();
    }
    void Succeed() {
        // Raises the same event that the board raises when its target order is done, so no board
        // is needed here.
        contexts->activities()->ReplaceOneTimeSpawnerEvent(OneTimeSpawnerAction::CanComplete);
        Run(0.5);
        ASSERT_EQ(LastConversation(), OneTimeSpawnerConfig::SuccessConversation);
        // While the conversation plays the HUD is locked and the important action is set; the lock
        // must go as soon as it ends, before another frame runs.
        EXPECT_TRUE(hud->IsLockedBy(game::OneTimeSpawnerSystem::HudLockReason));
        EXPECT_TRUE(contexts->metaData()->IsImportantAction());
        EndConversation();
        EXPECT_FALSE(hud->IsLockedBy(game::OneTimeSpawnerSystem::HudLockReason));
        Frame();
    }
    void Jump(double hours) {
        // Sets the clock forward in one move, with no frames for the hours between. The frames
        // after it let the timers notice and are enough for a delayed offer to play.
        platform::WallClock::Set(game::ServerTime::Now().AddHours(hours));
        Run(2.5);
    }

    // Declared first so that it is built before the other members and destroyed after them, since
    // they hold objects that live in it.
    platform::harness::TestRuntime runtime;
    Ref<game::Contexts> contexts;
    platform::Handle<game::HUD> hud;
    platform::Handle<game::GlobalUI> global;
    Ref<game::OneTimeSpawnerConfigData> config;
    Ref<RecordingProvider> provider;
    platform::Handle<game::Decoration> stall;
    // These references keep the window builders alive; one of the tests clears the list to let a
    // builder go.
    std::vector<Ref<game::IRewardWindowBuilder>> windows;
    platform::Handle<platform::dialogue::ConversationController> conversations;
    Ref<game::SaveDataSystem> save;
    // Null until Start, like the other members made there.
    Ref<game::OneTimeSpawnerSystem> system;
    Ref<platform::ecs::Systems> systems;
};

TEST_F(OneTimeSpawner, OfferStartSuccessCooldownAndTheNextOffer) {
    Start();
    Run(0.5);
    EXPECT_EQ(LastConversation(), "") << "the offer waits its delay";
    Run(1.5);
    ASSERT_EQ(LastConversation(), OneTimeSpawnerConfig::FirstConversation);
    EndConversation();
    ASSERT_EQ(windows.size(), 1u);
    EXPECT_EQ(windows[0]->token(), game::OneTimeSpawnerSystem::RewardTitleToken);
    EXPECT_EQ(windows[0]->resources().elements.front().id, "VanSpawner1");
    // The lock is taken up by the save system in a frame, not at the moment the conversation ends.
    Frame();
    EXPECT_TRUE(save->IsLocked()) << "saving waits for the start window";
    // The end of the offer does not start the event; collecting the window does.
    EXPECT_FALSE(Record().IsStarted);

    // Read before the window is completed, with no frame between, so the event's end can be
    // compared exactly: Duration 2 gives started plus two hours.
    const DateTime started = game::ServerTime::Now();
    windows[0]->Complete();
    Frame();
    EXPECT_FALSE(save->IsLocked());
    EXPECT_TRUE(Record().IsStarted);
    EXPECT_EQ(Record().Current, "A");
    EXPECT_EQ(Record().CurrentOrder, -1);
    EXPECT_EQ(Event(), static_cast<int>(OneTimeSpawnerAction::Started));
    EXPECT_EQ(Timer(game::CooldownTypes::OneTimeSpawnerCurrent).DateTime(), started.AddHours(2));

    // The look before the success, to set against the slots after it.
    EXPECT_EQ(Slots(*stall), (std::array<bool, 4>{true, false, false, false}));
    Succeed();
    // The object missing from the scene and the state beyond the record's slots are skipped.
    EXPECT_EQ(Slots(*stall), (std::array<bool, 4>{true, true, false, false}));
    // State 1 shows variant 1, the third value here because the default look comes first, and
    // hides the default.
    EXPECT_EQ(Shown(*stall), (std::vector<bool>{false, false, true, false}));
    EXPECT_EQ(stall->CurrentState(), game::BuildingState::State2);
    // One entry each, finish before complete: the two skipped objects must not play an animation.
    EXPECT_EQ(EffectorCalls(), (std::vector<std::string>{"finish Stall", "complete Stall"}));
    EXPECT_FALSE(contexts->metaData()->IsImportantAction());
    EXPECT_EQ(Record().Last, "A");
    EXPECT_TRUE(Record().InCooldown);
    EXPECT_EQ(Record().Counter, 1);
    EXPECT_EQ(*Record().CompletedList, std::vector<std::string>{"A"});
    ASSERT_EQ(provider->removed.size(), 1u);
    // Target, start resources, then order rewards, with their grades cut off.
    EXPECT_EQ(provider->removed[0], (std::vector<std::string>{"VanElement", "VanSpawner", "FuelElement"}));
    EXPECT_EQ(Event(), static_cast<int>(OneTimeSpawnerAction::OnComplete));
    // The two hours had hardly begun, so success must end the timer itself. Left running, it would
    // later report a failure for an event already won.
    EXPECT_TRUE(Timer(game::CooldownTypes::OneTimeSpawnerCurrent).IsComplete());
    // The tolerance of 0.01 hours is 36 seconds, more than enough for the few frames run since the
    // pause began.
    EXPECT_NEAR(Timer(game::CooldownTypes::OneTimeSpawnerCooldown).LostTime().TotalHours(), 3, 0.01);

    // The pause runs three hours; the replay offers B after it.
    Jump(2.9);
    // 2.9 of the three hours have passed, so even after further frames nothing new may play.
    Run(2);
    EXPECT_EQ(LastConversation(), OneTimeSpawnerConfig::SuccessConversation);
    // Brings the total to 3.1 hours, just past the pause.
    Jump(0.2);
    // The first offer has a conversation of its own; later offers use this one.
    AcceptOffer(OneTimeSpawnerConfig::StartConversation);
    EXPECT_EQ(Record().Current, "B");
    EXPECT_FALSE(Record().InCooldown);
}

TEST_F(OneTimeSpawner, TheTimerRunningOutOnTheBoardFailsWhenTheBoardCloses) {
    Start();
    AcceptOffer(OneTimeSpawnerConfig::FirstConversation);
    system->Deactivate();  // the board opens
    // Half an hour past the two hours of the event.
    platform::WallClock::Set(game::ServerTime::Now().AddHours(2.5));
    contexts->activities()->ReplaceOneTimeSpawnerEvent(OneTimeSpawnerAction::FailedByTimer);
    Run(1);
    EXPECT_EQ(LastConversation(), OneTimeSpawnerConfig::FirstConversation) << "nothing plays on the board";
    // The failure was held while the system was inactive and is played after this call.
    system->Activate();
    Run(1.5);
    ASSERT_EQ(LastConversation(), OneTimeSpawnerConfig::FailConversation);
    EndConversation();
    Frame();
    EXPECT_EQ(Record().Last, "A");
    // A failed event moves Last but is not added to the completed ones, so the second pass of the
    // chain can offer it again.
    EXPECT_TRUE(Record().CompletedList->empty());
    EXPECT_TRUE(Record().InCooldown);
    // The event's items leave the board after a failure just as after a success.
    EXPECT_EQ(provider->removed.size(), 1u);

    // After the pause the walk goes on with B.
    Jump(3.1);
    AcceptOffer(OneTimeSpawnerConfig::StartConversation);
    // The walk continues from Last, so B is next although A was not completed.
    EXPECT_EQ(Record().Current, "B");
}

TEST_F(OneTimeSpawner, ATargetDoneBeforeTheTimeRanOutStillSucceeds) {
    Start();
    AcceptOffer(OneTimeSpawnerConfig::FirstConversation);
    system->Deactivate();
    // Raised while there is still time. The clock passes the end afterwards, so both outcomes are
    // waiting when the system is active again, and the success must win.
    contexts->activities()->ReplaceOneTimeSpawnerEvent(OneTimeSpawnerAction::CanComplete);
    platform::WallClock::Set(game::ServerTime::Now().AddHours(2.5));
    Run(2.5);
    system->Activate();
    Run(0.5);
    ASSERT_EQ(LastConversation(), OneTimeSpawnerConfig::SuccessConversation);
    EndConversation();
    Frame();
    EXPECT_EQ(*Record().CompletedList, std::vector<std::string>{"A"});
    // Further frames, so that a failure following late would still be caught.
    Run(2);
    EXPECT_NE(LastConversation(), OneTimeSpawnerConfig::FailConversation);
}

TEST_F(OneTimeSpawner, TimeRunOutWhileAwayPlaysTheFailureShortlyAfterTheStart) {
    // The record as an earlier session left it: B was running, A came before it, and B's time ran
    // out an hour before the start.
    Record().IsStarted = true;
    Record().Current = "B";
    Record().Last = "A";
    contexts->playerData()->SetTimer(game::CooldownTypes::OneTimeSpawnerCurrent, Noon.AddHours(-1));
    Start();
    // The failure has a short delay too, so it does not play in the first moments after the start.
    Run(0.5);
    EXPECT_EQ(LastConversation(), "");
    Run(1.5);
    ASSERT_EQ(LastConversation(), OneTimeSpawnerConfig::FailConversation);
    EndConversation();
    EXPECT_EQ(Record().Last, "B");
    EXPECT_TRUE(Record().InCooldown);
}

// The saved id and the event expected after the start, where -1 means that none was raised.
struct RunningCase {
    const char* current;
    int event;
};
class RunningEvent : public OneTimeSpawner, public ::testing::WithParamInterface<RunningCase> {};

TEST_P(RunningEvent, IsTakenUpOnlyWhenItIsInTheTable) {
    const RunningCase& c = GetParam();
    Record().IsStarted = true;
    Record().Current = c.current;
    // An hour is left in both cases, so the outcome depends on the table alone.
    contexts->playerData()->SetTimer(game::CooldownTypes::OneTimeSpawnerCurrent, Noon.AddHours(1));
    platform::LogCapture log;
    Start();
    Run(2);
    EXPECT_EQ(Event(), c.event);
    EXPECT_EQ(LastConversation(), "");
    // The two sides must agree: an error for the unknown id, and none for the known one.
    EXPECT_EQ(log.Contains(platform::LogType::Error, "not in the table"), c.event == -1);
}

INSTANTIATE_TEST_SUITE_P(OneTimeSpawner, RunningEvent,
                         ::testing::Values(RunningCase{"B", static_cast<int>(OneTimeSpawnerAction::Started)},
                                           RunningCase{"Gone", -1}));

TEST_F(OneTimeSpawner, ALastEventMissingFromTheTableOffersNothing) {
    Record().IsStarted = true;
    Record().InCooldown = true;
    Record().Last = "Gone";
    // Both timers lie in the past, so the event and its pause are over and the missing Last is the
    // one thing that can stop the next offer.
    contexts->playerData()->SetTimer(game::CooldownTypes::OneTimeSpawnerCurrent, Noon.AddHours(-5));
    contexts->playerData()->SetTimer(game::CooldownTypes::OneTimeSpawnerCooldown, Noon.AddHours(-1));
    platform::LogCapture log;
    Start();
    Run(2);
    EXPECT_EQ(LastConversation(), "");
    // Shows that no offer is waiting for its turn either, which the silence alone would not prove.
    EXPECT_FALSE(game::ActivitiesHelper::IsQueued(game::OneTimeSpawnerSystem::ActionID));
    EXPECT_TRUE(log.Contains(platform::LogType::Error, "\"Gone\" is not in the table"));
}

// Saving is held from the end of the offer until the event starts; every way the start window
// can end gives it back.
enum class WindowEnd { Dropped, TableChanged, BuilderGone };
class StartWindowEnd : public OneTimeSpawner, public ::testing::WithParamInterface<WindowEnd> {};

TEST_P(StartWindowEnd, ReleasesTheSaveLock) {
    Start();
    Run(2);
    ASSERT_EQ(LastConversation(), OneTimeSpawnerConfig::FirstConversation);
    EndConversation();
    ASSERT_EQ(windows.size(), 1u);
    // Without this frame the lock would not be in place yet, and its release below would prove
    // nothing.
    Frame();
    ASSERT_TRUE(save->IsLocked());
    switch (GetParam()) {
        case WindowEnd::Dropped:
            windows[0]->Drop();
            break;
        case WindowEnd::TableChanged:
            // Empties the table the system shares, after the offer but before the window is
            // collected, so the start finds no item for the offered event.
            config->Items.clear();
            windows[0]->Complete();
            break;
        case WindowEnd::BuilderGone:
            // Gives up the list's references without completing or dropping the window, so neither
            // call is there to announce the end.
            windows.clear();
            break;
    }
    Frame();
    EXPECT_FALSE(save->IsLocked());
    // However the window ended, the event must not count as started.
    EXPECT_FALSE(Record().IsStarted);
}

INSTANTIATE_TEST_SUITE_P(OneTimeSpawner, StartWindowEnd,
                         ::testing::Values(WindowEnd::Dropped, WindowEnd::TableChanged, WindowEnd::BuilderGone));

TEST_F(OneTimeSpawner, AMissingOfferConversationStillOpensTheStartWindow) {
    platform::LogCapture log;
    Start(OneTimeSpawnerConfig::FirstConversation);
    Run(2);
    // The failed conversation is reported by name, and the step that would have followed its end
    // runs all the same.
    EXPECT_TRUE(log.Contains(platform::LogType::Error, OneTimeSpawnerConfig::FirstConversation));
    ASSERT_EQ(windows.size(), 1u);
    windows[0]->Complete();
    Frame();
    EXPECT_EQ(Record().Current, "A");
}

TEST_F(OneTimeSpawner, TheHudElementShowsOnlyWhileAnEventRuns) {
    Start();
    const platform::Handle<platform::GameObject> target = platform::GameObject::Create("Target");
    const platform::Handle<platform::GameObject> object = platform::GameObject::Create("OneTimeSpawnerView");
    // Inactive until the two fields are set, so the view does not wake without its target and
    // label.
    object->SetActive(false);
    const platform::Handle<game::OneTimeSpawnerView> view = object->AddComponent<game::OneTimeSpawnerView>();
    const platform::Handle<platform::TextLabel> label =
        platform::GameObject::Create("Timer")->AddComponent<platform::TextLabel>();
    view->_target = target;
    view->_timer = label;
    object->SetActive(true);
    // The view hides its target on waking, since no event is running yet.
    EXPECT_FALSE(target->activeSelf()) << "before the first event";
    EXPECT_EQ(Event(), static_cast<int>(OneTimeSpawnerAction::None));

    AcceptOffer(OneTimeSpawnerConfig::FirstConversation);
    EXPECT_TRUE(target->activeSelf());
    EXPECT_TRUE(view->IsSubscribed());
    // Gives the running view time to write the remaining time into its label.
    Run(1.5);
    EXPECT_FALSE(label->text().empty());

    Succeed();
    EXPECT_FALSE(target->activeSelf()) << "in the pause";
    // With no event running the view has no time to show, so it must also let go of its
    // subscription.
    EXPECT_FALSE(view->IsSubscribed());
}

TEST_F(OneTimeSpawner, ALockedChainWaitsForItsConditionAfterEachConversation) {
    // Set before Start, so the condition already fails when the system first looks for an event to
    // offer.
    config->Conditions.luaConditions = {"Variable[\"OneTimeSpawnerReady\"] == true"};
    Start();
    Run(2);
    EXPECT_EQ(LastConversation(), "");

    // A conversation ends while the condition is still false: nothing yet.
    conversations->StartConversation(OneTimeSpawnerConfig::FailConversation);
    EndConversation();
    Run(2);
    EXPECT_TRUE(windows.empty());
    // The last conversation is still the one the test played itself; it serves here as an
    // arbitrary conversation, with no failed event behind it.
    EXPECT_EQ(LastConversation(), OneTimeSpawnerConfig::FailConversation);

    // Meeting the condition is not enough alone: it is looked at again when a conversation ends,
    // so one more is played after this.
    platform::dialogue::DialogueManager::Instance().lua().SetVariable("OneTimeSpawnerReady", true);
    conversations->StartConversation(OneTimeSpawnerConfig::FailConversation);
    EndConversation();
    AcceptOffer(OneTimeSpawnerConfig::FirstConversation);
    EXPECT_EQ(Record().Current, "A");
    // AcceptOffer ended another conversation, which a subscription left over from the waiting time
    // could have taken for its own.
    EXPECT_FALSE(Record().InCooldown) << "the old subscription does not end the new event";
}

// The table comes from the server after the location has started: the first conversation that
// ends once it is there offers the first event.
TEST_F(OneTimeSpawner, ATableThatComesLateIsTakenUpAfterTheNextConversation) {
    // Takes away the table that SetUp put in place, before the systems start.
    game::RemoteConfigs::Clear();
    Start();
    Run(2);
    EXPECT_EQ(LastConversation(), "");
    game::RemoteConfigs::SetConfig(game::ConfigType::OneTimeSpawner, config);
    // The table is there now, but its arrival alone does not set off an offer.
    Run(2);
    EXPECT_EQ(LastConversation(), "") << "nothing before a conversation ends";
    conversations->StartConversation(OneTimeSpawnerConfig::FailConversation);
    EndConversation();
    // The full path is walked, from offer to window to start, to show that a late table leads to
    // an ordinary first event.
    AcceptOffer(OneTimeSpawnerConfig::FirstConversation);
    EXPECT_EQ(Record().Current, "A");
}

// A closing conversation the database lacks does not hold the chain: the step after it runs.
class MissingClosing : public OneTimeSpawner, public ::testing::WithParamInterface<bool> {};

TEST_P(MissingClosing, StillEndsTheEvent) {
    const bool success = GetParam();
    Record().IsStarted = true;
    Record().Current = "A";
    // Success needs an event still running, hence an hour ahead; failure needs one whose time is
    // over, hence an hour back.
    contexts->playerData()->SetTimer(game::CooldownTypes::OneTimeSpawnerCurrent,
                                     game::ServerTime::Now().AddHours(success ? 1 : -1));
    // Leaves out just the conversation that this outcome would play.
    Start(success ? OneTimeSpawnerConfig::SuccessConversation : OneTimeSpawnerConfig::FailConversation);
    if (success) contexts->activities()->ReplaceOneTimeSpawnerEvent(OneTimeSpawnerAction::CanComplete);
    Run(2);
    EXPECT_TRUE(Record().InCooldown);
    // Success adds the event to the list; failure leaves the list empty.
    EXPECT_EQ(Record().CompletedList->size(), success ? 1u : 0u);
    // These are normally given back when the conversation ends. Here none ends, so the step after
    // it has to release them, or the HUD would stay locked.
    EXPECT_FALSE(contexts->metaData()->IsImportantAction());
    EXPECT_FALSE(hud->IsLockedBy(game::OneTimeSpawnerSystem::HudLockReason));
    EXPECT_EQ(Event(), static_cast<int>(OneTimeSpawnerAction::OnComplete));
}

INSTANTIATE_TEST_SUITE_P(OneTimeSpawner, MissingClosing, ::testing::Bool());

TEST_F(OneTimeSpawner, NoOfferWhileActivitiesAreOff) {
    // Set before Start, since the system considers its offer from the start on. TearDown turns it
    // off again.
    game::ContextsFlags::set_NoActivities(true);
    Start();
    Run(2);
    EXPECT_EQ(LastConversation(), "");
    EXPECT_TRUE(windows.empty());
}

}  // namespace

// A decoration made without effectors still opens: its look switches, with no work animations
// and nothing logged as an error.
TEST_F(OneTimeSpawner, ADecorationWithoutEffectorsOpensWithoutItsAnimations) {
    const platform::Handle<game::Decoration> bench = MakeDecoration("Bench", false);
    // Replaces the objects of the first event, the one that will be offered, with a single
    // decoration and state 2.
    config->Items[0].Objects = {{"Bench", 2}};
    platform::LogCapture log;
    Start();
    AcceptOffer(OneTimeSpawnerConfig::FirstConversation);
    Succeed();
    // State 2 marks the slot with index 2; the first slot was already set.
    EXPECT_EQ(Slots(*bench), (std::array<bool, 4>{true, false, true, false}));
    // Variant 2 is the last of the four values, after the default and variants 0 and 1.
    EXPECT_EQ(Shown(*bench), (std::vector<bool>{false, false, false, true}));
    EXPECT_TRUE(EffectorCalls().empty());
    EXPECT_EQ(log.Count(platform::LogType::Error), 0);
    // The event must reach its pause although no effector was there to call back.
    EXPECT_TRUE(Record().InCooldown);
}
