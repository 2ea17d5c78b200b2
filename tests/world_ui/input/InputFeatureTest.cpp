// The location's input feature driven by scripted touches and the mouse over a screen-space
// canvas: a world object in the middle of the screen that counts taps and long presses, an
// interface button on the "UI" layer, the long-press indicator on its own canvas (scale 2), and
// a camera of size 5 at the origin inside wide bounds.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/Contexts.h"
#include "core/behaviours/CustomInputModule.h"
#include "core/contexts/GameUIContext.h"
#include "core/contexts/InputContext.h"
#include "core/contexts/MetaDataContext.h"
#include "core/generated/InputEntity.h"
#include "core/generated/InputMatcher.h"
#include "core/generated/SharedEntity.h"
#include "core/contexts/WorldContext.h"
#include "core/ui/UIServices.h"
#include "core/world/IClickListener.h"
#include "platform/ecs/Group.h"
#include "platform/harness/TestRuntime.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/Layers.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphics.h"
#include "ui/config/MetaLinks.h"
#include "world/objects/MetaConfig.h"
#include "world/objects/MetaParameters.h"
#include "world_ui/input/InputFeature.h"
#include "world_ui/input/InputSystems.h"

namespace {

using platform::Handle;
using platform::InputScript;
using platform::Vector2;
using platform::Vector3;

// Centre of the 1080 by 1920 canvas, so the 300 by 300 object covers x 390 to 690 and y 810 to
// 1110. The button, also 300 by 300, covers x -10 to 290 and y 1510 to 1810, and the empty point
// lies outside both. A new point has to respect these rectangles, or a gesture lands on something
// else.
constexpr Vector2 kObject{540, 960};   // the world object's centre (300 by 300)
constexpr Vector2 kButton{140, 1660};  // the interface button's centre
constexpr Vector2 kEmpty{900, 300};

// Tells a tap from a long press by counting the two callbacks apart. It agrees to long presses
// unconditionally, so a long-press count of 0 in a test comes from the gesture or an open window
// and not from a refusal by the object.
class CountingObject final : public platform::Behaviour, public game::IClickListener {
public:
    // Declaring the copy constructor suppresses the implicit default one, so both are spelled out.
    CountingObject() = default;
    CountingObject(const CountingObject&) = default;
    int clicks = 0, longClicks = 0;
    void OnClick() override { ++clicks; }
    void OnLongClick() override { ++longClicks; }
    bool CanLongClick() override { return true; }
};

class FakeWindows final : public platform::Behaviour, public game::IWindowsController {
public:
    FakeWindows() = default;
    FakeWindows(const FakeWindows&) = default;
    // Scrolling is reported as allowed only together with an open window: `scroll` set without
    // `active` changes nothing.
    bool active = false, scroll = false;
    void Show(game::WindowType, std::function<void(game::IWindow*)>, game::WindowSource) override {}
    void HideAllWindows() override {}
    bool HasActiveWindows() const override { return active; }
    bool HasScrollAllowed() const override { return active && scroll; }
};

// Runs the feature in the frame's update; `afterSystems` looks at the frame's end state.
class FeatureDriver final : public platform::Behaviour {
public:
    FeatureDriver() = default;
    FeatureDriver(const FeatureDriver&) = default;
    game::Feature* feature = nullptr;
    std::function<void()> afterSystems;
    // The hook sits between Execute and Cleanup, so it sees components that Cleanup may take away.
    // With no feature set, the whole update is skipped, hook included; the pinch tests and
    // TearDown both rely on that.
    void Update() override {
        if (!feature) return;
        feature->Execute();
        if (afterSystems) afterSystems();
        feature->Cleanup();
    }
};

// The cast to RectTransform holds because the object is created with the Rect kind. A null parent
// leaves the object at the root, as the two canvases need; otherwise it is attached by its local
// values, which puts a fresh child at its parent's centre.
Handle<platform::GameObject> RectObject(const char* name, platform::Transform* parent, Vector2 size) {
    auto object = platform::GameObject::Create(name, platform::TransformKind::Rect);
    if (parent) object->transform()->SetParent(parent, false);
    static_cast<platform::RectTransform&>(*object->transform()).sizeDelta = size;
    return object;
}

class InputFeatureTest : public ::testing::Test {
protected:
    // Tests call this themselves instead of getting it from SetUp, because one of them needs the
    // location without a camera entity. Contexts, scene, links and window controller are put in
    // place first, then the feature is created and initialized, and last the driver gets it and
    // one frame runs. Gestures therefore start on a scene that has already been through a frame.
    void Build(bool withCamera = true) {
        platform::LayerMask::SetLayerName(5, "UI");
        auto cameraObject = platform::GameObject::Create("Camera");
        camera = cameraObject->AddComponent<platform::Camera>();
        camera->orthographicSize = 5.0f;
        camera->transform()->set_position({0.0f, 0.0f, -10.0f});
        root->shared()->SetLoading(nullptr);
        game::InputContext& input = *root->input();
        input.ReplaceInputParameters(game::InputParameters{});
        // Without the entity the camera object still exists, so Position() and orthographicSize
        // stay readable in the test that expects them unchanged.
        if (withCamera) {
            input.ReplaceCamera(camera);
            // cameraEntity() is dereferenced here, so ReplaceCamera has to come first. The
            // requested position starts equal to the real one, which means no movement is pending.
            input.cameraEntity()->ReplaceCameraPosition(camera->transform()->position());
            input.ReplaceCameraBounds(platform::Bounds({0, 0, 0}, {1000, 1000, 0}),
                                      platform::Bounds({0, 0, 0}, {1000, 1000, 0}));
        }
        auto parametersObject = platform::GameObject::Create("Parameters");
        // The object is inactive while its component is added and filled, so the component is not
        // woken before Config is there. Activating it first would wake it with an empty Config.
        parametersObject->SetActive(false);
        auto parameters = parametersObject->AddComponent<game::MetaParameters>();
        parameters->Config = platform::MakeRef<game::MetaConfig>();
        parameters->Config->questName = "ch0/open_garden";
        parametersObject->SetActive(true);

        auto canvas = RectObject("Canvas", nullptr, {1080, 1920});
        canvas->AddComponent<platform::Canvas>();
        canvas->AddComponent<platform::GraphicRaycaster>();
        auto worldObject = RectObject("Tree", canvas->transform(), {300, 300});
        worldObject->AddComponent<platform::Image>();
        object = worldObject->AddComponent<CountingObject>();
        auto button = RectObject("Button", canvas->transform(), {300, 300});
        // Anchored positions count from the canvas centre, which is kObject: (140 - 540, 1660 -
        // 960) gives (-400, 700).
        static_cast<platform::RectTransform&>(*button->transform()).anchoredPosition = kButton - kObject;
        button->AddComponent<platform::Image>();
        button->set_layer(5);

        auto indicatorCanvas = RectObject("Indicators", nullptr, {1080, 1920});
        // A scale other than 1 makes the conversion from screen pixels to canvas units visible; at
        // scale 1 a missing division would go unnoticed.
        indicatorCanvas->AddComponent<platform::Canvas>()->scaleFactor = 2.0f;
        auto indicatorObject = RectObject("LongClick", indicatorCanvas->transform(), {100, 100});
        indicator = indicatorObject->AddComponent<platform::Image>();
        auto frame = RectObject("Frame", indicatorObject->transform(), {100, 100});
        fill = RectObject("Fill", frame->transform(), {100, 100})->AddComponent<platform::Image>();
        indicatorObject->SetActive(false);
        auto linksObject = platform::GameObject::Create("MetaLinks");
        links = linksObject->AddComponent<game::MetaLinks>();
        links->longClickImage = indicator;
        root->metaData()->ReplaceMetaLinks(Handle<game::IMetaLinks>(links.Get()));

        windows = platform::GameObject::Create("Windows")->AddComponent<FakeWindows>();
        root->gameUI()->RegisterWindowsController(Handle<game::IWindowsController>(windows.Get()));

        auto events = platform::GameObject::Create("EventSystem");
        events->AddComponent<platform::EventSystem>();
        auto module = events->AddComponent<game::CustomInputModule>();

        feature = std::make_unique<game::InputFeature>(root, module, "Input feature");
        feature->Initialize();
        driver = platform::GameObject::Create("Driver")->AddComponent<FeatureDriver>();
        // The driver borrows a raw pointer while the fixture owns the feature, so the pointer must
        // be cleared before the feature is destroyed, as TearDown does.
        driver->feature = feature.get();
        runtime.Step();
    }

