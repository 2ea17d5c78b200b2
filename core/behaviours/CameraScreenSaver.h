#pragma once
// A tool that places its camera, shows or hides groups of scene objects, and saves what the
// screen shows as a PNG under the application's data folder. Whatever drives the tool in its
// scene calls HideObjects and DoSnapShot; each snapshot is written one frame later.

#include <string>
#include <vector>

#include "platform/loop/Routine.h"
#include "platform/math/Color.h"
#include "platform/math/Vectors.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace platform {
class Camera;
class GameObject;
class Texture2D;
}  // namespace platform

namespace game {

class CameraScreenSaver : public platform::Behaviour {
public:
    // Designer values.
    platform::Handle<platform::Camera> _camera;
    std::string path = "Snapshots";
    std::string screenName;
    std::vector<platform::Handle<platform::GameObject>> background;
    std::vector<platform::Handle<platform::GameObject>> foreground;
    std::vector<platform::Handle<platform::GameObject>> othersObjects;
    platform::Vector3 singlePostion{};
    bool isBackGround = false;
    platform::Color skyColor{0.7616f, 0.9177f, 0.9905f, 1.0f};
    platform::Color blackColor{0.0f, 0.0f, 0.0f, 0.0f};

    const std::string& ScreenName() const noexcept { return screenName; }
    void set_ScreenName(std::string value) { screenName = std::move(value); }
    platform::Vector3 SinglePostion() const noexcept { return singlePostion; }
    void set_SinglePostion(platform::Vector3 value) { singlePostion = value; }
    bool IsBackGround() const noexcept { return isBackGround; }
    void set_IsBackGround(bool value) { isBackGround = value; }

    // Always hides othersObjects; shows background and hides foreground when `value`, else the
    // other way round.
    void HideObjects(bool value);
    // Places and sets up the camera, then captures at the end of the frame.
    void DoSnapShot();

    platform::Ref<platform::Texture2D> WritePicture();
    // Failures to create the folder or write the file are not caught.
    void SaveScreen(const platform::Ref<platform::Texture2D>& texture, const std::string& name);
    std::string ScreenShotName(const std::string& name) const;

protected:
    void Start() override;

private:
    platform::Routine SnapShot();
};

}  // namespace game
