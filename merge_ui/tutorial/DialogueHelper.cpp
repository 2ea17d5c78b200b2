/*
 * Shows, hides and moves a pointing finger and a tap circle on the board. Show and Hide hand over
 * to the finger's routines and end at once when there is no finger. A position change goes through
 * a fixed sequence of hide, wait and show, and the delayed form ends by starting the plain one.
 */
#include "merge_ui/tutorial/DialogueHelper.h"

#include "board/engine/RunTime.h"
#include "board/session/SessionAssistant.h"
#include "board/session/SessionInfo.h"
#include "merge/rule/MergeDragRule.h"
#include "merge_ui/DialogueFinger.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace game {

platform::Routine DialogueHelper::Show(std::vector<platform::Vector2Int> slots, std::vector<platform::Vector3> points,
                                       int32_t actionIndex) {
    if (_finger) co_yield _finger->Show(std::move(slots), std::move(points), actionIndex);
}

platform::Routine DialogueHelper::Hide() {
    if (_finger) co_yield _finger->Hide();
}

void DialogueHelper::ShowTapCircle(platform::Vector3 pos) {
    if (!_tapCircle) return;
    _tapCircle->transform()->set_position(pos);
    _tapCircle->SetActive(true);
}

void DialogueHelper::HideTapCircle() {
    if (_tapCircle) _tapCircle->SetActive(false);
}

void DialogueHelper::SetFingerPosition(platform::Vector3 pos) {
    StartCoroutine(ChangePosition(pos));
}

void DialogueHelper::SetFingerPositionWithDelay(std::function<platform::Vector3()> getPos, float delaySeconds) {
    StartCoroutine(ChangePositionWithDelay(std::move(getPos), delaySeconds));
}

platform::Routine DialogueHelper::ChangePosition(platform::Vector3 pos) {
    co_yield Hide();
    co_yield WaitForSecondsAsFixedFrames(delay);
    // A board without a merge rule counts no successful actions.
    int32_t index = 0;
    platform::Handle<RunTime> runtime = RunTimeInstance();
    SessionInfo* session = runtime && runtime->SessionAssistant ? runtime->SessionAssistant->CurrentSession().get() : nullptr;
    // Show gets the merge rule's count of successful actions here, in place of the dialogue's step
    // index.
    if (session && session->MergeRule) index = session->MergeRule->SuccessActionsCount;
    std::vector<platform::Vector3> points{pos};
    co_yield Show(std::vector<platform::Vector2Int>(), std::move(points), index);
}

// The target is asked for only after the hide and the wait, so it may move meanwhile.
// SetFingerPosition then starts ChangePosition with its own wait: a delaySeconds of 0.5 and a
// delay of 0.3 add up to 0.8 seconds.
platform::Routine DialogueHelper::ChangePositionWithDelay(std::function<platform::Vector3()> getPos, float delaySeconds) {
    co_yield Hide();
    co_yield WaitForSecondsAsFixedFrames(delaySeconds);
    SetFingerPosition(getPos ? getPos() : platform::Vector3{});
}

void DialogueHelper::OnKill() {
    HideTapCircle();
    ALiveContent::OnKill();
}

// A further scene handle of this class needs its own line here to be remapped.
void DialogueHelper::OnRemap(platform::ObjectRemap& remap) {
    ALiveContent::OnRemap(remap);
    remap.Remap(_finger);
    remap.Remap(_tapCircle);
}

}  // namespace game
