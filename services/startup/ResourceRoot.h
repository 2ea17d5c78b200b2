#pragma once
// The scene's resource root: publishes the scene camera and the designer's input tuning to the
// contexts when the scene's loop injects it.

#include <string>

#include "core/extensions/SerializableDictionary.h"
#include "core/input/InputTypes.h"
#include "core/shared/SharedTypes.h"
#include "platform/render/Fwd.h"
#include "platform/scene/Handle.h"
#include "services/startup/Injectable.h"

namespace game {

class GraphicQualityPreset;

class ResourceRoot : public InjectableBehavour {
public:
    platform::Handle<platform::Camera> Camera;
    ::game::InputParameters InputParameters;
    // The set of decorative objects shown from the level above its own, for each level.
    SerializableDictionary<DevicePerfomanceType, platform::Handle<GraphicQualityPreset>> GraphicPresets;

protected:
    void OnInject() override;
};

}  // namespace game
