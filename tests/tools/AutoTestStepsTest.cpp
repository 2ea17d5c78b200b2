// The walkthrough's step routines, run on the routine host over small fixtures of their own: a
// building with a fake model and effector, trigger zones, a conversation with the game's
// conversation view, the game's window manager with reward, decoration, zoom and plain windows.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "activities/rewards/RewardWindow.h"
#include "core/Contexts.h"
#include "core/contexts/CharacterContext.h"
#include "core/contexts/PlayerDataContext.h"
#include "content/world/autotest/AutoTestLocation.h"
#include "core/data/Cooldown.h"
#include "core/data/Paths.h"
#include "core/generated/CharacterEntity.h"
#include "core/generated/CharacterMatcher.h"
#include "core/generated/WorldEntity.h"
#include "core/helpers/CoroutineHelper.h"
#include "platform/content/Content.h"
#include "platform/dialogue/ConversationController.h"
#include "platform/dialogue/DialogueManager.h"
#include "platform/dialogue/QuestLog.h"
#include "platform/files/Files.h"
#include "platform/harness/TestRuntime.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Widgets.h"
#include "services/time/ServerTime.h"
#include "testkit/ZoomZones.h"
#include "tests/support/HeldAnimation.h"
#include "tools/walkthrough/AutoTestSystem.h"
#include "ui/windows/WindowProperties.h"
#include "ui/windows/WindowsController.h"
#include "world/buildings/BuildingHelper.h"
#include "world/buildings/Customizable.h"
#include "world/buildings/IBuilding.h"
#include "world/buildings/IBuildingEffector.h"
#include "world/objects/InteractiveObject.h"
#include "world/objects/InteractiveSaver.h"
#include "world/objects/ZoomObject.h"
#include "world/objects/ZoomZone.h"
#include "world_ui/decorations/DecorationsWindow.h"
#include "world_ui/dialogue/DialoguePanel.h"
#include "world_ui/dialogue/DialogueUI.h"

namespace {

using game::walkthrough::AutoTestSystem;
using platform::GameObject;
using platform::Handle;
using State = game::Meta::Characters::State;

constexpr const char* kZoneName = "ZoomDoor";
constexpr const char* kPlainName = "PlainWindow";
constexpr const char* kRewardName = "RewardWindow";
constexpr const char* kDecorName = "DecorationWindow";
constexpr const char* kStatue = "Statue";

// "ch0/talk": two lines that each wait for the continue; its end starts "ch0/after" (one line).
constexpr const char* kTalks = R"json({
  "actors": [{"id": 1, "fields": {"Name": "Vexa", "IsPlayer": true}},
             {"id": 2, "fields": {"Name": "Ann", "IsPlayer": false}}],
  "conversations": [
    {"id": 1, "fields": {"Title": "ch0/talk"}, "actor": 2, "conversant": 1, "entries": [
      {"id": 0, "actor": 2, "conversant": 1, "fields": {}, "links": [{"conversation": 1, "entry": 1}]},
      {"id": 1, "actor": 2, "conversant": 1, "fields": {"Dialogue Text": "One"}, "links": [{"conversation": 1, "entry": 2}]},
      {"id": 2, "actor": 2, "conversant": 1, "fields": {"Dialogue Text": "Two"}}]},
    {"id": 2, "fields": {"Title": "ch0/after"}, "actor": 2, "conversant": 1, "entries": [
      {"id": 0, "actor": 2, "conversant": 1, "fields": {}, "links": [{"conversation": 2, "entry": 1}]},
      {"id": 1, "actor": 2, "conversant": 1, "fields": {"Dialogue Text": "After"}}]}
  ]})json";

Handle<GameObject> Child(const Handle<GameObject>& parent, const std::string& name) {
    auto child = GameObject::Create(name, platform::TransformKind::Rect);
    child->transform()->SetParent(parent->transform(), false);
    return child;
}

struct StepEffector : platform::Behaviour, game::IBuildingEffector {
    int completions = 0;
    void PrepareWorkAnimation() override {}
    void StartAnimationWork() override {}
    void CompleteWorkAnimation(platform::Delegate<void()> callback) override {
        ++completions;
        if (callback) callback();
    }
    void FinishWorkAnimation(platform::Delegate<void()> callback) override {
        if (callback) callback();
    }
    void StartBuildingMignonAnimation(game::CharacterEntity*, platform::Delegate<void()> callback) override {
        if (callback) callback();
    }
    void FinishBuildingMignonAnimation(game::CharacterEntity*, platform::Delegate<void()> callback) override {
        if (callback) callback();
    }
    platform::Vector3 GetNextMignonPosition() override { return {}; }
};

