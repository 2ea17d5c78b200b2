#pragma once
// Sets the frame rate and keeps the screen awake, and classes the device's graphics performance
// by its graphics device name.

#include <string>

#include "core/extensions/SerializableDictionary.h"
#include "core/shared/SharedTypes.h"
#include "platform/scene/Component.h"

namespace game {

class SystemManager : public platform::Behaviour {
public:
    SerializableDictionary<std::string, DevicePerfomanceType> _devicesByGPU;

    void Awake() override;

    // The designer's class of the graphics device; High for a device not listed.
    DevicePerfomanceType Classify(const std::string& graphicsDeviceName) const;
};

}  // namespace game
