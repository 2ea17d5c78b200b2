// The camera systems in their feature order, driven once per frame by a scene behaviour, over a
// square screen (the view is as wide as it is high): start bounds [-10, 10] and whole bounds
// [-20, 20] on both axes, orthographic size 3, so the view's centre may range over [-7, 7] before
// the bounds quest succeeds and over [-17, 17] after.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "core/Contexts.h"
#include "core/Feature.h"
#include "core/contexts/InputContext.h"
#include "core/contexts/MetaDataContext.h"
#include "core/generated/SharedEntity.h"
#include "core/contexts/WorldContext.h"
#include "core/generated/InputEntity.h"
#include "core/generated/InputMatcher.h"
#include "platform/dialogue/DialogueManager.h"
#include "platform/dialogue/QuestLog.h"
#include "platform/harness/TestRuntime.h"
#include "platform/loop/Time.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "world/buildings/ICastleView.h"
#include "world/objects/MetaConfig.h"
#include "world/objects/MetaParameters.h"
#include "world_ui/camera/CameraFollowSystem.h"
#include "world_ui/camera/CameraInertiaSystem.h"
#include "world_ui/camera/CameraPositionClampingSystem.h"
#include "world_ui/camera/CameraPositionSystem.h"
#include "world_ui/camera/CameraSpeedSystem.h"
#include "world_ui/camera/CameraZoomSystem.h"
#include "world_ui/camera/CastleSystem.h"

namespace {

using platform::Handle;
using platform::Vector2;
using platform::Vector3;
using platform::dialogue::QuestState;

// Build writes this name into the configuration and SetBoundsQuest uses it for the quest log. The
// two must match, or a success would not open the whole area.
constexpr const char* kBoundsQuest = "ch0/open_garden";

// At a ratio of 1 the half width equals the orthographic size, so one limit serves both axes: 10 -
// 3 = 7. Another ratio would change the x values expected throughout.
platform::harness::HarnessConfig SquareScreen() {
    platform::harness::HarnessConfig config;
    config.screenWidth = 1000;
    config.screenHeight = 1000;
    return config;
}

// Ticks the input context and runs the feature in the frame's update; `beforeSystems` stands for
// the gesture systems that run ahead of the camera's in the same frame.
class FeatureDriver final : public platform::Behaviour {
public:
    FeatureDriver() = default;
    FeatureDriver(const FeatureDriver&) = default;
    game::Contexts* contexts = nullptr;
    game::Feature* feature = nullptr;
    std::function<void()> beforeSystems;