// In work once started, until the building systems would act on the Finish signal.
struct StepBuilding : platform::Behaviour, game::IBuilding {
    game::WorldEntity* entity = nullptr;
    Handle<StepEffector> effector;
    bool inWork = false;
    game::BuildingState CurrentState() const override { return game::BuildingState::Destroyed; }
    game::BuildingState BuildingState() const override { return game::BuildingState::Destroyed; }
    void set_BuildingState(game::BuildingState) override {}
    Handle<game::IBuildingEffector> BuildingEffector() const override { return effector; }
    bool Finished() const {
        return entity->hasBuildingSignal() && entity->buildingSignal()->value == game::BuildingSignal::Finish;
    }
    bool InWork() const override { return inWork && !Finished(); }
};

struct StepTrigger : platform::Behaviour, game::ITriggerObject {
    std::string name;
    bool active = true;
    bool ignore = false;
    const std::string& Name() const override { return name; }
    bool IsActive() const override { return active; }
    bool IsIgnoreAutotest() const override { return ignore; }
    platform::Vector3 Position() const override { return {9.0f, 2.0f, 0.0f}; }
    void SetActive(bool value) override { active = value; }
};

// A decorable object with no looks of its own: enough for the window to finish on it.
class PlainDecoration : public platform::Behaviour, public game::Customizable {
public:
    bool GetIndicator(Handle<game::IndicatorView>& view) override {
        view = {};
        return false;
    }
    void SetPreview(int32_t) override {}
    void SetView(int32_t) override {}
    void SetViewWithAnimation(int32_t) override {}
    void Finish() override {}
    std::vector<bool> GetCustomizableStates() override { return {}; }
    int32_t GetUnlockedStates() override { return 0; }
    const game::Meta::World::BaseCustomizableState* GetState(int32_t) override { return nullptr; }
    platform::Sprite* GetStateIcon(int32_t) override { return nullptr; }
};

// A zoom object that completes when skipped, as the game's own objects do.
class SkippableObject final : public game::ZoomObject {
public:
    SkippableObject() = default;
    SkippableObject(const SkippableObject& o) = default;
    void Skip() override { OnAction(true); }
};

class AutoTestSteps : public ::testing::Test {
protected:
    AutoTestSteps() : t(Config()) {}

    static platform::harness::HarnessConfig Config() {
        platform::harness::HarnessConfig config;
        config.onStart = [] {
            platform::Content::RegisterTemplate(kZoneName, [] {
                auto root = GameObject::Create(kZoneName, platform::TransformKind::Rect);
                auto zone = root->AddComponent<game::ZoomZone>();
                zone->ID = kZoneName;
                for (int i = 0; i < 2; ++i)
                    zone->elements.push_back(Child(root, "Thing" + std::to_string(i))->AddComponent<SkippableObject>());
                return root;
            });
            platform::Content::RegisterTemplate(kPlainName, [] {
                auto root = GameObject::Create(kPlainName, platform::TransformKind::Rect);
                root->AddComponent<game::BaseWindow>()->ID = kPlainName;
                return root;
            });
            platform::Content::RegisterTemplate(kRewardName, [] {
                auto root = GameObject::Create(kRewardName, platform::TransformKind::Rect);
                root->SetActive(false);
                auto window = root->AddComponent<game::RewardWindow>();
                window->ID = kRewardName;
                window->completeButton = Child(root, "Complete")->AddComponent<platform::Button>();
                return root;
            });
            platform::Content::RegisterTemplate(kDecorName, [] {
                auto root = GameObject::Create(kDecorName, platform::TransformKind::Rect);
                root->SetActive(false);
                auto window = root->AddComponent<game::DecorationsWindow>();
                window->ID = kDecorName;
                window->root = Child(root, "Root");
                window->closeButton = Child(root, "Close");
                window->finishButton = Child(root, "Finish")->AddComponent<platform::Button>();
                window->cancelButton = Child(root, "Cancel")->AddComponent<platform::Button>();
                return root;
            });
        };
        return config;
    }

