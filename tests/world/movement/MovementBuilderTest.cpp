// Movement orders of a character in the sample mansion, with a small stand-in for the navigation
// system that carries out the orders written into the entity: time-outs (and the time-out of a
// replaced order), walking or flying by path length, the warp into the viewport, instant
// finishes, the stopping distance, an empty queue, and the path checks.

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "content/world/SampleNavMesh.h"
#include "core/Contexts.h"
#include "core/contexts/CharacterContext.h"
#include "core/generated/CharacterEntity.h"
#include "core/generated/CharacterComponentsLookup.h"
#include "platform/device/Application.h"
#include "platform/harness/TestRuntime.h"
#include "platform/log/Log.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "world/characters/CharacterNavigationExtensions.h"
#include "world/characters/CharacterView.h"
#include "world/characters/MovementBuilder.h"
#include "world/characters/NavigationComponent.h"
#include "world/reactions/CharacterFlyEffect.h"

namespace {

namespace CNE = game::CharacterNavigationExtensions;
namespace samples = game::samples;
using game::CharacterEntity;
using game::MoveCompleteStatus;
using game::NavigationAction;
using game::Meta::Characters::CharacterFlyEffect;
using game::Meta::Characters::CharacterView;
using game::Meta::Characters::NavigationComponent;
using platform::Handle;
using platform::Vector3;

// What the navigation system does with an order, on the next frame: Move walks (or stands) the
// Position targets, Stop stops.
class OrderRunner {
public:
    struct Order {
        std::deque<Vector3> targets;
        bool instantly = false;
    };

    // The handlers capture this, so a runner has to stay at one address while the character can
    // still raise events.
    explicit OrderRunner(CharacterEntity* character) : character_(character) {
        character_->OnComponentAdded += [this](platform::ecs::Entity*, int index, platform::ecs::IComponent*) {
            if (index == game::CharacterComponentsLookup::NavigationAction) pending_ = true;
        };
        // The first order on an entity arrives as an added component and later ones as a replaced
        // one; without both handlers either the first order or all the following ones would be
        // missed.
        character_->OnComponentReplaced += [this](platform::ecs::Entity*, int index, platform::ecs::IComponent*,
                                                  platform::ecs::IComponent*) {
            if (index == game::CharacterComponentsLookup::NavigationAction) pending_ = true;
        };
    }
    void Run() {
        if (!pending_) return;
        // Cleared before the order is carried out. MoveTo can report within the call, and an order
        // written from that report sets the flag again, to be carried out by the next Run.
        pending_ = false;
        NavigationComponent& navigation = *character_->navigation()->value;
        if (character_->navigationAction()->action == NavigationAction::Stop) {
            navigation.Stop();
            return;
        }
        // Any other action, such as Rotate, is dropped here: a walk already under way goes on and
        // nothing is added to orders.
        if (character_->navigationAction()->action != NavigationAction::Move) return;
        const auto& position = *character_->position();
        // Recorded before MoveTo, since a completion called from inside it may already write the
        // next order.
        orders.push_back({position.targets, position.instantly});
        navigation.MoveTo(position.targets, position.instantly, position.action);
    }

    std::vector<Order> orders;

private:
    CharacterEntity* character_;
    bool pending_ = false;
};

class Movement : public ::testing::Test {
protected:
    void SetUp() override {
        mesh = samples::AddMansionNavMesh();
        walker = samples::BuildSampleWalker("Vexa", start);
        view = walker->gameObject()->AddComponent<CharacterView>();
        view->navigation = walker;
        view->animator = walker->animatorComponent;
        fly = walker->gameObject()->AddComponent<CharacterFlyEffect>();
        fly->_targetTransform = walker->transform();
        // The model is what a flight hides, which lets a test see from its active state whether an
        // ended flight has restored it.
        fly->_disabledObjects = {Handle<platform::GameObject>(walker->model->gameObject())};
        fly->_speedFlying = 0.4f;
        walker->characterFlyEffect = fly;

        contexts.character()->Init();
        character = contexts.character()->CreateEntity();
        character->AddName("Vexa");
        character->AddView(Handle<game::ObjectView>(view.Get()));
        character->ReplaceNavigation(walker);
        // Built in place inside the optional, so the address captured by its handlers stays valid.
        // The components written above are not navigation actions and would not have counted as
        // orders.
        runner.emplace(character);
    }

