#pragma once
// A trigger zone of the loaded location, as the world context's TriggerObject holds it.

#include <string>

#include "platform/math/Vectors.h"

namespace game {

class ITriggerObject {
public:
    virtual ~ITriggerObject() = default;
    // The zone's saved name.
    virtual const std::string& Name() const = 0;
    virtual bool IsActive() const = 0;
    // Read by the automatic test player, which skips such zones.
    virtual bool IsIgnoreAutotest() const = 0;
    virtual platform::Vector3 Position() const = 0;
    // Switches the zone on or off and asks for a save of the world part.
    virtual void SetActive(bool isActive) = 0;
};

}  // namespace game
