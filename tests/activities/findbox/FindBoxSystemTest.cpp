// The find-box activity on the virtual clock in the sample location: the daily schedule of the
// slots, the tutorial box, finding and tapping boxes, the minions' search with its boost and
// cancel, and the reward with its save lock.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "activities_common/ActivitiesHelper.h"
#include "activities_common/TrackableConfig.h"
#include "activities/findbox/FindBoxConfig.h"
#include "activities/findbox/FindBoxSystem.h"
#include "activities/findbox/FindBoxView.h"
#include "activities/findbox/FindBoxWindow.h"
#include "core/helpers/LocationsHelper.h"
#include "platform/ui/Graphics.h"
#include "content/activities/SampleFindBoxes.h"
#include "content/ui/SampleIndicators.h"
#include "core/Contexts.h"
#include "core/activities/ActivitiesTypes.h"
#include "core/contexts/ActivitiesContext.h"
#include "core/contexts/CharacterContext.h"
#include "core/contexts/GameUIContext.h"
#include "core/contexts/InputContext.h"
#include "core/contexts/MetaDataContext.h"
#include "core/contexts/PlayerDataContext.h"
#include "core/data/Cooldown.h"
#include "core/data/GlobalChapters.h"
#include "core/data/StatisticData.h"
#include "core/generated/AssetsContext.h"
#include "core/generated/CharacterEntity.h"
#include "core/generated/PlayerDataEntity.h"
#include "core/generated/SharedContext.h"
#include "core/resources/ContextsResources.h"
#include "core/shared/TutorialComponent.h"
#include "core/ui/IRewardWindowBuilder.h"
#include "platform/base/Dictionary.h"
#include "platform/harness/TestRuntime.h"
#include "platform/log/Log.h"
#include "platform/render/Animator.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "platform/time/DateTime.h"
#include "platform/time/WallClock.h"
#include "platform/json/Json.h"
#include "platform/ui/Canvas.h"
#include "services/config/MetaPrefabConfig.h"
#include "services/config/RemoteConfigs.h"
#include "services/config/ConfigurableRoot.h"
#include "testkit/RewardWindows.h"
#include "ui/config/MetaLinks.h"
#include "ui/elements/GlobalUI.h"
#include "world_ui/tasks/FindBoxIndicator.h"
#include "core/behaviours/CustomInputModule.h"
#include "platform/dialogue/SequencerCommand.h"
#include "platform/input/Input.h"
#include "platform/ui/EventSystem.h"
#include "world/characters/AnimatorComponent.h"
#include "world/characters/NavigationComponent.h"
#include "world/reactions/CharacterFlyEffect.h"
#include "world_ui/input/InputFeature.h"
#include "tests/support/IndicatorCanvas.h"

