// The world markers: where a marker stands for its world point (inside the usable screen area or
// held at its edge on the ray from the centre), shrinking and growing only when that changes, the
// character-task anchor, the tap and its guards, the camera command, removal and the list of live
// markers, made through the gameUI context from the sample templates.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "content/ui/SampleIndicators.h"
#include "core/Contexts.h"
#include "core/contexts/GameUIContext.h"
#include "core/contexts/InputContext.h"
#include "core/contexts/MetaDataContext.h"
#include "platform/content/Content.h"
#include "platform/device/Application.h"
#include "platform/harness/TestRuntime.h"
#include "platform/log/Log.h"
#include "platform/render/Animator.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Widgets.h"
#include "testkit/audio/AudioRecorder.h"
#include "tests/support/IndicatorCanvas.h"
#include "ui/config/MetaLinks.h"
#include "ui/elements/BasePanel.h"
#include "ui/elements/GlobalUI.h"
#include "ui/indicators/IndicatorView.h"
#include "ui/indicators/IndicatorsView.h"

namespace {

using game::IndicatorType;
using game::IndicatorView;
using platform::Handle;
using platform::Vector2;
using platform::Vector3;

// Stands in for the window controller and only records: Show opens nothing and keeps the callback
// uncalled, so a test decides when the requested window appears by calling the callback itself.
// The three lists grow together, so one index names the same request in each of them.
struct RecordingWindows : platform::Behaviour, game::IWindowsController {
    void Show(game::WindowType type, std::function<void(game::IWindow*)> callback, game::WindowSource source) override {
        shown.push_back(type), sources.push_back(source), callbacks.push_back(std::move(callback));
    }
    void HideAllWindows() override {}
    std::vector<game::WindowType> shown;
    std::vector<game::WindowSource> sources;
    std::vector<std::function<void(game::IWindow*)>> callbacks;
};

// Joins the panel's Show and Hide with the window interface, so one object can be passed to a
// stored callback and then hidden like a real window.
struct FakeWindow : game::BasePanel, game::IWindow {};

// A 1080 by 1920 screen seen through a camera that maps one world unit to one pixel, with the
// world origin at the screen centre; the sample markers on an interactive canvas of scale 1.
class Markers : public ::testing::Test {
protected:
    // The screen size is set first because every expected pixel value rests on 1080 by 1920. The
    // sounds are cleared last, so a test's audio list holds only what its own steps played.
    void SetUp() override {
        platform::Screen::Set(1080, 1920);
        camera = testsupport::InstallPixelCamera(root);

        windows = platform::GameObject::Create("Windows")->AddComponent<RecordingWindows>();
        // From here on a window request made through the gameUI context lands in the recorder,
        // which is how a tap is observed.
        root.gameUI()->RegisterWindowsController(Handle<game::IWindowsController>(windows.Get()));
        // The entity is kept because the tap test switches its isActive flag to imitate a running
        // load.
        loading = root.shared()->SetLoading(nullptr);

        game::samples::RegisterSampleIndicators();
        globalUI = testsupport::InstallHintsGlobalUI();

        auto canvasObject = testsupport::InstallInteractiveCanvas(root);
        canvas = canvasObject->GetComponent<platform::Canvas>();
        list = canvasObject->AddComponent<game::IndicatorsView>();
        audio.Clear();
    }

    // Goes through the context just as the game does, so the marker's entity and its place on the
    // canvas come with it. When the context makes nothing the handle is empty, so callers assert
    // it before use.
    Handle<IndicatorView> Make(IndicatorType type, Vector3 point) {
        Handle<platform::GameObject> made = root.gameUI()->CreateIndicator(type, point);
        return made ? made->GetComponent<IndicatorView>() : nullptr;
    }
    // The cast is unchecked, so this holds only for markers whose transform is a RectTransform.
    // The result is in canvas units, not in screen pixels.
    static Vector2 Anchored(const IndicatorView& view) {
        return static_cast<platform::RectTransform*>(view.transform())->anchoredPosition;
    }
    // The update of zero seconds lets the animator take up a trigger set just before without
    // moving time on. Without it the name read could still be that of the state before the
    // trigger.
    static std::string State(IndicatorView& view) {
        view._animator->Update(0.0f);
        return view._animator->CurrentStateName();
    }
    // Counts marker entities in the context, not objects in the scene, so a test can tell whether
    // an entity was left behind after its object went.
    int MarkerEntities() { return root.gameUI()->GetGroup(game::GameUIMatcher::IndicatorView())->count(); }

