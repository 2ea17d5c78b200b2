#pragma once
// What the shared context's components hold: the tutorial engines' interface, the graphics
// level, and the start-up objects it only points to.

#include <cstdint>

#include "platform/base/EnumInfo.h"

namespace game {

class ITutorial {
public:
    virtual ~ITutorial() = default;
    virtual bool IsActive() = 0;
};

enum class DevicePerfomanceType : int32_t { Low = 0, Medium = 1, High = 2 };
PLATFORM_ENUM(DevicePerfomanceType, Low, Medium, High)

class ContentUpdater;   // the content-catalogue updater
class TrackableConfig;  // the saved state of all activities

}  // namespace game
