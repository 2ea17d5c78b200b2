#pragma once
// Opens the task of the focus request once the camera is there: the task window handed to the
// quest's marker, or the notebook when the quest belongs to another location.

#include "world_ui/camera/FocusBehaviours.h"

namespace game {

class FocusOnTaskBehaviour final : public AFocusBehaviour {
public:
    static constexpr const char* ClassName = "Systems.Input.FocusBehaviour.FocusOnTaskBehaviour";
    // Between two looks for the quest's marker.
    static constexpr float IconWaitSeconds = 0.1f;

    // Reads the delay and the quest name now; the routine runs on the shared host.
    void Focus() override;
};

}  // namespace game
