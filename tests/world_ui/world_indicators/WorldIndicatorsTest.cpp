// The building marker: taps only while its step's timer runs unfrozen, the task it opens, the
// ring filling from the step's whole length, the finish with its HUD lock, camera move and
// Finish signal, the walk point and the timer left behind on destroy. The decoration marker acting
// only under the decoration mode window, and the exit marker's sprite and save-lock guard.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "content/ui/SampleHud.h"
#include "core/Contexts.h"
#include "core/contexts/GameUIContext.h"
#include "core/contexts/MetaDataContext.h"
#include "core/contexts/PlayerDataContext.h"
#include "core/contexts/WorldContext.h"
#include "core/data/Cooldown.h"
#include "core/generated/GameUIEntity.h"
#include "core/generated/MetaDataEntity.h"
#include "core/generated/PlayerDataEntity.h"
#include "core/generated/WorldEntity.h"
#include "platform/content/Content.h"
#include "platform/dialogue/DialogueManager.h"
#include "platform/harness/TestRuntime.h"
#include "platform/log/Log.h"
#include "platform/render/Texture.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"
#include "platform/scene/Transform.h"
#include "platform/time/DateTime.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Widgets.h"
#include "core/ui/UIServices.h"
#include "platform/ui/Canvas.h"
#include "testkit/WindowScene.h"
#include "tests/support/IndicatorCanvas.h"
#include "ui/config/MetaLinks.h"
#include "ui/elements/GlobalUI.h"
#include "ui/hud/HUD.h"
#include "ui/windows/BaseWindow.h"
#include "ui/windows/WindowsController.h"
#include "core/world/Land.h"
#include "world/buildings/Decoration.h"
#include "world/buildings/IBuilding.h"
#include "world/buildings/IBuildingEffector.h"
#include "world/objects/IChangeSceneButton.h"
#include "world/buildings/BuildingIndicator.h"
#include "world_ui/decorations/ChangeSceneButton.h"
#include "world/buildings/DecorationIndicator.h"
#include "world_ui/tasks/PlotTaskView.h"
#include "world_ui/tasks/TaskWindow.h"

namespace {

namespace dialogue = platform::dialogue;
using game::BuildingIndicator;
using platform::Handle;
using platform::Vector3;

// The same id is given out by FakeBuilding, stored on the entity in SetUp and used by StartTimer,
// so the cooldown a test starts is the one the building names. Change it in one place only, here.
constexpr const char* TimerId = "Building_Mill/State1";

// The quests differ in what the walk point can be taken from: q/mill has a conversation and a
// navigation point, q/barn a navigation point alone, q/shed neither. q/early differs in its state.
// The Conversation field of q/mill must equal the Title of the conversation, and the names joined
// by plus signs are the scene objects the walk point test creates.
constexpr const char* Database = R"json({
  "actors": [{"id": 1, "fields": {"Name": "Vexa", "IsPlayer": true}}],
  "items": [
    {"id": 1, "fields": {"Name": "q/mill", "State": "grantable", "QuestType": "Plot", "Conversation": "cs/Mill",
      "NavigationPoint": "(7, 8, 0)"}},
    {"id": 2, "fields": {"Name": "q/barn", "State": "grantable", "QuestType": "Plot", "NavigationPoint": "(7, 8, 0)"}},
    {"id": 3, "fields": {"Name": "q/shed", "State": "grantable", "QuestType": "Plot"}},
    {"id": 4, "fields": {"Name": "q/early", "State": "active", "QuestType": "Plot"}}
  ],
  "conversations": [
    {"id": 1, "fields": {"Title": "cs/Mill", "InitialVexaPosition": "Gate+Well+Bridge"}, "actor": 1,
     "conversant": 1, "entries": []}
  ]
})json";

