// The focus system between the camera's position and zoom systems, driven once per frame, over a
// location "Mansion" with a quest here, a quest of "Beach", the heroine and a decoration object.
// The zoom's lower limit is 1 unless a case says otherwise, so the focus zoom shows.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "activities_common/TrackableConfig.h"
#include "core/Contexts.h"
#include "core/Feature.h"
#include "core/contexts/CharacterContext.h"
#include "core/contexts/GameUIContext.h"
#include "core/contexts/InputContext.h"
#include "core/contexts/MetaDataContext.h"
#include "core/contexts/PlayerDataContext.h"
#include "core/contexts/WorldContext.h"
#include "core/generated/CharacterEntity.h"
#include "core/generated/InputEntity.h"
#include "core/generated/MetaDataEntity.h"
#include "core/generated/MetaDataMatcher.h"
#include "core/generated/SharedContext.h"
#include "core/generated/WorldEntity.h"
#include "core/meta/MetaDataTypes.h"
#include "platform/content/Content.h"
#include "platform/dialogue/DialogueManager.h"
#include "platform/harness/TestRuntime.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "ui/indicators/IndicatorView.h"
#include "ui/windows/BaseWindow.h"
#include "ui/windows/WindowProperties.h"
#include "ui/windows/WindowsController.h"
#include "world/characters/NavigationComponent.h"
#include "world_ui/camera/CameraFocusSystem.h"
#include "world_ui/camera/CameraPositionSystem.h"
#include "world_ui/camera/CameraZoomSystem.h"
#include "world_ui/camera/FocusBehaviours.h"
#include "world_ui/camera/FocusOnDecorationQuestBehaviour.h"
#include "world_ui/camera/FocusOnTaskBehaviour.h"
#include "world_ui/tasks/DecorationTaskView.h"
#include "world_ui/tasks/TaskWindow.h"

namespace {

using game::FocusBehaviourType;
using game::FocusTarget;
using platform::Handle;
using platform::Vector3;

// Here is the registered scene and, from SetUp on, the active location, so a quest given this
// scene stands where the player is. Away is not registered as a scene; it serves as a quest's
// scene or as a location name.
constexpr const char* Here = "Mansion";
constexpr const char* Away = "Beach";
constexpr const char* TaskWindowName = "TaskWindow";
constexpr const char* NotebookName = "NotebookWindow";
// The same coordinates stand in the database as the Position of q/here, and AddIcon hands them to
// the icon, so the expected place is the same whichever of the two is read. Change them together.
constexpr Vector3 QuestAt{4.0f, 5.0f, 0.0f};
constexpr Vector3 HeroineAt{7.0f, -2.0f, 0.0f};
constexpr Vector3 FountainAt{-3.0f, 6.0f, 0.0f};
// Differs in x and y from the three targets and from Origin, so a camera that stayed put cannot be
// mistaken for one that arrived. Its depth of -10 must survive a focus, as a move changes x and y
// alone.
constexpr Vector3 CameraStart{1.0f, 1.0f, -10.0f};
// Where a target that cannot be found sends the camera: the zero vector, at the camera's depth.
constexpr Vector3 Origin{0.0f, 0.0f, CameraStart.z};

// The place of q/away, (9, 9), appears in no expectation: a focus that went to a quest of another
// location would end there and fail the comparison with Origin.
constexpr const char* Database = R"json({
  "actors": [{"id": 1, "fields": {"Name": "Vexa", "IsPlayer": true}}],
  "items": [
    {"id": 1, "fields": {"Name": "q/here", "State": "active", "QuestType": "Plot", "Position": "(4, 5, 0)"}},
    {"id": 2, "fields": {"Name": "q/away", "State": "active", "QuestType": "Plot", "Position": "(9, 9, 0)"}}
  ]
})json";