    void Update() override {
        // The pointer is null until Build has initialized the feature and again from TearDown on.
        // Frames in those spans do nothing.
        if (!feature) return;
        game::InputContext* input = contexts->input();
        // Counts from 0 and moves on before anything else in the frame, so the callback and the
        // systems share the same new tick.
        input->ReplaceTick(input->hasTick() ? input->tick()->value + 1 : 0);
        // Runs before Execute, so that a position requested here is applied in this very frame and
        // not in the next.
        if (beforeSystems) beforeSystems();
        feature->Execute();
        feature->Cleanup();
    }
};

// Keeps each call in order, repeats included, so a test can compare the whole sequence with its
// requests.
class RecordingCastle final : public platform::Behaviour, public game::ICastleView {
public:
    RecordingCastle() = default;
    RecordingCastle(const RecordingCastle&) = default;
    std::vector<Vector3> positions;
    void OnCameraPositionChange(Vector3 cameraPosition) override { positions.push_back(cameraPosition); }
    void DecorationOn() override {}
    void DecorationOff() override {}
};

// What Build puts in place; a false leaves that piece out. MissingCase fills these by position, so
// the order of the fields matters: {true, false, true, true} is a scene without bounds. `config`
// has an effect only together with `metaParameters`.
struct Parts {
    bool cameraEntity = true;
    bool bounds = true;
    bool metaParameters = true;
    bool config = true;
};

// Tests call Build themselves, so that state such as a finished quest can be set before the
// systems start. Until then `camera` and `driver` are empty handles.
class Camera : public ::testing::Test {
protected:
    void Build(Parts setup = {}) {
        Handle<platform::GameObject> cameraObject = platform::GameObject::Create("Camera");
        camera = cameraObject->AddComponent<platform::Camera>();
        camera->orthographicSize = 3.0f;
        camera->transform()->set_position({0.0f, 0.0f, -10.0f});
        root->shared()->SetLoading(nullptr);  // a loader that is not loading
        game::InputContext* input = root->input();
        input->ReplaceInputParameters(game::InputParameters{});
        if (setup.cameraEntity) input->ReplaceCamera(camera);
        // Bounds are given as a centre and a full size, so 40 reaches from -20 to 20 and 20 from
        // -10 to 10. The whole area is the first argument and the start area the second.
        if (setup.bounds)
            input->ReplaceCameraBounds(platform::Bounds({0, 0, 0}, {40, 40, 0}), platform::Bounds({0, 0, 0}, {20, 20, 0}));
        if (setup.metaParameters) {
            Handle<platform::GameObject> parametersObject = platform::GameObject::Create("Parameters");
            // The object is off while the component is added and its Config filled in, so the
            // component first becomes active with its configuration already there.
            parametersObject->SetActive(false);
            auto parameters = parametersObject->AddComponent<game::MetaParameters>();
            if (setup.config) {
                parameters->Config = platform::MakeRef<game::MetaConfig>();
                parameters->Config->questName = kBoundsQuest;
            }
            parametersObject->SetActive(true);
        }

        // The order of the Add calls is the order within a frame, and expected values depend on
        // it. The position system runs ahead of the inertia system, for example, so a glide's
        // request is applied one frame later. `follow` and `clamping` are kept because tests query
        // them directly.
        follow = platform::MakeRef<game::CameraFollowSystem>(root);
        feature.Add(follow);
        feature.Add(platform::MakeRef<game::CameraPositionSystem>(root));
        feature.Add(platform::MakeRef<game::CameraZoomSystem>(root));
        feature.Add(platform::MakeRef<game::CameraSpeedSystem>(root));
        feature.Add(platform::MakeRef<game::CameraInertiaSystem>(root));
        clamping = platform::MakeRef<game::CameraPositionClampingSystem>(root);
        feature.Add(clamping);
        feature.Add(platform::MakeRef<game::CastleSystem>(root));
        feature.Initialize();

        // Created after Initialize, so no frame can execute the feature before it is initialized.
        driver = platform::GameObject::Create("Driver")->AddComponent<FeatureDriver>();
        driver->contexts = root.get();
        driver->feature = &feature;
        runtime.Step();  // the first tick: LastPosition is known from here on
    }

    void TearDown() override {
        // The driver holds a plain pointer to the fixture's feature, which is destroyed before the
        // runtime is. Clearing it first keeps a late frame from running a feature that is torn
        // down. The handle is empty if a test never called Build.
        if (driver) driver->feature = nullptr;
        feature.TearDown();
    }

    game::InputEntity* CameraEntity() { return root->input()->cameraEntity(); }
    Vector3 Position() { return camera->transform()->position(); }
    void SetBoundsQuest(QuestState state) {
        platform::dialogue::DialogueManager::Instance().questLog().SetQuestState(kBoundsQuest, state);
    }
    // A drag in progress that asks for `step` more of x each frame, as the pan does.
    void DragBy(float step) {
        CameraEntity()->ReplaceStartTouchPosition(Position());
        // Starts from where the camera stands in each frame, not from the last request. Held at 7
        // with a step of 0.5, it asks for 7.5 every time and the requests do not run away.
        driver->beforeSystems = [this, step] {
            const Vector3 at = camera->transform()->position();
            CameraEntity()->ReplaceCameraPosition({at.x + step, at.y, at.z});
        };
    }
    // Removing the start touch is what lets the remaining speed turn into a glide. Clearing only
    // the callback leaves a finger that rests on the screen, as the test of missing parts uses it.
    void Release() {
        driver->beforeSystems = nullptr;
        if (CameraEntity()->hasStartTouchPosition()) CameraEntity()->RemoveStartTouchPosition();
    }
    // Only stores the request; the camera moves when the next step runs the systems.
    void Request(Vector3 position) { CameraEntity()->ReplaceCameraPosition(position); }