    // One frame with the orders written so far carried out first, as a system early in the tree.
    void Frame() {
        runner->Run();
        t.Step();
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) Frame();
    }
    // Adding 0.5 rounds to the nearest frame. 5.9 s is 295 frames of 0.02 s, but the float
    // quotient may fall just under 295 and would then be cut to 294.
    void Seconds(float seconds) { Frames(static_cast<int>(seconds / 0.02f + 0.5f)); }
    // The condition is tested before each frame, so one that already holds costs no frame. The
    // default limit of 1500 frames is 30 s, and the last test after the loop counts the final
    // frame too.
    bool RunUntil(const std::function<bool()>& done, int maxFrames = 1500) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            Frame();
        }
        return done();
    }
    // The callback appends to statuses, so a test can tell a missing report from a repeated one.
    game::MovementBuilder::Callback Record() {
        return [this](MoveCompleteStatus status) { statuses.push_back(status); };
    }
    Vector3 Position() const { return walker->transform()->position(); }
    void PlaceCamera(Vector3 at, float size) {
        // A square screen makes the view as wide as it is high, so the orthographic size gives the
        // half extent on both axes before any scaling.
        platform::Screen::Set(1000, 1000);
        auto cameraObject = platform::GameObject::Create("Main Camera");
        cameraObject->set_tag("MainCamera");
        cameraObject->transform()->set_position(at);
        camera = cameraObject->AddComponent<platform::Camera>();
        camera->orthographicSize = size;
    }

    platform::harness::TestRuntime t;
    game::Contexts& contexts = *game::Contexts::sharedInstance();
    platform::NavMeshDataInstance mesh;
    const Vector3 start{1.0f, 2.0f, 0.0f};
    Handle<NavigationComponent> walker;
    Handle<CharacterView> view;
    Handle<CharacterFlyEffect> fly;
    Handle<platform::Camera> camera;
    CharacterEntity* character = nullptr;
    std::optional<OrderRunner> runner;
    std::vector<MoveCompleteStatus> statuses;
};

TEST_F(Movement, ATimedOutWalkIsPutAtItsDestinationAndReportsSuccessOnce) {
    walker->SetSpeed(0.5f);  // 11 units: 22 s on foot
    CNE::CreateMovement(character, samples::MansionGardenCentre)->WithTimeout(6.0f).OnMoveComplete(Record()).Move();
    // 295 frames, five short of the time-out at 300. At 0.5 units a second the walker has covered
    // about 3 of its 11 units.
    Seconds(5.9f);
    EXPECT_TRUE(statuses.empty());
    EXPECT_TRUE(walker->IsMoving());
    Seconds(0.2f);
    EXPECT_EQ(statuses, std::vector<MoveCompleteStatus>{MoveCompleteStatus::Success});
    EXPECT_EQ(Position(), samples::MansionGardenCentre);
    // The time-out works by writing a second order: the walk comes first, then an instant move to
    // the same destination.
    ASSERT_EQ(runner->orders.size(), 2u);
    EXPECT_TRUE(runner->orders[1].instantly);
    // Runs past the 22 s the walk would have needed, so a late report from it would show up in the
    // count.
    Seconds(20.0f);
    EXPECT_EQ(statuses.size(), 1u) << "the replaced walk never reports";
}