// Stands in for the game's loop: as a component it is updated once per frame by the runtime, and
// passes that frame on to whichever feature it points to.
class FeatureDriver final : public platform::Behaviour {
public:
    FeatureDriver() = default;
    FeatureDriver(const FeatureDriver&) = default;
    // Borrowed, not owned. Null makes the driver idle, and it has to be set back to null before
    // the feature it points to is torn down or goes out of scope, or the next frame would run a
    // dead one.
    game::Feature* feature = nullptr;
    void Update() override {
        if (!feature) return;
        feature->Execute();
        feature->Cleanup();
    }
};

// A quest marker that records the windows handed to it.
class RecordingMarker final : public game::IndicatorView {
public:
    RecordingMarker() = default;
    RecordingMarker(const RecordingMarker&) = default;
    // In order of arrival and not owned. Cases poll it for the first entry to learn that the
    // behaviour has reached the marker, and check its size to catch a window handed over twice.
    std::vector<game::IWindow*> windows;
    void OnShownWindowAction(game::IWindow* window) override { windows.push_back(window); }
};

// The window names registered here must equal the names and asset keys that SetUp puts in the
// WindowsConfig, since a window is made from the template found under its key.
platform::harness::HarnessConfig Config() {
    platform::harness::HarnessConfig config;
    config.onStart = [] {
        platform::SceneManager::RegisterScene(Here, [] {});
        platform::Content::RegisterTemplate(TaskWindowName, [] {
            auto root = platform::GameObject::Create(TaskWindowName, platform::TransformKind::Rect);
            // The root is inactive before the component goes on, so the window already has its ID
            // when it is first activated.
            root->SetActive(false);
            root->AddComponent<game::TaskWindow>()->ID = TaskWindowName;
            return root;
        });
        platform::Content::RegisterTemplate(NotebookName, [] {
            auto root = platform::GameObject::Create(NotebookName, platform::TransformKind::Rect);
            root->SetActive(false);
            // A plain BaseWindow is enough for the notebook, because the cases ask whether it is
            // open and not what it displays.
            root->AddComponent<game::BaseWindow>()->ID = NotebookName;
            return root;
        });
    };
    return config;
}

class CameraFocus : public ::testing::Test {
protected:
    CameraFocus() : runtime(Config()) {}

    void SetUp() override {
        ASSERT_TRUE(platform::dialogue::DialogueManager::Instance().LoadDatabase(Database));
        platform::SceneManager::LoadScene(Here);
        runtime.Step();
        // A static flag that outlives the fixture, which is why TearDown sets it back to false.
        game::Contexts::set_IsAddressablesInitialized(true);
        root->shared()->SetLoading(nullptr);
        root->character()->Init();
        root->playerData()->ReplaceActiveLocation(Here);

        auto cameraObject = platform::GameObject::Create("Camera");
        camera = cameraObject->AddComponent<platform::Camera>();
        camera->orthographic = true;
        // Size 3 at the start and a lower limit of 1 leave the final focus size of 2 strictly
        // between them, so the limit cannot cut the zoom short and a zoom that did nothing is
        // visible.
        camera->orthographicSize = 3.0f;
        camera->transform()->set_position(CameraStart);
        root->input()->ReplaceCamera(camera);
        game::InputParameters parameters;
        parameters.minOrtho = 1.0f;
        root->input()->ReplaceInputParameters(parameters);

        game::WindowsConfig config;
        for (auto [name, type] : {std::pair{TaskWindowName, game::WindowType::TaskWindow},
                                  std::pair{NotebookName, game::WindowType::NotebookWindow}}) {
            game::WindowProperties properties;
            properties.name = name;
            properties.type = type;
            properties.assetReference.key = name;
            config.windows.push_back(properties);
        }
        windows = game::WindowsController::Create(std::move(config));

        auto heroine = platform::GameObject::Create("Vexa");
        // Kept inactive until the navigation component has its agent, so the object does not
        // become active with that field empty.
        heroine->SetActive(false);
        // The heroine has no parent, so her local position is also her world position, the one the
        // cases expect.
        heroine->transform()->set_localPosition(HeroineAt);
        auto navigation = heroine->AddComponent<game::Meta::Characters::NavigationComponent>();
        navigation->agent = heroine->AddComponent<platform::NavMeshAgent>();
        heroine->SetActive(true);
        player = root->character()->CreateEntity();
        // A Character request finds her by this name, so it has to match the value used in the
        // cases.
        player->AddName("Vexa");
        player->AddState(game::Meta::Characters::State::UnderPlayerControl, game::Meta::Characters::State::Idle);
        player->AddNavigation(navigation);

        auto fountain = platform::GameObject::Create("Fountain");
        fountain->transform()->set_position(FountainAt);
        game::WorldEntity* object = root->world()->CreateEntity();
        // The id is what a WorldObject request and the decoration order name; the place comes from
        // the view's transform.
        object->AddID("fountain");
        object->AddCustomizable({});
        object->AddView(fountain);
    }
    void TearDown() override {
        // The driver is let go before the feature is torn down, so no later frame can run it. A
        // case that never calls Build leaves the handle empty, hence the check.
        if (driver) driver->feature = nullptr;
        feature.TearDown();
        game::Contexts::set_IsAddressablesInitialized(false);
    }

