#pragma once
// The story's command "CameraTo(position, size, seconds)": moves the main camera to the position
// (x and y; the camera keeps its depth) and its orthographic size to `size` (0 keeps it) over the
// given seconds on the dialogue clock, and ends when the move is done. Text that does not read as
// a position ends at once with a warning, the camera unmoved.

#include "platform/dialogue/SequencerCommand.h"
#include "platform/math/Vectors.h"

namespace game {

class SequencerCommandCameraTo final : public platform::dialogue::SequencerCommand {
public:
    static constexpr const char* CommandName = "CameraTo";

    // Makes the command known to sequences under CommandName, unless one is known already.
    static void Register();

protected:
    void Start() override;
    void Update() override;

private:
    void Place(float t);

    platform::Vector3 from_{};
    platform::Vector3 to_{};
    float fromSize_ = 0.0f;
    float toSize_ = 0.0f;
    double startAt_ = 0.0;
    float seconds_ = 0.0f;
};

}  // namespace game
