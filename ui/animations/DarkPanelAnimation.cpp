/*
 * Moves and recolours a backdrop with two tweens that run side by side, one on the rectangle and
 * one on the image. Show and Hide first end the tweens still running and then hand their own
 * targets, times and delays to one shared helper. Only the colour tween carries the completion, so
 * the caller's action and the switching off of the object depend on it alone.
 */
#include "ui/animations/DarkPanelAnimation.h"

#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/tween/TransformTweens.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/UiTweens.h"

namespace game {

namespace {

void Shape(platform::Tween& tween, const platform::AnimationCurve& curve, float delay) {
    if (!curve.keys().empty()) tween.SetEase(curve);
    tween.SetDelay(delay);
}

}  // namespace

void DarkPanelAnimation::StopTweens() {
    // Killing fires no completion, so a stopped hide never deactivates the object.
    if (image) platform::Tweens::Kill(static_cast<const platform::Object*>(image.Get()));
    if (rectTransform) platform::Tweens::Kill(static_cast<const platform::Object*>(rectTransform.Get()));
}

void DarkPanelAnimation::Move(platform::Vector2 position, platform::Color color, float time, float delay,
                              PostAnimationAction action, bool deactivate) {
    if (rectTransform) Shape(*platform::DOAnchorPos(*rectTransform, position, time), curve, delay);
    // The completion may run long after this call, so it holds a handle and tests it before
    // touching the object.
    platform::Handle<platform::GameObject> owner(gameObject());
    auto done = [action, deactivate, owner] {
        Run(action);
        if (deactivate && owner) owner->SetActive(false);
    };
    if (!image) {
        // Without an image there is no colour tween to wait for.
        platform::Debug::LogWarning("DarkPanelAnimation has no image");
        // The caller still gets its action, and a hide its deactivation, but at once, without the
        // time or the delay.
        done();
        return;
    }
    platform::Tween& fade = *platform::DOColor(*image, color, time);
    Shape(fade, curve, delay);
    fade.OnComplete(done);
}

BaseAnimation::Result DarkPanelAnimation::Show(PostAnimationAction action) {
    gameObject()->SetActive(true);
    // The old tweens must go first: a hide still under way would pull against this show and end by
    // deactivating the object.
    StopTweens();
    Move(activePosition, activeColor, timeToShow, DelayToShow, std::move(action), false);
    return std::nullopt;
}

BaseAnimation::Result DarkPanelAnimation::Hide(PostAnimationAction action) {
    StopTweens();
    Move(noActivePosition, noActiveColor, timeToHide, DelayToHide, std::move(action), true);
    return std::nullopt;
}

BaseAnimation::Result DarkPanelAnimation::Play(const std::string& name, PostAnimationAction action) {
    (void)name, (void)action;
    platform::Debug::LogWarning("DarkPanelAnimation has not implemented method Play");
    return platform::Observable<platform::Unit>::Empty();
}

void DarkPanelAnimation::Reset() {
    // Only unset references are filled, so ones assigned by hand are kept.
    if (!image) image = GetComponent<platform::Image>();
    if (!rectTransform) rectTransform = GetComponent<platform::RectTransform>();
}

}  // namespace game