    // The systems as the input feature orders them: position, zoom, then the focus.
    void Populate(game::Feature& systems, const platform::Ref<game::CameraFocusSystem>& system) {
        systems.Add(platform::MakeRef<game::CameraPositionSystem>(root));
        systems.Add(platform::MakeRef<game::CameraZoomSystem>(root));
        // Because the focus comes last, a request taken up in one frame is seen by the position
        // system in the next. Cases therefore step two frames before they look at the camera;
        // another order here would shift those counts.
        systems.Add(system);
    }
    void Build(bool activate = true) {
        focus = platform::MakeRef<game::CameraFocusSystem>(root);
        Populate(feature, focus);
        feature.Initialize();
        if (activate) feature.ActivateReactiveSystems();
        // Created after Initialize, so the first frame the driver passes on reaches a feature that
        // is already set up.
        driver = platform::GameObject::Create("Driver")->AddComponent<FeatureDriver>();
        driver->feature = &feature;
    }
    // Builds and lets the activation's own default focus pass, so that each case starts calm.
    void BuildCalm() {
        Build();
        // Covers the 50 ms wait after activation and the one-second zoom, 1.05 s together, with
        // time to spare. Without it the default focus would still hold its important action when
        // the case makes its own request.
        runtime.StepSeconds(1.5);
        // The default focus has moved the camera to a quest or to the heroine, so the position is
        // put back for the case to measure from.
        camera->transform()->set_position(CameraStart);
    }

    // Makes the quest without an icon, as the cases that wait for the marker need. The context
    // owns the entity; the pointer is valid until someone destroys it.
    game::MetaDataEntity* Quest(const std::string& name, const std::string& scene) {
        game::MetaDataEntity* quest = root->metaData()->CreateEntity();
        quest->AddQuestName(name);
        quest->AddQuestScene(scene);
        return quest;
    }
    Handle<RecordingMarker> AddIcon(game::MetaDataEntity* quest) {
        auto object = platform::GameObject::Create("Marker", platform::TransformKind::Rect);
        // The marker goes on the object before the icon is added to the quest, so whoever reacts
        // to the new icon finds the component there.
        auto marker = object->AddComponent<RecordingMarker>();
        quest->AddQuestIcon(object, QuestAt);
        return marker;
    }
    // Merely puts the request on the metadata context; the camera does not move until frames are
    // run.
    void Request(FocusTarget target, const std::string& value) { root->metaData()->ReplaceFocus(target, value); }
    void RequestWith(FocusTarget target, const std::string& value, FocusBehaviourType type) {
        // The behaviour is in place before the request is raised, and both are there when the next
        // frame runs the focus system.
        root->metaData()->ReplaceFocusBehaviour(type, 0.0f);
        Request(target, value);
    }
    Vector3 Position() const { return camera->transform()->position(); }
    // True for an important action from whatever source, the "cs" of some cases included. It
    // speaks for the focus alone only while no case has added one of its own.
    bool Focusing() { return root->metaData()->IsImportantAction(); }
    // None stands for no request at all, so a dropped or finished request and one still waiting
    // can be compared in a single expectation.
    FocusTarget Pending() { return root->metaData()->hasFocus() ? root->metaData()->focus()->target : FocusTarget::None; }
    bool Open(game::WindowType type) {
        Handle<game::BaseWindow> window;
        // The handle is needed for the call but dropped; cases that want the window itself ask the
        // controller directly.
        return windows->GetWindowInstance(type, window);
    }