    void SetUp() override {
        ASSERT_TRUE(platform::dialogue::DialogueManager::Instance().LoadDatabase(kTalks));
        game::Contexts::set_IsAddressablesInitialized(true);
        R().shared()->SetLoading(nullptr)->set_isActive(false);
        R().character()->Init();
        game::WindowsConfig config;
        config.zooms.push_back(testkit::UnshadowedWindow(kZoneName, game::WindowType::Custom));
        config.windows.push_back(testkit::UnshadowedWindow(kPlainName, game::WindowType::Custom));
        config.windows.push_back(testkit::UnshadowedWindow(kRewardName, game::WindowType::RewardWindow));
        config.windows.push_back(testkit::UnshadowedWindow(kDecorName, game::WindowType::DecorationWindow));
        windows = game::WindowsController::Create(std::move(config));
        system = std::make_unique<AutoTestSystem>(game::Contexts::sharedInstance());
        system->set_WithLogs(true);
    }
    void TearDown() override {
        system.reset();
        game::Contexts::set_IsAddressablesInitialized(false);
    }

    static game::Contexts& R() { return *game::Contexts::sharedInstance(); }

    // Runs the routine on the host until it ends; false when it is still running after `frames`.
    bool Run(platform::Routine routine, int frames = 3000) {
        platform::Coroutine running = game::CoroutineHelper::Instance()->StartCoroutine(std::move(routine));
        return t.RunUntil([&] { return !running; }, frames);
    }
    platform::Coroutine Start(platform::Routine routine) {
        return game::CoroutineHelper::Instance()->StartCoroutine(std::move(routine));
    }

    int LogCount(const std::string& line) const {
        int n = 0;
        const std::string& logs = system->Logs();
        for (size_t at = logs.find(line); at != std::string::npos; at = logs.find(line, at + 1)) ++n;
        return n;
    }

    // --- buildings ---
    StepBuilding* PlaceBuilding(const std::string& id, bool withTimer) {
        auto object = GameObject::Create(id);
        auto building = object->AddComponent<StepBuilding>();
        building->effector = object->AddComponent<StepEffector>();
        game::WorldEntity* entity = R().world()->CreateEntity();
        entity->AddID(id);
        entity->AddBuilding(Handle<game::IBuilding>(building.Get()));
        if (withTimer) entity->AddBuildingTimer("timer_" + id);
        building->entity = entity;
        return building.Get();
    }
    game::CharacterEntity* AddMinion(const std::string& name, const std::string& buildingId, State state) {
        game::CharacterEntity* c = R().character()->CreateEntity();
        c->AddName(name);
        c->set_isMignon(true);
        c->AddState(state, state);
        c->AddBuildingId(buildingId);
        return c;
    }

    // --- triggers ---
    StepTrigger* AddTrigger(const std::string& name, bool active, bool ignore) {
        auto trigger = GameObject::Create(name)->AddComponent<StepTrigger>();
        trigger->name = name;
        trigger->active = active;
        trigger->ignore = ignore;
        R().world()->CreateEntity()->AddTriggerObject(Handle<game::ITriggerObject>(trigger.Get()));
        return trigger.Get();
    }

    // --- conversations ---
    void MakeConversationView() {
        auto manager = GameObject::Create("Dialogue Manager");
        controller = manager->AddComponent<platform::dialogue::ConversationController>();
        auto viewObject = GameObject::Create("Dialogue UI", platform::TransformKind::Rect);
        viewObject->SetActive(false);
        view = viewObject->AddComponent<game::DialogueUI>();
        view->_continueButton = Child(viewObject, "Continue")->AddComponent<platform::Button>();
        view->_skipButton = Child(viewObject, "Skip")->AddComponent<platform::Button>();
        view->_skipFadeImage = Child(viewObject, "Fade")->AddComponent<platform::Image>();
        viewObject->SetActive(true);
        controller->set_dialogueUI(Handle<platform::dialogue::IDialogueUI>(view.Get()));
        controller->conversationLine() += [this](const platform::dialogue::Subtitle& s) {
            lines.push_back(s.formattedText.text);
        };
    }
    bool SaveCopyExists(const std::string& title) const {
        return platform::Directory::Exists(platform::FileRoots::PersistentDataPath() + "/Saves/" + title);
    }

