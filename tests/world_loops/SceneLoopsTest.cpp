// The scene loops: each tree's entries in order, Execute then Cleanup every frame, teardown with
// the scene, the location's reactive systems paused while the board is up, and the back button
// on the board.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "activities/ActivitiesFeature.h"
#include "activities/DecorationTaskSystem.h"
#include "core/Contexts.h"
#include "core/contexts/GameUIContext.h"
#include "core/contexts/PlayerDataContext.h"
#include "core/data/DataTypes.h"
#include "core/generated/AssetsContext.h"
#include "core/generated/InputContext.h"
#include "core/generated/SharedContext.h"
#include "core/localization/LocalizationHelper.h"
#include "core/shared/TutorialComponent.h"
#include "merge_ui/UIController.h"
#include "platform/harness/TestRuntime.h"
#include "platform/input/Input.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "services/external/ExternalFeature.h"
#include "services/saves/SaveDataSystem.h"
#include "services/startup/Injectable.h"
#include "testkit/audio/AudioRecorder.h"
#include "ui/loading/Loading.h"
#include "world_loops/BackButtonForMergeSystem.h"
#include "world_loops/MergeLoop.h"
#include "world_loops/MetaEventsLoop.h"
#include "core/SystemsTree.h"
#include "world_loops/WorldFeatures.h"
#include "world_loops/WorldLoop.h"

namespace {

using Names = std::vector<std::string>;
using platform::ecs::ISystem;

// Notes each step it runs into a shared log.
struct Probe final : platform::ecs::IExecuteSystem, platform::ecs::ICleanupSystem, platform::ecs::ITearDownSystem {
    Probe(std::vector<std::string>& into, std::string name) : log(into), tag(std::move(name)) {}
    // The tag comes first, so a probe named "world" writes "world execute" and several probes can
    // share one log.
    void Execute() override { log.push_back(tag + " execute"); }
    void Cleanup() override { log.push_back(tag + " cleanup"); }
    void TearDown() override { log.push_back(tag + " teardown"); }
    // A reference to the test's own vector, which must outlive the tree that holds the probe.
    std::vector<std::string>& log;
    std::string tag;
};

struct ActiveTutorial final : game::ITutorial {
    bool IsActive() override { return active; }
    // Active from the start, so adding the object to the tutorials list is enough to make a step
    // count as active.
    bool active = true;
};

struct ClosingWindow final : game::IWindow {
    void Close() override { closed = true; }
    bool closed = false;
};

// Answers the message box request with a box that records its texts and keeps its callback.
struct RecordingWindows final : platform::Behaviour, game::IWindowsController, game::IWindow, game::IMessageBoxWindow {
    // Records the request even without a callback. With one, it hands itself over at once, and
    // since it is a message box as well, the texts are set before Show returns.
    void Show(game::WindowType type, std::function<void(game::IWindow*)> callback, game::WindowSource) override {
        shown.push_back(type);
        if (callback) callback(this);
    }
    void HideAllWindows() override {}
    game::IWindow* GetTopWindow() override { return top; }
    void SetMessage(const std::string& title, const std::string& body, const std::string& button,
                    std::function<void()> onClose, bool) override {
        // A one-button box leaves three texts, a two-button box four, so comparing the list with
        // four strings also tells which kind was asked for.
        texts = {title, body, button};
        confirm = std::move(onClose);
    }
    void SetMessageTwoBtns(const std::string& title, const std::string& body, const std::string& button,
                           const std::string& buttonCancel, std::function<void()> onClose,
                           std::function<void()> onCloseCancel) override {
        texts = {title, body, button, buttonCancel};
        confirm = std::move(onClose);
        cancel = std::move(onCloseCancel);
    }
    void SetCloseAllWindows(bool value) override { closeAll = value; }
    std::vector<game::WindowType> shown;
    Names texts;
    std::function<void()> confirm;
    std::function<void()> cancel;
    bool closeAll = false;
    // Not owned. Null means that no window is open.
    game::IWindow* top = nullptr;
};

// Records both kinds of call: a flag for the first injection and a counter for the later ones.
struct Reinjected final : game::InjectableBehavour, game::IReinjectable {
    void OnInject() override { injected = true; }
    void Reinject() override { ++reinjected; }
    bool injected = false;
    int reinjected = 0;
};

struct Ticker final : platform::Behaviour {
    void Update() override {
        if (system) system->Execute();
    }
    // Not owned, and Update skips a null pointer. Whoever sets it must clear it before the system
    // is destroyed.
    platform::ecs::IExecuteSystem* system = nullptr;
};

class SceneLoops : public ::testing::Test {
protected:
    void SetUp() override {
        contexts = game::Contexts::sharedInstance();
        // Runs before any loop or tree is made, because the tests build their trees on these
        // shared contexts.
        contexts->playerData()->Init();
    }