    // Declared first, so it is built before the shared contexts are fetched and outlives the other
    // members when the fixture is destroyed.
    platform::harness::TestRuntime runtime;
    platform::Ref<game::Contexts> root = game::Contexts::sharedInstance();
    Handle<platform::Camera> camera;
    Handle<game::WindowsController> windows;
    game::CharacterEntity* player = nullptr;
    game::Feature feature;
    platform::Ref<game::CameraFocusSystem> focus;
    Handle<FeatureDriver> driver;
};

TEST_F(CameraFocus, EachTargetSendsTheCameraToItsPlaceAndAnUnknownOneToTheOrigin) {
    Quest("q/here", Here);
    Quest("q/away", Away);
    BuildCalm();
    struct Case {
        const char* label;
        FocusTarget target;
        const char* value;
        Vector3 expected;
    };
    const std::vector<Case> cases = {
        {"quest of here", FocusTarget::Quest, "q/here", {QuestAt.x, QuestAt.y, CameraStart.z}},
        {"the heroine", FocusTarget::Character, "Vexa", {HeroineAt.x, HeroineAt.y, CameraStart.z}},
        {"world object", FocusTarget::WorldObject, "fountain", {FountainAt.x, FountainAt.y, CameraStart.z}},
        // Another location's quest looks for a character of that name; there is none.
        {"quest of another location", FocusTarget::Quest, "q/away", Origin},
        {"unknown quest", FocusTarget::Quest, "q/nowhere", Origin},
        {"unknown character", FocusTarget::Character, "Nobody", Origin},
        {"unknown object", FocusTarget::WorldObject, "statue", Origin},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Starting each case away from the origin gives the Origin expectations their meaning: an
        // unknown target must move the camera from (1, 1) to (0, 0), not leave it where it was.
        camera->transform()->set_position(CameraStart);
        Request(c.target, c.value);
        runtime.StepFrames(2);  // focused in the first frame, moved in the next
        EXPECT_EQ(Position(), c.expected);
        EXPECT_EQ(Pending(), FocusTarget::None);
        EXPECT_TRUE(Focusing());  // the zoom runs for an unknown target as well
        // Outlasts the one-second zoom, so the hold is released and the next case begins without
        // an important action.
        runtime.StepSeconds(1.1);
        EXPECT_FALSE(Focusing());
    }
}

TEST_F(CameraFocus, TheZoomHoldsCameraFocusForExactlyItsSecondAndEndsAtTheTarget) {
    Quest("q/here", Here);
    BuildCalm();
    Request(FocusTarget::Quest, "q/here");
    runtime.Step();
    ASSERT_TRUE(Focusing());
    EXPECT_TRUE(root->metaData()->importantActionSources()->sources->Contains("CameraFocus"));
    std::vector<float> sizes;
    // Counts the frame already stepped above, after which the hold was seen for the first time.
    int heldFrames = 1;
    // The bound of 200 ends the loop should the hold never be released; the count below then fails
    // instead of the test hanging. With 49 held frames the loop runs 49 times: 48 held frames and
    // the one that releases.
    while (Focusing() && heldFrames < 200) {
        runtime.Step();
        sizes.push_back(camera->orthographicSize);
        if (Focusing()) ++heldFrames;
    }
    // 0.02 s frames, the first step taken in the frame that started it: the second is up, and
    // the hold released, in its 50th frame, so it is seen held after 49 of them.
    EXPECT_EQ(heldFrames, 49);
    ASSERT_GE(sizes.size(), 2u);
    EXPECT_LT(sizes.front(), 3.0f);
    // Equal neighbours are allowed, because an eased zoom may stand still for a frame. A size that
    // grows again is not.
    for (size_t i = 1; i < sizes.size(); ++i) EXPECT_LE(sizes[i], sizes[i - 1]);
    // The zoom system runs before the focus in a frame, so the last value the focus sets can reach
    // the camera one frame after the release.
    runtime.Step();
    EXPECT_FLOAT_EQ(camera->orthographicSize, 2.0f);
}