    // The driver is disconnected before the feature is torn down, so no later update can run a
    // finished feature. The null checks cover a test that stopped before Build got that far. Touch
    // support belongs to the static input script and outlives the fixture, so it is switched back
    // on for the test that follows a mouse case.
    void TearDown() override {
        if (driver) driver->feature = nullptr;
        if (feature) feature->TearDown();
        InputScript::set_touchSupported(true);
    }

    game::InputEntity* CameraEntity() { return root->input()->cameraEntity(); }
    Vector3 Position() { return camera->transform()->position(); }
    // Counts entities that carry a touch position, which includes a cancelled touch still cached
    // for its finger, not just fingers that are down.
    size_t TouchEntities() { return root->input()->GetGroup(game::InputMatcher::TouchPosition())->count(); }

    // Declared first, so it is constructed before the contexts are fetched and destroyed after the
    // handles and the feature below it.
    platform::harness::TestRuntime runtime;
    platform::Ref<game::Contexts> root = game::Contexts::sharedInstance();
    Handle<platform::Camera> camera;
    Handle<CountingObject> object;
    Handle<platform::Image> indicator, fill;
    Handle<game::MetaLinks> links;
    Handle<FakeWindows> windows;
    Handle<FeatureDriver> driver;
    std::unique_ptr<game::InputFeature> feature;
};

// ---- gestures as input scripts ----

struct Gesture {
    const char* name;
    bool touch;                 // false: a device with a mouse only
    bool window, scroll;        // an open window, and whether it lets the location scroll
    // Runs on the built scene with device and window flags already set. It must end with the
    // finger or button lifted and a few frames stepped, since the shared checks expect no touch
    // entity and no drag in progress.
    std::function<void(platform::harness::TestRuntime&)> script;
    int clicks, longClicks;
    // Compares the camera's x alone, so a script that should pan has to move sideways.
    bool pans;
};

// Both times count from the press, so the second wait is their difference: 0.1 and 1.3 wait 0.1 s,
// move, then hold 1.2 s more before the release. moveAfter must not exceed releaseAfter. The three
// frames at the end let the release be handled and the touch entity go.
void Hold(platform::harness::TestRuntime& t, Vector2 at, Vector2 moveTo, float moveAfter, float releaseAfter) {
    InputScript::PressFinger(0, at);
    t.StepSeconds(moveAfter);
    InputScript::MoveFinger(0, moveTo);
    t.StepSeconds(releaseAfter - moveAfter);
    InputScript::ReleaseFinger(0);
    t.StepFrames(3);
}

// Columns after the name are touch, window, scroll, script, clicks, longClicks, pans. The 9 and 11
// pixel rows bracket the distance at which a long press is given up; both still pan, so panning
// has no such tolerance at 9 pixels. The window rows rest 1.0 s on the object before moving,
// longer than the 0.9 s a long press takes, so their 0 long presses are due to the window and not
// to the move.
const Gesture kGestures[] = {
    {"DragFromTheObjectTapsItOnRelease", true, false, false,
     [](auto& t) {
         // The finger ends at x 840, beyond the object's right edge at 690, and the tap still
         // counts: what was under the press decides, not what is under the release.
         InputScript::Drag(kObject, {kObject.x + 300, kObject.y}, 5);
         t.StepFrames(10);
     },
     1, 0, true},
    {"LongPressFiresThenTheReleaseTaps", true, false, false,
     [](auto& t) {
         // 1.2 s is past the firing time of 0.9 s, and stepping 1.4 s leaves room for the release.
         // That release still adds a tap, hence one of each.
         InputScript::LongPress(kObject, 1.2f);
         t.StepSeconds(1.4);
     },
     1, 1, false},
    {"MovingElevenPixelsCancelsTheLongPress", true, false, false,
     [](auto& t) { Hold(t, kObject, {kObject.x + 11, kObject.y}, 0.1f, 1.3f); }, 1, 0, true},
    {"MovingNinePixelsKeepsTheLongPress", true, false, false,
     [](auto& t) { Hold(t, kObject, {kObject.x + 9, kObject.y}, 0.1f, 1.3f); }, 1, 1, true},
    {"EmptyGroundIsNeitherTappedNorPressed", true, false, false,
     [](auto& t) { Hold(t, kEmpty, kEmpty, 0.1f, 1.3f); }, 0, 0, false},
    {"ADragOnTheInterfaceDoesNotPan", true, false, false,
     [](auto& t) {
         // The drag is as long as the one that pans from the world object; the difference is the
         // start on an object of the "UI" layer.
         InputScript::Drag(kButton, {kButton.x + 300, kButton.y}, 5);
         t.StepFrames(10);
     },
     0, 0, false},
    {"TheMousePansAndTaps", false, false, false,
     [](auto& t) {
         // Frames are stepped after each stage, so press, move and release are seen as separate
         // states. Issued together, the move could not be told from a press at the new place.
         InputScript::PressMouse(0, kObject);
         t.StepFrames(2);
         InputScript::MoveMouse({kObject.x + 300, kObject.y});
         t.StepFrames(2);
         InputScript::ReleaseMouse(0);
         t.StepFrames(2);
     },
     1, 0, true},
    {"AScrollingWindowLetsTapsAndPansThroughButNoLongPress", true, true, true,
     [](auto& t) { Hold(t, kObject, {kObject.x + 300, kObject.y}, 1.0f, 1.3f); }, 1, 0, true},
    {"ABlockingWindowStopsEverything", true, true, false,
     [](auto& t) { Hold(t, kObject, {kObject.x + 300, kObject.y}, 1.0f, 1.3f); }, 0, 0, false},
};

class Gestures : public InputFeatureTest, public ::testing::WithParamInterface<Gesture> {};

TEST_P(Gestures, EndAsTheirScriptSays) {
    const Gesture& g = GetParam();
    Build();
    // Device and window are switched after Build, so the setup frame is the same for all rows and
    // the settings apply from the script's first frame.
    InputScript::set_touchSupported(g.touch);
    windows->active = g.window;
    windows->scroll = g.scroll;
    const Vector3 before = Position();
    g.script(runtime);
    EXPECT_EQ(object->clicks, g.clicks);
    EXPECT_EQ(object->longClicks, g.longClicks);
    // An exact comparison is enough: without a pan nothing may write a different x, and the bounds
    // are far too wide to hold back a pan of 300 pixels.
    EXPECT_EQ(Position().x != before.x, g.pans) << "camera x " << Position().x;
    EXPECT_FALSE(indicator->gameObject()->activeSelf()) << "the indicator is hidden once the gesture ends";
    EXPECT_EQ(TouchEntities(), 0u) << "every touch entity is gone after its last frame";
    EXPECT_FALSE(CameraEntity()->hasStartTouchPosition()) << "no drag is left in progress";
}

// The row's name becomes part of the test name, so googletest requires it to be unique and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Scripts, Gestures, ::testing::ValuesIn(kGestures),
                         [](const auto& gesture) { return std::string(gesture.param.name); });

