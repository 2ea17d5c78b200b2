/*
 * Opens and closes the pause menu with show as its state: Toggle reads it, Show and Hide set it,
 * and Update polls for a release only while it is true.
 */
#include "merge_ui/Match3PauseController.h"

#include "merge_ui/Dialogue.h"
#include "platform/input/Input.h"
#include "platform/render/Animator.h"
#include "platform/tween/TransformTweens.h"
#include "platform/scene/Transform.h"

namespace game {

void Match3PauseController::Toggle() {
    if (show) Hide();
    else Show();
}

void Match3PauseController::Show() {
    // A refused call leaves both flags as they were.
    if (Dialogue::IsBlockingBoosters() || Dialogue::IsFallingTutorial()) return;
    if (animator) animator->SetTrigger(ShowTrigger);
    Punch();
    show = true;
    firstClick = true;
}

void Match3PauseController::Hide() {
    if (animator) animator->SetTrigger(HideTrigger);
    Punch();
    show = false;
}

void Match3PauseController::Punch() {
    if (button) platform::DOPunchRotation(*button, rotation, 0.5f, 10, 1.0f);
}

void Match3PauseController::Update() {
    if (!show) return;
    const bool released = platform::Input::GetMouseButtonUp(0) ||
                          (platform::Input::touchCount() > 0 &&
                           platform::Input::GetTouch(0).phase == platform::TouchPhase::Ended);
    if (!released) return;
    // The opening click's release only clears the flag; the next release closes the menu.
    if (firstClick) firstClick = false;
    else Hide();
}

}  // namespace game