TEST_F(CameraFocus, TheZoomFindsTheCameraEntityAnewAtEachStep) {
    Quest("q/here", Here);
    BuildCalm();
    Request(FocusTarget::Quest, "q/here");
    // 0.1 s into a zoom of one second, so plenty of it is left when the entity disappears.
    runtime.StepFrames(5);
    // The location ends: its input entities go, and a new camera entity takes the camera.
    root->input()->cameraEntity()->Destroy();
    // One frame with no camera entity at all: the running zoom has to get through it without
    // stopping or touching the destroyed entity.
    runtime.Step();
    root->input()->ReplaceCamera(camera);
    runtime.StepFrames(3);
    // The new entity was given just the camera by this test, so a zoom value on it shows that the
    // running focus looked the entity up again. Nine frames, or 0.18 s, have passed, hence a value
    // between 3 and 2.
    ASSERT_TRUE(root->input()->cameraEntity()->hasCameraZoom());
    const float midway = root->input()->cameraEntity()->cameraZoom()->value;
    EXPECT_LT(midway, 3.0f);
    EXPECT_GT(midway, 2.0f);
    // More than the 0.82 s still left, so the zoom ends on the new entity and releases its hold.
    runtime.StepSeconds(1.0);
    EXPECT_FLOAT_EQ(root->input()->cameraEntity()->cameraZoom()->value, 2.0f);
    EXPECT_FALSE(Focusing());
}

TEST_F(CameraFocus, ARandomQuestRequestTakesSomeQuestAndWithNoneKeepsRandomAndGoesToTheOrigin) {
    BuildCalm();
    Request(FocusTarget::Quest, "random");
    runtime.StepFrames(2);
    EXPECT_EQ(Position(), Origin);  // no quest, no character "random": the camera goes to the origin

    // Lets the first zoom release its hold before the second request is made.
    runtime.StepSeconds(1.1);
    // With a single quest in the context the random choice has one possible result, which is what
    // lets the test name the position and the marker.
    game::MetaDataEntity* quest = Quest("q/here", Here);
    Handle<RecordingMarker> marker = AddIcon(quest);
    // The chosen name replaces "random" in the request itself, so the behaviour opens that quest.
    RequestWith(FocusTarget::Quest, "random", FocusBehaviourType::FocusOnTaskBehaviour);
    runtime.StepFrames(3);
    EXPECT_EQ(Position(), (Vector3{QuestAt.x, QuestAt.y, CameraStart.z}));
    // The window opens some time after the camera has arrived, so the test waits for the marker to
    // be told instead of counting frames. A timeout shows up in the expectations that follow.
    runtime.RunUntil([&] { return !marker->windows.empty(); }, 100);
    EXPECT_TRUE(Open(game::WindowType::TaskWindow));
    EXPECT_EQ(marker->windows.size(), 1u);
    // The behaviour is used up with its request; if it stayed, a later plain request would open a
    // window too.
    EXPECT_FALSE(root->metaData()->hasFocusBehaviour());
}

