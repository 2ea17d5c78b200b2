/*
 * Moves and zooms the main camera over time for a sequence. Start reads the parameters (position,
 * size, seconds) and records the starting state; Update then interpolates from it until the time
 * is up.
 */
#include "world/objects/SequencerCommandCameraTo.h"

#include <algorithm>

#include "core/helpers/VectorExtension.h"
#include "platform/dialogue/Sequencer.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace game {

void SequencerCommandCameraTo::Register() {
    // Repeated calls keep the first registration.
    if (!platform::dialogue::SequencerCommands::IsRegistered(CommandName))
        platform::dialogue::SequencerCommands::Register<SequencerCommandCameraTo>(CommandName);
}

void SequencerCommandCameraTo::Start() {
    platform::Handle<platform::Camera> camera = platform::Camera::main();
    platform::Vector3 target;
    if (!camera || !VectorExtension::TryToParse(target, GetParameter(0))) {
        platform::Debug::LogWarning("CameraTo: " + std::string(camera ? "no position in \"" + GetParameter(0) + "\"" : "no main camera") +
                                    "; the camera stays");
        StopSuccessful();
        return;
    }
    from_ = camera->transform()->position();
    // Only x and y come from the parameter; the camera keeps its depth.
    to_ = {target.x, target.y, from_.z};
    fromSize_ = camera->orthographicSize;
    const float size = GetParameterAsFloat(1, 0.0f);
    // A missing, zero or negative size means no zoom.
    toSize_ = size > 0.0f ? size : fromSize_;
    seconds_ = std::max(0.0f, GetParameterAsFloat(2, 0.0f));
    startAt_ = platform::dialogue::Sequencer::Now();
    // A timed move is left to Update; with zero seconds the camera jumps to the end here.
    if (seconds_ > 0.0f) return;
    Place(1.0f);
    StopSuccessful();
}

void SequencerCommandCameraTo::Update() {
    const double elapsed = platform::dialogue::Sequencer::Now() - startAt_;
    // With 2 seconds, 0.5 elapsed gives t = 0.25, so a size going from 5 to 3 stands at 4.5. The
    // cap at 1 makes a late frame land exactly on the target.
    const float t = seconds_ <= 0.0f ? 1.0f : static_cast<float>(std::min(1.0, elapsed / seconds_));
    Place(t);
    if (t >= 1.0f) StopSuccessful();
}

void SequencerCommandCameraTo::Place(float t) {
    platform::Handle<platform::Camera> camera = platform::Camera::main();
    // If the camera is gone, nothing moves, but Update still ends the command on time.
    if (!camera) return;
    camera->transform()->set_position(from_ + (to_ - from_) * t);
    camera->orthographicSize = fromSize_ + (toSize_ - fromSize_) * t;
}

}  // namespace game
