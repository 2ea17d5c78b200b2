/*
 * Shows one goal target in two places at once: the win elements seen during play, chosen by
 * onField, and the lose element, which is filled in the background so that ChangeCounterMode can
 * reveal it with its text ready. Numbers arrive through ShowValue or ShowDoubleValue and
 * completion through set_IsCompleted, which may also move the match-3 rule on. Completion has no
 * field of its own; it is read back from the check mark. onField must be set before values arrive
 * and before Start, since both pick the elements by it.
 */
#include "match3/goals/TargetCounter.h"

#include <string>

#include "board/engine/AObject.h"
#include "board/engine/Project.h"
#include "board/engine/RunTime.h"
#include "board/session/SessionInfo.h"
#include "match3/ALevelGoal.h"
#include "board/contents/ItemColorController.h"
#include "match3/Match3SwapRule.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/text/Format.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Graphics.h"

namespace game {

void TargetWinElements::ShowValue(int32_t value, int32_t maxValue) {
    (void)maxValue;
    if (counter) counter->set_text(std::to_string(value));
}

bool TargetWinElements::IsCompleted() const {
    // The check mark's active state is the one record of completion, so elements without a check
    // mark read as not completed even after set_IsCompleted(true).
    return checkMark && checkMark->activeSelf();
}

void TargetWinElements::CompleteGoalParticlePlay() {
    if (completeGoalParticle) completeGoalParticle->SetActive(true);
}

void TargetWinElements::ChangeCounterMode() {
    gameObject()->SetActive(false);
}

void TargetWinElements::OnRemap(platform::ObjectRemap& remap) {
    remap.Remap(counter);
    remap.Remap(checkMark);
    remap.Remap(completeGoalParticle);
}

void TargetLoseElement::OnRemap(platform::ObjectRemap& remap) {
    remap.Remap(counter);
    remap.Remap(checkMark);
}

TargetCounter::TargetCounter(const TargetCounter& o)
    : platform::Behaviour(o),
      WinElementsDefault(o.WinElementsDefault),
      WinElementsOnField(o.WinElementsOnField),
      targetLoseElement(o.targetLoseElement),
      NodeTarget(o.NodeTarget),
      ImageOfTarget(o.ImageOfTarget),
      CompleteMarkImage(o.CompleteMarkImage),
      CrossMarkImage(o.CrossMarkImage),
      collectSound(o.collectSound),
      _bounceScale(o._bounceScale),
      onField(o.onField) {}

void TargetCounter::OnRemap(platform::ObjectRemap& remap) {
    // Redirects the scene handles to the copy's own objects. The sprites and the sound are shared
    // assets and stay as copied.
    remap.Remap(WinElementsDefault);
    remap.Remap(WinElementsOnField);
    remap.Remap(targetLoseElement);
    remap.Remap(NodeTarget);
    remap.Remap(ImageOfTarget);
}

TargetWinElements* TargetCounter::WinElements() const {
    return onField ? WinElementsOnField.Get() : WinElementsDefault.Get();
}

void TargetCounter::SetGoal(ALevelGoal* goal) {
    _mode = platform::Handle<ALevelGoal>(goal);
}

void TargetCounter::Start() {
    // The flag is read here once for visibility; a later set_OnField changes which elements
    // receive values without showing or hiding either.
    if (WinElementsOnField) WinElementsOnField->gameObject()->SetActive(onField);
    if (WinElementsDefault) WinElementsDefault->gameObject()->SetActive(!onField);
}

void TargetCounter::ShowValue(int32_t value, int32_t maxValue, std::optional<bool> isCompleted) {
    if (TargetWinElements* elements = WinElements()) elements->ShowValue(value, maxValue);
    // value counts what is left: value 3 with maxValue 10 gives 7/10 here while the win elements
    // show 3. Without isCompleted the text is red and the mark keeps its sprite.
    if (targetLoseElement && targetLoseElement->counter) {
        const bool completed = isCompleted.value_or(false);
        targetLoseElement->counter->set_text(std::string(completed ? "<color=#0EB705>" : "<color=red>") +
                                             platform::Format("{0}/{1}", maxValue - value, maxValue) +
                                             "</color>");
    }
    if (isCompleted) SwapCheckMark(*isCompleted);
}

void TargetCounter::ShowDoubleValue(int32_t firstValue, int32_t secondValue, bool isCompleted) {
    // Writes to the lose element alone, and colours just the first number: 4 and 9 read as a
    // coloured 4 and a plain /9.
    SwapCheckMark(isCompleted);
    if (targetLoseElement && targetLoseElement->counter)
        targetLoseElement->counter->set_text(std::string(isCompleted ? "<color=green>" : "<color=red>") +
                                             std::to_string(firstValue) + "</color>" + "/" +
                                             std::to_string(secondValue));
}

void TargetCounter::SwapCheckMark(bool isCompleted) {
    if (!targetLoseElement || !targetLoseElement->checkMark) return;
    if (platform::Handle<platform::Image> mark =
            targetLoseElement->checkMark->GetComponent<platform::Image>())
        mark->sprite = isCompleted ? CompleteMarkImage : CrossMarkImage;
}

bool TargetCounter::IsCompleted() const {
    TargetWinElements* elements = WinElements();
    return elements && elements->IsCompleted();
}

void TargetCounter::set_IsCompleted(bool value) {
    // The check mark and the number replace each other, so passing false brings the number back.
    if (TargetWinElements* elements = WinElements()) {
        if (elements->checkMark) elements->checkMark->SetActive(value);
        if (elements->counter) elements->counter->gameObject()->SetActive(!value);
    }
    // Clearing completion, or completing a counter without a goal, ends with the display change.
    if (!value || !_mode) return;
    if (!_mode->RunTimeInstance()) return;
    SessionInfo* session = _mode->Current();
    if (!session || !session->IsAllTargetsComplete()) return;
    if (session->Match3Rule) session->Match3Rule->set_Mode(PlayingMode::TargetChecking);
}

void TargetCounter::CompleteGoalParticlePlay() {
    if (TargetWinElements* elements = WinElements()) elements->CompleteGoalParticlePlay();
    Project::SoundCall().Invoke("Goals/Done");
}

bool TargetCounter::IsBouncing() const {
    return _bounceEffectSequence != nullptr;
}

void TargetCounter::PlayBounceEffect() {
    // This return also skips the sound, so a landing during a bounce is silent. With no picture
    // there is no sequence to wait for, and the sound is invoked on every call.
    if (_bounceEffectSequence) return;
    if (ImageOfTarget) {
        platform::Transform& image = *ImageOfTarget->transform();
        _bounceEffectSequence = platform::Tweens::NewSequence();
        // Grows for 0.08 s and shrinks back for 0.14 s, so the next bounce can start after about
        // 0.22 s.
        _bounceEffectSequence->Append(platform::DOScale(image, _bounceScale, 0.08f));
        _bounceEffectSequence->Append(platform::DOScale(image, 1.0f, 0.14f));
        // Clearing the reference reopens the guard at the top; otherwise the first bounce would
        // block later ones. The handle is tested because the counter may be gone by then.
        _bounceEffectSequence->OnComplete([self = platform::Handle<TargetCounter>(this)] {
            if (self) self->_bounceEffectSequence = nullptr;
        });
    }
    Project::SoundClipCall().Invoke(collectSound.get());
}

void TargetCounter::ChangeCounterMode() {
    if (TargetWinElements* elements = WinElements()) elements->gameObject()->SetActive(false);
    if (targetLoseElement) targetLoseElement->gameObject()->SetActive(true);
}

void TargetCounter::OnDestroy() {
    if (_bounceEffectSequence) _bounceEffectSequence->Kill();
    _bounceEffectSequence = nullptr;
    // Also ends tweens on the picture that are not part of the bounce sequence.
    if (ImageOfTarget) platform::Tweens::Kill(ImageOfTarget->transform());
}

void TargetCounterColor::set_Color(ItemColor color) {
    _color = color;
    for (const auto& controller : _colorControllers)
        if (controller) controller->SetColor(color, false);
}

void TargetCounterColor::OnAdditionalValidate() {
    if (!_colorControllers.empty()) return;
    _colorControllers = gameObject()->GetComponentsInChildren<ItemColorController>(true);
}

void TargetCounterColor::OnRemap(platform::ObjectRemap& remap) {
    // Without the base call a copied counter would keep the template's labels and marks.
    TargetCounter::OnRemap(remap);
    for (auto& controller : _colorControllers) remap.Remap(controller);
}

}  // namespace game