TEST_F(InputFeatureTest, TheLongPressIndicatorFillsAboveTheTouchAndFiresAfterNineTenths) {
    Build();
    InputScript::PressFinger(0, kObject);
    // The waits add up to 0.25, 0.35, 0.85 and 0.95 s after the press. The indicator is due at 0.3
    // s and the long press at 0.9 s, so each wait ends clearly on one side of a limit and does not
    // depend on a single frame.
    runtime.StepSeconds(0.25);
    EXPECT_FALSE(indicator->gameObject()->activeSelf()) << "not before 0.3 s";
    runtime.StepSeconds(0.1);
    ASSERT_TRUE(indicator->gameObject()->activeSelf());
    auto& rect = static_cast<platform::RectTransform&>(*indicator->transform());
    // The indicator sits 120 screen pixels above the touch: (540, 1080) on screen becomes (270,
    // 540) in canvas units.
    EXPECT_EQ(rect.anchoredPosition, (Vector2{kObject.x, kObject.y + 120} / 2.0f)) << "canvas scale 2";
    // The fill starts from the moment the indicator appears, not from the press: at 0.35 s an even
    // fill from 0.3 to 0.9 s is at about 0.08, whereas counted from the press it would be near
    // 0.39. At 0.85 s the same sum gives about 0.92.
    EXPECT_LT(fill->fillAmount(), 0.2f);
    runtime.StepSeconds(0.5);  // 0.85 s
    EXPECT_EQ(object->longClicks, 0);
    EXPECT_GT(fill->fillAmount(), 0.8f);
    runtime.StepSeconds(0.1);
    EXPECT_EQ(object->longClicks, 1);
    EXPECT_FALSE(indicator->gameObject()->activeSelf());
    // The finger is still down here, so a timer that started over after firing would have another
    // half second to show itself.
    runtime.StepSeconds(0.5);
    EXPECT_EQ(object->longClicks, 1) << "fires once";
    InputScript::ReleaseFinger(0);
    runtime.StepFrames(2);
    EXPECT_EQ(object->clicks, 1);
}