    // --- windows ---
    Handle<game::BaseWindow> Instance(game::WindowType type) const {
        Handle<game::BaseWindow> window;
        windows->GetWindowInstance(type, window);
        return window;
    }
    Handle<game::BaseWindow> Instance(const std::string& name) const {
        Handle<game::BaseWindow> window;
        windows->GetWindowInstance(name, window);
        return window;
    }
    void ShowDecoration() {
        auto object = GameObject::Create(kStatue);
        auto decoration = object->AddComponent<PlainDecoration>();
        game::WorldEntity* entity = R().world()->CreateEntity();
        entity->AddID(kStatue);
        entity->AddCustomizable(Handle<game::ICustomizable>(decoration.Get()));
        windows->Show(game::WindowType::DecorationWindow, std::function<void(game::IWindow*)>([](game::IWindow* w) {
                          if (auto* decor = dynamic_cast<game::DecorationsWindow*>(w))
                              decor->SetData(kStatue, 0, nullptr, game::DecorationSource::CutScene);
                      }),
                      game::WindowSource::Default);
    }

    platform::harness::TestRuntime t;
    Handle<game::WindowsController> windows;
    std::unique_ptr<AutoTestSystem> system;
    Handle<platform::dialogue::ConversationController> controller;
    Handle<game::DialogueUI> view;
    std::vector<std::string> lines;
};

// --- buildings ---

