// The story's camera move: the main camera glides (out-quad, three quarters of the way at half
// time) to the position and size over the seconds on the dialogue clock and the sequence ends
// with it; a size of 0 keeps the size; a target that does not resolve ends at once with the
// camera where it was.

#include <gtest/gtest.h>

#include "platform/dialogue/Sequencer.h"
#include "platform/dialogue/SequencerCommand.h"
#include "platform/harness/TestRuntime.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "world/sequencer/SequencerCommandCameraTo.h"

namespace {

using platform::Vector3;

class CameraToCommand : public ::testing::Test {
protected:
    void SetUp() override {
        game::SequencerCommandCameraTo::Register();
        auto object = platform::GameObject::Create("Main Camera");
        object->set_tag("MainCamera");
        object->transform()->set_position({0.0f, 0.0f, -10.0f});
        camera = object->AddComponent<platform::Camera>();
        camera->orthographicSize = 5.0f;
    }
    void TearDown() override { platform::dialogue::SequencerCommands::Unregister("CameraTo"); }

    platform::harness::TestRuntime runtime;
    platform::Handle<platform::Camera> camera;
};

TEST_F(CameraToCommand, GlidesToThePositionAndSizeAndEndsWithTheMove) {
    struct Case {
        const char* text;
        Vector3 halfway, end;
        float halfSize, endSize;
        bool endsAtOnce;
    } cases[] = {
        {"CameraTo((1.50, -2.00, 0.00),4.250, 1.000)", {1.125f, -1.5f, -10.0f}, {1.5f, -2.0f, -10.0f}, 4.4375f, 4.25f, false},
        {"CameraTo((2.00, 2.00, 0.00),0.000, 1.000)", {1.5f, 1.5f, -10.0f}, {2.0f, 2.0f, -10.0f}, 5.0f, 5.0f, false},
        {"CameraTo((2.00, 2.00, 0.00),3, 0)", {2.0f, 2.0f, -10.0f}, {2.0f, 2.0f, -10.0f}, 3.0f, 3.0f, true},
        {"CameraTo(somewhere, 3, 1)", {0.0f, 0.0f, -10.0f}, {0.0f, 0.0f, -10.0f}, 5.0f, 5.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        camera->transform()->set_position({0.0f, 0.0f, -10.0f});
        camera->orthographicSize = 5.0f;
        platform::Handle<platform::dialogue::Sequencer> sequencer = platform::dialogue::Sequencer::Play(c.text);
        runtime.StepSeconds(0.5);
        EXPECT_NEAR(Vector3::Distance(camera->transform()->position(), c.halfway), 0.0f, 0.05f);
        EXPECT_NEAR(camera->orthographicSize, c.halfSize, 0.03f);
        EXPECT_EQ(!sequencer || !sequencer->isPlaying(), c.endsAtOnce);
        runtime.StepSeconds(0.6);
        EXPECT_NEAR(Vector3::Distance(camera->transform()->position(), c.end), 0.0f, 1e-4f);
        EXPECT_NEAR(camera->orthographicSize, c.endSize, 1e-4f);
        EXPECT_TRUE(!sequencer || !sequencer->isPlaying()) << "the sequence ends with the move";
    }
}

}  // namespace
