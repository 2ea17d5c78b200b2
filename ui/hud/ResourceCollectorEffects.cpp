/*
 * Builds the tween sequences that carry one reward icon to its target. Animate only sets a
 * sequence up and returns; activation, movement and the final callback happen later, as the
 * sequence plays. The callbacks hold an icon handle or the completion action and never the effect
 * object, so the caller may drop the effect right after the call.
 */
#include "ui/hud/ResourceCollectorEffects.h"

#include <vector>

#include "core/behaviours/DOAnchoredPath.h"
#include "platform/device/Application.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TransformTweens.h"
#include "platform/render/Texture.h"
#include "platform/ui/Graphics.h"
#include "world_ui_audio/SharedAudioCalls.h"
#include "world_ui_audio/TAudio.h"

namespace game {

namespace {

platform::Vector2 XY(platform::Vector3 v) { return {v.x, v.y}; }

// The size of the icon's sprite; the icon's own size when it shows no sprite.
platform::Vector2 SpriteSize(platform::RectTransform& reward) {
    // The argument true includes inactive objects, which matters because the icon is still
    // inactive while the sequence is being built.
    if (platform::Handle<platform::Image> image = reward.GetComponentInChildren<platform::Image>(true); image && image->sprite)
        return image->sprite->rect.size();
    return reward.sizeDelta;
}

}  // namespace

void BaseResourceCollectorEffect::Launch(platform::RectTransform& reward) {
    reward.gameObject()->SetActive(true);
    SharedAudioCalls::PlayAudioClip(TAudio::count_coins_back);
}

void BaseResourceCollectorEffect::Animate(platform::RectTransform& reward, platform::Vector3 startPosition,
                                          platform::Vector3 middlePosition, ResourceCollectTarget finishData,
                                          Action onComplete) {
    platform::Handle<platform::RectTransform> icon(&reward);
    platform::Ref<platform::Sequence> sequence = platform::Tweens::NewSequence();
    sequence->AppendCallback([icon] {
        if (icon) Launch(*icon);
    });
    platform::Ref<platform::Tween> path =
        DOAnchoredPath(reward, {startPosition, middlePosition, finishData.Position}, StartAnimationCollectTime,
                       PathType::CatmullRom, PathMode::Full3D, 10);
    // InQuad starts slowly and speeds up towards the counter.
    path->SetEase(platform::Ease::InQuad);
    sequence->Append(path);
    // Join runs the resize alongside the path, over the same 0.8 s, so both end together and
    // OnComplete follows.
    sequence->Join(platform::DOSizeDelta(reward, XY(finishData.SizeDelta), StartAnimationCollectTime));
    sequence->OnComplete([onComplete] {
        if (onComplete) onComplete();
    });
}

// The time constant here is this class's own 1.0, which hides the base's 0.8. The whole flight
// takes 1.0 + 0.5 + 1.0 = 2.5 s.
void CardResourceCollectorEffect::Animate(platform::RectTransform& reward, platform::Vector3 /*startPosition*/,
                                          platform::Vector3 /*middlePosition*/, ResourceCollectTarget finishData,
                                          Action onComplete) {
    platform::Handle<platform::RectTransform> icon(&reward);
    const platform::Vector2 centre{static_cast<float>(platform::Screen::width() / 2),
                                   static_cast<float>(platform::Screen::height() / 2)};
    platform::Ref<platform::Sequence> sequence = platform::Tweens::NewSequence();
    sequence->AppendCallback([icon] {
        if (icon) Launch(*icon);
    });
    sequence->Append(platform::DOAnchorPos(reward, centre, StartAnimationCollectTime));
    sequence->Join(platform::DOSizeDelta(reward, SpriteSize(reward), StartAnimationCollectTime));
    // Appended, so the rest starts after the move and resize to the centre, and the second leg
    // starts after the rest.
    sequence->AppendInterval(DelayTime);
    sequence->Append(platform::DOAnchorPos(reward, XY(finishData.Position), StartAnimationCollectTime));
    sequence->Join(platform::DOSizeDelta(reward, XY(finishData.SizeDelta), StartAnimationCollectTime));
    sequence->OnComplete([onComplete] {
        if (onComplete) onComplete();
    });
}

}  // namespace game
