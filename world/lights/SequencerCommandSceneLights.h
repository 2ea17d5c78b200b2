#pragma once
// The story's command over the location's lights: "SceneLights(index, mode, target, duration)".
// Mode "global" tweens the darkness alpha to `target` (0 by default) over `duration` seconds
// (0.5 by default) and, once it reaches 0, switches the lighting and the characters' own lights
// off; "show" (also when the mode is left out) shows light `index` (0 by default) of the
// location's lights; any other mode hides it. The command ends at once; a tween goes on without it.

#include "platform/dialogue/SequencerCommand.h"

namespace game {

class SequencerCommandSceneLights final : public platform::dialogue::SequencerCommand {
public:
    static constexpr const char* CommandName = "SceneLights";

    // Makes the command known to sequences under CommandName.
    static void Register();

protected:
    void Start() override;
};

}  // namespace game
