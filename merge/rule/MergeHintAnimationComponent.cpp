/*
 * Makes the two items of the current hint swing toward each other once. The constructor registers
 * the handler by name; when called, it takes the pair from the current session's merge rule and
 * starts one punch tween for each item. Both tweens are kept so that OnDisable can kill them, and
 * each follows its item through a handle.
 */
#include "merge/rule/MergeHintAnimationComponent.h"

#include "board/session/SessionInfo.h"
#include "merge/contents/AMergeContent.h"
#include "merge/rule/MergeDragRule.h"
#include "merge/rule/MergeHint.h"
#include "platform/scene/Messages.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TransformTweens.h"

namespace game {

namespace {

platform::Ref<platform::Tween> Punch(AMergeContent& item, platform::Vector3 direction,
                                     platform::Vector3 start) {
    // The direction is scaled by 0.15 in x and y, so a partner straight to the right, direction
    // (1, 0), gives a punch of (0.15, 0, 0).
    const platform::Vector3 punch{direction.x * MergeHintAnimationComponent::PunchStrength,
                                  direction.y * MergeHintAnimationComponent::PunchStrength, 0.0f};
    platform::Ref<platform::Tween> tween = platform::DOPunchPosition(
        *item.transform(), punch, MergeHintAnimationComponent::PunchDuration, 1, 1.0f);
    const platform::Handle<AMergeContent> handle(&item);
    platform::Tween* raw = tween.get();
    // The callback holds the tween by raw pointer, not by Ref, so the tween does not own a
    // reference to itself.
    tween->OnUpdate([handle, start, raw] {
        AMergeContent* target = handle.Get();
        if (!target || !target->IsDestroying()) return;
        target->set_Position(start);
        raw->Kill();
    });
    // A completed swing ends at local zero, not at `start`: the item rests on its parent's origin.
    tween->OnComplete([handle] {
        if (AMergeContent* target = handle.Get()) target->set_LocalPosition(platform::Vector3::zero());
    });
    return tween;
}

}  // namespace

MergeHintAnimationComponent::MergeHintAnimationComponent() {
    // The templates' hint clips call this by name; the method table is code, registered once.
    static const bool registered = [] {
        platform::Messages::Register("OnHintAnimationStarted",
                                     &MergeHintAnimationComponent::OnHintAnimationStarted);
        return true;
    }();
    (void)registered;
}

void MergeHintAnimationComponent::OnHintAnimationStarted() {
    SessionInfo* session = Current();
    MergeDragRule* rule = session ? session->MergeRule.Get() : nullptr;
    if (!rule) return;
    const MergeHint::Hint& hint = rule->Hint().CurrentHint;
    AMergeContent* first = hint.first.Get();
    AMergeContent* second = hint.second.Get();
    // A spawner hint is (spawner, none), so it stops here and no item swings.
    if (!first || !second) return;

    const platform::Vector3 firstStart = first->Position();
    const platform::Vector3 secondStart = second->Position();
    const platform::Vector3 firstAt = first->transform()->position();
    const platform::Vector3 secondAt = second->transform()->position();
    // normalized() gives zero below 0.00001, so items on one spot do not move.
    const platform::Vector3 firstDirection = (secondAt - firstAt).normalized();
    const platform::Vector3 secondDirection = (firstAt - secondAt).normalized();

    _otherTween = Punch(*first, firstDirection, firstStart);
    _selfTween = Punch(*second, secondDirection, secondStart);
}

void MergeHintAnimationComponent::OnDisable() {
    AObject::OnDisable();
    if (_selfTween) _selfTween->Kill();
    if (_otherTween) _otherTween->Kill();
}

}  // namespace game