namespace {

using game::BoxTrackableStatus;
using game::FindBoxSystem;
using game::FindBoxView;
using platform::DateTime;

// Leaves the level range at the record's defaults, which must admit the level 5 set in Boot.
game::BoxPoint Point(const std::string& name, const std::string& chapter) {
    game::BoxPoint point;
    point.Name = name;
    point.GlobalChapter = chapter;
    point.Scene = "Mansion";
    return point;
}

// At one gem a minute the boost price equals the minutes left, rounded up, which keeps the sums in
// the tests easy to follow.
game::BoxVariant Variant(int32_t minions, float hours) {
    game::BoxVariant variant;
    variant._mignons = minions;
    variant._hours = hours;
    variant._rewards = {game::Resource(game::ResourceType::Coin, 40)};
    variant._condifiontsPerMinute = {game::Resource(game::ResourceType::Gem, 1)};
    return variant;
}

// Starts on Wednesday 2026-03-04 at 09:30 in the mansion, level 5, with 100 gems, two idle
// minions and the heroine; the table has two slots, a tutorial box that opens at once, and
// every other kind searched by two minions for two hours at a gem a minute.
class FindBoxSystemTest : public ::testing::Test {
protected:
    void SetUp() override { Boot(9, 30); }
    // Builds a complete new world, so tests can call it again to run several cases apart. The
    // system is not started here: saved data and table can still be changed before Start.
    void Boot(int hour, int minute) {
        // The windows, the system and the contexts of an earlier boot are let go before their
        // runtime is destroyed.
        windows.clear();
        system = nullptr;
        contexts = nullptr;
        owned.reset();
        platform::harness::HarnessConfig harness;
        harness.clockStart = DateTime(2026, 3, 4, hour, minute, 0, platform::DateTimeKind::Local);
        // The scene has to be registered by name before LoadScene asks for it below.
        harness.onStart = [] { platform::SceneManager::RegisterScene("Mansion", [] {}); };
        owned = std::make_unique<platform::harness::TestRuntime>(harness);
        platform::SceneManager::LoadScene("Mansion");
        owned->Step();
        contexts = game::Contexts::sharedInstance();
        game::Contexts::set_IsAddressablesInitialized(true);
        contexts->shared()->SetLoading(nullptr);
        contexts->shared()->SetTutorial(platform::MakeRef<platform::HashSet<game::ITutorial*>>());
        if (!contexts->playerData()->HasCache()) contexts->playerData()->Init();
        contexts->playerData()->ReplaceActiveLocation("Mansion");
        contexts->playerData()->ReplaceLevel(5);
        contexts->playerData()->ReplaceGems(100);
        contexts->playerData()->ReplaceKeyValueData(platform::MakeRef<platform::Dictionary<std::string, std::string>>());
        contexts->playerData()->ReplaceStatisticData(platform::MakeRef<game::StatisticData>());
        // The fixture keeps a reference to the object it hands to the shared context. What a test
        // sets through Data() is therefore what the system reads, and the other way round.
        saved = game::TrackableConfig::Default();
        contexts->shared()->ReplaceTrackableConfig(saved);
        // Each reward window opened from here on is appended to the list, so its size tells how
        // many times a box was opened.
        testkit::RecordRewardWindows(*contexts, windows);
        InstallIndicators();
        auto prefabs = platform::MakeRef<game::MetaPrefabConfig>();
        prefabs->_findBoxViewPrefab = game::samples::RegisterSampleFindBoxTemplate();
        auto configRoot = platform::GameObject::Create("Config")->AddComponent<game::ConfigurableRoot>();
        configRoot->MetaPrefabConfig = prefabs;
        // Has to follow the assignment of the prefab config, since this call passes on what the
        // root holds.
        configRoot->TryInjectIntoAssetsContext();

        contexts->character()->Init();
        // Two minions match the two that each daily kind needs, so a single search takes them all.
        // Their names are the keys for Minion().
        for (const char* name : {"Minion1", "Minion2"}) {
            game::CharacterEntity* minion = contexts->character()->CreateEntity();
            minion->AddName(name);
            minion->set_isMignon(true);
            minion->AddState(game::Meta::Characters::State::Idle, game::Meta::Characters::State::Idle);
        }

        config = platform::MakeRef<game::FindBoxConfigData>();
        config->BoxCount = 2;
        config->_tutorial = Point("tutorial", game::GlobalChapters::Garden);
        // No minions and no hours: there is nothing to search, so the tutorial box can be opened
        // as soon as it is found.
        config->_tutorialVariant = Variant(0, 0);
        config->_points = {Point("beach_rock", game::GlobalChapters::Beach), Point("garden_bench", game::GlobalChapters::Garden)};
        // The four kinds are given the same minions, hours, reward and price, so the kind drawn at
        // random for a slot makes no difference to the tests.
        for (game::BoxType type : {game::BoxType::Free, game::BoxType::Ease, game::BoxType::Middle, game::BoxType::Hard})
            config->_data.Add(type, Variant(2, 2));
        // The table is registered by reference. Tests that change config before Start thereby
        // change what the system will use.
        game::RemoteConfigs::SetConfig(game::ConfigType::FindBoxes, config);
    }
    void InstallIndicators() { testsupport::InstallIndicatorCanvas(*contexts); }
    // Remote configs and the addressables flag are static and would leak into the next test, so
    // they are reset by hand. The runtime goes last, after the references into it.
    void TearDown() override {
        game::RemoteConfigs::Clear();
        game::Contexts::set_IsAddressablesInitialized(false);
        windows.clear();
        system = nullptr;
        contexts = nullptr;
        saved = nullptr;
        config = nullptr;
        owned.reset();
    }

    game::FindBoxTrackableData& Data() { return *saved->FindBox; }
    // Dereferences the timer without a check, so it may be called only for an ID whose timer
    // exists, which for the slots means after Start or SetTimer.
    game::Cooldown& Timer(const std::string& id) { return *contexts->playerData()->GetTimer(id)->cooldown()->value; }
    // Separate from Boot so that a test can prepare the claim flags, slots and points first.
    // Initialize has to come before Activate.
    void Start() {
        system = platform::MakeRef<FindBoxSystem>(contexts);
        system->Initialize();
        system->Activate();
    }
    // Past the tutorial, with both slots due.
    FindBoxView* StartWithDailyBoxes() {
        // Both flags must be set before Start. With them unset the system would claim the activity
        // and show the tutorial box instead of the daily ones.
        Data().IsClaimed = true;
        Data().IsFirstCompleted = true;
        Start();
        // Instances are keyed by point name and a view may be null. If the garden box is not among
        // them the result is null, which callers check with an assert.
        for (const auto& [name, view] : system->Instances())
            if (view && view->boxPoint.Name == "garden_bench") return view.Get();
        return nullptr;
    }
    FindBoxView* FoundBox() {
        FindBoxView* view = StartWithDailyBoxes();
        if (!view) return nullptr;
        // The object's name is what matters: the box accepts only the finder it is set up for, as
        // the gardener in the tutorial test shows.
        auto heroine = platform::GameObject::Create(game::samples::FindBoxFinder);
        view->OnFound(*heroine);
        return view;
    }
    // The clock moves in one jump and a single frame follows, so the time between is not played
    // through.
    void Advance(platform::TimeSpan by) {
        platform::WallClock::Jump(by);
        owned->Step();
    }
    game::CharacterEntity* Minion(const char* name) { return contexts->character()->ById(name); }
    double Gems() { return game::ContextsResources::GetResource(*contexts, game::Resource(game::ResourceType::Gem, 0)); }
    bool SaveLocked() { return contexts->playerData()->hasSaveDataLock(); }

