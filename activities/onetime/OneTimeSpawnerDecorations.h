#pragma once
// How the one-time spawner opens an event's decorations in the loaded location. The world's
// decoration layer installs its implementation; without one no decoration is found, so the
// event still ends and only nothing opens in the world.

#include <cstdint>
#include <string>

#include "platform/base/Ref.h"

namespace game {

class IOneTimeSpawnerDecorations {
public:
    virtual ~IOneTimeSpawnerDecorations() = default;
    // Opens state `state` of the customizable object `buildingID` of the loaded scene: its saved
    // slots grown to four, the slot set, its view switched. False when the scene has no such
    // object (nothing is changed then).
    virtual bool Open(const std::string& buildingID, int32_t state) = 0;
    // The building effector's work animations of an opened decoration.
    virtual void PlayFinishWork(const std::string& buildingID) = 0;
    virtual void PlayCompleteWork(const std::string& buildingID) = 0;

    // The installed implementation, or none.
    static platform::Ref<IOneTimeSpawnerDecorations>& Installed();
};

}  // namespace game