// A cancelled touch is no release: it neither taps nor fires its long press, and its entity
// stays cached for the finger with its start, which the finger's next press takes over.
TEST_F(InputFeatureTest, ACancelledTouchStaysCachedWithItsStartPosition) {
    Build();
    InputScript::PressFinger(0, kObject);
    // Long enough for the indicator to be up but short of 0.9 s, so the cancel interrupts a long
    // press that is under way. The further 1.0 s would have completed it.
    runtime.StepSeconds(0.6);
    // The pointer is kept to compare identity later: the same entity has to come back, not merely
    // one with equal values.
    auto* touch = root->input()->GetGroup(game::InputMatcher::TouchPosition())->GetSingleEntity();
    ASSERT_NE(touch, nullptr);
    InputScript::CancelFinger(0);
    runtime.StepSeconds(1.0);
    EXPECT_EQ(object->clicks, 0);
    EXPECT_EQ(object->longClicks, 0);
    EXPECT_FALSE(indicator->gameObject()->activeSelf());
    ASSERT_EQ(root->input()->GetGroup(game::InputMatcher::TouchPosition())->GetSingleEntity(), touch);
    EXPECT_FALSE(touch->isTouchUp());
    ASSERT_TRUE(touch->hasStartTouchPosition());
    EXPECT_EQ(touch->startTouchPosition()->value, (Vector3{kObject.x, kObject.y, 0.0f}));
    // The start of a drag is held twice, on the touch entity and on the camera entity. Cancelling
    // clears the camera's copy, so the cached touch cannot go on panning.
    EXPECT_FALSE(CameraEntity()->hasStartTouchPosition()) << "no finger touches";

    // The same finger index presses elsewhere. The cached entity is reused and its start
    // overwritten, so the new gesture is not measured from the old point on the object.
    InputScript::PressFinger(0, kEmpty);
    runtime.Step();
    EXPECT_EQ(root->input()->GetGroup(game::InputMatcher::TouchPosition())->GetSingleEntity(), touch);
    EXPECT_EQ(touch->startTouchPosition()->value, (Vector3{kEmpty.x, kEmpty.y, 0.0f}));
    InputScript::ReleaseFinger(0);
    runtime.StepFrames(2);
    EXPECT_EQ(TouchEntities(), 0u);
    EXPECT_EQ(object->clicks, 0);
}