// A running timer is brought to now and the minions are waited for; a timer already complete, or
// none, goes straight to the completion. Either way the Finish signal comes in the effector's
// callback and the routine ends once the work is over.
TEST_F(AutoTestSteps, BuildingWorkCompletesAndWaitsForMinionsOnlyWhileTheTimerRuns) {
    struct Case {
        const char* name;
        int timerSeconds;  // from now; 0: no timer in the player data
        bool minionWaits;  // the minion at work holds the completion
    };
    const Case cases[] = {
        {"running timer", 600, true},
        {"complete timer", -10, false},
        {"no timer record", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string id = std::string("House_") + std::to_string(c.timerSeconds);
        StepBuilding* building = PlaceBuilding(id, true);
        if (c.timerSeconds != 0)
            R().playerData()->SetTimer("timer_" + id,
                                       game::ServerTime::Now() + platform::TimeSpan::FromSeconds(c.timerSeconds));
        game::CharacterEntity* minion = AddMinion("Pip" + id, id, State::InWork);
        building->inWork = true;
        platform::Coroutine running = Start(system->WaitBuilding(id));
        t.StepFrames(20);
        EXPECT_EQ(building->effector->completions, c.minionWaits ? 0 : 1);
        EXPECT_EQ(static_cast<bool>(running), c.minionWaits);
        if (c.minionWaits) {
            platform::Ref<game::Cooldown> cooldown;
            // The work counts as done: the timer ends now.
            EXPECT_FALSE(game::BuildingHelper::TryGetBuildingTimer("timer_" + id, cooldown));
            minion->ReplaceState(State::Idle, State::InWork);
            EXPECT_TRUE(t.RunUntil([&] { return !running; }, 20));
            EXPECT_EQ(building->effector->completions, 1);
        }
        EXPECT_TRUE(building->Finished());
    }
}

// The completion waits for the work to start; a building that is not there ends the routine at once.
TEST_F(AutoTestSteps, BuildingWaitsForWorkToStartAndIgnoresUnknownBuildings) {
    EXPECT_TRUE(Run(system->WaitBuilding("Nowhere"), 2));

    StepBuilding* building = PlaceBuilding("House", false);
    platform::Coroutine running = Start(system->WaitBuilding("House"));
    t.StepFrames(10);
    EXPECT_TRUE(running);
    EXPECT_EQ(building->effector->completions, 0);
    building->inWork = true;
    // No timer component: the routine ends without completing anything.
    EXPECT_TRUE(t.RunUntil([&] { return !running; }, 5));
    EXPECT_EQ(building->effector->completions, 0);
}

// Only minions of this building, in a work state, whose building is not frozen hold the wait.
TEST_F(AutoTestSteps, MinionsInWorkHoldOnlyTheirOwnBuilding) {
    PlaceBuilding("House", true);
    AddMinion("Elsewhere", "Barn", State::InWork);
    AddMinion("Resting", "House", State::Idle);
    EXPECT_TRUE(Run(system->WaitMignonsInWork("House"), 3));

    game::CharacterEntity* starting = AddMinion("Starting", "House", State::ProcessStartWork);
    platform::Coroutine running = Start(system->WaitMignonsInWork("House"));
    t.StepFrames(10);
    EXPECT_TRUE(running);
    starting->ReplaceState(State::Injure, State::ProcessStartWork);
    EXPECT_TRUE(t.RunUntil([&] { return !running; }, 3));
}

// --- triggers ---

// The first active zone not marked to be ignored, in the store's order, is approached; the
// routine waits while it is active. Without a player nothing moves and the zone stays the target.
TEST_F(AutoTestSteps, TriggerZonesMarkedToBeIgnoredAreNeverApproached) {
    AddTrigger("Off", false, false);
    AddTrigger("Ignored", true, true);
    StepTrigger* first = AddTrigger("First", true, false);
    StepTrigger* second = AddTrigger("Second", true, false);

    platform::Coroutine running = Start(system->TryMoveToActiveTrigger());
    t.StepFrames(5);
    ASSERT_TRUE(running);
    ASSERT_EQ(system->ActiveTrigger(), first);
    first->active = false;
    EXPECT_TRUE(t.RunUntil([&] { return !running; }, 3));
    // No player: nothing cleared the target.
    EXPECT_EQ(system->ActiveTrigger(), first);

    running = Start(system->TryMoveToActiveTrigger());
    t.StepFrames(2);
    EXPECT_EQ(system->ActiveTrigger(), second);
    second->active = false;
    EXPECT_TRUE(t.RunUntil([&] { return !running; }, 3));

    // Only the ignored zone is left active: nothing is approached.
    EXPECT_TRUE(Run(system->TryMoveToActiveTrigger(), 2));
    EXPECT_EQ(system->ActiveTrigger(), second);
}

// While the target is still active the heroine is on her way: no other zone is chosen.
TEST_F(AutoTestSteps, AnActiveTargetKeepsTheHeroineOnHerWay) {
    StepTrigger* first = AddTrigger("First", true, false);
    platform::Coroutine running = Start(system->TryMoveToActiveTrigger());
    t.StepFrames(2);
    AddTrigger("Earlier", true, false);
    EXPECT_TRUE(Run(system->TryMoveToActiveTrigger(), 2));
    EXPECT_EQ(system->ActiveTrigger(), first);
    first->active = false;
    EXPECT_TRUE(t.RunUntil([&] { return !running; }, 3));
}

// --- conversations ---

// Only the conversation running at entry gets a save copy and a cut-scene line; the one its end
// starts is clicked through within the same call without them.
TEST_F(AutoTestSteps, AConversationGetsItsSaveCopyOncePerWait) {
    MakeConversationView();
    controller->conversationEnded() += [this](Handle<GameObject>) {
        if (controller->lastConversationStarted() == "ch0/talk") controller->StartConversation("ch0/after");
    };
    EXPECT_TRUE(Run(system->WaitConversation(), 200));  // nothing running: no copy, no line
    EXPECT_EQ(LogCount("Cut-scene:"), 0);

    ASSERT_TRUE(controller->StartConversation("ch0/talk"));
    EXPECT_TRUE(Run(system->WaitConversation()));
    EXPECT_FALSE(controller->isConversationActive());
    EXPECT_EQ(lines, (std::vector<std::string>{"One", "Two", "After"}));
    EXPECT_EQ(LogCount("Cut-scene:"), 1);
    EXPECT_EQ(LogCount("Cut-scene:ch0/talk\n"), 1);
    EXPECT_TRUE(SaveCopyExists("ch0/talk"));
    EXPECT_FALSE(SaveCopyExists("ch0/after"));
}

// A hidden or disabled continue button is never pressed; the window checks still run meanwhile.
TEST_F(AutoTestSteps, ContinueIsPressedOnlyWhileTheButtonIsEnabled) {
    struct Case {
        const char* name;
        std::function<void(platform::Button&)> block;
    };
    const Case cases[] = {
        {"not interactable", [](platform::Button& b) { b.set_interactable(false); }},
        {"hidden", [](platform::Button& b) { b.gameObject()->SetActive(false); }},
        {"disabled", [](platform::Button& b) { b.set_enabled(false); }},
    };
    MakeConversationView();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        lines.clear();
        ASSERT_TRUE(controller->StartConversation("ch0/talk"));
        platform::Button& button = *view->_continueButton;
        c.block(button);
        platform::Coroutine running = Start(system->WaitConversation());
        t.StepSeconds(5.0);
        EXPECT_EQ(lines, (std::vector<std::string>{"One"}));
        // A reward window opened meanwhile is still completed (and so closed).
        const int rewards = LogCount("Reward added: ch0/talk\n");
        windows->Show(game::WindowType::RewardWindow);
        t.StepSeconds(2.0);
        EXPECT_EQ(LogCount("Reward added: ch0/talk\n"), rewards + 1);
        EXPECT_FALSE(windows->HasActiveWindows()) << windows->StateText();

        button.set_interactable(true);
        button.gameObject()->SetActive(true);
        button.set_enabled(true);
        EXPECT_TRUE(t.RunUntil([&] { return !running; }, 3000));
        EXPECT_EQ(lines, (std::vector<std::string>{"One", "Two"}));
        t.StepSeconds(2.0);
    }
}

