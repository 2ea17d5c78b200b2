/*
 * Moves the camera and its orthographic size from where they stand to a resolved target. Start
 * resolves the target, records both ends of the move and raises the movement flag; Update then
 * interpolates by the clock until the end time. Normal end, zero duration and being cut short all
 * go through Finish, which places the camera exactly at the target and lowers the flag. Positions
 * and sizes are written to both the camera and the camera entity, so the two stay in step.
 */
#include "world/sequencer/SequencerCommandCameraTo.h"

#include <algorithm>
#include <string>

#include "core/Contexts.h"
#include "core/generated/CharacterEntity.h"
#include "core/generated/InputEntity.h"
#include "platform/dialogue/Sequencer.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/text/Format.h"
#include "platform/text/Strings.h"
#include "platform/tween/Ease.h"
#include "world/characters/NavigationComponent.h"
#include "world/sequencer/SequencerTargets.h"

namespace game {

std::string SequencerCommandCameraTo::CloseUpText(platform::Vector3 position) {
    // A position of (1, 2, 3) gives "CameraTo((1.00, 2.00, 3.00),2, 1.2)": size 2 over 1.2
    // seconds.
    return platform::Format(CloseUpSequence, platform::VectorText({position.x, position.y, position.z}), CloseUpSize);
}

namespace {

InputEntity* CameraEntity() {
    const platform::Ref<Contexts>& contexts = Contexts::sharedInstance();
    return contexts ? contexts->input()->cameraEntity() : nullptr;
}

float HoldWithinZoomBounds(float size) {
    const platform::Ref<Contexts>& contexts = Contexts::sharedInstance();
    if (!contexts || !contexts->input()->hasInputParameters()) return size;
    const InputParameters& bounds = contexts->input()->inputParameters()->value;
    // With bounds 5 to 20, a size of 25 becomes 20 and 3 becomes 5. Without input parameters the
    // size passes unchanged.
    return std::min(std::max(size, bounds.minOrtho), bounds.maxOrtho);
}

}  // namespace

void SequencerCommandCameraTo::Register() {
    if (!platform::dialogue::SequencerCommands::IsRegistered(CommandName))
        platform::dialogue::SequencerCommands::Register<SequencerCommandCameraTo>(CommandName);
}

void SequencerCommandCameraTo::Start() {
    platform::dialogue::Sequencer* owner = sequencer();
    const std::string target = GetParameter(0);
    const float size = GetParameterAsFloat(1, DefaultSize);
    duration = std::max(0.0f, GetParameterAsFloat(2, 0.0f));
    follow = GetParameterAsBool(3, false);
    original = platform::Strings::EqualsOrdinalIgnoreCase(target, "original");
    if (platform::dialogue::Sequencer::logInfo())
        platform::Debug::Log(original ? platform::Format("{0}: Sequencer: Zoom2D(original, -, {1}s)", "Dialogue System",
                                                         duration)
                                      : platform::Format("{0}: Sequencer: Zoom2D({1}, {2}, {3}s)", "Dialogue System",
                                                         target, size, duration));
    // Control is taken before the camera is read and the target resolved, because "original"
    // resolves only while the owner has camera control.
    if (owner && GetParameterAsBool(4, false)) owner->TakeCameraControl();
    camera_ = owner ? owner->sequencerCamera() : platform::Camera::main();
    if (!camera_) {
        platform::Debug::LogWarning("CameraTo: no camera; the command ends.");
        Stop();
        return;
    }
    if (!ResolveTarget(target, *camera_)) {
        platform::Debug::LogWarning("CameraTo: no target \"" + target + "\"; the camera stays.");
        Stop();
        return;
    }
    originalPosition = camera_->transform()->position();
    originalSize = camera_->orthographicSize;
    // A kept size is held within the bounds too. For "original" the size was already set by
    // ResolveTarget and is restored without bounds.
    if (!original) targetSize = HoldWithinZoomBounds(size > 0.0f ? size : originalSize);
    startTime = platform::dialogue::Sequencer::Now();
    endTime = startTime + duration;
    // Raised only after the early exits above, so each raise is matched by the lowering in Finish.
    if (InputEntity* entity = CameraEntity()) entity->set_isInCameraMovement(true);
    // A zero duration finishes here and never reaches the division by duration in Update.
    if (duration > 0.0f) return;
    Finish();
    StopSuccessful();
}

// Tries "original", then a point, then a scene object. Only the last sets subject, so follow has
// nothing to track for the other two. On false the camera has not been moved.
bool SequencerCommandCameraTo::ResolveTarget(const std::string& target, platform::Camera& camera) {
    const float z = camera.transform()->position().z;
    platform::Vector3 point;
    if (original) {
        const platform::dialogue::Sequencer* owner = sequencer();
        if (!owner || !owner->hasCameraControl()) return false;
        point = owner->originalCameraPosition();
        targetSize = owner->originalOrthographicSize();
    } else if (!SequencerTargets::TryGetPoint(target, point)) {
        platform::Handle<platform::GameObject> found = GetSubject(0);
        if (!found || target.empty()) return false;
        subject = platform::Handle<platform::Transform>(found->transform());
        // The navigation centre replaces the object's own transform, so following tracks the
        // centre as well.
        if (CharacterEntity* character = SequencerTargets::FindCharacter(found->name()))
            if (character->hasNavigation() && character->navigation()->value)
                if (platform::Handle<platform::GameObject> center = character->navigation()->value->Center())
                    subject = platform::Handle<platform::Transform>(center->transform());
        point = subject->position();
    }
    // The camera keeps its own depth; only x and y come from the target.
    targetPosition = {point.x, point.y, z};
    return true;
}

void SequencerCommandCameraTo::Update() {
    if (finished) return;
    const double now = platform::dialogue::Sequencer::Now();
    if (now >= endTime) {
        Finish();
        StopSuccessful();
        return;
    }
    // Half a second into a two-second move t is 0.25, which out-quad eases to 0.4375.
    const float t = std::clamp(static_cast<float>((now - startTime) / duration), 0.0f, 1.0f);
    const float eased = platform::EaseValue(platform::Ease::OutQuad, t);
    if (follow && subject) {
        const platform::Vector3 p = subject->position();
        targetPosition = {p.x, p.y, targetPosition.z};
    }
    // A followed subject moves under the camera, so the position goes evenly toward it.
    Place(follow ? t : eased, eased);
}

void SequencerCommandCameraTo::OnCutShort() {
    // The guard keeps a command that has already finished from moving the camera a second time.
    if (!finished) Finish();
}

void SequencerCommandCameraTo::Finish() {
    finished = true;
    // The subject may have moved since the last update, so its position is read once more for the
    // final placement.
    if (follow && subject) {
        const platform::Vector3 p = subject->position();
        targetPosition = {p.x, p.y, targetPosition.z};
    }
    Place(1.0f, 1.0f);
    if (InputEntity* entity = CameraEntity()) entity->set_isInCameraMovement(false);
}

void SequencerCommandCameraTo::Place(float positionT, float sizeT) {
    // If the camera is gone nothing is written here, yet Finish still lowers the movement flag.
    if (!camera_) return;
    // Interpolates from the recorded start, not the current position, so steps do not add up
    // errors and uneven frames do not matter. A size going from 10 to 16 is 12.625 at 0.4375.
    const platform::Vector3 position = originalPosition + (targetPosition - originalPosition) * positionT;
    const float size = originalSize + (targetSize - originalSize) * sizeT;
    camera_->transform()->set_position(position);
    camera_->orthographicSize = size;
    if (InputEntity* entity = CameraEntity()) {
        entity->ReplaceCameraZoom(size);
        entity->ReplaceCameraPosition(position);
    }
}

}  // namespace game