// Holds back the end of the work animation: the callback is stored instead of run, so a test can
// check what is true between the press and the end, then call the stored entry itself.
struct Effector : platform::Behaviour, game::IBuildingEffector {
    void PrepareWorkAnimation() override {}
    void StartAnimationWork() override {}
    void CompleteWorkAnimation(platform::Delegate<void()> callback) override { pending.push_back(std::move(callback)); }
    void FinishWorkAnimation(platform::Delegate<void()>) override {}
    void StartBuildingMignonAnimation(game::CharacterEntity*, platform::Delegate<void()>) override {}
    void FinishBuildingMignonAnimation(game::CharacterEntity*, platform::Delegate<void()>) override {}
    Vector3 GetNextMignonPosition() override { return {}; }
    // One entry is added per CompleteWorkAnimation call, so the size also tells how many times the
    // animation was started.
    std::vector<platform::Delegate<void()>> pending;
};

// Reports fixed states, since the setter ignores its argument. BuildingState answers State1, the
// state that AddQuest writes into its conditions, while CurrentState answers Destroyed.
struct FakeBuilding : platform::Behaviour, game::IBuilding {
    game::BuildingState CurrentState() const override { return game::BuildingState::Destroyed; }
    game::BuildingState BuildingState() const override { return game::BuildingState::State1; }
    void set_BuildingState(game::BuildingState) override {}
    std::string TimerID() const override { return TimerId; }
    Handle<game::IBuildingEffector> BuildingEffector() const override { return effector; }
    Handle<game::IBuildingEffector> effector;
};

// Keeps the type of each window asked for and drops the callback that came with it. No window is
// created here, so a test that needs the shown window must call OnShownWindowAction by hand.
struct RecordingWindows : platform::Behaviour, game::IWindowsController {
    void Show(game::WindowType type, std::function<void(game::IWindow*)>, game::WindowSource) override {
        shown.push_back(type);
    }
    void HideAllWindows() override {}
    std::vector<game::WindowType> shown;
};

dialogue::DialogueManager& Dialogue() { return dialogue::DialogueManager::Instance(); }

// One table feeds two places that must agree: Config registers a template under each name, and
// DecorationMarkers::SetUp uses the same name as the asset key for that type. OtherWindow carries
// the TaskWindow type and serves as the window that is not the decoration mode one.
const std::vector<std::pair<const char*, game::WindowType>>& FakeWindows() {
    static const std::vector<std::pair<const char*, game::WindowType>> windows = {
        {"DecorationStateWindow", game::WindowType::DecorationStateWindow}, {"OtherWindow", game::WindowType::TaskWindow}};
    return windows;
}

platform::harness::HarnessConfig Config() {
    platform::harness::HarnessConfig config;
    // The templates are registered through the start hook, and each factory carries its own string
    // copy of the name because it is called after this loop has ended.
    config.onStart = [] {
        for (const auto& [name, type] : FakeWindows())
            platform::Content::RegisterTemplate(name, [name = std::string(name)] {
                auto object = platform::GameObject::Create(name, platform::TransformKind::Rect);
                object->AddComponent<game::BaseWindow>()->ID = name;
                return object;
            });
    };
    return config;
}

class WorldIndicators : public ::testing::Test {
protected:
    WorldIndicators() : t(Config()) {}