// The decoration and reward windows a conversation opens are finished and logged once each;
// windows already finished are left alone.
TEST_F(AutoTestSteps, DecorationAndRewardWindowsAreEachLoggedOnce) {
    MakeConversationView();
    ASSERT_TRUE(controller->StartConversation("ch0/talk"));
    view->_continueButton->set_interactable(false);
    windows->Show(game::WindowType::RewardWindow);
    ShowDecoration();
    t.StepFrames(5);
    ASSERT_TRUE(Instance(game::WindowType::RewardWindow));
    ASSERT_TRUE(Instance(game::WindowType::DecorationWindow));

    for (int pass = 0; pass < 3; ++pass) system->CheckConversationCases();
    EXPECT_EQ(LogCount("Reward added: ch0/talk\n"), 1);
    EXPECT_EQ(LogCount("Decoration object finished in CS: ch0/talk, object - Statue\n"), 1);
    auto* decor = dynamic_cast<game::DecorationsWindow*>(Instance(game::WindowType::DecorationWindow).Get());
    ASSERT_NE(decor, nullptr);
    EXPECT_TRUE(decor->Finished());
    t.StepSeconds(1.0);
    system->CheckConversationCases();
    EXPECT_EQ(LogCount("Reward added:"), 1);
    EXPECT_EQ(LogCount("Decoration object finished in CS:"), 1);
}

// --- interactive objects and windows ---

class InteractiveSkipSteps : public AutoTestSteps {
protected:
    Handle<game::InteractiveObject> MakeObject(const std::string& name, std::vector<std::string> parameters) {
        auto object = GameObject::Create(name);
        object->SetActive(false);
        auto interactive = object->AddComponent<game::InteractiveObject>();
        game::InteractiveState open;
        open.action = game::InteractiveActions::InteractiveActionOpenWindow;
        open.iterate = false;
        open.parameters = std::move(parameters);
        interactive->data.states = {open};
        object->AddComponent<game::InteractiveSaver>();
        object->SetActive(true);
        return interactive;
    }
};

// The object's action opens its window: a zoom zone is skipped, all windows are waited out, and
// the skip is logged; a plain window is waited for and closes without a zoom line.
TEST_F(InteractiveSkipSteps, AnObjectOpeningAZoomZoneIsSkipped) {
    MakeConversationView();
    Handle<game::InteractiveObject> door = MakeObject("Door", {kZoneName});
    platform::Coroutine running = Start(system->InteractiveSkip({door.Get()}));
    ASSERT_TRUE(t.RunUntil([&] { return !running; }, 3000)) << system->Logs() << windows->StateText() << t.log().Dump();
    EXPECT_EQ(LogCount("Interactive object action: Door\n"), 1);
    EXPECT_EQ(LogCount("Zoom/MG skipped: "), 1);
    EXPECT_FALSE(windows->HasActiveWindows());

    Handle<game::InteractiveObject> plain = MakeObject("Cupboard", {kPlainName});
    running = Start(system->InteractiveSkip({plain.Get()}));
    t.StepSeconds(3.0);
    ASSERT_TRUE(running);  // the plain window stays open until someone closes it
    ASSERT_TRUE(Instance(kPlainName));
    windows->Hide(kPlainName);
    EXPECT_TRUE(t.RunUntil([&] { return !running; }, 3000));
    EXPECT_EQ(LogCount("Interactive object action: Cupboard\n"), 1);
    EXPECT_EQ(LogCount("Zoom/MG skipped: "), 1);
}

