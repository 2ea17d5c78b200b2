#include "world_ui/camera/CameraZoomSystem.h"

#include <algorithm>

#include "core/Contexts.h"
#include "core/contexts/InputContext.h"
#include "core/generated/InputMatcher.h"
#include "platform/render/Camera.h"

namespace game {

CameraZoomSystem::CameraZoomSystem(platform::Ref<Contexts> contexts)
    : ReactiveSystem(contexts->input()->CreateCollector(InputMatcher::CameraZoom())) {
    InputContext* input = contexts->input();
    if (input->hasCamera()) _camera = input->camera()->value;
    if (input->hasInputParameters()) _inputParameters = input->inputParameters()->value;
}

bool CameraZoomSystem::Filter(InputEntity* entity) { return entity->hasCameraZoom(); }

void CameraZoomSystem::Execute(std::vector<InputEntity*>& entities) {
    platform::Camera* camera = _camera.Get();
    if (!camera) return;
    // Raised to the lower limit, then lowered to the upper: limits in the wrong order cannot make
    // the clamp undefined, the upper one wins.
    const float requested = entities.back()->cameraZoom()->value;
    camera->orthographicSize = std::min(std::max(requested, _inputParameters.minOrtho), _inputParameters.maxOrtho);
}

}  // namespace game
