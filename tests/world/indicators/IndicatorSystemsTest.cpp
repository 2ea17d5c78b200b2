// The location's indicator systems: hiding under important windows and actions, the markers to
// unlocked neighbours, the list kept current, re-placing on camera moves and the walk to a
// tapped indicator.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "content/ui/SampleIndicators.h"
#include "content/world/SampleNavMesh.h"
#include "core/Contexts.h"
#include "core/contexts/CharacterContext.h"
#include "core/contexts/GameUIContext.h"
#include "core/contexts/InputContext.h"
#include "core/contexts/MetaDataContext.h"
#include "core/helpers/LocationsHelper.h"
#include "platform/content/Content.h"
#include "platform/device/Application.h"
#include "platform/harness/TestRuntime.h"
#include "platform/log/Log.h"
#include "platform/nav/NavMesh.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Canvas.h"
#include "tests/support/IndicatorCanvas.h"
#include "ui/config/MetaLinks.h"
#include "ui/elements/BasePanel.h"
#include "ui/elements/GlobalUI.h"
#include "ui/indicators/IndicatorView.h"
#include "ui/indicators/IndicatorsView.h"
#include "core/world/Land.h"
#include "world/characters/CharacterView.h"
#include "world_loops/WorldFeatures.h"
#include "world/characters/NavigationComponent.h"
#include "world_ui/decorations/ChangeSceneButton.h"
#include "world/objects/IndicatorToggleSystem.h"
#include "world/objects/IndicatorUpdateSystem.h"
#include "world/objects/IndicatorsPositionSystem.h"
#include "world/objects/InitializeChangeSceneMarkers.h"
#include "world/objects/MoveToIndicatorSystem.h"
#include "world/objects/WindowsIndicatorToggleSystem.h"

namespace {

using game::IndicatorType;
using game::IndicatorView;
using platform::Handle;
using platform::Vector3;

// A windows controller that does nothing. Being a Behaviour as well, it can sit on a scene object
// and be held by a handle like a real one.
struct RecordingWindows : platform::Behaviour, game::IWindowsController {
    void Show(game::WindowType, std::function<void(game::IWindow*)>, game::WindowSource) override {}
    void HideAllWindows() override {}
};

// A 1080 by 1920 screen, one world unit to one pixel, the sample markers on an interactive canvas
// whose indicators view is the location's.
class IndicatorSystems : public ::testing::Test {
protected:
    // Camera, windows controller and sample indicators come first, then the canvas whose links
    // tell the game where indicators belong. A test can make indicators as soon as this has run.
    void SetUp() override {
        platform::Screen::Set(1080, 1920);
        camera = testsupport::InstallPixelCamera(root);

        windows = platform::GameObject::Create("Windows")->AddComponent<RecordingWindows>();
        root.gameUI()->RegisterWindowsController(Handle<game::IWindowsController>(windows.Get()));

        game::samples::RegisterSampleIndicators();
        globalUI = testsupport::InstallHintsGlobalUI();

        // The Rect kind is required: the transform is cast to RectTransform below without a check,
        // which would be invalid for a plain transform.
        auto canvasObject = platform::GameObject::Create("InteractiveCanvas", platform::TransformKind::Rect);
        canvasObject->AddComponent<platform::Canvas>();
        auto links = canvasObject->AddComponent<game::MetaLinks>();
        links->interactiveCanvasRect =
            Handle<platform::RectTransform>(static_cast<platform::RectTransform*>(canvasObject->transform()));
        list = canvasObject->AddComponent<game::IndicatorsView>();
        links->indicatorsView = list;
        // The links go into the context last, once the canvas rectangle and the list are filled
        // in, so whoever reads them finds both.
        root.metaData()->ReplaceMetaLinks(Handle<game::IMetaLinks>(links.Get()));
    }

    // Makes the indicator through the UI context as the game does. An indicator that could not be
    // made gives a null handle, so tests check the result before they use it.
    Handle<IndicatorView> Make(IndicatorType type, Vector3 point) {
        Handle<platform::GameObject> made = root.gameUI()->CreateIndicator(type, point);
        return made ? made->GetComponent<IndicatorView>() : nullptr;
    }
    // Looks at the active flag of the view's root object, which is what hiding switches. The flag
    // is the root's own, so an inactive parent would not change the answer.
    static bool Shown(const IndicatorView& view) { return view.root->gameObject()->activeSelf(); }