TEST_F(CameraFocus, ABlockedRequestIsDroppedButTheSameRequestPendingAtActivationIsHonoured) {
    Quest("q/here", Here);
    BuildCalm();
    // The notebook is not closed again in this test, so it is also open during the cases below.
    // That is what makes the first of them the same situation with the opposite result.
    windows->Show(NotebookName);
    runtime.StepFrames(2);
    ASSERT_TRUE(Open(game::WindowType::NotebookWindow));
    Request(FocusTarget::Quest, "q/here");
    runtime.StepFrames(2);
    // Dropped means that the request is gone although the camera has not moved; it does not come
    // back when the window closes.
    EXPECT_EQ(Position(), CameraStart);
    EXPECT_EQ(Pending(), FocusTarget::None);
    EXPECT_FALSE(Focusing());

    struct Case {
        const char* label;
        bool importantAction;
        Vector3 expected;
        FocusTarget left;
    };
    // An open window does not stop a request found at activation, but a running important action
    // does, and then the request is kept instead of dropped.
    const std::vector<Case> cases = {
        {"window open", false, {QuestAt.x, QuestAt.y, CameraStart.z}, FocusTarget::None},
        {"a cut-scene runs", true, CameraStart, FocusTarget::Quest},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        camera->transform()->set_position(CameraStart);
        // While the reactive systems are inactive the new request is not collected as a change, so
        // it is still pending when the activation looks for it.
        feature.DeactivateReactiveSystems();  // a board scene is open
        Request(FocusTarget::Quest, "q/here");
        if (c.importantAction) root->metaData()->AddImportantAction("cs");
        feature.ActivateReactiveSystems();
        runtime.StepFrames(2);
        EXPECT_EQ(Pending(), FocusTarget::Quest);  // the 50 ms have not passed
        runtime.StepSeconds(0.1);
        EXPECT_EQ(Position(), c.expected);
        EXPECT_EQ(Pending(), c.left);
        // Takes "cs" away so that it cannot block what follows; the time after it lets the first
        // case's zoom run out.
        root->metaData()->RemoveAllImportantActions();
        runtime.StepSeconds(1.1);
    }

    // Put to sleep again within the 50 ms: the request waits for the next activation.
    camera->transform()->set_position(CameraStart);
    feature.DeactivateReactiveSystems();
    Request(FocusTarget::Quest, "q/here");
    feature.ActivateReactiveSystems();
    // One frame is 0.02 s, well inside the 50 ms.
    runtime.StepFrames(1);
    feature.DeactivateReactiveSystems();
    // Long enough for the interrupted wait to have run out, so an unmoved camera shows that
    // sleeping cancelled it and did not merely delay it.
    runtime.StepSeconds(0.1);
    EXPECT_EQ(Position(), CameraStart);
    EXPECT_EQ(Pending(), FocusTarget::Quest);
    feature.ActivateReactiveSystems();
    runtime.StepSeconds(0.1);
    EXPECT_EQ(Position(), (Vector3{QuestAt.x, QuestAt.y, CameraStart.z}));
    EXPECT_EQ(Pending(), FocusTarget::None);
}

TEST_F(CameraFocus, ActivationLooksAtTheHeroineOnArrivalOrWithoutQuestsHereElseAtAQuestOfHere) {
    struct Case {
        const char* label;
        bool fromOtherScene;
        bool questHere;
        Vector3 expected;
    };
    const std::vector<Case> cases = {
        {"arrived from another scene", true, true, {HeroineAt.x, HeroineAt.y, CameraStart.z}},
        {"plain start with a quest here", false, true, {QuestAt.x, QuestAt.y, CameraStart.z}},
        {"plain start, quests elsewhere only", false, false, {HeroineAt.x, HeroineAt.y, CameraStart.z}},
    };
    // This test does not call Build, since the first focus after activation is its subject and
    // each case needs a feature of its own.
    driver = platform::GameObject::Create("Driver")->AddComponent<FeatureDriver>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Present in every case, so the heroine is chosen for want of a quest here, not for want
        // of quests.
        std::vector<game::MetaDataEntity*> quests = {Quest("q/away", Away)};
        if (c.questHere) quests.push_back(Quest("q/here", Here));
        // Has to be on the player before Initialize, because the system already answers
        // FromOtherScene directly after it.
        if (c.fromOtherScene) player->ReplaceFromScene(Away);
        camera->transform()->set_position(CameraStart);
        game::Feature location;
        auto system = platform::MakeRef<game::CameraFocusSystem>(root);
        Populate(location, system);
        location.Initialize();
        EXPECT_EQ(system->FromOtherScene(), c.fromOtherScene);
        location.ActivateReactiveSystems();
        driver->feature = &location;
        // 0.04 s, still short of the wait.
        runtime.StepFrames(2);
        EXPECT_EQ(Position(), CameraStart);  // 50 ms first
        runtime.StepSeconds(0.1);
        EXPECT_EQ(Position(), c.expected);
        // The arrival is used up by the first focus, so a later activation of the same system
        // would not count as one.
        EXPECT_FALSE(system->FromOtherScene());
        runtime.StepSeconds(1.1);
        // The feature is local to this pass of the loop; the driver must drop it before it is torn
        // down and destroyed.
        driver->feature = nullptr;
        location.TearDown();
        // Some cases never had the component, so it is removed only when there. Left on the
        // player, it would turn the next case into an arrival.
        if (player->hasFromScene()) player->RemoveFromScene();
        for (game::MetaDataEntity* quest : quests) quest->Destroy();
    }
}