TEST_F(InputFeatureTest, AHeldFingerKeepsOneEntity) {
    Build();
    // Finger 3 goes down with no lower index in use, so the entity has to follow the finger's id
    // and not its place in a list.
    InputScript::PressFinger(3, kEmpty);
    runtime.Step();
    auto* held = root->input()->GetGroup(game::InputMatcher::TouchPosition())->GetSingleEntity();
    ASSERT_NE(held, nullptr);
    for (int i = 0; i < 5; ++i) {
        // The first round moves to the point already touched, so a frame without any movement is
        // covered too.
        InputScript::MoveFinger(3, {kEmpty.x + 20.0f * i, kEmpty.y});
        runtime.Step();
        EXPECT_EQ(root->input()->GetGroup(game::InputMatcher::TouchPosition())->GetSingleEntity(), held);
    }
    EXPECT_FALSE(held->isTouchDown());
    // The finger is now 80 pixels further right, at x 980, while the start still holds the place
    // of the press.
    EXPECT_EQ(held->startTouchPosition()->value, (Vector3{kEmpty.x, kEmpty.y, 0}));
}

// ---- two fingers ----

TEST_F(InputFeatureTest, TwoFingersZoomAndNeverPanUntilEveryFingerHasLifted) {
    Build();
    const Vector3 start = Position();
    InputScript::PressFinger(0, {440, 500});
    InputScript::PressFinger(1, {640, 500});
    runtime.Step();
    // Both fingers move by the same amount in opposite directions, so their midpoint stays at
    // (540, 500) and the pinch itself offers nothing to pan by.
    for (int i = 1; i <= 5; ++i) {
        InputScript::MoveFinger(0, {440.0f - 10 * i, 500});
        InputScript::MoveFinger(1, {640.0f + 10 * i, 500});
        runtime.Step();
    }
    // A zoom asked for in one frame reaches the camera in the next, so the last step needs one
    // more frame.
    runtime.Step();
    EXPECT_EQ(Position(), start) << "two fingers never pan";
    EXPECT_TRUE(root->input()->isZoomMode());
    // Spread by 20 pixels a frame, at zoom speed 0.5: 40 smaller each frame, held at 3.
    EXPECT_FLOAT_EQ(camera->orthographicSize, 3.0f);
    InputScript::ReleaseFinger(1);
    runtime.Step();
    // The remaining finger goes from x 390 to 100, far enough to pan plainly if zoom mode had
    // ended with the first lifted finger.
    InputScript::MoveFinger(0, {100, 500});
    runtime.StepFrames(3);
    EXPECT_EQ(Position().x, start.x) << "no pan while a finger of the pinch is down";
    InputScript::ReleaseFinger(0);
    runtime.StepFrames(2);
    EXPECT_FALSE(root->input()->isZoomMode());
    InputScript::Drag(kEmpty, {kEmpty.x - 300, kEmpty.y}, 5);
    runtime.StepFrames(8);
    // The ground follows the finger, so a drag to the left moves the camera to the right.
    EXPECT_GT(Position().x, start.x) << "a new drag pans again";
}

