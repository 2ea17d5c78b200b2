#pragma once
// Opens the task window on the saved decoration order once the camera is there.

#include "world_ui/camera/FocusBehaviours.h"

namespace game {

class FocusOnDecorationQuestBehaviour final : public AFocusBehaviour {
public:
    static constexpr const char* ClassName = "Systems.Input.FocusBehaviour.FocusOnDecorationQuestBehaviour";
    // The task name the decoration view is made with.
    static constexpr const char* TaskName = "Decoration";

    void Focus() override;
};

}  // namespace game
