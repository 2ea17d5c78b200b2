/*
 * Drives a panel between hidden and shown, through an animation when one is found and directly
 * otherwise. The status is the shared state: it turns away repeated requests, and an animation's
 * completion checks it before finishing the job. Both animated and instant hides end in
 * HidingComplete, which deactivates the object and raises the hidden event.
 */
#include "ui/elements/BasePanel.h"

#include "platform/scene/GameObject.h"
#include "ui/animations/BaseAnimation.h"

namespace game {

// The two events are not copied, so a copied panel starts without the original's subscribers.
BasePanel::BasePanel(const BasePanel& o)
    : AbstractUIElement(o),
      animationElement(o.animationElement),
      additionalAnimationElements(o.additionalAnimationElements),
      disableAfterHide(o.disableAfterHide),
      _contexts(o._contexts),
      status(o.status) {}

void BasePanel::Show(Action callback) {
    if (IsShown()) return;
    gameObject()->SetActive(true);
    if (HasAnimation()) {
        // Set before the animation starts, because the completion below does nothing unless it
        // finds Showing.
        status = ElementStatus::Showing;
        for (const platform::Handle<BaseAnimation>& extra : additionalAnimationElements)
            if (extra) extra->Show(nullptr);
        // The panel may be gone by the time the animation ends, so the completion holds a handle
        // and tests it instead of capturing this.
        platform::Handle<BasePanel> self(this);
        animationElement->Show(BaseAnimation::PostAnimationAction([self, callback] {
            BasePanel* panel = self.Get();
            // If Hide was called meanwhile, the status is no longer Showing, and neither the event
            // nor the callback runs.
            if (!panel || panel->status != ElementStatus::Showing) return;
            panel->OnShownAction.Invoke();
            Run(callback);
            panel->status = ElementStatus::Shown;
        }));
    } else {
        OnShownAction.Invoke();
        Run(callback);
        status = ElementStatus::Shown;
    }
    OnShowAction();
}

void BasePanel::Hide(Action callback) {
    if (IsHidden()) return;
    status = ElementStatus::Hiding;
    if (HasAnimation()) {
        for (const platform::Handle<BaseAnimation>& extra : additionalAnimationElements)
            if (extra) extra->Hide(nullptr);
        platform::Handle<BasePanel> self(this);
        animationElement->Hide(BaseAnimation::PostAnimationAction([self, callback] {
            BasePanel* panel = self.Get();
            if (!panel || panel->status != ElementStatus::Hiding) return;
            Run(callback);
            panel->HidingComplete();
        }));
    } else {
        Run(callback);
        HidingComplete();
    }
    // In the animated case this follows the start of the animation and does not wait for its end.
    OnHideAction();
}

void BasePanel::HideInstant(Action callback) {
    // Hiding counts as hidden too, so a call during a hide animation returns here and its callback
    // is not run.
    if (IsHidden()) return;
    Run(callback);
    HidingComplete();
    OnHideAction();
}

void BasePanel::HidingComplete() {
    // Set first, so a handler of the hidden event already sees Hidden and can call Show again.
    status = ElementStatus::Hidden;
    if (disableAfterHide && gameObject()) gameObject()->SetActive(false);
    // Handlers that subscribe during the raise belong to the next hide, so only the ones present
    // when it started are dropped.
    platform::Event<> raised = OnHiddenAction;
    // Cleared before the raise, working from the copy, so that subscriptions made by a handler
    // survive.
    OnHiddenAction.Clear();
    raised.Invoke();
}

void BasePanel::Play(const std::string& trigger) {
    if (animationElement) animationElement->Play(trigger, nullptr);
}

bool BasePanel::HasAnimation() {
    if (!animationElement) animationElement = GetComponent<BaseAnimation>();
    return static_cast<bool>(animationElement);
}

void BasePanel::OnResetAction() {
    if (!animationElement) animationElement = GetComponent<BaseAnimation>();
}

void BasePanel::OnRemap(platform::ObjectRemap& remap) {
    remap.Remap(animationElement);
    for (platform::Handle<BaseAnimation>& extra : additionalAnimationElements) remap.Remap(extra);
}

}  // namespace game