// ---- frame order ----

TEST_F(InputFeatureTest, APanMovesTheCameraInItsFrameAZoomAndAGlideStepInTheNext) {
    Build();
    struct Frame {
        // What the camera shows next to what its entity asks for. A difference between the two at
        // the end of a frame is a movement still waiting to be carried out.
        Vector3 position, requested;
        float size = 0, requestedSize = 0;
        bool zoomRequested = false;
    };
    std::vector<Frame> frames;
    // Runs before Cleanup, while this frame's zoom request can still be on the entity. It refers
    // to the local `frames`; once TearDown clears the driver's feature, Update returns before
    // reaching the hook, so the vector is not used after the test body has ended.
    driver->afterSystems = [&] {
        game::InputEntity* c = CameraEntity();
        frames.push_back({Position(), c->cameraPosition()->value, camera->orthographicSize,
                          c->hasCameraZoom() ? c->cameraZoom()->value : 0.0f, c->hasCameraZoom()});
    };
    InputScript::PressFinger(0, kEmpty);
    runtime.Step();
    for (int i = 1; i <= 4; ++i) {
        frames.clear();
        InputScript::MoveFinger(0, {kEmpty.x - 40.0f * i, kEmpty.y});
        runtime.Step();
        ASSERT_EQ(frames.size(), 1u);
        // Equality in the same frame shows that the pan's request has already been applied when
        // the systems finish.
        EXPECT_EQ(frames[0].position, frames[0].requested) << "pan frame " << i;
    }
    frames.clear();
    // The finger lifts while still moving, so the release frame measures a speed.
    InputScript::MoveFinger(0, {kEmpty.x - 200.0f, kEmpty.y});
    InputScript::ReleaseFinger(0);
    runtime.StepFrames(5);
    frames.erase(frames.begin());  // the release frame itself pans
    ASSERT_EQ(frames.size(), 4u);
    // Starts at 1 because each sample is checked against the one before: what was requested at the
    // end of frame i - 1 must be the position in frame i.
    for (size_t i = 1; i < frames.size(); ++i) {
        EXPECT_NE(frames[i - 1].requested, frames[i - 1].position) << "the glide asks at the end of frame " << i - 1;
        EXPECT_EQ(frames[i].position, frames[i - 1].requested) << "and moves in frame " << i;
    }

    // The glide has to be finished, and its samples dropped, before the pinch; the indexes below
    // count from an empty list.
    runtime.StepSeconds(3);  // the glide is over
    frames.clear();
    InputScript::PressFinger(0, {440, 500});
    InputScript::PressFinger(1, {640, 500});
    runtime.Step();
    InputScript::MoveFinger(0, {439, 500});
    InputScript::MoveFinger(1, {641, 500});
    runtime.StepFrames(2);
    // Sample 0 is the press, 1 the pinch and 2 the frame after it.
    ASSERT_EQ(frames.size(), 3u);
    ASSERT_TRUE(frames[1].zoomRequested);
    // Each finger moves 1 pixel outwards, so the distance grows by 2 and the request is 5 - 2 /
    // 0.5 = 1. The request is stored unclamped; the limit of 3 is applied when the size is set.
    EXPECT_FLOAT_EQ(frames[1].requestedSize, 5.0f - 2.0f / 0.5f);
    EXPECT_FLOAT_EQ(frames[1].size, 5.0f) << "not in the pinch's frame";
    EXPECT_FLOAT_EQ(frames[2].size, 3.0f) << "in the next, clamped to minOrtho";
}

TEST_F(InputFeatureTest, TheTickCountsFramesAndStandsStillWhilePaused) {
    Build();
    // Read after Build has run a frame, so the test counts from whatever value the tick has by
    // then.
    const int64_t first = root->input()->tick()->value;
    runtime.StepFrames(3);
    EXPECT_EQ(root->input()->tick()->value, first + 3);
    root->input()->set_isPause(true);
    runtime.StepFrames(3);
    EXPECT_EQ(root->input()->tick()->value, first + 3);
}

// ---- the pinch ----