TEST_F(Movement, AReplacedOrderLosesItsTimeOut) {
    struct Case {
        const char* name;
        std::function<void(CharacterEntity*)> replace;
    };
    const Case cases[] = {
        {"a newer walk",
         [](CharacterEntity* c) { CNE::CreateMovement(c, samples::MansionHallCentre)->Move(); }},
        {"a newer instant move", [](CharacterEntity* c) { CNE::SetPosition(c, samples::MansionHallCentre); }},
        {"a stop", [](CharacterEntity* c) { c->ReplaceNavigationAction(NavigationAction::Stop); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts from the same place. This move is an order as well, so a frame has to
        // carry it out before the statuses are cleared and the timed walk begins.
        CNE::SetPosition(character, start);
        Frame();
        statuses.clear();
        CNE::CreateMovement(character, samples::MansionGardenCentre)->WithTimeout(1.0f).OnMoveComplete(Record()).Move();
        // Half of the one-second time-out, so it is still pending when the order is replaced.
        Seconds(0.5f);
        c.replace(character);
        // Reaches 3.5 s after the walk began, well beyond the moment at which the old time-out
        // would have fired.
        Seconds(3.0f);
        EXPECT_GT(Vector3::Distance(Position(), samples::MansionGardenCentre), 5.0f) << "not put at the old destination";
        EXPECT_TRUE(statuses.empty());
    }
}

TEST_F(Movement, ATurnKeepsTheTimeOut) {
    // At this speed the 1.5 s of the test cover less than one unit, so only the time-out can bring
    // the walker to the garden.
    walker->SetSpeed(0.5f);
    CNE::CreateMovement(character, samples::MansionGardenCentre)->WithTimeout(1.0f).OnMoveComplete(Record()).Move();
    Seconds(0.5f);
    game::CharacterEntityExtensions::ReplaceRotationByAngle(*character, 90.0f, 0.0f, nullptr);
    // Overwrites the Move action but leaves the Position order alone, which is what separates a
    // turn from the replacements that cancel a time-out.
    character->ReplaceNavigationAction(NavigationAction::Rotate);
    Seconds(1.0f);
    EXPECT_EQ(statuses, std::vector<MoveCompleteStatus>{MoveCompleteStatus::Success});
    EXPECT_EQ(Position(), samples::MansionGardenCentre);
}

// The limit is inclusive: from x = 1, a destination at 4.0 is exactly 3.0 units away and is
// walked, while 4.01 is 3.01 away and is flown.
TEST_F(Movement, ATeleportWalksUpToThreeUnitsAndFliesFarther) {
    const struct {
        Vector3 destination;
        bool flies;
    } cases[] = {
        {{4.0f, 2.0f, 0.0f}, false},
        {{4.01f, 2.0f, 0.0f}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.flies ? "3.01" : "3.0");
        CNE::SetPosition(character, start);
        Frame();
        runner->orders.clear();
        int done = 0;
        CNE::TeleportTo(character, c.destination, 270, [&] { ++done; });
        // Checked before any frame runs: a flight begins inside the call, whereas a walk is only
        // written as an order for the runner.
        EXPECT_EQ(fly->IsFlying(), c.flies);
        Frame();
        // A flight bypasses the navigation order altogether, so the runner sees none.
        EXPECT_EQ(runner->orders.size(), c.flies ? 0u : 1u);
        ASSERT_TRUE(RunUntil([&] { return done > 0; }));
        // Extra frames after the first completion, to catch a second call of the callback.
        Frames(30);
        EXPECT_EQ(done, 1);
        // A walk may stop short of the destination by up to the stopping distance, so exact
        // equality would be too strict.
        EXPECT_LE(Vector3::Distance(Position(), c.destination), samples::SampleWalkerStoppingDistance + 1e-3f);
        // Standing afterwards either way: agent off, obstacle on.
        EXPECT_FALSE(walker->agent->enabled());
        EXPECT_TRUE(walker->obstacle->enabled());
    }
}

// With a flight already running, the completion is called inside TeleportTo and no order is
// written, so a caller waiting on it is not left hanging.
TEST_F(Movement, ATeleportOfAFlyingCharacterIsAnsweredAtOnce) {
    fly->FlyTo({12.0f, 2.0f}, "Vexa", "0", nullptr, true, false);
    int done = 0;
    CNE::TeleportTo(character, samples::MansionGardenCentre, 0, [&] { ++done; });
    EXPECT_EQ(done, 1);
    Frame();
    EXPECT_TRUE(runner->orders.empty());
}

TEST_F(Movement, AWarpIntoTheViewportJumpsToWhereThePathEntersIt) {
    // The box: x 10 +- 2.04, y -0.84 .. 4.04; the path runs along y = 2 from x 1 to 12.
    PlaceCamera({10.0f, 2.0f, -10.0f}, 2.0f);
    // Half height 2.04 about y = 2 gives -0.04 .. 4.04, and the extra 0.8 at the bottom gives
    // -0.84. The width is scaled alike but not extended, hence 10 - 2.04 = 7.96.
    const platform::Bounds box = CNE::GetViewportBox(CNE::ViewportYScale);
    EXPECT_NEAR(box.min().x, 7.96f, 1e-4f);
    EXPECT_NEAR(box.max().x, 12.04f, 1e-4f);
    EXPECT_NEAR(box.min().y, -0.84f, 1e-4f);
    EXPECT_NEAR(box.max().y, 4.04f, 1e-4f);
    EXPECT_NEAR(box.size().z, 1.0f, 1e-6f);
    EXPECT_NEAR(CNE::GetViewportBox(CNE::ViewportCinemtaicYScale).max().y, 3.6f, 1e-4f);

    struct Case {
        const char* name;
        bool visible;
        std::deque<Vector3> points;
        bool warps;
    };
    // A warp needs both an unseen character and a single target; the other two cases each break
    // one of these conditions.
    const Case cases[] = {
        {"off screen", false, {samples::MansionGardenCentre}, true},
        {"visible", true, {samples::MansionGardenCentre}, false},
        {"two points", false, {{11.0f, 2.0f, 0.0f}, samples::MansionGardenCentre}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CNE::SetPosition(character, start);
        Frame();
        runner->orders.clear();
        statuses.clear();
        // Set by hand, so that visibility in this test does not depend on what the camera would
        // really show.
        view->isCharacterVisible = c.visible;
        CNE::CreateMovement(character, c.points)->WarpToViewport(true, false).OnMoveComplete(Record()).Move();
        ASSERT_TRUE(RunUntil([&] { return !statuses.empty(); }));
        EXPECT_EQ(statuses, std::vector<MoveCompleteStatus>{MoveCompleteStatus::Success});
        // A warp costs one order more: an instant jump to the edge of the box, then the walk from
        // there.
        ASSERT_EQ(runner->orders.size(), c.warps ? 2u : 1u);
        if (c.warps) {
            EXPECT_TRUE(runner->orders[0].instantly);
            ASSERT_EQ(runner->orders[0].targets.size(), 1u);
            // The path runs along y = 2 from the west, so it crosses the left side of the box at x
            // = 7.96.
            EXPECT_NEAR(runner->orders[0].targets[0].x, 7.96f, 1e-3f);
            EXPECT_NEAR(runner->orders[0].targets[0].y, 2.0f, 1e-3f);
        }
        // With or without a warp, the last order is an ordinary walk with the caller's points
        // unchanged.
        EXPECT_FALSE(runner->orders.back().instantly);
        EXPECT_EQ(runner->orders.back().targets, c.points);
    }
}

TEST_F(Movement, AWarpNeedsAPathOfTwoCorners) {
    PlaceCamera({10.0f, 2.0f, -10.0f}, 2.0f);
    platform::NavMeshPath path;
    // Starts away from zero, so the check below proves that a refused warp still overwrites the
    // output with the zero vector.
    Vector3 position{9, 9, 9};
    EXPECT_FALSE(CNE::CanWarpToViewport(character, path, false, position));
    EXPECT_EQ(position, Vector3{});
    EXPECT_TRUE(t.log().Contains(platform::LogType::Warning, "can not warp unit Vexa bad path for warp to viewport"))
        << t.log().Dump();
    // A path inside the box: nothing to warp to.
    ASSERT_TRUE(platform::NavMesh::CalculatePath({9.0f, 2.0f, 0.0f}, samples::MansionGardenCentre, -1, path));
    // Both ends, x = 9 and x = 12, lie within 7.96 .. 12.04, so the path never enters the box from
    // outside.
    EXPECT_FALSE(CNE::CanWarpToViewport(character, path, false, position));
    // A walk wholly west of a view over the pavilion: its line, drawn on past the destination,
    // meets the view across the gap, which is no point of the walk.
    view->isCharacterVisible = false;
    // The box now begins at 19 - 2.04 = 16.96, while the path ends at x = 12.
    camera->transform()->set_position({19.0f, 2.0f, -10.0f});
    EXPECT_FALSE(CNE::CanWarpToViewport(character, path, false, position)) << position.x;
}

// The pavilion lies across a gap in the mesh, so a walk there breaks. Asked to finish, the builder
// moves the character over instantly and reports Success in place of Break.
TEST_F(Movement, ABrokenWalkFinishesInstantlyWhenAsked) {
    const struct {
        bool finish;
        MoveCompleteStatus status;
    } cases[] = {{false, MoveCompleteStatus::Break}, {true, MoveCompleteStatus::Success}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.finish);
        CNE::SetPosition(character, start);
        Frame();
        statuses.clear();
        auto builder = CNE::CreateMovement(character, samples::MansionPavilionCentre);
        if (c.finish) builder->FinishMoveAfterBreak();
        builder->OnMoveComplete(Record()).Move();
        ASSERT_TRUE(RunUntil([&] { return !statuses.empty(); }));
        // A finished break must still give one report in all, not Break followed by Success; these
        // frames give a second one time to arrive.
        Frames(5);
        EXPECT_EQ(statuses, std::vector<MoveCompleteStatus>{c.status});
        // Beyond the gap only when finished instantly.
        EXPECT_EQ(Position().x > 15.0f, c.finish) << Position().x;
    }
}

TEST_F(Movement, ADestinationWithoutACompletePathIsReachedInstantlyWhenAsked) {
    CNE::CreateMovement(character, samples::MansionPavilionCentre)->InstantlyMoveIfPathInvalid().OnMoveComplete(Record()).Move();
    Frame();
    // A single order, already instant: the path is judged before anything is written, so there is
    // no failed walk first.
    ASSERT_EQ(runner->orders.size(), 1u);
    EXPECT_TRUE(runner->orders[0].instantly);
    EXPECT_EQ(statuses, std::vector<MoveCompleteStatus>{MoveCompleteStatus::Success});
    EXPECT_EQ(Position(), samples::MansionPavilionCentre);
    // A reachable one walks.
    CNE::CreateMovement(character, {17.0f, 3.0f, 0.0f})->InstantlyMoveIfPathInvalid().Move();
    // The instant move left the character in the pavilion, so this second target is on its own
    // side of the gap.
    Frame();
    EXPECT_FALSE(runner->orders.back().instantly);
}

TEST_F(Movement, TheStopDistanceHoldsForTheNextWalkWithoutMove) {
    // The distance is applied by this call itself. The builder is never told to Move, and the walk
    // created next still stops by it.
    CNE::CreateMovement(character, samples::MansionHallCentre)->WithStopDistance(0.7f);
    CNE::CreateMovement(character, samples::MansionGardenCentre)->OnMoveComplete(Record()).Move();
    ASSERT_TRUE(RunUntil([&] { return !statuses.empty(); }));
    const float left = Vector3::Distance(Position(), samples::MansionGardenCentre);
    EXPECT_LE(left, 0.7f);
    // The lower bound shows that the walk really ended early, near the 0.7 that was set, and did
    // not run on to the destination.
    EXPECT_GT(left, 0.5f);
}

TEST_F(Movement, AnEmptyQueueEndsWithBreakAtOnce) {
    CNE::CreateMovement(character, std::deque<Vector3>{})->OnMoveComplete(Record()).Move();
    // No frame has run: the report comes from inside Move, and no navigation action is left behind
    // for a system to pick up.
    EXPECT_EQ(statuses, std::vector<MoveCompleteStatus>{MoveCompleteStatus::Break});
    EXPECT_TRUE(t.log().Contains(platform::LogType::Error, "has no points")) << t.log().Dump();
    EXPECT_FALSE(character->hasNavigationAction());
}

TEST_F(Movement, AMoveStopsARunningFlight) {
    fly->FlyTo({12.0f, 2.0f}, "Vexa", "0", nullptr, true, false);
    ASSERT_TRUE(fly->IsFlying());
    CNE::CreateMovement(character, samples::MansionHallCentre)->Move();
    // The flight ends within Move, before the walk order has been carried out, so the two never
    // drive the character together.
    EXPECT_FALSE(fly->IsFlying());
    // Stopping the flight also has to bring back the model it had hidden.
    EXPECT_TRUE(walker->model->gameObject()->activeSelf());
}

TEST_F(Movement, PathChecksGiveANewPathAndLeaveTheMovingMode) {
    platform::NavMeshPath path;
    // Fills the path first, so that a failed check leaving the old corners in it would be noticed.
    ASSERT_TRUE(platform::NavMesh::CalculatePath(start, samples::MansionGardenCentre, -1, path));
    // An entity without a view or navigation: both checks answer false for it.
    CharacterEntity* bare = contexts.character()->CreateEntity();
    EXPECT_FALSE(CNE::CalculatePath(bare, samples::MansionGardenCentre, path));
    EXPECT_TRUE(path.corners().empty()) << "always a new path";
    EXPECT_FALSE(CNE::CanMoveTo(bare, samples::MansionGardenCentre));

    EXPECT_TRUE(CNE::CalculatePath(character, samples::MansionGardenCentre, path));
    EXPECT_GE(path.corners().size(), 2u);
    // The check has a side effect: it switches the agent on and the obstacle off and does not
    // switch them back, so a caller that only asks a question still changes a standing character.
    EXPECT_TRUE(walker->agent->enabled()) << "left in the moving mode";
    EXPECT_FALSE(walker->obstacle->enabled());
    EXPECT_FALSE(CNE::CanMoveTo(character, samples::MansionPavilionCentre)) << "partial";
}

TEST_F(Movement, TheViewportTestUsesTheCinematicBox) {
    PlaceCamera({3.0f, 2.0f, -10.0f}, 2.0f);  // cinematic box: height 3.2 about y 2, grown 0.8 down: -0.4 .. 3.6
    EXPECT_TRUE(CNE::IsInViewport(character));
    // 3.8 lies above the cinematic top of 3.6 but below the 4.04 of the wider box, so this line
    // tells which of the two is used.
    walker->transform()->set_position({3.0f, 3.8f, 0.0f});
    EXPECT_FALSE(CNE::IsInViewport(character));
    walker->transform()->set_position({3.0f, -0.3f, 0.0f});
    EXPECT_TRUE(CNE::IsInViewport(character)) << "the box grows downward";
    // 0.1 below the lower edge of -0.4, where the previous position was 0.1 above it.
    walker->transform()->set_position({3.0f, -0.5f, 0.0f});
    EXPECT_FALSE(CNE::IsInViewport(character));
    CharacterEntity* bare = contexts.character()->CreateEntity();
    // Without a view there is no position to test, and the answer is false.
    EXPECT_FALSE(CNE::IsInViewport(bare));
}

}  // namespace

namespace {

// The other character stands at x = 5, so the target is x = 4 at the same height.
TEST_F(Movement, BesideAnotherCharacterIsOneUnitToItsLeft) {
    auto otherWalker = samples::BuildSampleWalker("Gardener", {5.0f, 2.0f, 0.0f});
    auto otherView = otherWalker->gameObject()->AddComponent<CharacterView>();
    CharacterEntity* other = contexts.character()->CreateEntity();
    other->AddName("Gardener");
    other->AddView(Handle<game::ObjectView>(otherView.Get()));
    view->isCharacterVisible = true;  // in sight: no warp, a walk
    CNE::SetPositionAroundCharacter(character, other);
    Frame();
    ASSERT_EQ(runner->orders.size(), 1u);
    EXPECT_FALSE(runner->orders[0].instantly);
    EXPECT_EQ(runner->orders[0].targets, (std::deque<Vector3>{{4.0f, 2.0f, 0.0f}}));
    // Toward a character without a character view nothing happens.
    CharacterEntity* bare = contexts.character()->CreateEntity();
    CNE::SetPositionAroundCharacter(character, bare);
    Frame();
    // Still the one order from before: the second call wrote nothing.
    EXPECT_EQ(runner->orders.size(), 1u);
}

}  // namespace
