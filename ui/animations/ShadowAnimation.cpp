/*
 * Fades one image between the current colour and the inactive one. Show activates the object and
 * heads for the colour last set; Hide fades out, then deactivates the object and drops the set
 * colour. A new fade kills the one still running on the image, whose action then does not run.
 */
#include "ui/animations/ShadowAnimation.h"

#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/UiTweens.h"

namespace game {

namespace {

platform::Tween& Shape(platform::Tween& tween, const platform::AnimationCurve& curve, float delay) {
    if (!curve.keys().empty()) tween.SetEase(curve);
    tween.SetDelay(delay);
    return tween;
}

}  // namespace

BaseAnimation::Result ShadowAnimation::Show(PostAnimationAction action) {
    gameObject()->SetActive(true);
    if (!image) {
        platform::Debug::LogWarning("ShadowAnimation has no image");
        Run(action);
        return std::nullopt;
    }
    platform::Tweens::Kill(static_cast<const platform::Object*>(image.Get()));
    // The target colour is read once, here, so SetActiveColor has to come before Show; a later
    // call leaves the running fade as it is.
    Shape(*platform::DOColor(*image, currentColor(), _timeToShow), curve, _timeDelayShow).OnComplete([action] {
        Run(action);
    });
    return std::nullopt;
}

BaseAnimation::Result ShadowAnimation::Hide(PostAnimationAction action) {
    // The test covers the whole hierarchy, so a shadow under a switched-off parent counts as
    // inactive too.
    if (!gameObject()->activeInHierarchy()) {
        ResetColor();
        return std::nullopt;
    }
    // The shadow may be destroyed before the fade ends; the handle then gives null and only the
    // action runs.
    platform::Handle<ShadowAnimation> self(this);
    auto done = [self, action] {
        // The action runs while the object is still active. The colour is reset after it, so a
        // colour set inside the action gives way to the active one.
        Run(action);
        if (ShadowAnimation* shadow = self.Get()) {
            shadow->gameObject()->SetActive(false);
            shadow->ResetColor();
        }
    };
    if (!image) {
        platform::Debug::LogWarning("ShadowAnimation has no image");
        done();
        return std::nullopt;
    }
    platform::Tweens::Kill(static_cast<const platform::Object*>(image.Get()));
    Shape(*platform::DOColor(*image, _noActiveColor, _timeToHide), curve, _timeDelayHide).OnComplete(done);
    return std::nullopt;
}

BaseAnimation::Result ShadowAnimation::Play(const std::string& name, PostAnimationAction action) {
    (void)name, (void)action;
    platform::Debug::LogWarning("ShadowAnimation has not implemented method Play");
    return platform::Observable<platform::Unit>::Empty();
}

void ShadowAnimation::Reset() {
    if (!image) image = GetComponent<platform::Image>();
}

void ShadowAnimation::OnRemap(platform::ObjectRemap& remap) { remap.Remap(image); }

}  // namespace game
