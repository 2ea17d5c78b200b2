// The camera move of sequences: its targets (points, vectors, scene objects, a character's
// navigation centre, "original"), the size held within the input's zoom bounds, the camera
// entity's zoom, position and moving mark on every step, the end on the dialogue clock, the jump
// to the end when skipped, and the text the world helper builds for it.

#include "SequencerCharactersFixture.h"
#include "core/input/InputTypes.h"
#include "world/objects/WorldHelper.h"
#include "world/sequencer/SequencerCommandCameraTo.h"

namespace seqtest {
namespace {

// Adds shortcuts to the scene camera and to the camera entity of the input context. The command
// writes to both, and most tests compare one with the other.
class CameraCommand : public SequencerCharacters {
protected:
    Vector3 CameraAt() const { return camera->transform()->position(); }
    game::InputEntity* Entity() { return root->input()->cameraEntity(); }
    // Replaces the whole set of input parameters; those not named here take their default values.
    void Bounds(float low, float high) {
        game::InputParameters parameters;
        parameters.minOrtho = low;
        parameters.maxOrtho = high;
        root->input()->ReplaceInputParameters(parameters);
    }
};

// Without a duration the camera stands at the target as soon as the command has started. An
// unknown name, or "original" without a stored camera state, changes neither place nor size, yet
// the command still ends.
TEST_F(CameraCommand, TargetsResolveToPointsVectorsObjectsAndCharacterCentres) {
    auto lamp = platform::GameObject::Create("Lamp");
    lamp->transform()->set_position({2.0f, 7.0f, 3.0f});
    // A character is aimed at by its navigation centre, not by its root, so the expected point is
    // read from the centre.
    const Vector3 cookCentre = cook->navigation()->value->Center()->transform()->position();
    const struct {
        const char* text;
        bool moves;
        Vector3 expected;
    } cases[] = {
        {"CameraTo(Garden/gate, 4)", true, {12.0f, 2.0f, -10.0f}},
        {"CameraTo((1.5, -2, 0), 4)", true, {1.5f, -2.0f, -10.0f}},
        {"CameraTo(Lamp, 4)", true, {2.0f, 7.0f, -10.0f}},  // the camera keeps its depth
        {"CameraTo(Cook, 4)", true, {cookCentre.x, cookCentre.y, -10.0f}},
        {"CameraTo(Nowhere, 4)", false, {3.0f, 2.0f, -10.0f}},
        {"CameraTo(original, 4)", false, {3.0f, 2.0f, -10.0f}},  // no camera control was taken
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Each case starts from the same place and size, since the last one has moved the camera.
        camera->transform()->set_position({3.0f, 2.0f, -10.0f});
        camera->orthographicSize = 5.0f;
        Handle<platform::dialogue::Sequencer> s = Play(c.text);
        EXPECT_LT(Vector3::Distance(CameraAt(), c.expected), 1e-4f) << "no duration is there at once";
        EXPECT_FLOAT_EQ(camera->orthographicSize, c.moves ? 4.0f : 5.0f);
        Seconds(0.05);
        EXPECT_TRUE(Ended(s));
    }
}

TEST_F(CameraCommand, TheSizeIsHeldWithinTheInputZoomBounds) {
    Bounds(3.0f, 6.0f);
    const struct {
        const char* text;
        float size;
    } cases[] = {
        {"CameraTo(Hall/door, 1.6)", 3.0f}, {"CameraTo(Hall/door, 10)", 6.0f},
        {"CameraTo(Hall/door, 4.5)", 4.5f}, {"CameraTo(Hall/door)", 6.0f},  // the default 16
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Play(c.text);
        EXPECT_FLOAT_EQ(camera->orthographicSize, c.size);
        // The entity must carry the limited size, not the one asked for, or it would disagree with
        // the camera.
        EXPECT_FLOAT_EQ(Entity()->cameraZoom()->value, c.size);
        // Lets the command end before the next case plays.
        Seconds(0.05);
    }
}

TEST_F(CameraCommand, EveryStepWritesTheCameraEntityAndTheMoveEndsAtItsEndTime) {
    Handle<platform::dialogue::Sequencer> s = Play("CameraTo(Garden/gate, 3, 1)");
    EXPECT_TRUE(Entity()->isInCameraMovement());
    Seconds(0.5);
    // Half of the one-second move has passed. Out-quad gives 1 - 0.5 * 0.5 = 0.75, so x is near 3
    // + 6.75 = 9.75 and the size near 5 - 1.5 = 3.5. The tolerances leave room for the length of a
    // step.
    EXPECT_FALSE(Ended(s));
    EXPECT_TRUE(Entity()->isInCameraMovement());
    // Out-quad: three quarters of the way at half time.
    EXPECT_NEAR(CameraAt().x, 3.0f + 9.0f * 0.75f, 0.2f);
    EXPECT_NEAR(camera->orthographicSize, 5.0f - 2.0f * 0.75f, 0.05f);
    EXPECT_EQ(Entity()->cameraPosition()->value, CameraAt());
    EXPECT_FLOAT_EQ(Entity()->cameraZoom()->value, camera->orthographicSize);
    Seconds(0.6);
    EXPECT_TRUE(Ended(s));
    EXPECT_FALSE(Entity()->isInCameraMovement());
    EXPECT_EQ(CameraAt(), (Vector3{12.0f, 2.0f, -10.0f}));
    EXPECT_FLOAT_EQ(camera->orthographicSize, 3.0f);
}

// Stopping 0.3 s into a two-second move applies the end values inside Stop. No time passes before
// the checks, and the moving mark must be gone too.
TEST_F(CameraCommand, SkippedTheCameraJumpsToTheEnd) {
    Handle<platform::dialogue::Sequencer> s = Play("CameraTo(Garden/gate, 3, 2)");
    Seconds(0.3);
    s->Stop();
    EXPECT_EQ(CameraAt(), (Vector3{12.0f, 2.0f, -10.0f}));
    EXPECT_FLOAT_EQ(camera->orthographicSize, 3.0f);
    EXPECT_EQ(Entity()->cameraPosition()->value, CameraAt());
    EXPECT_FALSE(Entity()->isInCameraMovement());
}

TEST_F(CameraCommand, OriginalGoesBackToWhereTheCameraControlFoundTheCamera) {
    // The fifth argument makes the first command take camera control, which stores the place and
    // size to return to. The way back starts at 0.1 s and lasts 1 s, so it is under way at 0.6 s
    // and over at 1.2 s.
    Play("CameraTo(Garden/gate, 3, 0, false, true); CameraTo(original, 16, 1)@0.1");
    EXPECT_EQ(CameraAt(), (Vector3{12.0f, 2.0f, -10.0f}));
    Seconds(0.6);
    EXPECT_GT(CameraAt().x, 3.0f);
    EXPECT_LT(CameraAt().x, 12.0f);
    EXPECT_GT(camera->orthographicSize, 3.0f);
    Seconds(0.6);
    EXPECT_LT(Vector3::Distance(CameraAt(), {3.0f, 2.0f, -10.0f}), 1e-4f);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 5.0f) << "the original size, not the 16 given";
}

// With the fourth argument set, the target is read again while moving. The cart goes from 5 to 9
// halfway through, and the camera must end at 9.
TEST_F(CameraCommand, FollowKeepsGoingTowardAMovingSubject) {
    auto cart = platform::GameObject::Create("Cart");
    cart->transform()->set_position({5.0f, 2.0f, 0.0f});
    Handle<platform::dialogue::Sequencer> s = Play("CameraTo(Cart, 5, 1, true)");
    Seconds(0.5);
    cart->transform()->set_position({9.0f, 2.0f, 0.0f});
    Seconds(0.6);
    EXPECT_TRUE(Ended(s));
    EXPECT_NEAR(CameraAt().x, 9.0f, 1e-4f) << "the end is where the subject has gone";
}

TEST_F(CameraCommand, TheWorldHelperTextPlaysAndEndsAtItsEndTime) {
    bool done = false;
    // The helper takes the duration before the size, the reverse of the command text: 1 second,
    // size 4. The callback comes with the end of the sequence, and the z of 0 does not change the
    // camera's depth.
    game::WorldHelper::CameraTo(Vector3{12.0f, 2.0f, 0.0f}, 1.0, 4.0f, [&] { done = true; });
    Seconds(0.9);
    EXPECT_FALSE(done);
    Seconds(0.2);
    EXPECT_TRUE(done);
    EXPECT_EQ(CameraAt(), (Vector3{12.0f, 2.0f, -10.0f}));
    EXPECT_FLOAT_EQ(camera->orthographicSize, 4.0f);
}

TEST_F(CameraCommand, InfoLoggingNamesTheMove) {
    platform::dialogue::Sequencer::set_logInfo(true);
    Play("CameraTo(Garden/gate, 4, 1.5)");
    // For "original" the log shows a dash in place of the size, because the 16 given here is not
    // used.
    Play("CameraTo(original, 16, 2)");
    platform::dialogue::Sequencer::set_logInfo(false);
    EXPECT_TRUE(log.Contains(platform::LogType::Log, "Dialogue System: Sequencer: Zoom2D(Garden/gate, 4, 1.5s)"))
        << log.Dump();
    EXPECT_TRUE(log.Contains(platform::LogType::Log, "Dialogue System: Sequencer: Zoom2D(original, -, 2s)"))
        << log.Dump();
}

}  // namespace
}  // namespace seqtest
