/*
 * Waits for a press on a world point and ends the command successfully when it comes. Prepare
 * resolves the point, places the marker and reads the automatic test's state; both Start methods
 * call it. After that Update turns the pointer into a world position and compares it with the
 * circle around the point. The short tap ends on the press itself, while the long tap measures how
 * long the press stays inside and shows this on the shared fill image.
 */
#include "world/sequencer/SequencerTapCommands.h"

#include <algorithm>

#include "platform/dialogue/Sequencer.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Graphics.h"
#include "ui/config/MetaLinks.h"
#include "world/sequencer/SequencerWorldSupport.h"

namespace game {

namespace {

// Touch 0 drives mouse button 0, so one reading serves both.
bool FingerWorld(platform::Vector3& world) {
    // False without a main camera, in which case world is not set and callers must not read it.
    const platform::Vector3 screen = platform::Input::mousePosition();
    return SequencerWorldSupport::ScreenToWorld({screen.x, screen.y}, world);
}

// Looked up again for each use and possibly null; every caller tests it, so the long tap works
// without the image too.
platform::Image* LongTapImage() {
    MetaLinks* links = SequencerWorldSupport::Links();
    return links ? links->longClickImage.Get() : nullptr;
}

}  // namespace

bool SequencerCommandActivateWorldTapPoint::Prepare() {
    if (!SequencerWorldSupport::TryGetPoint(GetParameter(0), _tapPosition)) {
        platform::Debug::LogWarning(commandName() + ": no point \"" + GetParameter(0) + "\"; nothing to tap.");
        Stop();
        return false;
    }
    // An existing marker is moved instead of a second one being made.
    _targetGameObject = platform::GameObject::Find(TapObjectName);
    if (!_targetGameObject) _targetGameObject = platform::GameObject::Create(TapObjectName);
    _targetGameObject->transform()->set_position(_tapPosition);
    // Read only once the point has resolved: after a failed Prepare the flag stays false, and
    // LateUpdate does not report success.
    autoTest_ = SequencerWorldSupport::IsAutoTest();
    return true;
}

// Compares squares, so no root is needed; z is ignored and the edge counts as inside. The limit is
// 1.5 * 1.5 = 2.25: an offset of (1, 1) gives 2 and is inside, (1.2, 1) gives 2.44 and is outside.
bool SequencerCommandActivateWorldTapPoint::IsInside(platform::Vector3 world) const {
    const float dx = world.x - _tapPosition.x;
    const float dy = world.y - _tapPosition.y;
    return dx * dx + dy * dy <= TapRadius * TapRadius;
}

void SequencerCommandActivateWorldTapPoint::Start() { Prepare(); }

// Only the frame in which the button goes down counts, so a finger already resting on the point
// has to be lifted and pressed again.
void SequencerCommandActivateWorldTapPoint::Update() {
    if (!platform::Input::GetMouseButtonDown(0)) return;
    platform::Vector3 world;
    if (!FingerWorld(world) || !IsInside(world)) return;
    SequencerWorldSupport::PlayClickEffect(world);
    StopSuccessful();
}

void SequencerCommandActivateWorldTapPoint::LateUpdate() {
    if (autoTest_) StopSuccessful();
}

void SequencerCommandActivateWorldLongTapPoint::Start() {
    if (!Prepare()) return;
    // Ends here already, which is why this class leaves LateUpdate empty.
    if (autoTest_) StopSuccessful();
}

void SequencerCommandActivateWorldLongTapPoint::Update() {
    platform::Vector3 world;
    const bool located = FingerWorld(world);
    if (!_isPressed) {
        if (!platform::Input::GetMouseButtonDown(0) || !located || !IsInside(world)) return;
        _isPressed = true;
        pressedAt_ = platform::dialogue::Sequencer::Now();
    } else if (!platform::Input::GetMouseButton(0) || !located || !IsInside(world)) {
        // Lifting the finger, leaving the circle or losing the camera drops the progress; a new
        // press inside the circle starts again from zero.
        Release();
        return;
    }
    const float held = static_cast<float>(platform::dialogue::Sequencer::Now() - pressedAt_);
    ShowImage(world);
    // Held for 0.45 of 0.9 the image is half filled; the limit of 1 covers a last frame that runs
    // past the time.
    if (platform::Image* image = LongTapImage()) image->set_fillAmount(std::min(1.0f, held / LongTapTime));
    // The small margin absorbs float rounding: 0.89995 already counts as 0.9.
    if (held + 1e-4f < LongTapTime) return;
    // Hides the image before the command ends.
    Release();
    StopSuccessful();
}

void SequencerCommandActivateWorldLongTapPoint::ShowImage(platform::Vector3 world) {
    platform::Image* image = LongTapImage();
    if (!image) return;
    image->transform()->set_position({world.x, world.y, 0.0f});
    image->gameObject()->SetActive(true);
}

// Empties the image before hiding it, so the next press does not begin with an old fill. It can be
// called without a press, as OnCutShort may do.
void SequencerCommandActivateWorldLongTapPoint::Release() {
    _isPressed = false;
    if (platform::Image* image = LongTapImage()) {
        image->set_fillAmount(0.0f);
        image->gameObject()->SetActive(false);
    }
}

void SequencerCommandActivateWorldLongTapPoint::OnCutShort() { Release(); }

}  // namespace game