    // Activation events before the tree exists change nothing: the loop wakes itself at its start.
    platform::Handle<game::WorldLoop> StartLocation() {
        auto loop = platform::GameObject::Create("World loop")->AddComponent<game::WorldLoop>();
        // Adding the component does not build the tree yet, so the two events below arrive early;
        // after two frames the loop must be ready all the same.
        EXPECT_FALSE(loop->isInit());
        contexts->systemsActivateEvent.Invoke();
        contexts->systemsDeactivateEvent.Invoke();
        runtime.StepFrames(2);
        EXPECT_TRUE(loop->isInit());
        return loop;
    }
    platform::Handle<game::MergeLoop> StartBoard() {
        auto loop = platform::GameObject::Create("Merge loop")->AddComponent<game::MergeLoop>();
        runtime.StepFrames(2);
        // The board publishes its tree in a static slot, which is how the tests reach it without
        // going through the loop object.
        EXPECT_NE(game::MergeLoop::Systems(), nullptr);
        return loop;
    }
    // Counts the save requests collected and not yet handled. A tree without a SaveDataSystem
    // gives 0 as well, so a zero alone does not prove that the system exists.
    static size_t Gathered(game::SystemsTree* tree) {
        auto* save = dynamic_cast<game::SaveDataSystem*>(tree->Find("SaveDataSystem"));
        return save ? static_cast<size_t>(save->collector()->count()) : 0;
    }