    // The flag is set through a static call and so outlives the fixture; without this reset the
    // next test would start with it still true.
    void TearDown() override { game::Contexts::set_IsAddressablesInitialized(false); }
    void SetUp() override {
        game::Contexts::set_IsAddressablesInitialized(true);
        // A fatal failure inside SetUp makes GoogleTest skip the test body, so a database that
        // does not load is reported here and not as a string of wrong quest names later.
        ASSERT_TRUE(Dialogue().LoadDatabase(Database));
        root.shared()->SetLoading(nullptr);
        root.playerData()->Init();
        hud = game::samples::BuildSampleHud(game::Contexts::sharedInstance()).hud;
        windows = platform::GameObject::Create("Windows")->AddComponent<RecordingWindows>();
        // The controller is registered before any marker is made, so taps in the tests of this
        // fixture land in the recorded list.
        root.gameUI()->RegisterWindowsController(Handle<game::IWindowsController>(windows.Get()));
        canvas = platform::GameObject::Create("Canvas", platform::TransformKind::Rect)->transform();

        auto object = platform::GameObject::Create("Mill");
        effector = object->AddComponent<Effector>();
        building = object->AddComponent<FakeBuilding>();
        // The building hands out this effector through BuildingEffector, which is how the finish
        // reaches the pending list that the tests read.
        building->effector = Handle<game::IBuildingEffector>(effector.Get());
        entity = root.world()->CreateEntity();
        // The id must equal the building id passed to AddQuest for q/early and q/mill, since the
        // quest is matched to the building by it.
        entity->AddID("Mill");
        entity->AddBuilding(Handle<game::IBuilding>(building.Get()));
        entity->AddBuildingTimer(TimerId);
        // This quest and the next one name the same building and the same state, so the condition
        // alone cannot tell them apart; the State field in Database does.
        AddQuest("q/early", "Mill");  // not grantable: never the marker's quest
        AddQuest("q/mill", "Mill");
        AddQuest("q/barn", "Barn");
        AddQuest("q/shed", "Shed");
    }

    // Ties a quest of the dialogue database to a building: the name must match an item there,
    // which holds the state and the walk points, while the condition holds the building id. The
    // building state is State1 for every quest added here.
    void AddQuest(const std::string& name, const std::string& buildingId) {
        game::MetaDataEntity* quest = root.metaData()->CreateEntity();
        quest->AddQuestName(name);
        game::QuestConditions conditions;
        conditions.buildingCondition.buildingId = buildingId;
        conditions.buildingCondition.buildingState = game::BuildingState::State1;
        quest->AddQuestCondition(conditions);
    }

    // The entity gets an id and nothing else: no building, no timer. That is enough for tests that
    // look up a quest, a walk point or a decoration signal, but not for those that start or finish
    // work.
    game::WorldEntity* AddBuildingEntity(const std::string& id) {
        game::WorldEntity* other = root.world()->CreateEntity();
        other->AddID(id);
        return other;
    }

    // A marker as its template holds it, woken under the canvas.
    template <class T>
    Handle<T> Make(Vector3 anchor = {0.5f, 1.0f, 0.0f}) {
        auto object = platform::GameObject::Create("Marker", platform::TransformKind::Rect);
        // The object stays inactive until its fields are filled, so the marker wakes with its
        // parent, window type, anchor and child widgets already in place. Activating it earlier
        // would wake it with empty handles.
        object->SetActive(false);
        object->transform()->SetParent(canvas, false);
        object->AddComponent<platform::Button>();
        Handle<T> marker = object->template AddComponent<T>();
        marker->windowType = game::WindowType::TaskWindow;
        marker->AnchorPosition = anchor;
        // These fields are filled for BuildingIndicator alone. With if constexpr the block is
        // discarded for the other marker types, where a plain if would still have to compile.
        if constexpr (std::is_same_v<T, BuildingIndicator>) {
            marker->finishBuildingButton = Child<platform::Button>(object, "Finish");
            marker->openBuildingInfoButton = Child<platform::Button>(object, "Info");
            marker->timerProgressImage = Child<platform::Image>(object, "Ring");
            marker->watchIconTransform = Child<platform::Image>(object, "Watch")->transform();
            // The watch icon starts at zero scale, so a scale of one in the ring test proves that
            // the marker made it grow.
            marker->watchIconTransform->set_localScale(Vector3::zero());
            marker->bodyComponents = {Child<platform::Image>(object, "Body")};
            // The finish test expects this same green on the body image, so the two values must
            // change together.
            marker->successColor = platform::Color(0.0f, 1.0f, 0.0f, 1.0f);
        }
        object->SetActive(true);
        return marker;
    }
    template <class C>
    static Handle<C> Child(const Handle<platform::GameObject>& parent, const std::string& name) {
        auto object = platform::GameObject::Create(name, platform::TransformKind::Rect);
        object->transform()->SetParent(parent->transform(), false);
        return object->AddComponent<C>();
    }
    // The marker is already awake when it receives the entity, so binding happens after waking and
    // not as part of it.
    Handle<BuildingIndicator> MakeBuildingMarker() {
        Handle<BuildingIndicator> marker = Make<BuildingIndicator>();
        marker->SetBuildingEntity(entity);
        return marker;
    }
    // The deadline is counted from the present moment, so a negative value gives a timer that has
    // already run out: -1 means it ended a second ago. The returned reference lets a test raise
    // TimerUpdated and count the listeners.
    game::Cooldown& StartTimer(double seconds) {
        return root.playerData()->SetTimer(TimerId, platform::DateTime::Now().AddSeconds(seconds));
    }
    // Reads the object's own flag, so an inactive parent does not make a button or image count as
    // hidden.
    static bool Active(const platform::Component* c) { return c->gameObject()->activeSelf(); }

