/*
 * Plays a scale bounce on the coin icon; the held sequence doubles as the mark that a bounce is
 * running.
 */
#include "board/session/CoinsCounter.h"

#include "platform/scene/Transform.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Graphics.h"

namespace game {

void CoinsCounter::PlayBounceEffect() {
    if (_bounceEffectSequence || !CoinImage) return;
    platform::Transform& icon = *CoinImage->transform();
    _bounceEffectSequence = platform::Tweens::NewSequence();
    // Up to _bounceScale in 0.08 s and back to 1 in 0.14 s: a bounce blocks the next one for 0.22
    // s.
    _bounceEffectSequence->Append(platform::DOScale(icon, _bounceScale, 0.08f));
    _bounceEffectSequence->Append(platform::DOScale(icon, 1.0f, 0.14f));
    _bounceEffectSequence->OnComplete([this] { _bounceEffectSequence = nullptr; });
}

void CoinsCounter::OnDestroy() {
    // The completion callback captures this, so the sequence must not outlive the counter.
    if (_bounceEffectSequence) _bounceEffectSequence->Kill();
    _bounceEffectSequence = nullptr;
    if (CoinImage) platform::DOKill(*CoinImage->transform());
    platform::Behaviour::OnDestroy();
}

void CoinsCounter::OnRemap(platform::ObjectRemap& remap) {
    platform::Behaviour::OnRemap(remap);
    remap.Remap(CoinImage);
}

}  // namespace game