    // Declared before contexts, so the runtime is built first and destroyed last.
    platform::harness::TestRuntime runtime;
    platform::Ref<game::Contexts> contexts;
};

// Compared name by name, so moving an entry in the tree means moving it here. A nested group
// counts as one entry under its own name; its members are checked in separate cases.
const Names kWorldLoop = {
    "InitializePlayerDataSystem", "InitializePlayerStatisticsSystem", "CooldownSystem", "InitializeLoadScreenSystem",
    "InitializePluginsSystem", "EnergySystem", "CollectResourceRemoteSystem", "ResourceAnimationCollectorSystem",
    "SaveDataSystem", "InputFeature", "ShopFeature", "BuildingFeature", "CharactersFeature", "NavigationBlockSystem",
    "QuestsStatesSystem", "GameTriggerSystem", "LevelUpSystem", "QuestHintSystem", "InteractiveControlSystem",
    "AutoTestSystem", "TutorialSystem", "MetaReloadSystem", "HudUpdateSystem", "CollectionSystem",
    "GraphicQualitySystem", "IndicatorsFeature", "ExternalFeature", "ActivitiesFeature", "StatisticSystem",
    "StatisticCleanUpSystem"};
// The entries of the activities group. The location nests this group, while the board lists
// several of the same systems directly among its own.
const Names kActivities = {"OneTimeSpawnerSystem",   "OffersStatusSystem",     "OfferForceOpenSystem",
                           "DailyBonusCooldownSystem", "InitializeOffersSystem", "OfferActionSystem",
                           "InitializeEventsSystem", "EventStatusSystem",      "FindBoxSystem",
                           "DailyTasksSystem",       "ActivitiesEventSystems"};
// These come first in the board's tree and are all that remains of it under the level editor,
// which is why the list is split from the next one.
const Names kMergeCore = {"InitializeLoadScreenSystem", "InitializePlayerDataSystem", "CollectResourceRemoteSystem",
                          "EnergySystem", "CooldownSystem", "HudUpdateSystem", "ResourceAnimationCollectorSystem",
                          "TutorialSystem"};
const Names kMergeRest = {"SaveDataSystem", "LevelUpSystem", "ShopFeature", "InitializePluginsSystem",
                          "BackButtonForMergeSystem", "DailyBonusCooldownSystem", "OffersStatusSystem",
                          "OfferForceOpenSystem", "GameTriggerSystem", "MetaOrdersSystem", "CollectionSystem",
                          "StatisticSystem", "DailyTasksSystem", "OfferActionSystem", "OneTimeSpawnerOrderSystem",
                          "ActivitiesEventSystems", "DecorationTaskSystem", "StatisticCleanUpSystem"};

// The first list is taken by value, so the shared constants stay unchanged.
Names Join(Names a, const Names& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Every tree holds its entries in the fixed order, empty slots included, so systems arriving
// later land in their place.
TEST_F(SceneLoops, EachTreeListsItsEntriesInOrder) {
    auto world = game::WorldLoop::CreateSystems(contexts, nullptr, "Mansion");
    // Made as a plain object outside any scene, because CreateSystems is a member here, while the
    // other two loops offer a static one.
    game::MergeLoop merge;
    auto board = merge.CreateSystems(contexts);
    auto events = game::MetaEventsLoop::CreateSystems(contexts);
    game::BuildingFeature building(contexts, "Building feature");
    game::CharactersFeature characters(contexts, nullptr, "Mansion", "Characters feature");
    game::IndicatorsFeature indicators(contexts, "Indicators systems");
    game::ExternalFeature external(contexts, "External systems");
    game::ActivitiesFeature activities(contexts, "Activities systems");
    // The trees are pointed at, not owned; the locals above keep them alive until the end of the
    // test.
    struct Case {
        const game::SystemsTree* tree;
        std::string name;
        Names entries;
    };
    const Case cases[] = {
        {world.get(), "World loop", kWorldLoop},
        {board.get(), "MergeLoop", Join(kMergeCore, kMergeRest)},
        {events.get(), "MetaEventsLoop", {"MetaDataEventSystems"}},
        {&building, "Building feature",
         {"BuildingCooldownSystem", "BuildingsControlSystem", "QuestBuildingConditionSystem",
          "DecorationsControlSystem", "DecorationModeSystem", "DecorationTaskSystem"}},
        {&characters, "Characters feature",
         {"LoadCharacterSystem", "CharacterNavigationSystem", "CharacterStateSystem", "CharacterReactionSystem",
          "ReactionStateEventSystem", "MignonWorkSystem", "CharacterBuildingSystem", "MignonInjureRandomSystem",
          "MignonInjureSystem",
          "CharacterClickReactionSystem"}},
        {&indicators, "Indicators systems",
         {"MoveToIndicatorSystem", "IndicatorUpdateSystem", "WindowsIndicatorToggleSystem", "IndicatorToggleSystem",
          "InitializeChangeSceneMarkers", "IndicatorsPositionSystem"}},
        {&external, "External systems", {"PerformanceDataSystem", "RateAppSystem"}},
        {&activities, "Activities systems", kActivities},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The tree's own name can differ from its entry name: the "BuildingFeature" entry is a
        // tree called "Building feature".
        EXPECT_EQ(c.tree->name(), c.name);
        EXPECT_EQ(c.tree->SystemNames(), c.entries);
    }
    // The built entries are real systems; the listing shows groups nested and slots marked.
    EXPECT_NE(world->Find("SaveDataSystem"), nullptr);
    // This one is a direct entry of the tree; Find also looks inside groups, as the shop and
    // character checks show.
    EXPECT_NE(world->Find("InteractiveControlSystem"), nullptr);
    // The location's shop group disposes the shop; the board's leaves it to the location.
    EXPECT_NE(world->Find("DisposeShopSystem"), nullptr);
    EXPECT_EQ(board->Find("DisposeShopSystem"), nullptr);
    EXPECT_NE(board->Find("InitializeShopSystem"), nullptr);
    EXPECT_NE(world->Find("CollectionSystem"), nullptr) << "both loops keep the card collection";
    EXPECT_NE(board->Find("CollectionSystem"), nullptr);
    EXPECT_NE(world->Find("MignonInjureRandomSystem"), nullptr) << "found inside the characters' group";
    EXPECT_EQ(world->Find("CharactersFeature"), nullptr) << "a group is not a system of its own";
    // The listing puts group names in quotes and indents by two spaces for each level, so the
    // systems of a direct group stand four spaces in.
    const std::string listing = world->Describe();
    EXPECT_NE(listing.find("\"World loop\"\n  InitializePlayerDataSystem\n"), std::string::npos) << listing;
    EXPECT_NE(listing.find("\n  \"Shop feature\"\n    InitializeShopSystem\n    RefreshShopSystem\n    DisposeShopSystem\n"),
              std::string::npos)
        << listing;
    EXPECT_NE(listing.find("  \"Building feature\"\n    BuildingCooldownSystem\n"), std::string::npos);
    EXPECT_NE(listing.find("  SaveDataSystem\n"), std::string::npos);
    // The activities run right after the external systems, each in its place.
    EXPECT_NE(listing.find("    RateAppSystem\n  \"Activities systems\"\n    OneTimeSpawnerSystem"), std::string::npos)
        << listing;
    EXPECT_NE(listing.find("    DecorationModeSystem\n    DecorationTaskSystem\n"), std::string::npos) << listing;
    // In the location these sit inside the activities and building groups, on the board they are
    // direct entries; Find reaches them in both.
    for (const char* name : {"OffersStatusSystem", "DailyTasksSystem", "ActivitiesEventSystems", "DecorationTaskSystem"}) {
        EXPECT_NE(world->Find(name), nullptr) << name;
        EXPECT_NE(board->Find(name), nullptr) << name;
    }
    // Each tree runs its own flavour of the decoration task: only the board's adds the order.
    const auto* worldTask = dynamic_cast<game::DecorationTaskSystem*>(world->Find("DecorationTaskSystem"));
    // The same system name stands in both trees, so the cast is needed to reach the flag that
    // tells the two apart.
    const auto* boardTask = dynamic_cast<game::DecorationTaskSystem*>(board->Find("DecorationTaskSystem"));
    ASSERT_NE(worldTask, nullptr);
    ASSERT_NE(boardTask, nullptr);
    EXPECT_FALSE(worldTask->isCore());
    EXPECT_TRUE(boardTask->isCore());
}

// Under the level editor the board runs without the game around it: only the core entries.
TEST_F(SceneLoops, TheLevelEditorKeepsOnlyTheBoardsCoreSystems) {
    platform::SceneManager::RegisterScene("LevelEditor", [] {});
    platform::SceneManager::LoadScene("LevelEditor", platform::LoadSceneMode::Additive);
    // Lets the additive load take effect first, since the list is chosen when CreateSystems runs.
    runtime.Step();
    game::MergeLoop merge;
    auto board = merge.CreateSystems(contexts);
    // An exact comparison, so one extra entry fails here; the two lookups below name typical
    // systems that must be gone.
    EXPECT_EQ(board->SystemNames(), kMergeCore);
    EXPECT_EQ(board->Find("SaveDataSystem"), nullptr);
    EXPECT_EQ(board->Find("BackButtonForMergeSystem"), nullptr);
}

// Execute then Cleanup every frame, the late-phase list after the frame's tree; each tree torn
// down with its scene, the board's static slot emptied and its tutorial unregistered.
TEST_F(SceneLoops, FramesExecuteThenCleanUpAndDestroyTearsDown) {
    // The probes refer to this local while the loops live in the fixture's runtime, so both loops
    // are destroyed before the body ends.
    std::vector<std::string> log;
    auto world = StartLocation();
    // The loop's own first frames may have asked for saves already (the card collection stores
    // its fresh record).
    const size_t gathered = Gathered(world->systems());
    contexts->playerData()->Save(game::DataTypes::Resources);
    // Measured as a difference, without a step in between: the request is gathered at once and the
    // next frame handles it.
    EXPECT_EQ(Gathered(world->systems()), gathered + 1);
    runtime.Step();
    // Probes are added to trees that are already running and take part from the next frame on.
    world->systems()->Add(platform::MakeRef<Probe>(log, "world"));
    world->lateUpdateSystems()->Add(platform::MakeRef<Probe>(log, "late"));
    // Two frames of four steps each give the eight entries below.
    runtime.StepFrames(2);
    EXPECT_EQ(log, (Names{"world execute", "world cleanup", "late execute", "late cleanup", "world execute",
                          "world cleanup", "late execute", "late cleanup"}));

    auto board = StartBoard();
    ASSERT_TRUE(contexts->shared()->hasTutorial());
    // The list holds plain pointers, so the board must take its tutorial out again before it goes
    // away.
    EXPECT_TRUE(contexts->shared()->tutorial()->TutorialsList->Contains(board->mergeTutorial.get()));
    game::MergeLoop::Systems()->Add(platform::MakeRef<Probe>(log, "board"));
    log.clear();
    runtime.Step();
    // Looks for one entry instead of comparing the whole log, because the location's probes write
    // into it in the same frame.
    EXPECT_NE(std::find(log.begin(), log.end(), "board cleanup"), log.end());

    log.clear();
    // Kept as a bare address for the lookup after the board is gone; it is compared and not
    // dereferenced.
    game::ITutorial* tutorial = board->mergeTutorial.get();
    platform::Object::Destroy(board->gameObject());
    runtime.Step();
    EXPECT_EQ(game::MergeLoop::Systems(), nullptr);
    EXPECT_FALSE(contexts->shared()->tutorial()->TutorialsList->Contains(tutorial));
    // Exactly one teardown, counted by name since the location's probes are still logging.
    EXPECT_EQ(std::count(log.begin(), log.end(), "board teardown"), 1);

    // A leftover entity, so that the zero count further down shows the location's teardown
    // emptying the input context.
    contexts->input()->CreateEntity();
    log.clear();
    platform::Object::Destroy(world->gameObject());
    runtime.Step();
    // The full log of that frame: no execute or cleanup runs any more, and the frame's tree is
    // torn down before the late one.
    EXPECT_EQ(log, (Names{"world teardown", "late teardown"}));
    EXPECT_EQ(contexts->input()->count(), 0);
    // A listener left behind would be called on a destroyed loop at the next event.
    EXPECT_EQ(contexts->systemsActivateEvent.Count(), 0);
    EXPECT_EQ(contexts->systemsDeactivateEvent.Count(), 0);
}

// Half a second after the board's tree is built the board's own music takes over from the
// location's.
TEST_F(SceneLoops, TheBoardStartsItsMusicHalfASecondAfterItsTreeIsBuilt) {
    // Created before the board, so that no music call is missed.
    testkit::AudioRecorder audio;
    StartBoard();
    // StartBoard has already stepped two frames; the tree exists, but the half second has not
    // passed.
    EXPECT_TRUE(audio.MusicCalls().empty());
    // 0.6 s lies just beyond the delay of half a second.
    runtime.StepSeconds(0.6);
    EXPECT_EQ(audio.MusicCalls(), (Names{"PlayCoreMusic"}));
}

// While the board is up the location tree gathers nothing: a save request is the board's alone;
// once the board is gone the location gathers again and its behaviours are re-injected.
TEST_F(SceneLoops, ASaveWhileTheBoardIsUpIsGatheredOnlyByTheBoard) {
    // Filled in by the scene's builder below, which captures them by reference, so they stay empty
    // until the scene has loaded.
    platform::Handle<game::WorldLoop> loop;
    platform::Handle<Reinjected> reinjected;
    platform::SceneManager::RegisterScene("Mansion", [&] {
        auto collection = platform::GameObject::Create("Injectables")->AddComponent<game::InjectableCollection>();
        auto child = platform::GameObject::Create("Reinjected");
        // Placed under the collection, which is how the injection reaches it.
        child->transform()->SetParent(collection->gameObject()->transform());
        reinjected = child->AddComponent<Reinjected>();
        loop = platform::GameObject::Create("World loop")->AddComponent<game::WorldLoop>();
        // Assigned right after the component is added and before the loop starts, so the
        // collection is known when the first injection runs.
        loop->injectableCollection = collection;
    });
    platform::SceneManager::LoadScene("Mansion");
    // The load takes effect later, so the test steps until the builder has filled the handle, with
    // 5 as the limit.
    ASSERT_TRUE(runtime.RunUntil([&] { return static_cast<bool>(loop); }, 5));
    EXPECT_TRUE(reinjected->injected);
    runtime.StepFrames(2);
    ASSERT_TRUE(loop->isInit());
    EXPECT_EQ(reinjected->reinjected, 1);  // the loop wakes itself at its start
    game::SystemsTree* world = loop->systems();

    contexts->playerData()->Save(game::DataTypes::Resources);
    // Exactly one, since the frames before this have dealt with whatever the loop asked for at its
    // start.
    EXPECT_EQ(Gathered(world), 1u);
    runtime.Step();

    // Must come before the save below: it is this event that pauses the location, without which
    // both trees would gather the request.
    contexts->systemsDeactivateEvent.Invoke();  // the loader, on its way to the board
    auto board = StartBoard();
    contexts->playerData()->Save(game::DataTypes::Merge);
    // The location's tree still exists, so the zero means that it is paused and not gone.
    EXPECT_EQ(Gathered(world), 0u);
    EXPECT_EQ(Gathered(game::MergeLoop::Systems()), 1u);

    // Removing the board and waking the location are separate steps: the counter moves from 1 to 2
    // with the event that follows.
    platform::Object::Destroy(board->gameObject());
    runtime.Step();
    contexts->systemsActivateEvent.Invoke();  // the board unloaded with the scene master back
    EXPECT_EQ(reinjected->reinjected, 2);
    contexts->playerData()->Save(game::DataTypes::Resources);
    // One and not two: the request made while the board was up has not been kept for the location.
    EXPECT_EQ(Gathered(world), 1u);
}

// The back key on the board: the board's windows and tutorial come first; otherwise the quit
// question, whose confirmation leaves the board for the location. Nothing while loading or when
// the key was not released.
TEST_F(SceneLoops, TheBackButtonOnTheBoardAsksBeforeLeavingForTheLocation) {
    // The first five flags set the scene up, the last two say what is expected: asked for the quit
    // question, windowClosed for the window on top.
    struct Case {
        const char* name;
        bool boardInterface, windowOpen, tutorialActive, loading, tapKey;
        bool asked, windowClosed;
    };
    // The tutorial row has a window open as well and expects it to stay open, so an active step
    // takes precedence over closing a window. The last row matches the second except for the key,
    // which shows that the question comes from the key alone.
    const Case cases[] = {
        {"no board interface", false, false, false, false, true, true, false},
        {"board interface, nothing open", true, false, false, false, true, true, false},
        {"a board window open", true, true, false, false, true, false, true},
        {"a tutorial step active", true, true, true, false, true, false, false},
        {"loading", true, false, false, true, true, false, false},
        {"key not pressed", true, false, false, false, false, false, false},
    };
    auto windows = platform::GameObject::Create("Windows")->AddComponent<RecordingWindows>();
    contexts->gameUI()->RegisterWindowsController(platform::Handle<game::IWindowsController>(windows.Get()));
    // The quit question waits for the resources to be loaded.
    contexts->assets()->ReplaceResourceRoot({});
    // Title, body, yes and no, in the order in which the box records them. They go through the
    // same lookup as the game's texts, so the test does not depend on the wording.
    const Names question = {game::LocalizationHelper::GetStringByToken("gui/QuitGameTitle"),
                            game::LocalizationHelper::GetStringByToken("gui/QuitGameKey"),
                            game::LocalizationHelper::GetStringByToken("gui/ButtonYes"),
                            game::LocalizationHelper::GetStringByToken("gui/ButtonNo")};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One windows object serves all the rows, so whatever the previous row recorded is cleared
        // first.
        windows->shown.clear();
        windows->texts.clear();
        windows->confirm = nullptr;
        // Deliberately filled, so that finding it empty afterwards proves that the system passed
        // no cancel callback.
        windows->cancel = [] {};
        windows->top = nullptr;
        ClosingWindow top;
        if (c.windowOpen) windows->top = &top;
        platform::Handle<game::UIController> ui;
        if (c.boardInterface) ui = platform::GameObject::Create("UI")->AddComponent<game::UIController>();
        ActiveTutorial tutorial;
        // A new, empty list for each row, so the list holds no tutorial unless the row asks for
        // one.
        contexts->shared()->ReplaceTutorial(platform::MakeRef<platform::HashSet<game::ITutorial*>>());
        if (c.tutorialActive) contexts->shared()->tutorial()->TutorialsList->Add(&tutorial);
        contexts->shared()->set_isLoadingActive(c.loading);

        // Ticked by a behaviour, as a loop does: the key's release is seen inside its frame.
        game::BackButtonForMergeSystem system(contexts);
        auto ticker = platform::GameObject::Create("Ticker")->AddComponent<Ticker>();
        ticker->system = &system;
        // The scripted tap is a press followed by a release, and the three frames below leave room
        // for both.
        if (c.tapKey) platform::InputScript::TapKey(platform::KeyCode::Escape);
        runtime.StepFrames(3);
        // Must be cleared here: the system is a local of this loop pass, while the ticker lives
        // until its destruction takes effect.
        ticker->system = nullptr;

        EXPECT_EQ(windows->shown.size(), c.asked ? 1u : 0u);
        // Checked in all rows, so a window that should have been left alone is noticed too.
        EXPECT_EQ(top.closed, c.windowClosed);
        if (c.asked) {
            EXPECT_EQ(windows->texts, question) << "a yes-and-no question";
            EXPECT_FALSE(windows->cancel) << "no only closes the question";
            // Asserted because calling an empty std::function throws.
            ASSERT_TRUE(windows->confirm);
            // The list of unloaded scenes is static and grows from row to row, so the check is on
            // the difference.
            const size_t before = game::Loading::UnloadedScenes().size();
            windows->confirm();
            ASSERT_EQ(game::Loading::UnloadedScenes().size(), before + 1);
            EXPECT_EQ(game::Loading::UnloadedScenes().back(), "Merge");
        }

        contexts->shared()->set_isLoadingActive(false);
        // The list points at the tutorial on this pass's stack and must be emptied before that
        // object goes out of scope.
        contexts->shared()->tutorial()->TutorialsList->Clear();
        platform::Object::Destroy(ticker->gameObject());
        if (ui) platform::Object::Destroy(ui->gameObject());
        // Destruction is carried out by the following frames; without them the old interface or
        // ticker could still be there in the next row.
        runtime.StepFrames(2);
    }
}

}  // namespace
