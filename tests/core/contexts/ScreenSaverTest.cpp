// The screenshot tool: object groups, camera set-up and the PNG written one frame later.

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/behaviours/CameraScreenSaver.h"
#include "platform/device/Application.h"
#include "platform/harness/TestRuntime.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

using namespace game;

namespace {

// Drives a screenshot component in a small scene: SetUp builds a camera object and a separate tool
// object, links them by handle and fills the three object lists. The tests call the component,
// then read the outcome from the objects' active flags, the camera's fields and the disk. Camera
// settings can be checked as soon as DoSnapShot returns, while the image needs one more
// runtime.Step().
struct ScreenSaverTest : ::testing::Test {
    void SetUp() override {
        auto cameraObject = platform::GameObject::Create("camera");
        camera = cameraObject->AddComponent<platform::Camera>();
        auto tool = platform::GameObject::Create("screen saver");
        saver = tool->AddComponent<CameraScreenSaver>();
        saver->_camera = camera;
        // Two objects per list, so switching just the first entry would fail the comparison with
        // {true, true} or {false, false}.
        for (auto* list : {&saver->background, &saver->foreground, &saver->othersObjects})
            for (int i = 0; i < 2; ++i) list->push_back(platform::GameObject::Create("object"));
    }
    static std::vector<bool> Active(const std::vector<platform::Handle<platform::GameObject>>& objects) {
        std::vector<bool> r;
        for (const auto& go : objects) r.push_back(go->activeSelf());
        return r;
    }
    // Declared ahead of the handles, so it is constructed before them and destroyed after them.
    platform::harness::TestRuntime runtime;
    platform::Handle<platform::Camera> camera;
    platform::Handle<CameraScreenSaver> saver;
};

TEST_F(ScreenSaverTest, HideObjectsSwapsBackgroundAndForegroundAndAlwaysHidesTheOthers) {
    const std::vector<bool> on{true, true}, off{false, false};
    saver->HideObjects(true);
    EXPECT_EQ(Active(saver->background), on);
    EXPECT_EQ(Active(saver->foreground), off);
    EXPECT_EQ(Active(saver->othersObjects), off);
    saver->HideObjects(false);
    EXPECT_EQ(Active(saver->background), off);
    EXPECT_EQ(Active(saver->foreground), on);
    EXPECT_EQ(Active(saver->othersObjects), off);
}

TEST_F(ScreenSaverTest, ASnapshotIsAPngUnderSnapshotsOneFrameLaterWithTheCameraSetUp) {
    saver->set_ScreenName("a");
    saver->set_SinglePostion({1, 2, -10});
    const std::filesystem::path file = runtime.dataPath() / "Snapshots" / "a.png";
    EXPECT_EQ(saver->ScreenShotName("a"), platform::Application::persistentDataPath() + "/Snapshots/a.png");
    runtime.Step();

    saver->DoSnapShot();
    EXPECT_FALSE(std::filesystem::exists(file)) << "written at the end of the frame";
    EXPECT_EQ(camera->transform()->localPosition(), (platform::Vector3{1, 2, -10}));
    EXPECT_EQ(camera->clearFlags, platform::CameraClearFlags::SolidColor);
    EXPECT_EQ(camera->backgroundColor, (platform::Color{0, 0, 0, 0}));
    runtime.Step();
    ASSERT_TRUE(std::filesystem::exists(file)) << "the folder is created first";
    std::ifstream in(file, std::ios::binary);
    // Zeroed so that a file too short to fill it leaves NULs, which fail the comparison. A PNG
    // starts with byte 0x89 followed by the letters P, N, G, hence offset 1 and length 3.
    char signature[8] = {};
    in.read(signature, 8);
    EXPECT_EQ(std::string(signature + 1, 3), "PNG");

    // The name is still "a", so this shot has the same path and the file's existence would prove
    // nothing new; the camera fields are compared instead.
    saver->set_IsBackGround(true);
    saver->DoSnapShot();
    EXPECT_EQ(camera->clearFlags, platform::CameraClearFlags::Skybox);
    EXPECT_EQ(camera->backgroundColor, (platform::Color{0.7616f, 0.9177f, 0.9905f, 1.0f}));
    runtime.Step();
    EXPECT_EQ(camera->clearFlags, platform::CameraClearFlags::Skybox) << "the settings stay";
}

}  // namespace
