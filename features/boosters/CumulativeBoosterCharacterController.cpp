/*
 * Links the board's booster events to the character's animator, and the animator's clips back to
 * listeners. Start subscribes to two static events, whose handlers set triggers; the clips then
 * call AppearObject, GiveObject and AppearObjectEnd by name, and these raise the instance's own
 * events. Because the static events outlive the component, the subscription has to be taken back
 * before it dies.
 */
#include "features/boosters/CumulativeBoosterCharacterController.h"

#include "board/contents/Reaction.h"
#include "features/boosters/CumulitiveBusterDecorations.h"
#include "platform/render/Animator.h"
#include "platform/scene/Messages.h"

namespace game {
namespace {

void RegisterClipEvents() {
    // The clips call these by name; the method table is code, registered once.
    static const bool registered = [] {
        // The strings must match the function names written in the clips' events.
        platform::Messages::Register("AppearObject", &CumulativeBoosterCharacterController::AppearObject);
        platform::Messages::Register("GiveObject", &CumulativeBoosterCharacterController::GiveObject);
        platform::Messages::Register("AppearObjectEnd", &CumulativeBoosterCharacterController::AppearObjectEnd);
        return true;
    }();
    (void)registered;
}

}  // namespace

CumulativeBoosterCharacterController::CumulativeBoosterCharacterController() { RegisterClipEvents(); }

// The member list is written by hand, so a new designer field must be added here too. The
// subscribed flag stays false, which lets the copy subscribe in its own Start. The animator handle
// still points at the source's animator until OnRemap redirects it.
CumulativeBoosterCharacterController::CumulativeBoosterCharacterController(
    const CumulativeBoosterCharacterController& o)
    : platform::Behaviour(o),
      _characterAnimator(o._characterAnimator),
      triggerClaps(o.triggerClaps),
      triggerBoosterAppear(o.triggerBoosterAppear),
      triggerBooster(o.triggerBooster),
      idleState(o.idleState) {}

// Covers a component destroyed without OnDestroy; after OnDestroy the flag makes this a no-op.
CumulativeBoosterCharacterController::~CumulativeBoosterCharacterController() { Unsubscribe(); }

void CumulativeBoosterCharacterController::OnRemap(platform::ObjectRemap& remap) {
    platform::Behaviour::OnRemap(remap);
    remap.Remap(_characterAnimator);
}

void CumulativeBoosterCharacterController::Start() {
    // A second Start must not subscribe twice, or one event would set its trigger twice.
    if (!_subscribed) {
        CumulitiveBusterDecorations::OnBoosterAppear() +=
            platform::Bind(this, &CumulativeBoosterCharacterController::SetBoosterAppearState);
        Reaction::OnCumulativeBoosterFeel() += platform::Bind(this, &CumulativeBoosterCharacterController::SetBoosterState);
        _subscribed = true;
    }
    // The booster animations must survive the panel being hidden for a moment.
    if (_characterAnimator) _characterAnimator->keepAnimatorStateOnDisable = true;
}

void CumulativeBoosterCharacterController::OnDestroy() { Unsubscribe(); }

void CumulativeBoosterCharacterController::Unsubscribe() {
    if (!_subscribed) return;
    CumulitiveBusterDecorations::OnBoosterAppear() -=
        platform::Bind(this, &CumulativeBoosterCharacterController::SetBoosterAppearState);
    Reaction::OnCumulativeBoosterFeel() -= platform::Bind(this, &CumulativeBoosterCharacterController::SetBoosterState);
    _subscribed = false;
}

// No animator, no playing clip and an entry without a clip give the same empty name, which
// IsBoosterState answers with false.
std::string CumulativeBoosterCharacterController::CurrentClipName() const {
    if (!_characterAnimator) return {};
    const auto clips = _characterAnimator->GetCurrentAnimatorClipInfo(0);
    return !clips.empty() && clips.front().clip ? clips.front().clip->name : std::string();
}

void CumulativeBoosterCharacterController::SetClapsState() {
    if (_characterAnimator && CurrentClipName() == idleState) _characterAnimator->SetTrigger(triggerClaps);
}

// Unlike the claps, the booster triggers are set whatever clip is playing.
void CumulativeBoosterCharacterController::SetBoosterAppearState() {
    if (_characterAnimator) _characterAnimator->SetTrigger(triggerBoosterAppear);
}

void CumulativeBoosterCharacterController::SetBoosterState() {
    if (_characterAnimator) _characterAnimator->SetTrigger(triggerBooster);
}

void CumulativeBoosterCharacterController::AppearObject() {
    if (OnAppearObjectAnimation.Count() > 0) OnAppearObjectAnimation.Invoke();
}

void CumulativeBoosterCharacterController::GiveObject() {
    if (OnGiveObjectAnimationEnd.Count() > 0) OnGiveObjectAnimationEnd.Invoke();
}

void CumulativeBoosterCharacterController::AppearObjectEnd() {
    if (OnAppearObjectAnimationEnd.Count() > 0) OnAppearObjectAnimationEnd.Invoke();
}

// Compares with fixed clip names, while the idle name is a designer value: renaming one of these
// clips means changing this line.
bool CumulativeBoosterCharacterController::IsBoosterState() {
    const std::string name = CurrentClipName();
    return name == "BoosterAppear" || name == "Booster" || name == "IdleBooster";
}

}  // namespace game
