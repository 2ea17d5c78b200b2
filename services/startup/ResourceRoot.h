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

class ResourceRoot : public InjectableBehavour {
public:
    platform::Handle<platform::Camera> Camera;
    ::game::InputParameters InputParameters;
    // The graphic quality preset, by name, for each performance class of device.
    SerializableDictionary<DevicePerfomanceType, std::string> GraphicPresets;

protected:
    void OnInject() override;
};

}  // namespace game