// An open-window state that names no window has nothing to wait for: logged, and the routine goes on.
TEST_F(InteractiveSkipSteps, AnOpenWindowStateWithoutAParameterDoesNotWait) {
    MakeConversationView();
    Handle<game::InteractiveObject> bare = MakeObject("Bare", {});
    Handle<game::InteractiveObject> blank = MakeObject("Blank", {""});
    EXPECT_TRUE(Run(system->InteractiveSkip({bare.Get(), blank.Get()}), 600));
    EXPECT_EQ(LogCount("Interactive object action: Bare\n"), 1);
    EXPECT_EQ(LogCount("Interactive object action: Blank\n"), 1);
    EXPECT_EQ(LogCount("Zoom/MG skipped: "), 0);
    EXPECT_TRUE(t.log().Contains(platform::LogType::Warning, "names none"));
}

// The small waits: loading in steps, windows while any is active.
TEST_F(AutoTestSteps, WaitsHoldWhileLoadingAndWhileWindowsAreOpen) {
    R().shared()->set_isLoadingActive(true);
    platform::Coroutine running = Start(system->WaitLoading());
    t.StepFrames(10);
    EXPECT_TRUE(running);
    R().shared()->set_isLoadingActive(false);
    EXPECT_TRUE(t.RunUntil([&] { return !running; }, 20));

    windows->Show(kPlainName);
    t.StepFrames(3);
    running = Start(system->WaitCloseWindows());
    t.StepFrames(10);
    EXPECT_TRUE(running);
    windows->Hide(kPlainName);
    EXPECT_TRUE(t.RunUntil([&] { return !running; }, 200));
    EXPECT_TRUE(Run(system->WaitWindows(), 5));
}

// Between object actions the walkthrough waits out a window's opening and its closing alike, so
// the next action never meets a window still animating away.
TEST_F(AutoTestSteps, WaitWindowsHoldsWhileAWindowOpensAndWhileItCloses) {
    platform::Content::GetTemplate(kPlainName)->AddComponent<testsupport::HeldAnimation>();
    windows->Show(kPlainName);
    t.StepFrames(3);
    Handle<testsupport::HeldAnimation> animation =
        Instance(kPlainName)->gameObject()->GetComponent<testsupport::HeldAnimation>();
    ASSERT_TRUE(animation);
    // Still waiting after ten frames, and done soon after the animation ends.
    auto holdsUntilTheAnimationEnds = [&] {
        platform::Coroutine running = Start(system->WaitWindows());
        t.StepFrames(10);
        const bool held = static_cast<bool>(running);
        animation->Finish();
        return held && t.RunUntil([&] { return !running; }, 20);
    };
    EXPECT_TRUE(holdsUntilTheAnimationEnds()) << "opening";
    windows->Hide(kPlainName);
    ASSERT_TRUE(windows->HasClosingProcessWindows());
    EXPECT_TRUE(holdsUntilTheAnimationEnds()) << "closing";
    EXPECT_FALSE(windows->HasClosingProcessWindows());
}

}  // namespace

namespace {

// The synthetic location: its database holds the story's first quest and the quests in the order
// the walkthrough meets them, its prepared save lies under the read-only "Saves/", and its scene
// builds the objects the walkthrough drives.
TEST(AutoTestLocation, HoldsTheQuestsThePreparedSaveAndTheSceneObjects) {
    platform::harness::TestRuntime t;
    auto& dialogue = platform::dialogue::DialogueManager::Instance();
    ASSERT_TRUE(dialogue.LoadDatabase(game::samples::AutoTestDialogueJson()));
    EXPECT_EQ(dialogue.questLog().GetAllQuests(platform::dialogue::QuestState::Unassigned),
              (std::vector<std::string>{"ch0/q1", "ch0/simple", "ch0/injury", "ch0/house",
                                        game::samples::AutoTestTriggerQuest, "ch0/minigame"}));
    EXPECT_TRUE(platform::Directory::Exists(game::samples::AutoTestContentPath() + "/Saves/ch0/q1"));
    EXPECT_NE(std::find(game::Paths::WorldLocations.begin(), game::Paths::WorldLocations.end(),
                        std::string("World_") + game::samples::AutoTestLocationScene),
              game::Paths::WorldLocations.end());

    game::samples::RegisterAutoTestLocation();
    platform::SceneManager::LoadScene(game::samples::AutoTestLocationScene);
    t.StepFrames(2);
    for (const char* name : {game::samples::AutoTestZoomDoorName, game::samples::AutoTestZoneName, "House", "WorldLoop"})
        EXPECT_TRUE(GameObject::FindHard(name)) << name;
}

}  // namespace