    // Members are built in the order they are declared, so the runtime exists before the next
    // member asks for the shared contexts. Keep it first.
    platform::harness::TestRuntime t;
    game::Contexts& root = *game::Contexts::sharedInstance();
    Handle<game::HUD> hud;
    Handle<RecordingWindows> windows;
    platform::Transform* canvas = nullptr;
    Handle<Effector> effector;
    Handle<FakeBuilding> building;
    game::WorldEntity* entity = nullptr;
};

// Mill is named by two quests, of which the grantable one must win. Silo is named by none, and
// then the quest name is empty.
TEST_F(WorldIndicators, TheQuestIsTheGrantableOneNamingTheBuilding) {
    EXPECT_EQ(MakeBuildingMarker()->QuestName(), "q/mill");
    Handle<BuildingIndicator> none = Make<BuildingIndicator>();
    none->SetBuildingEntity(AddBuildingEntity("Silo"));
    EXPECT_EQ(none->QuestName(), "");
    EXPECT_EQ(none->GetIndicatorType(), game::IndicatorType::Building);
}

TEST_F(WorldIndicators, TapsOpenTheTaskOnlyWhileTheTimerRunsUnfrozen) {
    struct Case {
        const char* name;
        std::function<void()> setUp;
        bool opens;
    };
    const std::vector<Case> cases = {
        {"no timer", [] {}, false},
        {"running", [this] { StartTimer(60.0); }, true},
        {"completed", [this] { StartTimer(-1.0); }, false},
        {"frozen", [this] { StartTimer(60.0).Freeze(); }, false},
        {"during an important action", [this] {
             // The timer is running here just as in the case that opens, so the important action
             // is the one thing that can stop the tap.
             StartTimer(60.0);
             root.metaData()->AddImportantAction("cs");
         }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one fixture, so each round first clears what the last one left: the
        // timer is overwritten with one that ended 100 seconds ago, the important action is
        // removed and the record of shown windows is emptied.
        root.playerData()->SetTimer(TimerId, platform::DateTime::Now().AddSeconds(-100.0));
        root.metaData()->RemoveImportantAction("cs");
        windows->shown.clear();
        Handle<BuildingIndicator> marker = MakeBuildingMarker();
        // The state changes after the marker was made and bound, so a marker that judged the timer
        // at binding and not at the tap would fail here.
        c.setUp();
        marker->OnClickAction();
        EXPECT_EQ(windows->shown.size(), c.opens ? 1u : 0u);
    }
}

TEST_F(WorldIndicators, TheShownTaskWindowGetsTheBuildingViewOfItsQuest) {
    Handle<BuildingIndicator> marker = MakeBuildingMarker();
    auto windowObject = platform::GameObject::Create("TaskWindow", platform::TransformKind::Rect);
    Handle<game::TaskWindow> window = windowObject->AddComponent<game::TaskWindow>();
    // The window is handed over directly, standing in for the callback that the recording
    // controller discards.
    marker->OnShownWindowAction(window.Get());
    ASSERT_TRUE(window->GetView());
    EXPECT_NE(dynamic_cast<game::BuildingTaskView*>(window->GetView().get()), nullptr);
    EXPECT_EQ(window->GetView()->taskName, "q/mill");
}

TEST_F(WorldIndicators, TheRingFillsFromTheStepsWholeLength) {
    game::Cooldown& cooldown = StartTimer(60.0);
    Handle<BuildingIndicator> marker = MakeBuildingMarker();
    EXPECT_EQ(marker->timerProgressImage->fillAmount(), 0.0f);
    marker->StartBuilding();
    // The whole length is what was left when StartBuilding ran. It is exactly 60 because the clock
    // is not stepped between starting the timer and starting the building.
    EXPECT_DOUBLE_EQ(marker->BuildingTime().TotalSeconds(), 60.0);
    EXPECT_TRUE(Active(marker->openBuildingInfoButton.Get()));
    EXPECT_FALSE(Active(marker->finishBuildingButton.Get()));

    t.StepSeconds(30.0);
    // The tick is raised by hand, since the ring takes its new value from the cooldown's update.
    // With 30 of 60 seconds gone the target is 0.5, and the following 1.1 seconds give the ring
    // time to get there.
    cooldown.TimerUpdated();
    t.StepSeconds(1.1);
    EXPECT_NEAR(marker->timerProgressImage->fillAmount(), 0.5f, 0.02f) << "30 s of 60 left";
    EXPECT_EQ(marker->watchIconTransform->localScale(), Vector3::one());

    t.StepSeconds(40.0);  // past the end: the ring is full and goes away
    // By now 30 + 1.1 + 40 = 71.1 seconds have passed on a timer of 60, so this tick finds it
    // finished.
    cooldown.TimerUpdated();
    t.StepSeconds(1.1);
    EXPECT_FLOAT_EQ(marker->timerProgressImage->fillAmount(), 1.0f);
    EXPECT_FALSE(Active(marker->timerProgressImage.Get()));
}

// With the timer already over there is no length to measure, so BuildingTime is zero. The second
// timer, set under the same id afterwards, must have no listener, which shows the marker did not
// subscribe.
TEST_F(WorldIndicators, AStartWithoutARunningTimerLeavesTheRingStill) {
    StartTimer(-1.0);
    Handle<BuildingIndicator> marker = MakeBuildingMarker();
    marker->StartBuilding();
    EXPECT_EQ(marker->BuildingTime(), platform::TimeSpan::Zero());
    game::Cooldown& cooldown = StartTimer(10.0);
    EXPECT_EQ(cooldown.OnTimerUpdate.Count(), 0);
}

TEST_F(WorldIndicators, FinishLocksTheHudOnFourSidesUntilTheAnimationEndsThenSignalsFinish) {
    game::Cooldown& cooldown = StartTimer(60.0);
    Handle<BuildingIndicator> marker = MakeBuildingMarker();
    marker->StartBuilding();
    marker->FinishBuilding();
    EXPECT_TRUE(Active(marker->finishBuildingButton.Get()));
    EXPECT_FALSE(Active(marker->openBuildingInfoButton.Get()));
    EXPECT_FALSE(Active(marker->watchIconTransform.Get()));
    EXPECT_EQ(marker->bodyComponents[0]->color, platform::Color(0.0f, 1.0f, 0.0f, 1.0f));

    marker->finishBuildingButton->Press();
    // The pending list must still hold a single entry below, so this press may not start another
    // animation or queue another finish.
    marker->finishBuildingButton->Press();  // a second press during the animation
    EXPECT_TRUE(hud->IsLockedBy("CompleteWork", true, true, true, true));
    EXPECT_EQ(cooldown.OnTimerUpdate.Count(), 0) << "the ring no longer follows the timer";
    // The point in this text is the default anchor of Make, (0.5, 1, 0), printed with two
    // decimals; changing that default changes the expected string.
    EXPECT_EQ(marker->LastCameraSequence(), "CameraTo((0.50, 1.00, 0.00),2, 1.2)");
    // The signal waits for the end of the animation, so it must still be missing while the
    // callback is pending.
    EXPECT_FALSE(entity->hasBuildingSignal());
    ASSERT_EQ(effector->pending.size(), 1u);

    // Running the stored callback stands for the animation's end, which releases the HUD and then
    // lets the building go on.
    effector->pending[0]();
    // Each side is asked about on its own, so a lock left on a single side is caught by itself.
    EXPECT_FALSE(hud->IsLockedBy("CompleteWork", true, false, false, false));
    EXPECT_FALSE(hud->IsLockedBy("CompleteWork", false, true, false, false));
    EXPECT_FALSE(hud->IsLockedBy("CompleteWork", false, false, true, false));
    EXPECT_FALSE(hud->IsLockedBy("CompleteWork", false, false, false, true));
    ASSERT_TRUE(entity->hasBuildingSignal());
    EXPECT_EQ(entity->buildingSignal()->value, game::BuildingSignal::Finish);
}

// The building's effector removes the marker during its animation; the finish still arrives.
TEST_F(WorldIndicators, FinishReachesTheBuildingAfterTheAnimationRemovedTheMarker) {
    StartTimer(60.0);
    Handle<BuildingIndicator> marker = MakeBuildingMarker();
    marker->StartBuilding();
    marker->FinishBuilding();
    marker->finishBuildingButton->Press();
    ASSERT_EQ(effector->pending.size(), 1u);
    // The marker must be gone before the callback on the next line runs, so it is destroyed at
    // once instead of at a later step. The callback therefore has to finish its work, HUD unlock
    // included, without a living marker.
    platform::Object::DestroyImmediate(platform::Handle<platform::Object>(marker->gameObject()));
    effector->pending[0]();
    EXPECT_FALSE(hud->IsLockedBy("CompleteWork", true, false, false, false));
    ASSERT_TRUE(entity->hasBuildingSignal());
    EXPECT_EQ(entity->buildingSignal()->value, game::BuildingSignal::Finish);
}

TEST_F(WorldIndicators, TheWalkPointIsTheConversationsLastPointElseTheNavigationPointElseTheAnchor) {
    // The three points stand at different places, so taking the first or the middle name of
    // Gate+Well+Bridge would give a wrong result. Mill must give Bridge at (3, 4, 0), even though
    // its quest also has the navigation point (7, 8, 0).
    platform::GameObject::Create("Gate")->transform()->set_position({1.0f, 0.0f, 0.0f});
    platform::GameObject::Create("Well")->transform()->set_position({2.0f, 0.0f, 0.0f});
    platform::GameObject::Create("Bridge")->transform()->set_position({3.0f, 4.0f, 0.0f});
    struct Case {
        const char* building;
        Vector3 point;
    };
    for (const Case c : {Case{"Mill", {3.0f, 4.0f, 0.0f}}, Case{"Barn", {7.0f, 8.0f, 0.0f}},
                         Case{"Shed", {0.5f, 1.0f, 0.0f}}}) {
        SCOPED_TRACE(c.building);
        Handle<BuildingIndicator> marker = Make<BuildingIndicator>();
        // Mill uses the entity from SetUp, which already has that id; the other two get a new one.
        // Shed has neither source and falls back to the anchor, the default (0.5, 1, 0) of Make.
        marker->SetBuildingEntity(std::string(c.building) == "Mill" ? entity : AddBuildingEntity(c.building));
        EXPECT_EQ(marker->GetTapNavigationPoint(), c.point);
    }
}

TEST_F(WorldIndicators, ADestroyedMarkerLeavesTheTimerAndTheFinishButtonBehind) {
    game::Cooldown& cooldown = StartTimer(60.0);
    Handle<BuildingIndicator> marker = MakeBuildingMarker();
    marker->StartBuilding();
    ASSERT_EQ(cooldown.OnTimerUpdate.Count(), 1);
    marker->StartBuilding();
    EXPECT_EQ(cooldown.OnTimerUpdate.Count(), 1) << "a second start follows the timer once";
    Handle<platform::Button> finish = marker->finishBuildingButton;
    // Moved out of the marker's hierarchy, the button survives the destruction below and can still
    // be pressed. Left as a child it would go with the marker, and the press could not be tested.
    finish->transform()->SetParent(nullptr, false);
    platform::Object::Destroy(platform::Handle<platform::Object>(marker->gameObject()));
    // The destruction is carried out by the step, so the handle and the listener count are checked
    // after it.
    t.Step();
    EXPECT_FALSE(marker);
    EXPECT_EQ(cooldown.OnTimerUpdate.Count(), 0);
    // The button is alive but its old owner is not: a press must find no handler, so the HUD stays
    // unlocked.
    finish->Press();
    EXPECT_FALSE(hud->IsLockedBy("CompleteWork", true, true, true, true));
    cooldown.TimerUpdated();  // no listener left to reach the dead marker
}

// Runs the markers against a working windows controller, so that windows really open and hide. The
// decorated entity belongs to no building and carries just an id, to which the tests look for a
// signal.
class DecorationMarkers : public WorldIndicators {
protected:
    void SetUp() override {
        WorldIndicators::SetUp();
        game::WindowsConfig config;
        for (const auto& [name, type] : FakeWindows()) {
            game::WindowProperties p;
            p.name = name;
            p.type = type;
            // This key must be the name under which Config registered the template, or the
            // controller has nothing to load for the type.
            p.assetReference.key = name;
            p.priority = 1;
            config.windows.push_back(p);
        }
        root.gameUI()->RemoveWindowsController();  // the real manager in place of the recording one
        controller = game::WindowsController::Create(std::move(config));
        decorated = AddBuildingEntity("Fountain");
    }
    // Shows the window and then lets two seconds pass, so that it has finished opening before a
    // test taps.
    void Open(game::WindowType type) {
        controller->Show(type);
        t.StepSeconds(2.0);
    }
    Handle<game::DecorationIndicator> MakeMarker() {
        Handle<game::DecorationIndicator> marker = Make<game::DecorationIndicator>();
        marker->SetDecorationEntity(decorated);
        return marker;
    }
    Handle<game::WindowsController> controller;
    game::WorldEntity* decorated = nullptr;
};

TEST_F(DecorationMarkers, ATapUnderTheModeWindowClosesItAndStartsTheDecorationOnceHidden) {
    Open(game::WindowType::DecorationStateWindow);
    Handle<game::DecorationIndicator> marker = MakeMarker();
    EXPECT_FALSE(marker->InViewport());
    marker->OnClickAction();
    marker->OnClickAction();  // a second tap adds no second signal
    // The signal is sent once the window is hidden, so time must pass between the tap and the
    // checks.
    t.StepSeconds(2.0);
    EXPECT_FALSE(controller->HasActiveWindows());
    ASSERT_TRUE(decorated->hasDecorationSignal());
    EXPECT_EQ(decorated->decorationSignal()->value, game::DecorationSignal::Start);
    EXPECT_EQ(decorated->decorationSignal()->source, game::DecorationSource::Indicator);
    // An accepted tap also leaves this entry behind. The next test relies on that: there the
    // missing entry shows that a refused tap changed nothing.
    ASSERT_TRUE(root.gameUI()->hasImportantWindow());
    EXPECT_TRUE(root.gameUI()->importantWindow()->importantWindow);
    EXPECT_EQ(root.gameUI()->importantWindow()->exceptType, game::IndicatorType::None);
}

TEST_F(DecorationMarkers, ATapUnderAnotherWindowOrWithNoWindowDoesNothing) {
    Handle<game::DecorationIndicator> marker = MakeMarker();
    // The first tap comes with no window open, the second under TaskWindow. The checks at the end
    // cover both, since nothing is reset between them.
    marker->OnClickAction();
    Open(game::WindowType::TaskWindow);
    marker->OnClickAction();
    // Gives a closing that should not have begun the time to complete; without it the window could
    // still count as active and hide the mistake.
    t.StepSeconds(2.0);
    EXPECT_TRUE(controller->HasActiveWindows());
    EXPECT_FALSE(decorated->hasDecorationSignal());
    EXPECT_FALSE(root.gameUI()->hasImportantWindow());
}

TEST_F(DecorationMarkers, APendingSignalIsLeftInPlace) {
    // Cancel is in place before the tap, whose own value would be Start, so the value read at the
    // end tells whether the tap overwrote it.
    decorated->AddDecorationSignal(game::DecorationSignal::Cancel, game::DecorationSource::CutScene);
    Open(game::WindowType::DecorationStateWindow);
    MakeMarker()->OnClickAction();
    t.StepSeconds(2.0);
    EXPECT_EQ(decorated->decorationSignal()->value, game::DecorationSignal::Cancel);
}

TEST_F(DecorationMarkers, ADecorationsMarkerIsBoundToItsObject) {
    auto marker = platform::GameObject::Create("DecorationMarker", platform::TransformKind::Rect);
    // The template is kept inactive so that it does not wake as a marker itself while it is being
    // put together.
    marker->SetActive(false);
    marker->AddComponent<platform::Button>();
    marker->AddComponent<game::DecorationIndicator>();
    // The template for the Decoration type and the canvas must both be in place before the
    // decoration wakes, because the decoration gets its marker from them.
    testkit::WakeGlobalUI(
        [&](game::GlobalUI& ui) { ui.IndicatorsData_._settings = {{game::IndicatorType::Decoration, marker}}; });
    testsupport::InstallInteractiveCanvas(root);

    auto object = platform::GameObject::Create("Fountain");
    // The decoration sleeps until its id is set, so it wakes as Pond. That id also differs from
    // Fountain, the id of the entity made in SetUp, which keeps the two apart.
    object->SetActive(false);
    auto decoration = object->AddComponent<game::Decoration>();
    decoration->set_ID("Pond");
    object->SetActive(true);
    Handle<game::IndicatorView> view;
    ASSERT_TRUE(decoration->GetIndicator(view));
    auto indicator = view->GetComponent<game::DecorationIndicator>();
    ASSERT_TRUE(indicator);
    EXPECT_EQ(indicator->DecorationEntity(), decoration->Entity());
    // The equality above would also hold for two null pointers, so this line rules that out.
    EXPECT_NE(indicator->DecorationEntity(), nullptr);
}

TEST_F(WorldIndicators, TheExitMarkerShowsItsScenesSpriteAndIsIgnoredUnderASaveLock) {
    Handle<game::ChangeSceneButton> marker = Make<game::ChangeSceneButton>();
    marker->_imageElement = Child<platform::Image>(platform::Handle<platform::GameObject>(marker->gameObject()), "Pic");
    marker->_sprites["Garden"] = platform::Sprite::Named("exits/garden");
    EXPECT_FALSE(marker->InViewport());
    // Both sides are compared as interface pointers, because that base may lie at a different
    // address from the marker that contains it.
    EXPECT_EQ(marker->GetComponent<game::IChangeSceneButton>().Get(),
              static_cast<game::IChangeSceneButton*>(marker.Get()));
    game::Meta::World::NextScene next;
    next.Scene = "Garden";
    marker->SetData(next);
    EXPECT_EQ(marker->_imageElement->spriteName(), "exits/garden");
    next.Scene = "Cellar";  // no sprite of its own: the picture stays
    marker->SetData(next);
    EXPECT_EQ(marker->_imageElement->spriteName(), "exits/garden");

    platform::LogCapture log;
    // The lock is taken and released with the same null argument, so the release below matches it.
    root.playerData()->LockSave(nullptr);
    marker->OnClickAction();
    EXPECT_FALSE(log.Contains(platform::LogType::Warning, "ToNextScene")) << log.Dump();
    root.playerData()->UnlockSave(nullptr);
    marker->OnClickAction();
    // No character exists in this test, so the scene change stops with this warning. The warning
    // proves that the tap got past the guard, and so gives meaning to its absence while the save
    // was locked.
    EXPECT_TRUE(log.Contains(platform::LogType::Warning, "ToNextScene: no character")) << log.Dump();
}

}  // namespace
