/*
 * Frames a scene for a picture, then captures the finished frame and writes it as a PNG.
 * DoSnapShot sets up the camera and starts the SnapShot coroutine, which waits for the frame to
 * end before it runs WritePicture and hands the texture to SaveScreen. HideObjects is a separate
 * step, so the groups must be switched before the frame that is captured is drawn.
 */
#include "core/behaviours/CameraScreenSaver.h"

#include "platform/base/Exception.h"
#include "platform/device/Application.h"
#include "platform/files/Files.h"
#include "platform/log/Log.h"
#include "platform/math/Rect.h"
#include "platform/render/Camera.h"
#include "platform/render/Texture.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace game {

void CameraScreenSaver::Start() {
    if (!_camera) _camera = platform::Camera::main();
}

void CameraScreenSaver::HideObjects(bool value) {
    for (const auto& go : othersObjects) go->SetActive(false);
    for (const auto& go : background) go->SetActive(value);
    for (const auto& go : foreground) go->SetActive(!value);
}

void CameraScreenSaver::DoSnapShot() {
    _camera->transform()->set_localPosition(singlePostion);
    // The background mode keeps the skybox, while the other mode clears to blackColor, whose
    // default alpha of 0 leaves the empty area transparent in the clear colour.
    _camera->clearFlags = isBackGround ? platform::CameraClearFlags::Skybox : platform::CameraClearFlags::SolidColor;
    _camera->backgroundColor = isBackGround ? skyColor : blackColor;
    StartCoroutine(SnapShot());
}

platform::Routine CameraScreenSaver::SnapShot() {
    // The pixels are read back from the screen, so the read must wait until the frame with the new
    // camera setup is drawn. screenName is also read after this wait, so a change made before then
    // names the file.
    co_yield platform::WaitForEndOfFrame{};
    SaveScreen(WritePicture(), screenName);
}

platform::Ref<platform::Texture2D> CameraScreenSaver::WritePicture() {
    const int32_t width = platform::Screen::width();
    const int32_t height = platform::Screen::height();
    auto texture = platform::Texture2D::Create(width, height);
    texture->ReadPixels(platform::Rect(0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height)), 0, 0);
    texture->Apply();
    return texture;
}

void CameraScreenSaver::SaveScreen(const platform::Ref<platform::Texture2D>& texture, const std::string& name) {
    const std::vector<uint8_t> png = texture->EncodeToPNG();
    const std::string folder = platform::Application::persistentDataPath() + "/" + path;
    // Encoding happens before the try, so only a platform exception from the folder or file work
    // ends as a log entry.
    try {
        if (!platform::Directory::Exists(folder)) platform::Directory::CreateDirectory(folder);
        platform::File::WriteAllBytes(ScreenShotName(name), png);
    } catch (const platform::Exception& e) {
        platform::Debug::LogError("The screen picture \"" + name + "\" could not be written: " + e.Message());
    }
}

std::string CameraScreenSaver::ScreenShotName(const std::string& name) const {
    return platform::Application::persistentDataPath() + "/" + path + "/" + name + ".png";
}

}  // namespace game