    // Members are built in this order and destroyed in reverse, so the runtime is there before the
    // contexts, handles and systems and outlives them all.
    platform::harness::TestRuntime runtime{SquareScreen()};
    platform::Ref<game::Contexts> root = game::Contexts::sharedInstance();
    Handle<platform::Camera> camera;
    Handle<FeatureDriver> driver;
    game::Feature feature;
    platform::Ref<game::CameraPositionClampingSystem> clamping;
    platform::Ref<game::CameraFollowSystem> follow;
};

TEST_F(Camera, RequestsAreAppliedAndTheSizeIsHeldInItsLimits) {
    Build();
    Request({2.0f, -1.0f, -10.0f});
    runtime.Step();
    EXPECT_EQ(Position(), (Vector3{2.0f, -1.0f, -10.0f}));
    EXPECT_EQ(root->input()->centerViewPortPosition()->value, (Vector3{2.0f, -1.0f, -10.0f}));

    struct Case {
        float requested, shown;
    };
    // The limits are 3 and 6: 2 is raised to 3, 7 is lowered to 6 and 4.5 passes unchanged. The
    // last 3 follows a size of 6, so it shows that the size really comes down again.
    for (const Case c : {Case{2.0f, 3.0f}, Case{4.5f, 4.5f}, Case{6.0f, 6.0f}, Case{7.0f, 6.0f}, Case{3.0f, 3.0f}}) {
        CameraEntity()->ReplaceCameraZoom(c.requested);
        runtime.Step();
        EXPECT_FLOAT_EQ(camera->orthographicSize, c.shown) << "requested " << c.requested;
    }
}

TEST_F(Camera, ADragTowardAnEdgeStopsAtTheEdgeOfTheView) {
    Build();
    DragBy(0.5f);
    runtime.StepFrames(30);  // would carry the centre to 15
    EXPECT_FLOAT_EQ(Position().x, 7.0f);
    EXPECT_FLOAT_EQ(Position().y, 0.0f);
    // Held by a direct set: the viewport centre keeps the last requested position.
    EXPECT_GT(root->input()->centerViewPortPosition()->value.x, 7.0f);
}

TEST_F(Camera, AReleaseGlidesStopsAtTheBorderAndEasesToOneUnitInside) {
    Build();
    Request({6.0f, 0.0f, -10.0f});
    runtime.Step();
    DragBy(0.1f);  // 5 units per second at 50 frames per second
    runtime.StepFrames(5);
    ASSERT_TRUE(CameraEntity()->hasMovementSpeed());
    EXPECT_NEAR(CameraEntity()->movementSpeed()->value.x, 5.0f, 1e-3f);
    Release();

    float furthest = Position().x;
    bool stopped = false;
    for (int frame = 0; frame < 100; ++frame) {
        runtime.Step();
        furthest = std::max(furthest, Position().x);
        // Both conditions must hold in one frame: a zero speed while still past 7 means the border
        // ended the glide. A zero speed seen later, once the view has eased back, would prove
        // nothing.
        if (Position().x > 7.0f && CameraEntity()->movementSpeed()->value.x == 0.0f) stopped = true;
    }
    EXPECT_GT(furthest, 7.0f) << "the glide carries the view past the edge";
    EXPECT_LT(furthest, 8.0f);
    EXPECT_TRUE(stopped) << "the glide ends at the border";
    // The resting place is the limit of 7 less the offset of one unit, not the limit itself.
    EXPECT_NEAR(Position().x, 6.0f, 1e-3f);
    EXPECT_EQ(CameraEntity()->movementSpeed()->value, (Vector2{0.0f, 0.0f}));
}

TEST_F(Camera, BoundsHoldTheViewAndInsideAimsOneUnitWithinThem) {
    Build();
    struct Case {
        Vector3 pos, applied;
        bool inside;
        Vector3 target;
    };
    // Each row holds a position, what ApplyBounds makes of it, the answer of Inside and the target
    // it fills in. For (-30, 12) the hold gives (-7, 7) and the target lies one unit further in,
    // at (-6, 6). At 6.5 the view is inside, yet the target is 6. The z value passes through.
    const Case cases[] = {
        {{0, 0, -10}, {0, 0, -10}, true, {0, 0, -10}},
        {{6.5f, 0, -10}, {6.5f, 0, -10}, true, {6, 0, -10}},
        {{7, -7, -10}, {7, -7, -10}, true, {6, -6, -10}},  // the edge itself is inside
        {{8, 0, -10}, {7, 0, -10}, false, {6, 0, -10}},
        {{-30, 12, -10}, {-7, 7, -10}, false, {-6, 6, -10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pos.x);
        EXPECT_EQ(clamping->ApplyBounds(clamping->CurrentBounds(), c.pos), c.applied);
        Vector3 target;
        // The target is filled in whether the answer is true or false, so it can't be taken as a
        // sign that the view is outside.
        EXPECT_EQ(clamping->Inside(c.pos, target), c.inside);
        EXPECT_EQ(target, c.target);
    }
    // Bounds narrower than the view: the upper limit of each axis wins.
    const platform::Bounds narrow({0, 0, 0}, {4, 4, 0});
    // A size of 4 reaches from -2 to 2. With a half view of 3 the lower limit is -2 + 3 = 1 and
    // the upper one 2 - 3 = -1, so they cross. The result is -1 from either side.
    EXPECT_EQ(clamping->ApplyBounds(narrow, {5, -5, 0}), (Vector3{-1, -1, 0}));
    EXPECT_EQ(clamping->ApplyBounds(narrow, {-5, 5, 0}), (Vector3{-1, -1, 0}));
}

TEST_F(Camera, AViewFarOutsideIsHeldAtTheGrownBoundsThenEasesIn) {
    Build();
    Request({12.0f, 0.0f, -10.0f});
    runtime.Step();
    // The bounds' size grown by boundsOffset (1): each side half a unit further out.
    EXPECT_FLOAT_EQ(Position().x, 7.5f);
    EXPECT_EQ(root->input()->centerViewPortPosition()->value.x, 12.0f);
    runtime.StepSeconds(1.0);
    EXPECT_NEAR(Position().x, 6.0f, 1e-3f);
}

TEST_F(Camera, AGlideLosesRateTimesDtPerFrame) {
    Build();
    CameraEntity()->ReplaceMovementSpeed({2.0f, -1.0f});
    runtime.Step();
    // A frame lasts 0.02 seconds, and the factor 0.94 is a loss of 0.06, which is a rate of 3
    // times 0.02. The loss is in proportion to the speed, so both axes keep their direction.
    EXPECT_NEAR(CameraEntity()->movementSpeed()->value.x, 2.0f * 0.94f, 1e-5f);
    EXPECT_NEAR(CameraEntity()->movementSpeed()->value.y, -0.94f, 1e-5f);
    EXPECT_EQ(Position().x, 0.0f) << "the request is applied in the next frame";
    runtime.Step();
    // The step uses the speed left after the first loss: 1.88 * 0.02 = 0.0376.
    EXPECT_NEAR(Position().x, 2.0f * 0.94f * 0.02f, 1e-5f);

    // A speed of exactly zero asks for nothing more.
    CameraEntity()->ReplaceMovementSpeed({0.0f, 0.0f});
    // The last glide frame left a request that is applied only now, so the resting position can't
    // be read before this step.
    runtime.Step();
    const Vector3 still = Position();
    runtime.StepFrames(3);
    EXPECT_EQ(Position(), still);
}

// `set` is called with true to start the blocking state and with false to end it. Each must undo
// itself fully, because the blockers take turns on the same camera.
struct Blocker {
    const char* name;
    std::function<void(game::Contexts&, bool)> set;
};

TEST_F(Camera, TheGlideIsDroppedDuringAnImportantActionOrLoading) {
    // The second entry switches the loading entity that Build sets up through SetLoading, so the
    // functions may run only after Build.
    const Blocker blockers[] = {
        {"important action",
         [](game::Contexts& c, bool on) {
             if (on) c.metaData()->AddImportantAction("CameraFocus");
             else c.metaData()->RemoveImportantAction("CameraFocus");
         }},
        {"loading", [](game::Contexts& c, bool on) { c.shared()->loadingEntity()->set_isActive(on); }},
    };
    Build();
    for (const Blocker& b : blockers) {
        SCOPED_TRACE(b.name);
        CameraEntity()->ReplaceMovementSpeed({2.0f, 1.0f});
        b.set(*root, true);
        runtime.StepFrames(2);
        EXPECT_EQ(CameraEntity()->movementSpeed()->value, (Vector2{0.0f, 0.0f}));
        b.set(*root, false);
        // Read after the blocker is lifted. A speed that had only been held back would move the
        // camera in the next three frames.
        const Vector3 before = Position();
        runtime.StepFrames(3);
        EXPECT_EQ(Position(), before) << "the speed is gone, not paused";
    }
}

TEST_F(Camera, AFrameOfZeroLengthDuringADragLeavesSpeedAndPositionFinite) {
    Build();
    DragBy(0.1f);
    runtime.StepFrames(3);
    // A time scale of 0 gives frames with a delta of 0. A speed worked out as distance over time
    // would then divide by zero, so the last speed of 5 has to be kept.
    platform::Time::set_timeScale(0.0f);
    runtime.StepFrames(2);  // the pan still moves the camera in these frames
    EXPECT_NEAR(CameraEntity()->movementSpeed()->value.x, 5.0f, 1e-3f);
    Release();
    const Vector3 released = Position();
    runtime.StepFrames(3);
    EXPECT_TRUE(std::isfinite(Position().x) && std::isfinite(Position().y));
    EXPECT_EQ(Position(), released) << "no glide step in a frame of zero length";
    // The time scale is global and has to go back to 1 here for the glide to go on. The kept speed
    // then moves the camera past the point of release.
    platform::Time::set_timeScale(1.0f);
    runtime.StepFrames(3);
    EXPECT_TRUE(std::isfinite(Position().x));
    EXPECT_GT(Position().x, released.x);
}

TEST_F(Camera, StartBoundsHoldUntilTheFirstTickAfterTheQuestSucceedsThenTheWholeAreaForGood) {
    Build();
    EXPECT_FALSE(clamping->IsFullBounds());
    DragBy(1.0f);
    // Twelve steps of 1 would reach 12, which lies beyond the start limit of 7 but within the
    // later one of 17, so stopping at 7 shows which bounds are in force.
    runtime.StepFrames(12);
    EXPECT_FLOAT_EQ(Position().x, 7.0f);

    SetBoundsQuest(QuestState::Success);
    EXPECT_FALSE(clamping->IsFullBounds()) << "switched by a tick, not by the quest event";
    runtime.Step();
    EXPECT_TRUE(clamping->IsFullBounds());
    // From 7, these frames ask for more than the 10 units left, so the drag ends at the new limit
    // of 17.
    runtime.StepFrames(12);
    EXPECT_FLOAT_EQ(Position().x, 17.0f);

    // Taking the quest back out of success must not shrink the area, or the view at 17 would be
    // pulled back to the start bounds.
    SetBoundsQuest(QuestState::Active);
    runtime.StepFrames(3);
    EXPECT_TRUE(clamping->IsFullBounds());
    EXPECT_FLOAT_EQ(Position().x, 17.0f);
}

TEST_F(Camera, AQuestAlreadySucceededOpensTheWholeAreaAtOnce) {
    // Set before Build, whose own first tick is enough; the check below needs no further step.
    SetBoundsQuest(QuestState::Success);
    Build();
    EXPECT_TRUE(clamping->IsFullBounds());
}

TEST_F(Camera, ZoomingOutNearAnEdgeBouncesTheViewBackInside) {
    Build();
    // At size 3 the limit is 7, so 6.5 is inside and stays where it is. Only the zoom puts it
    // outside.
    Request({6.5f, 0.0f, -10.0f});
    runtime.Step();
    CameraEntity()->ReplaceCameraZoom(4.0f);  // the view's centre may now reach 6 only
    runtime.StepSeconds(1.0);
    // The new limit is 10 - 4 = 6, and the bounce aims one unit inside it.
    EXPECT_NEAR(Position().x, 5.0f, 1e-3f);
}

// A view that fits its bounds with less room to spare than the bounce offset has no place one
// unit inside: it eases to the middle, and a later request inside is kept, not pulled back.
TEST_F(Camera, AViewWithNoRoomForTheOffsetEasesToTheMiddleAndIsFreeAgain) {
    Build();
    // Set on the camera directly, because a zoom request would be cut to 6. The limits become -0.2
    // and 0.2, and moving each one unit inward would make them cross.
    camera->orthographicSize = 9.8f;  // the view's centre may be within 0.2 of the middle only
    Request({0.0f, 0.5f, -10.0f});
    runtime.StepSeconds(1.0);
    EXPECT_NEAR(Position().x, 0.0f, 1e-3f);
    EXPECT_NEAR(Position().y, 0.0f, 1e-3f);
    // Within 0.2 on both axes, so the view must stay here even though it is not in the middle.
    Request({0.1f, -0.1f, -10.0f});
    runtime.StepSeconds(1.0);
    EXPECT_NEAR(Position().x, 0.1f, 1e-3f);
    EXPECT_NEAR(Position().y, -0.1f, 1e-3f);
}

TEST_F(Camera, TheCastleViewGetsEveryAppliedPosition) {
    Build();
    Handle<RecordingCastle> castle = platform::GameObject::Create("Castle")->AddComponent<RecordingCastle>();
    // Registered after Build, so the step made there is not among the recorded positions.
    root->world()->ReplaceCastle(Handle<game::ICastleView>(castle.Get()));
    // The repeated (2, 1) is there on purpose: a request for the place where the camera already
    // stands is still passed on.
    const std::vector<Vector3> requests{{1, 0, -10}, {2, 1, -10}, {2, 1, -10}, {-3, 4, -10}};
    for (const Vector3& r : requests) {
        Request(r);
        runtime.Step();
    }
    EXPECT_EQ(castle->positions, requests);

    // A hold at the edge sets the camera directly and tells the castle nothing more.
    castle->positions.clear();
    DragBy(2.0f);
    runtime.StepFrames(6);
    // One call for each of the six frames: the castle hears of the requested position past the
    // edge, while the camera itself ends the frame held at 7.
    ASSERT_EQ(castle->positions.size(), 6u);
    EXPECT_GT(castle->positions.back().x, 7.0f);
    EXPECT_FLOAT_EQ(Position().x, 7.0f);
}

TEST_F(Camera, AFollowPullsTheCameraAndARequestWithoutATargetOnlyStops) {
    Build();
    Handle<platform::GameObject> target = platform::GameObject::Create("Target");
    target->transform()->set_position({5.0f, 5.0f, 0.0f});
    // A follow is asked for by an entity of its own that carries the target, and one step consumes
    // it.
    root->input()->CreateEntity()->AddCameraTarget(target->transform());
    runtime.Step();
    EXPECT_EQ(root->input()->GetGroup(game::InputMatcher::CameraTarget())->count(), 0) << "requests are used once";
    EXPECT_TRUE(follow->IsFollowing());

    runtime.StepSeconds(1.0);  // 50 fixed steps: the pull grows to 0.05
    EXPECT_NEAR(follow->CameraLerp(), 0.05f, 1e-3f);
    // The pull grows while the camera moves, so only a range is checked. The target lies on the
    // diagonal, which keeps x and y equal, and its z of 0 must not replace the camera's -10.
    EXPECT_GT(Position().x, 0.5f);
    EXPECT_LT(Position().x, 5.0f);
    EXPECT_FLOAT_EQ(Position().x, Position().y);
    EXPECT_FLOAT_EQ(Position().z, -10.0f);

    // An empty handle is the request to stop: it ends the running follow and starts no other.
    root->input()->CreateEntity()->AddCameraTarget(Handle<platform::Transform>());
    runtime.StepFrames(2);
    EXPECT_FALSE(follow->IsFollowing());
    const Vector3 stopped = Position();
    runtime.StepSeconds(0.5);
    EXPECT_EQ(Position(), stopped);

    // A target that goes away ends the follow as well.
    root->input()->CreateEntity()->AddCameraTarget(target->transform());
    runtime.StepFrames(2);
    ASSERT_TRUE(follow->IsFollowing());
    // No stop is requested here, so the follow has to notice by itself that its target no longer
    // exists.
    platform::GameObject::DestroyImmediate(target.Get());
    runtime.StepFrames(3);
    EXPECT_FALSE(follow->IsFollowing());
}

struct MissingCase {
    const char* name;
    Parts setup;
    const char* error;  // part of the one error logged; none when the camera has nothing to move
    float heldAt;       // where a drag toward x = 12 ends after the bounds quest succeeded
};

class CameraWithoutParts : public Camera, public ::testing::WithParamInterface<MissingCase> {};

TEST_P(CameraWithoutParts, LogsWhatIsMissingOnceAndKeepsRunning) {
    const MissingCase& c = GetParam();
    // Done before Build in every case, so a view still held at 7 shows that the success did not
    // reach the bounds. The whole area would have let it go on to 12.
    SetBoundsQuest(QuestState::Success);
    Build(c.setup);
    // Without a camera entity there is nothing for DragBy to write to, so that case just runs
    // frames and stays at 0.
    if (c.setup.cameraEntity) {
        DragBy(1.0f);
        runtime.StepFrames(12);
        driver->beforeSystems = nullptr;  // the finger rests: no glide
    }
    runtime.StepFrames(5);
    EXPECT_FLOAT_EQ(Position().x, c.heldAt);
    EXPECT_TRUE(std::isfinite(Position().y));
    if (c.error) {
        // The total of 1 rules out other errors and a repeat in later frames; the second count
        // ties that one error to the missing part.
        EXPECT_EQ(runtime.log().Count(platform::LogType::Error), 1);
        EXPECT_EQ(runtime.log().CountContaining(platform::LogType::Error, c.error), 1);
    } else {
        EXPECT_EQ(runtime.log().Count(platform::LogType::Error), 0);
    }
}

// Without a configuration the bounds quest is an empty name: its success opens nothing.
INSTANTIATE_TEST_SUITE_P(Missing, CameraWithoutParts,
                         ::testing::Values(MissingCase{"no meta parameters", {true, true, false, true}, "no meta parameters", 7.0f},
                                           MissingCase{"no configuration", {true, true, true, false}, "no configuration", 7.0f},
                                           MissingCase{"no bounds", {true, false, true, true}, "no camera bounds", 12.0f},
                                           MissingCase{"no camera entity", {false, true, true, true}, nullptr, 0.0f}),
                         [](const auto& param) {
                             // GoogleTest does not accept spaces in the names of parameterized
                             // tests, so they become underscores.
                             std::string name = param.param.name;
                             for (char& ch : name)
                                 if (ch == ' ') ch = '_';
                             return name;
                         });

}  // namespace