TEST_F(CameraFocus, BehavioursAreMadeByTheirFlagsNamesInDeclarationOrder) {
    EXPECT_TRUE(std::dynamic_pointer_cast<game::FocusOnTaskBehaviour>(
        game::FocusBehaviours::CreateBehaviour("FocusOnTaskBehaviour")));
    EXPECT_TRUE(std::dynamic_pointer_cast<game::FocusOnDecorationQuestBehaviour>(
        game::FocusBehaviours::CreateBehaviour("FocusOnDecorationQuestBehaviour")));
    for (const char* name : {"None", "", "AFocusBehaviour", "focusOnTaskBehaviour"})
        EXPECT_FALSE(game::FocusBehaviours::CreateBehaviour(name)) << name;

    const game::FocusBehaviours none(FocusBehaviourType::None);
    EXPECT_TRUE(none.Behaviours().empty());
    // Given with the decoration flag first, yet the task behaviour must come first in the result:
    // the order is that of the declaration, not of the expression. None adds no entry, hence two.
    const game::FocusBehaviours both(FocusBehaviourType::FocusOnDecorationQuestBehaviour | FocusBehaviourType::None |
                                     FocusBehaviourType::FocusOnTaskBehaviour);
    ASSERT_EQ(both.Behaviours().size(), 2u);
    EXPECT_TRUE(std::dynamic_pointer_cast<game::FocusOnTaskBehaviour>(both.Behaviours()[0]));
    EXPECT_TRUE(std::dynamic_pointer_cast<game::FocusOnDecorationQuestBehaviour>(both.Behaviours()[1]));
}

TEST_F(CameraFocus, TheTaskBehaviourOpensTheNotebookForAnotherLocationAndTheMarkersWindowHere) {
    Quest("q/away", Away);
    Handle<RecordingMarker> marker = AddIcon(Quest("q/here", Here));
    BuildCalm();
    RequestWith(FocusTarget::Quest, "q/away", FocusBehaviourType::FocusOnTaskBehaviour);
    EXPECT_TRUE(runtime.RunUntil([&] { return Open(game::WindowType::NotebookWindow); }, 100));
    EXPECT_FALSE(Open(game::WindowType::TaskWindow));
    // Closing the window and waiting out the zoom clears both things that could block the next
    // request.
    windows->HideAllWindows();
    runtime.StepSeconds(1.5);

    RequestWith(FocusTarget::Quest, "q/here", FocusBehaviourType::FocusOnTaskBehaviour);
    runtime.RunUntil([&] { return !marker->windows.empty(); }, 100);
    EXPECT_TRUE(Open(game::WindowType::TaskWindow));
    ASSERT_EQ(marker->windows.size(), 1u);
    // The marker is handed the window that was opened, so the two sides work on the same instance.
    EXPECT_NE(dynamic_cast<game::TaskWindow*>(marker->windows[0]), nullptr);
    windows->HideAllWindows();
    runtime.StepSeconds(1.5);

    RequestWith(FocusTarget::Quest, "q/nowhere", FocusBehaviourType::FocusOnTaskBehaviour);
    runtime.StepSeconds(0.5);
    EXPECT_FALSE(Open(game::WindowType::TaskWindow));
    EXPECT_FALSE(Open(game::WindowType::NotebookWindow));
}