TEST(CountDelta, IsTheGrowthAlongThePreviousFingerDirection) {
    struct Case {
        Vector2 p1s, p1e, p2s, p2e;
        float delta;
    };
    // The result is the new finger-to-finger vector projected on the old direction, less the old
    // length. First row: the vector grows from (100, 0) to (120, 0), giving 120 - 100 = 20.
    // Right-angle row: (0, 100) has no part along x, giving 0 - 100 = -100.
    const Case cases[] = {
        {{0, 0}, {-10, 0}, {100, 0}, {110, 0}, 20.0f},     // spread along the line
        {{0, 0}, {10, 0}, {100, 0}, {90, 0}, -20.0f},      // pinched together
        {{0, 0}, {0, 0}, {100, 0}, {0, 100}, -100.0f},     // turned a right angle: nothing along the old line
        {{0, 0}, {0, 0}, {0, 0}, {30, 0}, 30.0f},          // fingers on one point: the old line is x
        {{0, 0}, {0, 0}, {0, 0}, {0, 30}, 0.0f},           // ... so a move along y adds nothing
        {{0, 0}, {0, 0}, {100, 0}, {0.000005f, 0}, -100.0f},  // a new length below 0.00001 counts as none
    };
    for (const Case& c : cases)
        EXPECT_NEAR(game::ZoomSystem::CountDelta(c.p1s, c.p1e, c.p2s, c.p2e), c.delta, 1e-3f)
            << c.p2s.x << "," << c.p2s.y << " -> " << c.p2e.x << "," << c.p2e.y;
    // Arguments are size, growth and speed: 5 - 1 / 0.5 = 3. The speed is a divisor, so a larger
    // value zooms more slowly and zero cannot be used.
    EXPECT_FLOAT_EQ(game::ZoomSystem::CalculateNewOrtho(5.0f, 1.0f, 0.5f), 3.0f);
}

// The zoom system alone over two hand-made touch entities.
class Pinch : public InputFeatureTest {
protected:
    // Builds the scene itself, so tests of this class must not call Build again. With the driver
    // idle, nothing processes or removes the hand-made touches; a test that needs a clean set
    // destroys them itself.
    void SetUp() override {
        Build();
        driver->feature = nullptr;  // the touches below are the only input
        zoom = platform::MakeRef<game::ZoomSystem>(root);
    }
    // The start is set to where the finger was before this move, `at` minus `moved`, in line with
    // the touch's own deltaPosition. Leaving out the target stands for a finger over no object.
    game::InputEntity* Finger(Vector2 at, Vector2 moved, Handle<platform::GameObject> target = {}) {
        game::InputEntity* e = root->input()->CreateEntity();
        e->ReplaceStartTouchPosition({at.x - moved.x, at.y - moved.y, 0});
        e->ReplaceTouchPosition(at);
        e->ReplaceTouchTarget(target);
        platform::Touch touch;
        touch.position = at;
        touch.deltaPosition = moved;
        touch.phase = platform::TouchPhase::Moved;
        e->ReplaceTouch(touch);
        return e;
    }
    bool Zoomed() {
        zoom->Execute();
        const bool asked = CameraEntity()->hasCameraZoom();
        // The request is taken off again, so the next call reports its own result and not a
        // leftover. No frame is stepped, so the camera's size stays as it was.
        if (asked) CameraEntity()->RemoveCameraZoom();
        return asked;
    }
    platform::Ref<game::ZoomSystem> zoom;
};

TEST_F(Pinch, NeedsOneFingersSquaredMoveAtTheThreshold) {
    // zoomThreshold 0.05: a move of 0.25 px squares to 0.0625, of 0.2 px to 0.04.
    struct Case {
        float move1, move2;
        bool zooms;
    };
    // In the first case the fingers part by 0.4 px together and still do not zoom: each finger's
    // own move is tested, and one reaching the threshold is enough.
    for (const Case c : {Case{0.2f, 0.2f, false}, Case{0.25f, 0.0f, true}, Case{0.0f, 0.25f, true}}) {
        auto* a = Finger({400, 500}, {-c.move1, 0});
        auto* b = Finger({600, 500}, {c.move2, 0});
        EXPECT_EQ(Zoomed(), c.zooms) << c.move1 << " and " << c.move2;
        // Both must go before the next round, or the system would find more than two touches.
        a->Destroy();
        b->Destroy();
    }
    // The cases above may have left zoom mode on, which would hide what a single finger does.
    root->input()->set_isZoomMode(false);
    auto* a = Finger({400, 500}, {-0.25f, 0});
    Zoomed();
    EXPECT_FALSE(root->input()->isZoomMode()) << "one finger is no pinch";
    a->Destroy();
}

