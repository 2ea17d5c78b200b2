#pragma once
// "CameraTo(target, size = 16, seconds = 0, follow = false, takeControl = false)": moves the
// camera to a navigation point, a vector, a named scene object (a character's navigation centre)
// or "original" (where the sequencer's camera control found it), and its orthographic size to
// `size` held within the input parameters' zoom bounds; a size of 0 or less keeps the size.
// Out-quad over the seconds on the dialogue clock, with follow the position is taken again from
// a moving subject each frame. Every step writes the camera entity's CameraZoom and
// CameraPosition; isInCameraMovement is set while it moves. Ends at its end time (at once for 0
// seconds, or when no target resolves); skipped, the camera jumps to the end.

#include <cstdint>
#include <string>

#include "platform/dialogue/SequencerCommand.h"
#include "platform/math/Vectors.h"
#include "platform/scene/Handle.h"

namespace platform {
class Camera;
class Transform;
}  // namespace platform

namespace game {

class SequencerCommandCameraTo final : public platform::dialogue::SequencerCommand {
public:
    static constexpr const char* CommandName = "CameraTo";
    static constexpr float DefaultSize = 16.0f;
    // The close-up on a task's place: the target as "(x, y, z)" with two decimals, then the size.
    static constexpr const char* CloseUpSequence = "CameraTo({0},{1}, 1.2)";
    static constexpr int32_t CloseUpSize = 2;

    // The close-up sequence text for the target.
    static std::string CloseUpText(platform::Vector3 position);

    // Makes the command known to sequences under CommandName, unless one is known already.
    static void Register();

    bool original = false;
    platform::Handle<platform::Transform> subject;
    platform::Vector3 targetPosition;
    platform::Vector3 originalPosition;
    float targetSize = 0.0f;
    float originalSize = 0.0f;
    float duration = 0.0f;
    double startTime = 0.0;
    double endTime = 0.0;
    bool follow = false;
    bool finished = false;

protected:
    void Start() override;
    void Update() override;
    void OnCutShort() override;

private:
    bool ResolveTarget(const std::string& target, platform::Camera& camera);
    // `t` in [0, 1] for the position, `eased` for the size.
    void Place(float positionT, float sizeT);
    void Finish();

    platform::Handle<platform::Camera> camera_;
};

}  // namespace game