    std::unique_ptr<platform::harness::TestRuntime> owned;
    platform::Ref<game::Contexts> contexts;
    platform::Ref<game::TrackableConfig> saved;
    platform::Ref<game::FindBoxConfigData> config;
    platform::Ref<FindBoxSystem> system;
    // These references keep the reward builders alive. Clearing the list gives up the fixture's
    // hold on them, which one test uses to let a builder die unfinished.
    std::vector<platform::Ref<game::IRewardWindowBuilder>> windows;
};

TEST_F(FindBoxSystemTest, SlotsAreDueFromTheStartHourAndOpenedOnesReturnTheNextDay) {
    struct Case {
        const char* name;
        int slot;
        bool opened;  // the slot's box was opened yesterday
        DateTime earliest, latest;
    };
    // Slot 0 is due at 08:00. Slot 1 follows 100 to 139 minutes later, the upper bound 140 being
    // excluded, which gives 09:40 at the earliest and 10:19 at the latest.
    const std::vector<Case> cases = {
        {"slot 0 on the first start is due at once", 0, false, DateTime(2026, 3, 4, 8, 0, 0), DateTime(2026, 3, 4, 8, 0, 0)},
        {"slot 1 on the first start", 1, false, DateTime(2026, 3, 4, 9, 40, 0), DateTime(2026, 3, 4, 10, 19, 0)},
        {"an opened slot 0 returns at 08:00", 0, true, DateTime(2026, 3, 5, 8, 0, 0), DateTime(2026, 3, 5, 8, 0, 0)},
        {"an opened slot 1 returns the next day", 1, true, DateTime(2026, 3, 5, 9, 40, 0), DateTime(2026, 3, 5, 10, 19, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Slots and timers are saved in the booted world, so each case needs a new one to count as
        // a first start or as a day after.
        Boot(9, 30);
        Data().IsClaimed = true;
        Data().IsFirstCompleted = true;
        const std::string id = FindBoxSystem::TimerAddID(c.slot);
        if (c.opened) {
            // Two records with timers from the day before stand for a player who has been here
            // already. Without them the start would count as the first.
            for (int n = 0; n < 2; ++n) {
                Data().Boxes.push_back(platform::MakeRef<game::BoxTrackableData>());
                contexts->playerData()->SetTimer(FindBoxSystem::TimerAddID(n), DateTime(2026, 3, 3, 8, 0, 0));
            }
            Data().Boxes[static_cast<size_t>(c.slot)]->Status = BoxTrackableStatus::ReachedReward;
        }
        Start();
        const DateTime due = Timer(id).DateTime();
        EXPECT_GE(due, c.earliest) << due.ToString();
        EXPECT_LE(due, c.latest) << due.ToString();
        // A slot is due when its time has passed. At 09:30 this holds for slot 0 at 08:00, but not
        // for slot 1 at 09:40 or later, nor for any time on the next day.
        EXPECT_EQ(Data().Boxes[static_cast<size_t>(c.slot)]->NeedGenerate, due < DateTime::Now());
    }
    // Slot 1 appears once its timer completes.
    Boot(9, 30);
    Data().IsClaimed = true;
    Data().IsFirstCompleted = true;
    Start();
    ASSERT_EQ(system->Instances().size(), 1u);
    // 09:30 plus 51 minutes is 10:21, past the latest possible time of 10:19, so the check holds
    // whatever spacing was drawn.
    Advance(platform::TimeSpan::FromMinutes(51));
    // The completion event is raised directly, as this step is about the system's answer to it:
    // the slot becomes due and its box is placed.
    Timer(FindBoxSystem::TimerAddID(1)).OnTimerComplete.Invoke();
    EXPECT_TRUE(Data().Boxes[1]->NeedGenerate);
    EXPECT_EQ(system->Instances().size(), 2u);
}

TEST_F(FindBoxSystemTest, TheClaimAndTheFirstBoxPlayTheirConversations) {
    Start();
    // The table sets no condition for the claim, so Start claims the activity by itself and queues
    // the opening conversation.
    EXPECT_TRUE(Data().IsClaimed) << "an empty condition holds";
    EXPECT_TRUE(game::ActivitiesHelper::IsQueued(FindBoxSystem::ClaimActionID));
    EXPECT_EQ(Data().BoxOnLocationCount(), 1);
    ASSERT_EQ(system->Instances().size(), 1u);
    EXPECT_EQ(system->Instances().begin()->first, "tutorial");
    // This flag is how an opened box reports to the system. The next Execute takes it up: it marks
    // the first box as done, queues the closing conversation and lowers the flag again.
    contexts->activities()->set_isFindBoxCompleted(true);
    system->Execute();
    EXPECT_TRUE(Data().IsFirstCompleted);
    EXPECT_TRUE(game::ActivitiesHelper::IsQueued(FindBoxSystem::FirstBoxActionID));
    EXPECT_FALSE(contexts->activities()->isFindBoxCompleted());
    // No dialogue database here: each conversation is logged as missing and leaves the queue.
    platform::LogCapture log;
    // Both conversations wait in one queue, so enough time has to pass for the second to get its
    // turn after the first.
    owned->StepSeconds(4);
    EXPECT_FALSE(game::ActivitiesHelper::IsQueued(FindBoxSystem::ClaimActionID));
    EXPECT_FALSE(game::ActivitiesHelper::IsQueued(FindBoxSystem::FirstBoxActionID));
    EXPECT_TRUE(log.Contains(platform::LogType::Error, FindBoxSystem::ConversationStart)) << log.Dump();
    EXPECT_TRUE(log.Contains(platform::LogType::Error, FindBoxSystem::ConversationEnd)) << log.Dump();
}

TEST_F(FindBoxSystemTest, TheTutorialBoxIsFoundByTheHeroineOnlyAndTappableDuringABlock) {
    // Only the claim is set. The first box still counts as unopened, so the tutorial box is
    // placed.
    Data().IsClaimed = true;
    Start();
    ASSERT_EQ(system->Instances().size(), 1u);
    FindBoxView* box = system->Instances().begin()->second.Get();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->IsTutorialPoint());
    box->OnClick();
    EXPECT_TRUE(windows.empty()) << "a box not yet found ignores taps";
    // Same call, wrong name: the box must stay NotFound when somebody other than the heroine
    // reaches it.
    auto gardener = platform::GameObject::Create("Gardener");
    box->OnFound(*gardener);
    EXPECT_EQ(box->boxData->Status, BoxTrackableStatus::NotFound);
    auto heroine = platform::GameObject::Create(game::samples::FindBoxFinder);
    box->OnFound(*heroine);
    EXPECT_EQ(box->boxData->Status, BoxTrackableStatus::Found);
    // An important action blocks taps on ordinary boxes. The tutorial box is exempt, and the test
    // of the other boxes checks the opposite result.
    contexts->metaData()->AddImportantAction("cs");
    box->OnClick();
    ASSERT_EQ(windows.size(), 1u) << "the tutorial box opens at once, even during a cut-scene";
    EXPECT_EQ(windows[0]->token(), "gui/EventRewardTitle");
    // The reward counts only when the window completes. That sets the slot to ReachedReward,
    // raises the chapter's counter from 0 to 1 and releases the save lock.
    windows[0]->Complete();
    EXPECT_EQ(Data().Boxes[0]->Status, BoxTrackableStatus::ReachedReward);
    EXPECT_EQ(contexts->playerData()->GetIntValue("FindBox_Garden", 0), 1);
    EXPECT_FALSE(SaveLocked());
}

// Runs the location's touch input each frame, as the world loop does.
class InputDriver final : public platform::Behaviour {
public:
    InputDriver() = default;
    InputDriver(const InputDriver&) = default;
    // Not owned. The feature lives on the test's stack, so the pointer must be set back to null
    // before the feature is torn down.
    game::InputFeature* feature = nullptr;
    void Update() override {
        if (!feature) return;
        // Cleanup follows Execute within the same frame, so input handled in one frame is cleared
        // before the next.
        feature->Execute();
        feature->Cleanup();
    }
};

// A finger on the screen over the box reaches it through the event system's ray cast, the box's
// hit area and the touch input, as in the location.
TEST_F(FindBoxSystemTest, AFingerTapOpensTheTutorialBoxOnlyOnceItIsFound) {
    Data().IsClaimed = true;
    Start();
    FindBoxView* box = system->Instances().empty() ? nullptr : system->Instances().begin()->second.Get();
    ASSERT_NE(box, nullptr);
    platform::Camera* camera = contexts->input()->camera()->value.Get();
    camera->orthographicSize = 5.0f;
    camera->transform()->set_position({0.0f, 0.0f, -10.0f});
    game::InputContext& input = *contexts->input();
    input.ReplaceInputParameters(game::InputParameters{});
    input.cameraEntity()->ReplaceCameraPosition(camera->transform()->position());
    // Both bounds are far larger than the view, which is 10 units high at an orthographic size of
    // 5, so the camera stays well inside them.
    input.ReplaceCameraBounds(platform::Bounds({0, 0, 0}, {1000, 1000, 0}), platform::Bounds({0, 0, 0}, {1000, 1000, 0}));
    auto events = platform::GameObject::Create("EventSystem");
    events->AddComponent<platform::EventSystem>();
    game::InputFeature feature(contexts, events->AddComponent<game::CustomInputModule>(), "Input feature");
    feature.Initialize();
    // The driver gets the feature only after Initialize, so its Update cannot run a feature that
    // is not ready.
    platform::Handle<InputDriver> driver = platform::GameObject::Create("Driver")->AddComponent<InputDriver>();
    driver->feature = &feature;
    owned->Step();

    // Worked out after the camera has its final size and position. Moving the camera later would
    // make the finger miss the box.
    const platform::Vector3 screen = camera->WorldToScreenPoint(box->BoxPosition());
    // Three frames give the scripted touch time to pass through the event system and the input
    // feature to the box.
    auto tap = [&] {
        platform::InputScript::Tap({screen.x, screen.y});
        owned->StepFrames(3);
    };
    // The same tap at the same spot is used before and after the box is found, so the status alone
    // explains the different result.
    tap();
    EXPECT_TRUE(windows.empty()) << "a hidden box ignores the finger";
    EXPECT_EQ(box->boxData->Status, BoxTrackableStatus::NotFound);
    auto heroine = platform::GameObject::Create(game::samples::FindBoxFinder);
    box->OnFound(*heroine);
    tap();
    ASSERT_EQ(windows.size(), 1u) << "the found tutorial box opens at once";
    EXPECT_EQ(windows[0]->token(), "gui/EventRewardTitle");
    // The driver is detached first, otherwise a later frame could run a feature that has been torn
    // down.
    driver->feature = nullptr;
    feature.TearDown();
}

// Minions with a fly effect fly to their worker points, landing turned toward the box, and work
// it with the hammering animation once there.
TEST_F(FindBoxSystemTest, MinionsFlyToTheirWorkerPointsAndHammerOnArrival) {
    platform::dialogue::SequencerCommands::Unregister("ChLookAt");
    game::Meta::Characters::CharacterFlyEffect::RegisterLookAtStandIn();
    std::vector<platform::Handle<game::Meta::Characters::CharacterFlyEffect>> flights;
    std::vector<platform::Handle<game::Meta::Characters::AnimatorComponent>> animators;
    for (const char* name : {"Minion1", "Minion2"}) {
        auto object = platform::GameObject::Create(name);
        // Starting away from the box gives the minions a real distance to fly, so the landing
        // checks cannot pass by chance.
        object->transform()->set_position({-5.0f, -5.0f, 0.0f});
        auto navigation = object->AddComponent<game::Meta::Characters::NavigationComponent>();
        auto fly = object->AddComponent<game::Meta::Characters::CharacterFlyEffect>();
        fly->_targetTransform = object->transform();
        fly->_speedFlying = 0.5f;
        navigation->characterFlyEffect = fly;
        auto animator = object->AddComponent<game::Meta::Characters::AnimatorComponent>();
        // A different animation is set beforehand, so "hammering_idle" at the end must come from
        // the work at the box.
        animator->SetWorkAnimation("idle");
        Minion(name)->ReplaceNavigation(navigation);
        Minion(name)->ReplaceAnimator(animator);
        flights.push_back(fly);
        animators.push_back(animator);
    }
    // The flying parts have to be on the minions before the search starts, because Complete sends
    // them off within the same call.
    FindBoxView* box = FoundBox();
    ASSERT_NE(box, nullptr);
    box->Complete();
    for (const auto& fly : flights) EXPECT_TRUE(fly->IsFlying());
    // The limit of 200 frames keeps a flight that does not end from hanging the test. The IsFlying
    // check below then reports it.
    for (int frame = 0; frame < 200 && (flights[0]->IsFlying() || flights[1]->IsFlying()); ++frame) owned->Step();
    // Landing is not the last step. These frames leave time for turning to the box and changing
    // the animation.
    owned->StepFrames(30);
    const platform::Vector3 at = box->BoxPosition();
    for (size_t i = 0; i < flights.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_FALSE(flights[i]->IsFlying());
        const platform::Vector3 landed = flights[i]->transform()->position();
        // Worker points are offsets from the box, not world positions. They are handed out in
        // order: the first minion gets point 0, the second point 1.
        EXPECT_NEAR(landed.x, at.x + box->_pointsForWorkers[i].x, 0.01f);
        EXPECT_NEAR(landed.y, at.y + box->_pointsForWorkers[i].y, 0.01f);
        EXPECT_EQ(animators[i]->workAnimation(), "hammering_idle");
        game::CharacterEntity* minion = Minion(i == 0 ? "Minion1" : "Minion2");
        EXPECT_EQ(minion->state()->value, game::Meta::Characters::State::InWork);
        EXPECT_TRUE(minion->hasWorkCooldown());
        EXPECT_TRUE(minion->hasWorkIndicator());
    }
    platform::dialogue::SequencerCommands::Unregister("ChLookAt");
}

TEST_F(FindBoxSystemTest, OtherBoxesIgnoreTapsDuringABlock) {
    FindBoxView* box = FoundBox();
    ASSERT_NE(box, nullptr);
    ASSERT_EQ(box->boxData->Status, BoxTrackableStatus::Found);
    EXPECT_FALSE(box->IsTutorialPoint());
    contexts->metaData()->AddImportantAction("cs");
    box->OnClick();
    EXPECT_TRUE(windows.empty());
    EXPECT_EQ(box->boxData->Status, BoxTrackableStatus::Found);
}

TEST_F(FindBoxSystemTest, TheSearchSendsTheMinionsAndCancelFreesThem) {
    FindBoxView* box = FoundBox();
    ASSERT_NE(box, nullptr);
    // On a found daily box Complete starts the search. Called again while the search runs, it is
    // the paid boost.
    box->Complete();
    EXPECT_EQ(box->boxData->Status, BoxTrackableStatus::StartedTimer);
    EXPECT_EQ(box->boxData->Characters.size(), 2u);
    for (const char* name : {"Minion1", "Minion2"}) {
        EXPECT_EQ(Minion(name)->state()->value, game::Meta::Characters::State::InWork) << name;
        EXPECT_TRUE(Minion(name)->hasWorkCooldown());
    }
    const std::string searchID = FindBoxSystem::TimerOpeningID("garden_bench");
    // The allowance of 0.01 hours is 36 seconds, enough for the frames that have run since the
    // start.
    EXPECT_NEAR(Timer(searchID).LostTime().TotalHours(), 2.0, 0.01);
    ASSERT_NE(box->Indicator(), nullptr);
    // Cancelling undoes the whole start: the box returns to Found, its list of characters is
    // emptied and the minions become idle without a work cooldown, free for another search.
    box->OnCancel();
    EXPECT_EQ(box->boxData->Status, BoxTrackableStatus::Found);
    EXPECT_TRUE(box->boxData->Characters.empty());
    for (const char* name : {"Minion1", "Minion2"}) {
        EXPECT_EQ(Minion(name)->state()->value, game::Meta::Characters::State::Idle) << name;
        EXPECT_FALSE(Minion(name)->hasWorkCooldown());
    }
    // The search timer still exists after the cancel but has no time left. With no search running
    // there is nothing to boost, so the price list is empty.
    EXPECT_LE(Timer(searchID).LostTime().TotalSeconds(), 0.0);
    EXPECT_TRUE(box->GetResourcesForBoost().empty());
}

TEST_F(FindBoxSystemTest, ABoostPricesTheMinutesLeftRoundedUpAndOpensTheBoxOnce) {
    FindBoxView* box = FoundBox();
    ASSERT_NE(box, nullptr);
    // The record is held apart from the view, so its final status can be read without relying on
    // the view once the box has been opened.
    const platform::Ref<game::BoxTrackableData> record = box->boxData;
    box->Complete();
    Advance(platform::TimeSpan::FromSeconds(29 * 60 + 30));  // 90.5 minutes left
    const std::vector<game::Resource> price = box->GetResourcesForBoost();
    ASSERT_EQ(price.size(), 1u);
    // 120 minutes less 29.5 leave 90.5, which round up to 91, and at one gem a minute that is the
    // price.
    EXPECT_EQ(price[0].value, 91);
    box->Complete();
    ASSERT_EQ(windows.size(), 1u);
    // The 100 gems of the start less 91 for the boost. The amount is taken once, although Complete
    // and RecieveReward are called again below.
    EXPECT_EQ(Gems(), 9);
    // Saving is locked from the opening of the reward window until it completes, so no save is
    // made while the reward is only half given.
    EXPECT_TRUE(SaveLocked());
    // The indicator's button and a stale task view ask again: nothing more is granted or spent.
    box->RecieveReward();
    box->Complete();
    EXPECT_EQ(windows.size(), 1u);
    EXPECT_EQ(Gems(), 9);
    windows[0]->Complete();
    EXPECT_FALSE(SaveLocked());
    EXPECT_EQ(record->Status, BoxTrackableStatus::ReachedReward);
    EXPECT_EQ(contexts->playerData()->GetIntValue("FindBox_Garden", 0), 1);
    EXPECT_TRUE(contexts->activities()->isFindBoxCompleted() || Data().IsFirstCompleted);
    EXPECT_EQ(Minion("Minion1")->state()->value, game::Meta::Characters::State::Idle);
}

TEST_F(FindBoxSystemTest, ABoostThePlayerCannotPayIsRefused) {
    FindBoxView* box = FoundBox();
    ASSERT_NE(box, nullptr);
    box->Complete();
    contexts->playerData()->ReplaceGems(50);  // the price is 120
    platform::LogCapture log;
    // The boost is refused as a whole: no gems are taken, no window opens and the search goes on.
    box->Complete();
    EXPECT_TRUE(windows.empty());
    EXPECT_EQ(Gems(), 50);
    EXPECT_EQ(box->boxData->Status, BoxTrackableStatus::StartedTimer);
    EXPECT_TRUE(log.Contains(platform::LogType::Error, "cannot pay"));
}

TEST_F(FindBoxSystemTest, SavingIsUnlockedHoweverTheRewardWindowEnds) {
    struct Case {
        const char* name;
        bool drop;  // else the builder is destroyed without ending
    };
    for (const Case& c : {Case{"dropped", true}, Case{"destroyed uncompleted", false}}) {
        SCOPED_TRACE(c.name);
        Boot(9, 30);
        FindBoxView* box = FoundBox();
        ASSERT_NE(box, nullptr);
        box->Complete();
        // 2.1 hours is just past the two-hour search, so the box can be opened without a boost.
        Advance(platform::TimeSpan::FromHours(2.1));
        box->RecieveReward();
        ASSERT_EQ(windows.size(), 1u);
        EXPECT_TRUE(SaveLocked());
        if (c.drop) {
            // A dropped window gives back the lock and the claim on the reward. The box can then
            // open a second window, and completing that one has to release the lock again.
            windows[0]->Drop();
            EXPECT_FALSE(SaveLocked());
            EXPECT_FALSE(box->RewardRecieved()) << "the box can be opened again";
            box->RecieveReward();
            EXPECT_EQ(windows.size(), 2u);
            windows[1]->Complete();
        } else {
            windows.clear();
            box->OnCancel();  // leaves the view's own claim as the last holder
            // With the list cleared and the search cancelled, destroying the box removes the last
            // holder. The lock must go with the builder, though neither Complete nor Drop was
            // called.
            platform::Object::Destroy(box->gameObject());
            owned->Step();
        }
        EXPECT_FALSE(SaveLocked());
    }
}

TEST_F(FindBoxSystemTest, WithoutARewardWindowNothingIsLockedAndTheBoxStaysToOpen) {
    Boot(9, 30);
    FindBoxView* box = FoundBox();
    ASSERT_NE(box, nullptr);
    box->Complete();
    Advance(platform::TimeSpan::FromHours(2.1));
    // The factory answers with a null builder, so there is no window whose end could release a
    // lock. The lock must therefore not be taken at all.
    contexts->gameUI()->rewardWindowBuilderFactory = [](const game::ResourceList&) {
        return platform::Ref<game::IRewardWindowBuilder>();
    };
    platform::LogCapture log;
    box->RecieveReward();
    EXPECT_TRUE(log.Contains(platform::LogType::Error, "no reward window"));
    EXPECT_FALSE(SaveLocked());
    EXPECT_FALSE(box->RewardRecieved());
    // The box stays in StartedTimer with its reward not received, so opening it can be tried again
    // once a window is available.
    EXPECT_EQ(box->boxData->Status, BoxTrackableStatus::StartedTimer);
}

TEST_F(FindBoxSystemTest, OpeningABoxOfBeachCountsForBeach) {
    // With one slot and one point the draw has a single outcome, so the box is certain to stand in
    // Beach.
    config->_points = {Point("beach_rock", game::GlobalChapters::Beach)};
    config->BoxCount = 1;
    Data().IsClaimed = true;
    Data().IsFirstCompleted = true;
    Start();
    ASSERT_EQ(system->Instances().size(), 1u);
    FindBoxView* box = system->Instances().begin()->second.Get();
    auto heroine = platform::GameObject::Create(game::samples::FindBoxFinder);
    box->OnFound(*heroine);
    box->Complete();
    Advance(platform::TimeSpan::FromHours(2.1));
    box->RecieveReward();
    ASSERT_EQ(windows.size(), 1u);
    windows[0]->Complete();
    // The counter's key is made from the chapter of the opened box. The same steps on a garden box
    // raise FindBox_Garden.
    EXPECT_EQ(contexts->playerData()->GetIntValue("FindBox_Beach", 0), 1);
    EXPECT_FALSE(contexts->activities()->FindBoxActive(Data().Boxes[0]));
}

// Checks the sample content rather than the system, so it needs a bare runtime but none of the
// fixture's world.
TEST(SampleFindBoxesTest, EveryPointAndKindIsUsable) {
    platform::harness::TestRuntime runtime;
    platform::Ref<game::FindBoxConfig> table = game::samples::BuildSampleFindBoxes();
    const game::FindBoxConfigData& data = *table->Data;
    for (const game::BoxPoint& point : data.GetPoints()) {
        SCOPED_TRACE(point.Name);
        std::string scene;
        EXPECT_TRUE(game::GlobalChapters::TryGetChapterSceneName(point.GlobalChapter, scene));
        EXPECT_EQ(scene, point.Scene);
        // Compares addresses, not values. The lookup returns the first entry of a name, so a
        // repeated name would give the address of another entry and fail here.
        EXPECT_EQ(data.TryGetPoint(point.Name), &point) << "names are unique";
    }
    for (const char* kind : {"Free", "Ease", "Middle", "Hard"}) {
        const game::BoxVariant* variant = data.TryGetVariant(kind);
        ASSERT_NE(variant, nullptr) << kind;
        EXPECT_FALSE(variant->Rewards().empty()) << kind;
        // Minions and hours go together: both zero for a box that opens at once, or both above
        // zero for a search. Two minions with zero hours would fail.
        EXPECT_EQ(variant->Mignons() > 0, variant->Hours() > 0) << kind;
    }
    // With fewer points than slots, some slots would stay empty for lack of a place.
    EXPECT_GE(static_cast<int32_t>(data.GetPoints().size()), data.BoxCount);
    platform::Handle<platform::GameObject> box = game::samples::RegisterSampleFindBoxTemplate();
    ASSERT_TRUE(box);
    platform::Handle<FindBoxView> view = box->GetComponent<FindBoxView>();
    ASSERT_TRUE(view);
    EXPECT_EQ(view->_targetCharacterName, game::samples::FindBoxFinder);
    EXPECT_TRUE(view->_view && view->_objectNotFound && view->_animator);
    // Round trip through the table's JSON keeps it whole.
    game::FindBoxConfig copy;
    game::FindBoxConfigData written = data;
    // The text is read into a new table, so the points and variants compared below can only have
    // come from the JSON.
    ASSERT_TRUE(copy.OverrideData(platform::JsonUtility::ToJson(written)));
    EXPECT_EQ(copy.Data->GetPoints().size(), data.GetPoints().size());
    ASSERT_NE(copy.Data->TryGetVariant("Hard"), nullptr);
    EXPECT_EQ(copy.Data->TryGetVariant("Hard")->Mignons(), data.TryGetVariant("Hard")->Mignons());
}

}  // namespace

namespace {

// The mansion is open, the beach is not; the garden holds two boxes, one of them opened.
TEST_F(FindBoxSystemTest, TheOverviewCountsEachChaptersOpenBoxesAndLocksClosedLocations) {
    auto variables = platform::MakeRef<game::InMemoryDialogueVariables>();
    // Only the mansion's variable is set. The beach has none, and a location without it counts as
    // closed.
    variables->Set("MansionSceneUnlocked", true);
    // The variable source is global, so it is set before the system starts and put back to null at
    // the end of the test.
    game::DialogueVariableSource::Set(variables);
    // Both places are in the garden, so the two slots have to share a chapter although points are
    // otherwise spread.
    config->_points = {Point("g1", game::GlobalChapters::Garden), Point("g2", game::GlobalChapters::Garden)};
    // Called only to start the system past the tutorial. No point is named garden_bench here, so
    // the returned null is ignored.
    StartWithDailyBoxes();
    ASSERT_EQ(Data().Boxes.size(), 2u);
    Data().Boxes[1]->Status = BoxTrackableStatus::ReachedReward;

    auto object = platform::GameObject::Create("FindBoxWindow");
    platform::Handle<game::FindBoxWindow> window = object->AddComponent<game::FindBoxWindow>();
    auto part = [&](const char* name) { return platform::GameObject::Create(name); };
    // One row for each kind of answer: an open chapter with boxes, a chapter in a closed location
    // and a name that belongs to no location.
    for (const char* chapter : {game::GlobalChapters::Garden, game::GlobalChapters::Beach, "Nowhere"}) {
        game::FindBoxLocationView view;
        view.globalChapter = chapter;
        view.activeState = part("Active");
        view.nonActiveState = part("NonActive");
        view.lockIcon = part("Lock");
        view.chestIndicatorRoot = part("Chest");
        view.indicatorCounterText = part("Count")->AddComponent<platform::TextLabel>();
        window->locations.push_back(view);
    }
    // Fills the box list of each row and switches its parts. Slot 1 was opened above, so the
    // garden lists only slot 0 and its counter reads "1".
    window->Refresh(*contexts);
    const auto& garden = window->locations[0];
    EXPECT_EQ(garden._boxes.size(), 1u);
    EXPECT_TRUE(garden.activeState->activeSelf());
    EXPECT_FALSE(garden.nonActiveState->activeSelf());
    EXPECT_EQ(garden.indicatorCounterText->text(), "1");
    EXPECT_FALSE(garden.lockIcon->activeSelf());
    const auto& beach = window->locations[1];
    EXPECT_TRUE(beach._boxes.empty());
    EXPECT_TRUE(beach.nonActiveState->activeSelf());
    EXPECT_FALSE(beach.activeState->activeSelf());
    EXPECT_TRUE(beach.lockIcon->activeSelf());
    EXPECT_TRUE(window->locations[2].lockIcon->activeSelf()) << "a chapter of no location is locked";
    game::DialogueVariableSource::Set(nullptr);
}

}  // namespace