TEST_F(Pinch, OnlyTheFirstTouchIsTestedForTheInterfaceLayer) {
    auto ui = platform::GameObject::Create("Slider");
    ui->set_layer(5);
    auto* a = Finger({400, 500}, {-5, 0}, ui);
    auto* b = Finger({600, 500}, {5, 0});
    EXPECT_FALSE(Zoomed());
    a->Destroy();
    b->Destroy();
    // The same pair with the interface target moved to the second finger.
    a = Finger({400, 500}, {-5, 0});
    b = Finger({600, 500}, {5, 0}, ui);
    EXPECT_TRUE(Zoomed());
    EXPECT_TRUE(root->input()->isZoomMode());
    // The first finger started at x 405, its position before the move; the pinch brings the start
    // up to 400.
    EXPECT_EQ(a->startTouchPosition()->value, (Vector3{400, 500, 0})) << "the start follows the finger";
}

TEST_F(Pinch, AnyOpenWindowBlocksIt) {
    windows->active = true;
    // A scrolling window lets taps and pans through, yet a pinch is refused: here having a window
    // open decides, not whether it allows scrolling.
    windows->scroll = true;
    Finger({400, 500}, {-5, 0});
    Finger({600, 500}, {5, 0});
    EXPECT_FALSE(Zoomed());
}

TEST_F(InputFeatureTest, APinchEndingAtALimitBouncesInsideItAndOneBetweenDoesNot) {
    Build();
    struct Case {
        float endSize, after;
    };
    // Ending on a limit, 6 or 3, moves the size 0.1 back inside the range; 4.5 lies between them
    // and has to stay put.
    for (const Case c : {Case{6.0f, 5.9f}, Case{4.5f, 4.5f}, Case{3.0f, 3.1f}}) {
        camera->orthographicSize = c.endSize;
        root->input()->set_isZoomMode(true);
        runtime.Step();  // no finger: zoom mode ends, the bounce starts
        EXPECT_FALSE(root->input()->isZoomMode());
        // Halfway through the default bounce time of 0.5 s. The second wait brings the total to
        // 0.55 s, just past its end, when the final size can be checked.
        runtime.StepSeconds(0.25);
        if (c.after != c.endSize) {
            EXPECT_NE(camera->orthographicSize, c.endSize) << "under way at " << c.endSize;
        }
        runtime.StepSeconds(0.3);
        EXPECT_NEAR(camera->orthographicSize, c.after, 1e-4f) << "from " << c.endSize;
    }
}

// ---- bad input ----

TEST_F(InputFeatureTest, ABrokenTuningRecordLogsOnceAndUsesTheDefaultsForTheBrokenFields) {
    Build();
    game::InputParameters broken;
    broken.orthoZoomSpeed = 0.0f;
    // Both limits are sound numbers alone, but the minimum lies above the maximum, so the pair is
    // replaced as a whole by 3 and 6.
    broken.minOrtho = 7.0f;
    broken.maxOrtho = 6.5f;
    broken.bounceTimeZoom = -1.0f;
    broken.zoomThreshold = 0.2f;  // sound: kept
    root->input()->ReplaceInputParameters(broken);
    // Several frames with the same record show that the error is not logged again each frame.
    runtime.StepFrames(5);
    EXPECT_EQ(runtime.log().CountContaining(platform::LogType::Error, "InputParameters"), 1);
    // Read back from the context, so the corrected values are stored in the record itself and
    // other readers get them too.
    const game::InputParameters& p = root->input()->inputParameters()->value;
    EXPECT_FLOAT_EQ(p.orthoZoomSpeed, 0.5f);
    EXPECT_FLOAT_EQ(p.minOrtho, 3.0f);
    EXPECT_FLOAT_EQ(p.maxOrtho, 6.0f);
    EXPECT_FLOAT_EQ(p.bounceTimeZoom, 0.5f);
    EXPECT_FLOAT_EQ(p.zoomThreshold, 0.2f);
}

TEST_F(InputFeatureTest, ALocationWithoutACameraEntityLogsItAndGesturesDoNothing) {
    Build(false);
    EXPECT_TRUE(runtime.log().Contains(platform::LogType::Warning, "no camera entity"));
    // The camera entity is missing but the camera object is there, so an unwanted pan or zoom
    // would still show in its position or size.
    const Vector3 before = Position();
    InputScript::Drag(kObject, {kObject.x + 300, kObject.y}, 5);
    runtime.StepFrames(10);
    InputScript::PressFinger(0, {440, 500});
    InputScript::PressFinger(1, {640, 500});
    runtime.Step();
    InputScript::MoveFinger(0, {400, 500});
    InputScript::MoveFinger(1, {680, 500});
    runtime.StepFrames(3);
    EXPECT_EQ(Position(), before);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 5.0f);
    // The one click comes from the drag that began on the object; the pinch touched empty ground.
    EXPECT_EQ(object->clicks, 1) << "taps do not need the camera";
}

}  // namespace