    platform::harness::TestRuntime runtime;
    platform::Ref<game::Contexts> contexts = game::Contexts::sharedInstance();
    // Bound to the object that the handle above holds, so it has to be declared after it; members
    // are initialised in declaration order.
    game::Contexts& root = *contexts;
    Handle<platform::Camera> camera;
    Handle<RecordingWindows> windows;
    Handle<game::GlobalUI> globalUI;
    Handle<game::IndicatorsView> list;
    // The exits the markers were given, in marker order.
    std::vector<std::string> Exits(const std::vector<Handle<platform::GameObject>>& icons) const {
        // Gone icons and icons without an exit are left out, so a marker that lost its exit shows
        // up as a shorter list.
        std::vector<std::string> scenes;
        for (const Handle<platform::GameObject>& icon : icons)
            if (auto exit = icon ? icon->GetComponent<game::ChangeSceneButton>() : nullptr) scenes.push_back(exit->Data().Scene);
        return scenes;
    }
};

// Both toggles over one set of indicators: a task, a building, a decoration and a task that
// refuses to hide. Each step changes the window or the actions and runs both systems.
TEST_F(IndicatorSystems, ImportantWindowsAndActionsHideWhatMayHide) {
    // Both systems exist before the first change, so each step's change is there for them to pick
    // up when they run.
    game::WindowsIndicatorToggleSystem windowsToggle(contexts);
    game::IndicatorToggleSystem actionsToggle(contexts);
    Handle<IndicatorView> task = Make(IndicatorType::Task, {0, 0, 0});
    Handle<IndicatorView> building = Make(IndicatorType::Building, {100, 0, 0});
    Handle<IndicatorView> decoration = Make(IndicatorType::Building, {200, 0, 0});
    Handle<IndicatorView> stuck = Make(IndicatorType::Task, {300, 0, 0});
    ASSERT_TRUE(task && building && decoration && stuck);
    // The type is changed on the finished view, so the toggles have to go by the view's present
    // type and not by the one it was created with.
    decoration->indicatorType = IndicatorType::Decoration;
    stuck->set_IsFinished(true);  // a marker on its way out cannot hide

    struct Step {
        const char* label;
        std::function<void()> change;
        bool task, building, decoration;  // shown after the step
    };
    game::GameUIContext& ui = *root.gameUI();
    game::MetaDataContext& meta = *root.metaData();
    // The flag of an important window hides or shows everything but the excepted type, and that
    // type gets the opposite. (true, Decoration) leaves just decorations, (false, Decoration)
    // brings the others back and hides decorations, and None excepts nothing. Actions spare
    // decorations as well.
    const std::vector<Step> steps = {
        {"an important window excepting decorations", [&] { ui.ReplaceImportantWindow(true, IndicatorType::Decoration); },
         false, false, true},
        {"replaced by (false, Decoration)", [&] { ui.ReplaceImportantWindow(false, IndicatorType::Decoration); }, true, true,
         false},
        {"(true, None) hides all", [&] { ui.ReplaceImportantWindow(true, IndicatorType::None); }, false, false, false},
        {"(false, None) shows all", [&] { ui.ReplaceImportantWindow(false, IndicatorType::None); }, true, true, true},
        {"an important action starts", [&] { meta.AddImportantAction("A"); }, false, false, true},
        {"a second starts and the first ends",
         [&] {
             // B is added before A is removed, so there is no moment without an important action
             // and the indicators must stay hidden.
             meta.AddImportantAction("B");
             meta.RemoveImportantAction("A");
         },
         false, false, true},
        {"the last one ends", [&] { meta.RemoveImportantAction("B"); }, true, true, true},
        {"decorations hidden by a window stay hidden through an action",
         [&] {
             // The window system runs inside the step so that the decoration is already hidden
             // when the action comes. C starts and ends before the action system runs, and that
             // must not bring the decoration back.
             ui.ReplaceImportantWindow(false, IndicatorType::Decoration);
             windowsToggle.Execute();
             meta.AddImportantAction("C");
             meta.RemoveImportantAction("C");
         },
         true, true, false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.label);
        step.change();
        windowsToggle.Execute();
        actionsToggle.Execute();
        EXPECT_EQ(Shown(*task), step.task);
        EXPECT_EQ(Shown(*building), step.building);
        EXPECT_EQ(Shown(*decoration), step.decoration);
        // Checked after each step: a finished marker keeps its root active whatever the windows
        // and actions ask for.
        EXPECT_TRUE(Shown(*stuck));
    }
}

TEST_F(IndicatorSystems, AHideTakesTheQuestHintArrowAlongAndAGoneViewIsLoggedAndSkipped) {
    game::WindowsIndicatorToggleSystem windowsToggle(contexts);
    Handle<IndicatorView> task = Make(IndicatorType::Task, {0, 0, 0});
    Handle<platform::GameObject> arrow = globalUI->QuestHintArrow();
    ASSERT_TRUE(task && arrow);
    arrow->SetActive(true);
    // An entity whose view handle is empty, as after its object has gone. The system meets it in
    // the same pass as the task and must get past it to hide the task.
    game::GameUIEntity* orphan = root.gameUI()->CreateEntity();
    orphan->AddIndicatorView(Handle<game::IIndicatorView>());

    platform::LogCapture capture;
    root.gameUI()->ReplaceImportantWindow(true, IndicatorType::None);
    windowsToggle.Execute();
    EXPECT_FALSE(Shown(*task));
    EXPECT_FALSE(arrow->activeSelf());
    EXPECT_TRUE(capture.Contains(platform::LogType::Warning, "indicatorView is null"));

    // A removed window state leaves nothing to read; the indicators stay as they are.
    root.gameUI()->RemoveImportantWindow();
    // With the component removed there is no flag to act on, so running the system again must not
    // show the task.
    windowsToggle.Execute();
    EXPECT_FALSE(Shown(*task));

    // Without a live view, IndicatorActivator only logs.
    game::IndicatorToggleSystem::IndicatorActivator(orphan, false);
    // The second argument says whether to hide: false shows the task that the window had hidden,
    // while the same call on the orphan above changes nothing.
    game::IndicatorToggleSystem::IndicatorActivator(task->Entity(), false);
    EXPECT_TRUE(Shown(*task));
}

TEST_F(IndicatorSystems, OnlyUnlockedNeighboursGetMarkersWhichGoWithTheLoop) {
    // A neighbour is unlocked by a variable named after its scene with "SceneUnlocked" behind it,
    // so "Park" depends on "ParkSceneUnlocked".
    auto variables = platform::MakeRef<game::InMemoryDialogueVariables>();
    variables->Set("ParkSceneUnlocked", true);
    variables->Set("LakeSceneUnlocked", true);
    variables->Set("CaveSceneUnlocked", false);
    game::DialogueVariableSource::Set(variables);
    auto land = platform::GameObject::Create("Land")->AddComponent<game::Meta::World::Land>();
    // The first field is where the marker stands and the last one the scene it leads to. The
    // locked Cave lies between the two open scenes, so the test sees that it is skipped and that
    // the order of the rest holds.
    land->NextScenes = {{{100, 0, 0}, {}, {}, {}, "Park"}, {{200, 0, 0}, {}, {}, {}, "Cave"}, {{300, 0, 0}, {}, {}, {}, "Lake"}};
    // The land has to be in the context before the markers are initialised, as they are made from
    // its list of next scenes.
    root.input()->ReplaceLand(land);

    game::InitializeChangeSceneMarkers markers(contexts);
    markers.Initialize();
    ASSERT_EQ(markers.Icons().size(), 2u);
    EXPECT_EQ(Exits(markers.Icons()), (std::vector<std::string>{"Park", "Lake"}));
    EXPECT_EQ(markers.Icons()[0]->GetComponent<IndicatorView>()->AnchorPosition, (Vector3{100, 0, 0}));
    EXPECT_EQ(markers.Icons()[1]->GetComponent<IndicatorView>()->AnchorPosition, (Vector3{300, 0, 0}));
    EXPECT_EQ(markers.Icons()[1]->GetComponent<IndicatorView>()->GetIndicatorType(), IndicatorType::ChangeScene);

    // A copy of the handles, because tear-down empties the system's own list and the test still
    // needs to see that the objects are gone.
    const std::vector<Handle<platform::GameObject>> icons = markers.Icons();
    markers.TearDown();
    // Destruction takes effect with the next step; after it the handles read as empty.
    runtime.Step();
    for (const auto& icon : icons) EXPECT_FALSE(icon);
    EXPECT_TRUE(markers.Icons().empty());
    markers.TearDown();  // a second tear-down has nothing left to destroy
}

// The feature as the location loop runs it: markers made at start join the list in the first
// frame, hide under an important window, and go at tear-down.
TEST_F(IndicatorSystems, TheFeatureMakesListsHidesAndRemovesTheMarkers) {
    auto variables = platform::MakeRef<game::InMemoryDialogueVariables>();
    variables->Set("ParkSceneUnlocked", true);
    variables->Set("LakeSceneUnlocked", true);
    game::DialogueVariableSource::Set(variables);
    auto land = platform::GameObject::Create("Land")->AddComponent<game::Meta::World::Land>();
    land->NextScenes = {{{100, 0, 0}, {}, {}, {}, "Park"}, {{300, 0, 0}, {}, {}, {}, "Lake"}};
    root.input()->ReplaceLand(land);

    game::IndicatorsFeature feature(contexts, "Indicators systems");
    // Makes the markers, but the list system has already read the indicators by then. The list
    // therefore stays empty until the first Execute notices the new ones.
    feature.Initialize();
    EXPECT_TRUE(list->Indicators().empty()) << "the list was built before the markers";
    feature.Execute();
    ASSERT_EQ(list->Indicators().size(), 2u);
    std::vector<Handle<platform::GameObject>> icons;
    // The list holds views, while Exits works on scene objects. A gone view is passed on as an
    // empty handle, which Exits skips.
    for (const Handle<IndicatorView>& view : list->Indicators()) icons.emplace_back(view ? view->gameObject() : nullptr);
    EXPECT_EQ(Exits(icons), (std::vector<std::string>{"Park", "Lake"}));

    root.gameUI()->ReplaceImportantWindow(true, IndicatorType::None);
    // One Execute of the feature is enough to carry the window's change through to the markers.
    feature.Execute();
    for (const auto& marker : list->Indicators()) EXPECT_FALSE(Shown(*marker));

    // Copied before tear-down so that the check at the end does not depend on what the list holds
    // afterwards.
    const std::vector<Handle<IndicatorView>> markers = list->Indicators();
    feature.TearDown();
    runtime.Step();
    for (const auto& marker : markers) EXPECT_FALSE(marker);
}

TEST_F(IndicatorSystems, TheListRebuildsWhenIndicatorsComeNotWhenTheyOnlyGo) {
    Handle<IndicatorView> first = Make(IndicatorType::Task, {0, 0, 0});
    game::IndicatorUpdateSystem update(contexts);
    // Takes in the indicator made before the system existed; later ones reach the list through
    // Execute.
    update.Initialize();
    EXPECT_EQ(list->Indicators().size(), 1u);

    Handle<IndicatorView> second = Make(IndicatorType::Building, {100, 0, 0});
    // Making an indicator does not touch the list by itself; it waits for the system's next run.
    EXPECT_EQ(list->Indicators().size(), 1u);
    update.Execute();
    EXPECT_EQ(list->Indicators().size(), 2u);

    platform::Object::Destroy(second->gameObject());
    // The step completes the destruction, so the system runs with the view really gone.
    runtime.Step();
    update.Execute();
    EXPECT_EQ(list->Indicators().size(), 2u) << "a removal alone leaves the list as it was";
    // The slot stays with an empty handle in it, so code that walks the list has to test each
    // entry before using it.
    EXPECT_FALSE(list->Indicators()[1]);

    // A frame in which one came and one went rebuilds, dropping the gone one.
    platform::Object::Destroy(first->gameObject());
    // The third indicator arrives in the same frame in which the first one goes. Its arrival
    // triggers the rebuild, and that also clears out the second one's empty slot, leaving one
    // entry of the former two.
    Handle<IndicatorView> third = Make(IndicatorType::Task, {200, 0, 0});
    runtime.Step();
    update.Execute();
    ASSERT_EQ(list->Indicators().size(), 1u);
    EXPECT_EQ(list->Indicators()[0].Get(), third.Get());
}

TEST_F(IndicatorSystems, ACameraPanRePlacesTheIndicatorsOncePerFrame) {
    Handle<IndicatorView> a = Make(IndicatorType::Task, {0, 0, 0});
    Handle<IndicatorView> b = Make(IndicatorType::Building, {100, 0, 0});
    int placedA = 0, placedB = 0;
    // The views announce each placement, so counting the announcements counts how often the system
    // placed them.
    a->OnPositionChanged += [&](platform::Vector2) { ++placedA; };
    b->OnPositionChanged += [&](platform::Vector2) { ++placedB; };

    game::IndicatorsPositionSystem positions(contexts);
    // Places the indicators without waiting for a camera change, which is why the counts in the
    // loop start from 1.
    positions.Activate();
    EXPECT_EQ(placedA, 1) << "activation places once";

    // A separate input entity carries the camera's position and zoom; changing its components is
    // what the system reacts to.
    game::InputEntity* cameraEntity = root.input()->CreateEntity();
    for (int frame = 1; frame <= 3; ++frame) {
        SCOPED_TRACE(frame);
        // Several camera changes within one frame, position and zoom alike.
        cameraEntity->ReplaceCameraPosition(Vector3{10.0f * frame, 0, -10});
        cameraEntity->ReplaceCameraPosition(Vector3{10.0f * frame + 5, 0, -10});
        cameraEntity->ReplaceCameraZoom(1.0f + 0.1f * frame);
        // Three changes were made since the last run, yet each indicator is placed once: after
        // frame 2 the count is 3, made up of the activation and two frames.
        positions.Execute();
        EXPECT_EQ(placedA, 1 + frame);
        EXPECT_EQ(placedB, 1 + frame);
    }
    // Nothing has changed since the last run, so the count stays at 1 + 3 = 4.
    positions.Execute();
    EXPECT_EQ(placedA, 4) << "a still camera places nothing";
}

TEST_F(IndicatorSystems, ATappedIndicatorWalksTheHeroineThereAndTurnsHerWhateverTheWalkReports) {
    using game::Meta::Characters::State;
    root.character()->Init();  // the loop's set-up starts the name index the heroine is found by
    game::CharacterEntity* heroine = root.character()->CreateEntity();
    heroine->AddName("Heroine");
    // The heroine is the character under player control. She has no view and no navigation here,
    // so the walk goes straight to its target with no warp before it.
    heroine->AddState(State::UnderPlayerControl, State::UnderPlayerControl);
    game::MoveToIndicatorSystem move(contexts);

    // The stand is where she walks to and the anchor what she looks at afterwards. The turn is the
    // difference, (7 - 4, 6 - 2) = (3, 4), and is not brought to unit length.
    const Vector3 stand{4, 2, 0}, anchor{7, 6, 0};
    root.input()->ReplaceTapIndicator(stand, anchor);
    move.Execute();
    ASSERT_TRUE(heroine->hasPosition());
    EXPECT_EQ(heroine->position()->targets, (std::deque<Vector3>{stand}));
    EXPECT_FALSE(heroine->hasRotation()) << "the turn waits for the walk";

    // The walk is reported as broken off, not as done, and she must turn all the same. The test
    // calls the callback itself because no walking system runs here.
    heroine->position()->action(game::MoveCompleteStatus::Break);
    ASSERT_TRUE(heroine->hasRotation());
    EXPECT_EQ(heroine->rotation()->direction, anchor - stand);
    EXPECT_FLOAT_EQ(heroine->rotation()->duration, 0.3f);
    EXPECT_EQ(heroine->navigationAction()->action, game::NavigationAction::Rotate);

    // A tap replaced before the system ran still counts once; a removed one not at all.
    heroine->RemoveRotation();
    root.input()->ReplaceTapIndicator(Vector3{1, 1, 0}, Vector3{2, 2, 0});
    root.input()->ReplaceTapIndicator(Vector3{3, 3, 0}, Vector3{5, 5, 0});
    move.Execute();
    // Just the last tap counts: one target, (3, 3), with nothing left of the tap it replaced.
    EXPECT_EQ(heroine->position()->targets, (std::deque<Vector3>{Vector3{3, 3, 0}}));
    root.input()->ReplaceTapIndicator(Vector3{8, 8, 0}, Vector3{9, 9, 0});
    root.input()->RemoveTapIndicator();
    // The tap was removed before the system ran, so there is nothing to walk to and the target
    // from the previous tap remains.
    move.Execute();
    EXPECT_EQ(heroine->position()->targets, (std::deque<Vector3>{Vector3{3, 3, 0}}));

    // A walk that ends after the heroine's entity went, its slot perhaps taken by another
    // character, turns nobody.
    root.input()->ReplaceTapIndicator(Vector3{6, 6, 0}, Vector3{7, 7, 0});
    move.Execute();
    // The callback is copied because it lives in the component that is destroyed with the
    // heroine's entity on the next line.
    const auto ending = heroine->position()->action;
    heroine->Destroy();
    game::CharacterEntity* other = root.character()->CreateEntity();
    other->AddName("Other");
    // The callback has to notice that its heroine no longer exists. If it trusted a kept entity
    // pointer, it could turn the character that now uses the same slot.
    ending(game::MoveCompleteStatus::Success);
    EXPECT_FALSE(other->hasRotation());
}

// The heroine on the sample mansion's mesh, out of view at the far end of the path from the
// tapped indicator: the camera shows x 10 +- 2.04 around y 2.
TEST(TapIndicatorWalk, AFarHeroineIsWarpedIntoViewWalkedThereAndThenTurned) {
    platform::harness::TestRuntime runtime;
    platform::Ref<game::Contexts> contexts = game::Contexts::sharedInstance();
    [[maybe_unused]] platform::NavMeshDataInstance mesh = game::samples::AddMansionNavMesh();  // on the world while held
    // On a square screen the half width equals the orthographic size of 2, so the picture reaches
    // from x 8 to 12.
    platform::Screen::Set(1000, 1000);
    auto cameraObject = platform::GameObject::Create("Main Camera");
    cameraObject->set_tag("MainCamera");
    cameraObject->transform()->set_position({10.0f, 2.0f, -10.0f});
    cameraObject->AddComponent<platform::Camera>()->orthographicSize = 2.0f;

    Handle<game::Meta::Characters::NavigationComponent> walker = game::samples::BuildSampleWalker("Heroine", {1, 2, 0});
    auto view = walker->gameObject()->AddComponent<game::Meta::Characters::CharacterView>();
    view->navigation = walker;
    // Set by hand to agree with the heroine's place: x 1 lies well to the left of the view's edge
    // at 8.
    view->isCharacterVisible = false;
    contexts->character()->Init();
    game::CharacterEntity* heroine = contexts->character()->CreateEntity();
    heroine->AddName("Heroine");
    heroine->AddState(game::Meta::Characters::State::UnderPlayerControl, game::Meta::Characters::State::Idle);
    heroine->AddView(Handle<game::ObjectView>(view.Get()));
    // View and navigation are both on the entity before the tap, so the system can see that she is
    // out of view and follow her path over the mesh.
    heroine->ReplaceNavigation(walker);

    game::MoveToIndicatorSystem move(contexts);
    const Vector3 stand = game::samples::MansionGardenCentre, anchor{12, 5, 0};
    contexts->input()->ReplaceTapIndicator(stand, anchor);
    move.Execute();
    ASSERT_TRUE(heroine->hasPosition());
    EXPECT_TRUE(heroine->position()->instantly) << "first the warp to where the path enters the view";
    ASSERT_EQ(heroine->position()->targets.size(), 1u);
    // 10 - 2.04 = 7.96, just outside the picture's left edge at 8, so she appears to walk in and
    // does not pop up in sight.
    EXPECT_NEAR(heroine->position()->targets[0].x, 7.96f, 1e-3f);

    // Reporting the warp as done replaces the position with the real walk; the turn has to wait
    // for a second report.
    heroine->position()->action(game::MoveCompleteStatus::Success);
    EXPECT_FALSE(heroine->position()->instantly) << "then the walk";
    EXPECT_EQ(heroine->position()->targets, (std::deque<Vector3>{stand}));
    EXPECT_FALSE(heroine->hasRotation());

    heroine->position()->action(game::MoveCompleteStatus::Success);
    ASSERT_TRUE(heroine->hasRotation());
    // Stand and anchor share x 12, so the direction points straight up by 5 - 2 = 3.
    EXPECT_EQ(heroine->rotation()->direction, (Vector3{0, 3, 0}));
    EXPECT_FLOAT_EQ(heroine->rotation()->duration, game::MoveToIndicatorSystem::RotateSeconds);
}

}  // namespace
