// A character walking the sample mansion: arrival, broken points, instant moves, skipped close
// points, the one-walk stopping distance, losing the mesh, stopping, and timed turns.

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

#include "content/world/SampleNavMesh.h"
#include "core/characters/CharacterTypes.h"
#include "platform/dialogue/DialogueTime.h"
#include "platform/harness/TestRuntime.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/render/Animator.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "world/characters/AnimatorComponent.h"
#include "world/characters/NavigationComponent.h"

namespace {

using game::MoveCompleteStatus;
using game::Meta::Characters::NavigationComponent;
using platform::Vector3;
namespace samples = game::samples;

// Fixture for a walker built at `start` on the mansion mesh. Tests issue a move, step frames by
// hand and read the outcome from `done`, so nothing advances between two checks unless a step is
// asked for.
class NavigationComponentTest : public ::testing::Test {
protected:
    void SetUp() override {
        mesh = samples::AddMansionNavMesh();
        walker = samples::BuildSampleWalker("Ivan", start);
    }
    // Starts a move whose completion is recorded in `done`.
    void Move(NavigationComponent::Targets targets, bool instantly = false) {
        // Reset comes before MoveTo because an instant move calls back inside the call; resetting
        // afterwards would erase its result.
        done.reset();
        walker->MoveTo(std::move(targets), instantly, [this](MoveCompleteStatus s) {
            EXPECT_FALSE(done.has_value()) << "called back twice";
            done = s;
        });
    }
    // Stops on the first frame with a result, or gives up after `maxFrames`. Callers assert the
    // return value because they dereference `done` next, which is undefined while it is empty.
    bool RunToEnd(int maxFrames = 1000) {
        return t.RunUntil([this] { return done.has_value(); }, maxFrames);
    }
    Vector3 Position() const { return walker->transform()->position(); }
    float Velocity() const { return walker->animatorComponent->Animator->GetFloat("velocity"); }
    // The standing state: agent off and obstacle on, the reverse of what holds during a walk.
    void ExpectStaying() const {
        EXPECT_FALSE(walker->agent->enabled());
        EXPECT_TRUE(walker->obstacle->enabled());
        EXPECT_EQ(Velocity(), 0.0f);
        EXPECT_FALSE(walker->IsMoving());
    }