    // Declared first, so it is constructed before the members below and destroyed after them. The
    // context reference below is initialised only once the runtime exists.
    platform::harness::TestRuntime runtime;
    testkit::AudioRecorder audio;
    game::Contexts& root = *game::Contexts::sharedInstance();
    Handle<platform::Camera> camera;
    Handle<RecordingWindows> windows;
    Handle<game::GlobalUI> globalUI;
    Handle<platform::Canvas> canvas;
    Handle<game::IndicatorsView> list;
    game::SharedEntity* loading = nullptr;
};

// The centre is (540, 960). For the world point (1000, 1000) the ray climbs one pixel for each
// pixel sideways. The right edge is 490 away (1030 - 540) and the top 760 away (1720 - 960), so
// the side is met first, at y = 960 + 490 = 1450. At scale 2 the 200 pixels kept free at the top
// become 400, which lowers that edge to 1520.
TEST_F(Markers, APointOutsideTheUsableAreaIsHeldWhereTheRayFromTheCentreLeavesIt) {
    struct Case {
        const char* label;
        float scale;  // the canvas's scale factor
        Vector3 world;
        Vector3 screen;
        bool inBounds;
    };
    // The usable area at scale 1 is x 50..1030 and y 0..1720 (1920 less the size and the offset).
    const std::vector<Case> cases = {
        {"straight above", 1.0f, {0, 1500, 0}, {540, 1720, 0}, false},
        {"straight below", 1.0f, {0, -1500, 0}, {540, 0, 0}, false},
        {"straight right", 1.0f, {1500, 0, 0}, {1030, 960, 0}, false},
        {"up and right, the side edge first", 1.0f, {1000, 1000, 0}, {1030, 1450, 0}, false},
        {"inside", 1.0f, {100, -200, 0}, {640, 760, 0}, true},
        {"just inside the top edge", 1.0f, {0, 759, 0}, {540, 1719, 0}, true},
        {"the screen centre", 1.0f, {0, 0, 0}, {540, 960, 0}, true},
        {"above at scale 2: size and offset double", 2.0f, {0, 1500, 0}, {540, 1520, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Set before the marker is made, so the marker knows this case's scale from the moment it
        // wakes.
        canvas->scaleFactor = c.scale;
        Handle<IndicatorView> view = Make(IndicatorType::Task, c.world);
        ASSERT_TRUE(view);
        std::vector<Vector2> reported;
        // Subscribed after creation, so only later moves are counted. The lambda refers to a local
        // of this iteration, and the marker is destroyed before that local goes away.
        view->OnPositionChanged += [&](Vector2 p) { reported.push_back(p); };
        Vector3 position;
        // The result says whether the point lies inside, while the point to use comes back through
        // the argument in both cases, already held at the edge when outside.
        EXPECT_EQ(view->GetPositionForIndicator(position), c.inBounds);
        EXPECT_NEAR(position.x, c.screen.x, 1e-3f);
        EXPECT_NEAR(position.y, c.screen.y, 1e-3f);
        EXPECT_EQ(view->InBounds(), c.inBounds);
        view->SetPosition(position);
        // SetPosition takes pixels and stores canvas units. In the last case (540, 1520) divided
        // by 2 gives (270, 760).
        const Vector2 expected{c.screen.x / c.scale, c.screen.y / c.scale};
        EXPECT_NEAR(Anchored(*view).x, expected.x, 1e-3f);
        EXPECT_NEAR(Anchored(*view).y, expected.y, 1e-3f);
        // One SetPosition gives exactly one report, and working out the position beforehand gives
        // none. The reported value is in canvas units too.
        ASSERT_EQ(reported.size(), 1u);
        EXPECT_NEAR(reported[0].y, expected.y, 1e-3f);
        // Destroyed at once, not at the end of a frame, so no marker of this case is left when the
        // next changes the canvas scale.
        platform::Object::DestroyImmediate(Handle<platform::Object>(view->gameObject()));
    }
}

// On a screen 150 high the top edge would be 150 - 200 = -50, below the bottom edge at 0, so no
// ray can be cut. The method then returns true with the zero point, and a caller sees a marker
// that counts as inside.
TEST_F(Markers, AScreenWithoutAUsableAreaOrAMarkerWithoutACanvasGivesTheZeroPoint) {
    Handle<IndicatorView> view = Make(IndicatorType::Task, {0, 1500, 0});
    ASSERT_TRUE(view);
    platform::Screen::Set(100, 150);  // no room left between the marker's size and the top offset
    // Starts away from zero, so the check proves that the method writes its argument instead of
    // leaving it alone.
    Vector3 position{7, 7, 7};
    EXPECT_TRUE(view->GetPositionForIndicator(position));
    EXPECT_EQ(position, Vector3::zero());

    platform::Screen::Set(1080, 1920);
    view->SetParent(nullptr);
    EXPECT_TRUE(view->GetPositionForIndicator(position)) << "no canvas rectangle: the zero point";
    EXPECT_EQ(position, Vector3::zero());

    // Woken under an object without a canvas: canvas units are taken as pixels, never as 0.
    auto plain = platform::GameObject::Create("Plain", platform::TransformKind::Rect);
    // Copied straight from the template and not through the context, which would have put it on
    // the interactive canvas.
    Handle<platform::GameObject> copy =
        platform::Object::Instantiate(platform::Content::GetTemplate(game::samples::TaskIndicatorName), plain->transform());
    Handle<IndicatorView> loose = copy->GetComponent<IndicatorView>();
    EXPECT_EQ(loose->ParentCanvasScaleFactor(), 1.0f);
    loose->SetPosition({300, 400, 0});
    EXPECT_EQ(Anchored(*loose), (Vector2{300, 400}));
}

// Only a change between inside and outside may start a tween. Refreshes can come again and again,
// and a tween started by each would keep the scale from ever settling.
TEST_F(Markers, AMarkerShrinksOnceWhenItsPointLeavesAndGrowsOnceWhenItComesBack) {
    Handle<IndicatorView> view = Make(IndicatorType::Task, {0, 0, 0});
    ASSERT_TRUE(view);
    platform::Transform& scaleRoot = *view->scaleRoot;
    // Tweens are counted against this number, so others that may already run do not matter.
    const int before = platform::Tweens::TotalActiveTweens();
    list->RefreshPositions();
    EXPECT_EQ(platform::Tweens::TotalActiveTweens(), before) << "inside from the start: no tween";

    // Moves the world point alone. The marker notices it only at the next RefreshPositions of the
    // list.
    view->AnchorPosition = {0, 1500, 0};
    list->RefreshPositions();
    EXPECT_TRUE(view->IsDownScaled());
    EXPECT_EQ(platform::Tweens::TotalActiveTweens(), before + 1);
    runtime.StepSeconds(0.25);
    // From beyond the top edge to beyond the right one: the held position changes, but the marker
    // stays outside.
    view->AnchorPosition = {1500, 0, 0};
    list->RefreshPositions();
    EXPECT_EQ(platform::Tweens::TotalActiveTweens(), before + 1) << "still outside: the running tween goes on";
    // 0.25 + 0.3 = 0.55 s since leaving, past the tween's 0.5 s. Had the second refresh started it
    // anew, it would be only 0.3 s along and the scale check would fail.
    runtime.StepSeconds(0.3);
    EXPECT_NEAR(scaleRoot.localScale().x, IndicatorView::DownScaleValue, 1e-4f) << "done 0.5 s after leaving";
    EXPECT_EQ(platform::Tweens::TotalActiveTweens(), before);

    view->AnchorPosition = {10, 10, 0};
    list->RefreshPositions();
    // The second refresh sees the same inside state, so the count below must still be one above
    // the start.
    list->RefreshPositions();
    EXPECT_FALSE(view->IsDownScaled());
    EXPECT_EQ(platform::Tweens::TotalActiveTweens(), before + 1);
    runtime.StepSeconds(0.55);
    EXPECT_NEAR(scaleRoot.localScale().x, 1.0f, 1e-4f);
}

// Both the point given at creation and a later SetAnchor are ignored for a character task, whose
// anchor stays at the template's (0, 3, 0). A plain task takes both.
TEST_F(Markers, ACharacterTaskMarkerKeepsItsTemplatesAnchor) {
    struct Case {
        IndicatorType type;
        Vector3 expected;
    };
    const Vector3 point{5, 6, 0};
    for (const Case& c : std::vector<Case>{{IndicatorType::Task, point}, {IndicatorType::CharacterTask, {0, 3, 0}}}) {
        SCOPED_TRACE(platform::EnumInfo<IndicatorType>::ToString(c.type));
        Handle<IndicatorView> view = Make(c.type, point);
        ASSERT_TRUE(view);
        EXPECT_EQ(view->AnchorPosition, c.expected);
        view->SetAnchor({9, 9, 9});
        // Compares two truths, so one line demands that the new anchor is taken by the plain task
        // and refused by the character task.
        EXPECT_EQ(view->AnchorPosition == Vector3(9, 9, 9), c.type != IndicatorType::CharacterTask);
        game::GameUIEntity* entity = view->Entity();
        ASSERT_TRUE(entity);
        // The entity holds the marker through its interface. The cast brings the view to that same
        // pointer type before the two are compared.
        EXPECT_EQ(entity->indicatorView()->value.Get(), static_cast<game::IIndicatorView*>(view.Get()));
        EXPECT_TRUE(entity->hasWorldAnchor()) << "the anchor the marker had when it woke";
    }
}

TEST_F(Markers, ATapWalksToTheMarkerAndOpensItsWindowUnlessItIsGuarded) {
    struct Case {
        const char* label;
        std::function<void(IndicatorView&)> guard;
    };
    // Each guard alone must stop the tap. The first two change state shared by all markers, while
    // the last marks only the marker it is given.
    const std::vector<Case> guarded = {
        {"while loading", [this](IndicatorView&) { loading->set_isActive(true); }},
        {"during an important action", [this](IndicatorView&) { root.metaData()->AddImportantAction("Cutscene"); }},
        {"once finished", [](IndicatorView& v) { v.set_IsFinished(true); }},
    };
    for (const Case& c : guarded) {
        SCOPED_TRACE(c.label);
        Handle<IndicatorView> view = Make(IndicatorType::Task, {1, 2, 0});
        c.guard(*view);
        // Pressed through the button, so the guards are tested on the path a player's tap takes.
        view->ButtonInstance()->Press();
        // A refused tap must leave no trace at all: no window, no tap component, no sound and no
        // change of animation.
        EXPECT_TRUE(windows->shown.empty());
        EXPECT_FALSE(root.input()->hasTapIndicator());
        EXPECT_TRUE(audio.Played().empty());
        EXPECT_EQ(State(*view), "Idle");
        // The shared guards are lifted before the next case, which would otherwise be stopped by
        // the wrong one. The action is removed only if present, since just one case adds it, and
        // the finished flag stays behind with its own marker.
        loading->set_isActive(false);
        if (root.metaData()->IsImportantAction()) root.metaData()->RemoveImportantAction("Cutscene");
    }

    Handle<IndicatorView> view = Make(IndicatorType::Task, {1, 2, 0});
    int clicks = 0;
    view->Clicked += [&] { ++clicks; };
    view->ButtonInstance()->Press();
    EXPECT_EQ(State(*view), "Click");
    ASSERT_TRUE(root.input()->hasTapIndicator());
    EXPECT_EQ(root.input()->tapIndicator()->indicatorCharacterPosition, (Vector3{1, 2, 0}));
    EXPECT_EQ(root.input()->tapIndicator()->indicatorPosition, (Vector3{1, 1, 0})) << "one unit below the anchor";
    EXPECT_EQ(audio.Played(), (std::vector<std::string>{"click"}));
    EXPECT_EQ(clicks, 1);
    // The guarded taps above recorded nothing, so this request is the first and index 0 below
    // belongs to it.
    ASSERT_EQ(windows->shown, (std::vector<game::WindowType>{game::WindowType::TaskWindow}));
    EXPECT_EQ(windows->sources[0], game::WindowSource::Button);

    auto window = platform::GameObject::Create("TaskWindow")->AddComponent<FakeWindow>();
    window->Show(nullptr);
    // Plays the controller's part by handing over the opened window. Only through this callback
    // does the marker learn which window's hiding should deselect it.
    windows->callbacks[0](window.Get());
    window->Hide(nullptr);
    EXPECT_EQ(State(*view), "UnSelected") << "the window it opened has hidden";
}

TEST_F(Markers, CameraToIndicatorPlaysTheCameraCommandForTheAnchor) {
    Handle<IndicatorView> view = Make(IndicatorType::Building, {1.5f, -2, 0});
    view->CameraToIndicator();
    // The command's text begins with the anchor written to two decimals, so a changed anchor or
    // number format shows up here.
    EXPECT_EQ(view->LastCameraCommand(), "CameraTo((1.50, -2.00, 0.00),2, 1)");
}

// The wait is counted from the first Kill: the second comes at 0.5 s, the marker still exists at
// 0.9 s and is gone at 1.1 s. A second Kill that began the wait again would keep it until 1.5 s.
TEST_F(Markers, KillAnimatesTheMarkerOutAndRemovesItAndItsEntityOnce) {
    Handle<IndicatorView> view = Make(IndicatorType::Task, {0, 0, 0});
    Handle<IndicatorView> other = Make(IndicatorType::Building, {0, 0, 0});
    list->RefreshIndicators();
    ASSERT_EQ(list->Indicators().size(), 2u);
    // Switched off on purpose, since Kill has to activate the object before its animation can
    // play.
    view->gameObject()->SetActive(false);

    view->Kill();
    EXPECT_TRUE(view->IsFinished());
    EXPECT_TRUE(view->gameObject()->activeSelf()) << "activated to play its way out";
    EXPECT_EQ(State(*view), "Disappear");
    EXPECT_EQ(audio.Played(), (std::vector<std::string>{"task_off"}));
    runtime.StepSeconds(0.5);
    view->Kill();
    EXPECT_EQ(audio.Played().size(), 1u) << "a second Kill while waiting does nothing";
    runtime.StepSeconds(0.4);
    // The handle itself tells whether the marker lives, as it turns false once its object is
    // destroyed.
    EXPECT_TRUE(view) << "still waiting after 900 ms";
    runtime.StepSeconds(0.2);
    EXPECT_FALSE(view) << "destroyed once the 1000 ms have passed, not 500 ms later";
    EXPECT_EQ(MarkerEntities(), 1);

    // Positions are refreshed before the list is gathered anew, so a pass right after a marker's
    // destruction is covered as well.
    list->RefreshPositions();
    list->RefreshIndicators();
    ASSERT_EQ(list->Indicators().size(), 1u);
    EXPECT_EQ(list->Indicators()[0], other);
}

// Three different things can be lacking, and each must end in an empty handle and its own error
// text. The changes are not undone between cases, so each spoils a different type, and the one
// that takes away the canvas for every type comes last.
TEST_F(Markers, WhatCannotMakeAMarkerLogsItsErrorAndMakesNone) {
    struct Case {
        const char* label;
        IndicatorType type;
        std::function<void()> setUp;
        const char* error;
    };
    const std::vector<Case> cases = {
        {"a type without a setting", IndicatorType::FindBox,
         [this] {
             std::erase_if(globalUI->IndicatorsData_._settings,
                           [](const game::IndicatorSetting& setting) { return setting.Type == IndicatorType::FindBox; });
         },
         "IndicatorsData not found settings for FindBox"},
        {"a setting without a template", IndicatorType::Decoration,
         [this] {
             // The setting stays in the list and loses only its template, so the lookup by type
             // succeeds and the failure comes a step later than in the case before.
             for (game::IndicatorSetting& setting : globalUI->IndicatorsData_._settings)
                 if (setting.Type == IndicatorType::Decoration) setting.Prefab = nullptr;
         },
         "has no template with an indicator view"},
        {"a location without an interactive canvas", IndicatorType::Task,
         [this] { root.metaData()->RemoveMetaLinks(); }, "the location has no interactive canvas"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        c.setUp();
        EXPECT_FALSE(Make(c.type, {0, 0, 0}));
        EXPECT_TRUE(runtime.log().Contains(platform::LogType::Error, c.error));
        // A failed creation must not stop halfway: neither an entity nor a child on the canvas may
        // remain.
        EXPECT_EQ(MarkerEntities(), 0);
        EXPECT_EQ(canvas->transform()->childCount(), 0);
    }
}

TEST_F(Markers, ACopiedLocationLinksItsOwnMarkerList) {
    auto location = platform::GameObject::Create("Location", platform::TransformKind::Rect);
    auto links = location->AddComponent<game::MetaLinks>();
    auto listObject = platform::GameObject::Create("Indicators");
    // The list has to sit below the location, because only references to objects inside the copied
    // tree can be turned towards their copies.
    listObject->transform()->SetParent(location->transform(), false);
    links->indicatorsView = listObject->AddComponent<game::IndicatorsView>();
    Handle<platform::GameObject> copy = platform::Object::Instantiate(location);
    Handle<game::MetaLinks> copiedLinks = copy->GetComponent<game::MetaLinks>();
    ASSERT_TRUE(copiedLinks->IndicatorsView());
    // Were the link copied as it stands, the new location would go on driving the markers of the
    // one it was copied from.
    EXPECT_NE(copiedLinks->IndicatorsView(), links->indicatorsView);
    EXPECT_EQ(copiedLinks->IndicatorsView()->transform()->parent(), copy->transform());
}

// Guards the sample data itself: a template that lacks a part or an animator state fails here
// under its own type name and not in some unrelated test.
TEST_F(Markers, EverySampleMarkerTemplateIsAWorkingMarkerOfItsType) {
    for (const game::IndicatorSetting& setting : game::samples::SampleIndicatorSettings()) {
        const std::string name = platform::EnumInfo<IndicatorType>::ToString(setting.Type);
        SCOPED_TRACE(name);
        ASSERT_TRUE(setting.Prefab);
        Handle<IndicatorView> view = Make(setting.Type, {0, 0, 0});
        ASSERT_TRUE(view);
        EXPECT_EQ(view->type(), setting.Type);
        EXPECT_TRUE(view->root && view->scaleRoot && view->_animator && view->ButtonInstance());
        EXPECT_EQ(view->IndicatorScreeSize(), (Vector2{100, 100}));
        EXPECT_TRUE(view->root->gameObject()->activeSelf()) << "shown when it wakes";
        for (const std::string& trigger : {view->awakeAnimation, view->destroyAnimation, std::string("Click"), std::string("UnSelected")}) {
            // In these templates a trigger and the state it leads to share one name, so the
            // trigger's name is also the expected state.
            view->_animator->SetTrigger(trigger);
            EXPECT_EQ(State(*view), trigger);
        }
    }
    EXPECT_FALSE(runtime.log().Contains(platform::LogType::Warning, ""));
}

}  // namespace