TEST_F(CameraFocus, TheTaskBehaviourWaitsForTheMarkerOnlyWhileItsQuestStandsHere) {
    // What happens while the behaviour waits, before the marker finally comes.
    enum class Meanwhile { Nothing, QuestGoneAndBack, PlayerLeftAndBack };
    struct Case {
        const char* label;
        Meanwhile meanwhile;
        bool blockedOnArrival;
        bool opens;
    };
    const std::vector<Case> cases = {
        {"the marker comes", Meanwhile::Nothing, false, true},
        {"the marker comes during a cut-scene", Meanwhile::Nothing, true, false},
        // Mended: once the quest is gone or the player has left, the wait ends for good.
        {"the quest is gone", Meanwhile::QuestGoneAndBack, false, false},
        {"the player moved to another location", Meanwhile::PlayerLeftAndBack, false, false},
    };
    BuildCalm();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        game::MetaDataEntity* quest = Quest("q/here", Here);
        RequestWith(FocusTarget::Quest, "q/here", FocusBehaviourType::FocusOnTaskBehaviour);
        runtime.StepSeconds(1.5);  // past the zoom: only the marker is missing
        EXPECT_FALSE(Open(game::WindowType::TaskWindow));
        if (c.meanwhile == Meanwhile::QuestGoneAndBack) {
            // The quest that comes back is a new entity under the same name. A behaviour still
            // waiting by name would take it up, so this case tells an ended wait from a patient
            // one.
            quest->Destroy();
            runtime.StepSeconds(0.3);
            quest = Quest("q/here", Here);
        } else if (c.meanwhile == Meanwhile::PlayerLeftAndBack) {
            // The quest itself stays; just the location changes and changes back. The 0.3 s
            // between give the wait time to notice before everything looks as it did at first.
            root->playerData()->ReplaceActiveLocation(Away);
            runtime.StepSeconds(0.3);
            root->playerData()->ReplaceActiveLocation(Here);
        }
        // Added before the marker, so the marker arrives while the action is running.
        if (c.blockedOnArrival) root->metaData()->AddImportantAction("cs");
        Handle<RecordingMarker> marker = AddIcon(quest);
        runtime.StepSeconds(0.5);
        EXPECT_EQ(Open(game::WindowType::TaskWindow), c.opens);
        EXPECT_EQ(marker->windows.size(), c.opens ? 1u : 0u);
        root->metaData()->RemoveAllImportantActions();
        windows->HideAllWindows();
        runtime.StepSeconds(1.0);
        // The next case needs a quest without an icon, and two entities named q/here would make it
        // unclear which one is found.
        quest->Destroy();
    }
}

TEST_F(CameraFocus, TheDecorationBehaviourOpensTheTaskWindowOnTheSavedOrder) {
    auto config = platform::MakeRef<game::TrackableConfig>();
    // Has to equal the id of the world object made in SetUp, which the request below names as
    // well.
    config->DecorationOrder->WorldObject = "fountain";
    config->DecorationOrder->State = 2;
    config->DecorationOrder->Scene = Here;
    config->DecorationOrder->Price = game::Resource(game::ResourceType::Coin, 40);
    root->shared()->ReplaceTrackableConfig(config);
    BuildCalm();
    RequestWith(FocusTarget::WorldObject, "fountain", FocusBehaviourType::FocusOnDecorationQuestBehaviour);
    runtime.StepFrames(2);
    EXPECT_EQ(Position(), (Vector3{FountainAt.x, FountainAt.y, CameraStart.z}));
    Handle<game::BaseWindow> window;
    // The window may be there before its view, so the wait asks for both. The order of the two
    // conditions matters: the window is looked at only once the call has filled the handle.
    ASSERT_TRUE(runtime.RunUntil([&] { return windows->GetWindowInstance(game::WindowType::TaskWindow, window) &&
                                              dynamic_cast<game::TaskWindow*>(window.Get())->GetView(); },
                                 100));
    auto* view = dynamic_cast<game::DecorationTaskView*>(dynamic_cast<game::TaskWindow*>(window.Get())->GetView().get());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->taskName, "Decoration");
    EXPECT_EQ(view->Order(), config->DecorationOrder);
}

}  // namespace