    // Declared first, so it is constructed before the mesh handle and the walker handle and
    // destroyed after them.
    platform::harness::TestRuntime t;
    // Kept so that a test can take the mesh away mid-walk and store a new instance here.
    platform::NavMeshDataInstance mesh;
    const Vector3 start{1.0f, 2.0f, 0.0f};
    platform::Handle<NavigationComponent> walker;
    // Empty while a move is running or after it was dropped without a callback.
    std::optional<MoveCompleteStatus> done;
};

TEST_F(NavigationComponentTest, WalksThroughTheCorridorAndStandsWithinTheStoppingDistance) {
    ASSERT_TRUE(walker);
    EXPECT_FALSE(walker->agent->updatePosition);
    EXPECT_EQ(walker->defaultSpeed(), samples::SampleWalkerSpeed);
    int happy = 0;
    // Counts entries into the "happy" state, so the checks can tell "not yet", "once" and "again"
    // apart.
    walker->animatorComponent->Animator->StateEntered() += [&](std::string_view s) { happy += s == "happy"; };
    walker->PlayAnimationInMove("happy", 1.0f);
    const Vector3 target = samples::MansionGardenCentre;
    Move({target});
    t.StepFrames(10);
    EXPECT_TRUE(walker->agent->enabled());
    EXPECT_FALSE(walker->obstacle->enabled());
    EXPECT_NEAR(Velocity(), samples::SampleWalkerSpeed, 1e-3f);
    // The object follows the agent one agent step behind.
    EXPECT_NEAR(Vector3::Distance(Position(), walker->agent->nextPosition()), samples::SampleWalkerSpeed * 0.02f, 1e-4f);
    // Heading straight for the garden (+x), turning toward it a fifth of the rest each frame.
    EXPECT_NEAR(walker->targetRotation(), 90.0f, 1e-3f);
    // From a heading of 0, ten such turns would give 90 × (1 − 0.8^10), about 80.3, and five
    // already pass 60. The lower bound therefore tolerates a few frames before turning starts.
    EXPECT_GT(walker->currentRotation().y, 60.0f);
    EXPECT_LT(walker->currentRotation().y, 90.0f);
    EXPECT_EQ(happy, 0);
    ASSERT_TRUE(RunToEnd());
    EXPECT_EQ(*done, MoveCompleteStatus::Success);
    const float left = Vector3::Distance(Position(), target);
    EXPECT_LE(left, samples::SampleWalkerStoppingDistance);
    // The lower bound shows that the walk ended soon after crossing the stopping distance instead
    // of carrying on to the point itself.
    EXPECT_GT(left, samples::SampleWalkerStoppingDistance - 0.05f);
    EXPECT_EQ(happy, 1);
    ExpectStaying();
    t.StepFrames(5);
    EXPECT_EQ(happy, 1) << "fired once";
}

// A point that can't be reached does not end the queue: the walker goes on to the next one, but
// the move as a whole remembers the break.
TEST_F(NavigationComponentTest, AQueueWithABrokenPointWalksEveryPointAndReportsBreak) {
    std::vector<bool> points;
    // Runs once for each queued point, with true for a broken one, so the vector records both the
    // order and the outcome.
    walker->OnNextPointFinished = [&](bool broken) { points.push_back(broken); };
    const Vector3 third{3.0f, 3.0f, 0.0f};
    Move({samples::MansionGardenCentre, samples::MansionPavilionCentre, third});
    ASSERT_TRUE(RunToEnd(2000));
    EXPECT_EQ(*done, MoveCompleteStatus::Break);
    // Only the middle point, the pavilion, is broken. The last one is reached normally, yet the
    // final status above is still Break.
    EXPECT_EQ(points, (std::vector<bool>{false, true, false}));
    EXPECT_LE(Vector3::Distance(Position(), third), samples::SampleWalkerStoppingDistance);
    ExpectStaying();
    // The next move starts over from Success.
    Move({samples::MansionHallCentre});
    ASSERT_TRUE(RunToEnd());
    EXPECT_EQ(*done, MoveCompleteStatus::Success);
}

TEST_F(NavigationComponentTest, AScriptedBrokenPathBreaksItsPointToo) {
    // Every path the agent plans is reported partial.
    platform::NavMeshAgent::SetPathPlanner([](Vector3 from, Vector3 to, int32_t mask, platform::NavMeshPath& path) {
        // The real planner runs first and only the status is overwritten afterwards. Returning
        // `found` unchanged means the break comes from the partial status, not from a failed
        // request.
        const bool found = platform::NavMesh::CalculatePath(from, to, mask, path);
        path.status = platform::NavMeshPathStatus::PathPartial;
        return found;
    });
    std::vector<bool> points;
    walker->OnNextPointFinished = [&](bool broken) { points.push_back(broken); };
    Move({samples::MansionHallCentre});
    ASSERT_TRUE(RunToEnd());
    EXPECT_EQ(*done, MoveCompleteStatus::Break);
    EXPECT_EQ(points, std::vector<bool>{true});
    EXPECT_LT(Vector3::Distance(Position(), start), 0.1f) << "a broken point is given up at once";
}

TEST_F(NavigationComponentTest, AnInstantMoveStandsOnTheFirstPointOnlyAndReportsSuccessAtOnce) {
    // Set before the instant move to show two things: the jump ignores it and lands exactly on the
    // point, and it is not used up by the jump.
    walker->SetAgentStoppingDistance(0.7f);
    Move({samples::MansionGardenCentre, samples::MansionHallCentre}, true);
    ASSERT_TRUE(done.has_value()) << "in the same frame";
    EXPECT_EQ(*done, MoveCompleteStatus::Success);
    EXPECT_EQ(Position(), samples::MansionGardenCentre);
    // The agent has to jump along with the object, since the object follows the agent's position
    // during a walk.
    EXPECT_EQ(walker->agent->nextPosition(), samples::MansionGardenCentre);
    ExpectStaying();
    // Stepping on shows that the second point, the hall, is dropped and not walked to later.
    t.StepFrames(5);
    EXPECT_EQ(Position(), samples::MansionGardenCentre);
    // Off the mesh there is nowhere to stand: a warning, and the character stays put.
    Move({Vector3(15, 2, 0)}, true);
    EXPECT_EQ(*done, MoveCompleteStatus::Success);
    EXPECT_TRUE(t.log().Contains(platform::LogType::Warning, "off the navigation mesh"));
    EXPECT_EQ(Position(), samples::MansionGardenCentre);
    ExpectStaying();
    // The stopping distance set before it still serves the next walk.
    EXPECT_EQ(walker->agent->stoppingDistance, 0.7f);
    // The target is 1.5 away, beyond the skip limit of 1.25 × 0.7 = 0.875, so a real walk takes
    // place. It ends about 0.7 short, after roughly 0.8 of travel.
    Move({samples::MansionGardenCentre + Vector3(0, -1.5f, 0)});
    ASSERT_TRUE(RunToEnd());
    EXPECT_NEAR(Vector3::Distance(Position(), samples::MansionGardenCentre + Vector3(0, -1.5f, 0)), 0.7f, 0.01f);
}

TEST_F(NavigationComponentTest, APointWithinOneAndAQuarterStoppingDistancesIsSkippedWithoutMoving) {
    // A factor of 1.2 lies between 1 and 1.25: too far to count as arrived by the plain stopping
    // distance, but near enough to be skipped.
    const Vector3 close = start + Vector3(1.2f * samples::SampleWalkerStoppingDistance, 0, 0);
    Move({close});
    int frames = 0;
    while (!done && frames < 10) {
        t.Step();
        ++frames;
    }
    ASSERT_TRUE(done.has_value());
    // A skipped point still takes frames to report, unlike an instant move, which calls back
    // within MoveTo.
    EXPECT_GE(frames, 2);
    EXPECT_EQ(*done, MoveCompleteStatus::Success);
    EXPECT_EQ(Position(), start);
    ExpectStaying();
}

TEST_F(NavigationComponentTest, TheAgentsStoppingDistanceServesOneWalk) {
    const Vector3 a = samples::MansionHallCentre;
    // The offset is about 2.24 long, so even from 0.7 short of `a` the walker starts at least 1.5
    // from `b`, too far for the point to be skipped.
    const Vector3 b = a + Vector3(2, 1, 0);
    walker->SetAgentStoppingDistance(0.7f);
    Move({a});
    ASSERT_TRUE(RunToEnd());
    const float first = Vector3::Distance(Position(), a);
    EXPECT_LE(first, 0.7f);
    EXPECT_GT(first, 0.65f);
    // No stopping distance is set for this move, so it has to end at the default one, not at the
    // 0.7 of the walk before.
    Move({b});
    ASSERT_TRUE(RunToEnd());
    EXPECT_EQ(walker->agent->stoppingDistance, samples::SampleWalkerStoppingDistance);
    const float second = Vector3::Distance(Position(), b);
    EXPECT_LE(second, samples::SampleWalkerStoppingDistance);
    EXPECT_GT(second, samples::SampleWalkerStoppingDistance - 0.05f);
}

TEST_F(NavigationComponentTest, LeavingTheMeshMidWalkWaitsInPlaceAndResumesTowardTheSameTarget) {
    const Vector3 target = samples::MansionGardenCentre;
    Move({target});
    t.StepFrames(20);
    platform::NavMesh::RemoveNavMeshData(mesh);
    // The object trails the agent by a step, so two frames let it settle before the waiting
    // position is recorded.
    t.StepFrames(2);
    const Vector3 waitingAt = Position();
    // Proves that the mesh vanished in the middle of the walk and not before it got going.
    EXPECT_GT(Vector3::Distance(waitingAt, start), 0.5f);
    t.StepFrames(50);
    EXPECT_FALSE(done.has_value());
    EXPECT_EQ(Position(), waitingAt);
    EXPECT_TRUE(walker->IsMoving());
    // No new MoveTo follows: the pending move itself has to pick up its old target once a mesh is
    // back.
    mesh = samples::AddMansionNavMesh();
    ASSERT_TRUE(RunToEnd());
    EXPECT_EQ(*done, MoveCompleteStatus::Success);
    EXPECT_LE(Vector3::Distance(Position(), target), samples::SampleWalkerStoppingDistance);
}

TEST_F(NavigationComponentTest, StopDuringAWalkStandsTheCharacterWithoutACallback) {
    Move({samples::MansionGardenCentre});
    t.StepFrames(15);
    EXPECT_GT(Velocity(), 0.0f);
    walker->Stop();
    const Vector3 stoppedAt = Position();
    ExpectStaying();
    // The velocity parameter drops to zero inside Stop, but the animator changes state only as
    // frames run, so it is still in "walk" here and in "idle" after the wait.
    EXPECT_EQ(walker->animatorComponent->Animator->CurrentStateName(), "walk");
    t.StepFrames(60);
    EXPECT_FALSE(done.has_value());
    EXPECT_EQ(Position(), stoppedAt);
    EXPECT_EQ(walker->animatorComponent->Animator->CurrentStateName(), "idle");

    // A new move replaces a running one: only the new one calls back.
    int replaced = 0;
    // Calls MoveTo directly, not through the helper, so that this callback has its own counter and
    // can't be mistaken for the second move's.
    walker->MoveTo({samples::MansionGardenCentre}, false, [&](MoveCompleteStatus) { ++replaced; });
    t.StepFrames(10);
    Move({samples::MansionHallCentre});
    ASSERT_TRUE(RunToEnd());
    // Extra frames give a late callback of the replaced move the chance to show up.
    t.StepFrames(5);
    EXPECT_EQ(replaced, 0);
    EXPECT_LE(Vector3::Distance(Position(), samples::MansionHallCentre), samples::SampleWalkerStoppingDistance);
}

TEST_F(NavigationComponentTest, RotationsTakeTheShortWayRound) {
    // Zero and negative durations turn at once and call back inside RotateTo; only 0.5 plays over
    // several frames.
    for (float duration : {0.0f, -1.0f, 0.5f}) {
        SCOPED_TRACE(duration);
        walker->SetRotation(350.0f);
        int called = 0;
        walker->RotateTo(10.0f, duration, [&] { ++called; });
        if (duration <= 0.0f) {
            EXPECT_EQ(walker->currentRotation().y, 10.0f);
            EXPECT_EQ(called, 1);
            EXPECT_FALSE(walker->IsRotating());
            continue;
        }
        EXPECT_EQ(walker->currentRotation().y, -10.0f) << "shifted to turn forward through 0";
        float last = -10.0f;
        // The limit of 40 frames makes a turn that never finishes fail on the callback count below
        // instead of looping for ever.
        for (int i = 0; i < 40 && called == 0; ++i) {
            t.Step();
            const float y = walker->currentRotation().y;
            EXPECT_GE(y, last);
            EXPECT_LE(y, 10.0f);
            last = y;
        }
        EXPECT_EQ(called, 1);
        EXPECT_EQ(walker->currentRotation().y, 10.0f);
        EXPECT_NEAR(walker->ModelTransform()->localEulerAngles().y, 10.0f, 1e-3f);
    }
    // Halfway through, it faces straight up (0), not round the back (180).
    walker->SetRotation(350.0f);
    walker->RotateTo(Vector3(0.2f, 1, 0), 1.0f);
    const float goal = walker->targetRotation();
    EXPECT_NEAR(goal, walker->GetAngleInDirection({0.2f, 1, 0}), 1e-5f);
    t.StepSeconds(0.5);
    // The x part counts half, so the goal is atan(0.1), about 5.7 degrees. Turning from -10, the
    // middle is near -2.1.
    EXPECT_NEAR(walker->currentRotation().y, (-10.0f + goal) / 2.0f, 0.5f);
    // The turn runs on the dialogue clock: paused, it holds.
    platform::dialogue::DialogueTime::set_isPaused(true);
    const float paused = walker->currentRotation().y;
    t.StepFrames(30);
    EXPECT_EQ(walker->currentRotation().y, paused);
    // The pause is a static switch on the clock, not on the walker, and has to be lifted before
    // the turn can go on.
    platform::dialogue::DialogueTime::set_isPaused(false);
    t.Step();
    EXPECT_GT(walker->currentRotation().y, paused);
    // Stop ends the turn where it is.
    walker->Stop();
    const float held = walker->currentRotation().y;
    t.StepFrames(60);
    EXPECT_EQ(walker->currentRotation().y, held);
}

// Angles run clockwise from +y with x halved before the angle is taken: (1, 1) gives atan(0.5 / 1)
// = 26.565 degrees, not 45. Directions along an axis are unaffected, and a zero or tiny one gives
// 0.
TEST_F(NavigationComponentTest, AnglesOfDirectionsCountTheXComponentHalf) {
    struct Case {
        Vector3 direction;
        float degrees;
    };
    const Case cases[] = {
        {{0, 1, 0}, 0.0f},   {{1, 0, 0}, 90.0f},     {{0, -3, 0}, 180.0f},
        {{-1, 0, 0}, 270.0f}, {{1, 1, 0}, 26.56505f}, {{0, 0, 0}, 0.0f},
        {{0.000001f, 0.000001f, 0}, 0.0f},  // too short to have a direction
    };
    for (const Case& c : cases)
        EXPECT_NEAR(walker->GetAngleInDirection(c.direction), c.degrees, 1e-3f) << c.direction.x << "," << c.direction.y;
    walker->SetRotation(350.0f);
    // Returns the current rotation, shifted by a full turn if that brings it nearer the target.
    // For 10, 350 is 340 away but -10 only 20.
    EXPECT_EQ(walker->GetMinRotationToTargetRotation(10.0f), -10.0f);
    // For 200, 350 is 150 away and -10 would be 210 away, so the value stays as it is.
    EXPECT_EQ(walker->GetMinRotationToTargetRotation(200.0f), 350.0f);
}

}  // namespace
