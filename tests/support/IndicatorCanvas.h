#pragma once
// What a test needs for world indicators to appear: the sample indicator templates and hints, a
// main camera as the input camera, and an interactive canvas for the markers.

#include "content/ui/SampleIndicators.h"
#include "core/Contexts.h"
#include "core/contexts/InputContext.h"
#include "core/contexts/MetaDataContext.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Canvas.h"
#include "testkit/WindowScene.h"
#include "ui/config/MetaLinks.h"
#include "ui/elements/GlobalUI.h"

namespace testsupport {

// The interactive canvas world markers stand on, as the location's links name it; returns its
// object.
inline platform::Handle<platform::GameObject> InstallInteractiveCanvas(game::Contexts& contexts) {
    auto canvasObject = platform::GameObject::Create("InteractiveCanvas", platform::TransformKind::Rect);
    canvasObject->AddComponent<platform::Canvas>();
    auto links = canvasObject->AddComponent<game::MetaLinks>();
    links->interactiveCanvasRect =
        platform::Handle<platform::RectTransform>(static_cast<platform::RectTransform*>(canvasObject->transform()));
    contexts.metaData()->ReplaceMetaLinks(platform::Handle<game::IMetaLinks>(links.Get()));
    return canvasObject;
}

// The global UI with the sample hints, woken once they are set as a loaded scene's is.
inline platform::Handle<game::GlobalUI> InstallHintsGlobalUI() {
    return testkit::WakeGlobalUI([](game::GlobalUI& ui) { game::samples::InstallSampleHints(ui); });
}

// The input camera, mapping one world unit to one pixel of a 1920-pixel-high screen with the
// world origin at the screen's centre.
inline platform::Handle<platform::Camera> InstallPixelCamera(game::Contexts& contexts) {
    auto cameraObject = platform::GameObject::Create("Main Camera");
    platform::Handle<platform::Camera> camera = cameraObject->AddComponent<platform::Camera>();
    camera->orthographicSize = 960.0f;
    cameraObject->transform()->set_position({0.0f, 0.0f, -10.0f});
    contexts.input()->ReplaceCamera(camera);
    return camera;
}

// Returns the input camera.
inline platform::Handle<platform::Camera> InstallIndicatorCanvas(game::Contexts& contexts) {
    auto cameraObject = platform::GameObject::Create("Main Camera");
    platform::Handle<platform::Camera> camera = cameraObject->AddComponent<platform::Camera>();
    contexts.input()->ReplaceCamera(camera);
    game::samples::RegisterSampleIndicators();
    InstallHintsGlobalUI();
    InstallInteractiveCanvas(contexts);
    return camera;
}

}  // namespace testsupport
