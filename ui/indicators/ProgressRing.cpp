/*
 * Works out how far a timer has run and tweens a ring image to a given share, hiding the ring once
 * it is full.
 */
#include "ui/indicators/ProgressRing.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/GameObject.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/UiTweens.h"

namespace game::ProgressRing {

namespace {
constexpr float FillSeconds = 1.0f;
}

float Share(platform::TimeSpan total, platform::TimeSpan remaining) {
    if (total <= platform::TimeSpan::Zero()) return 0.0f;
    // With 60 s in total and 15 s left: (60 - 15) / 60 = 0.75; with 90 s left it is -0.5, clamped
    // to 0.
    const double share = (total.TotalSeconds() - remaining.TotalSeconds()) / total.TotalSeconds();
    return static_cast<float>(std::clamp(share, 0.0, 1.0));
}

void FillTo(const platform::Handle<platform::Image>& ring, float progress, Action onComplete) {
    progress = std::min(progress, 1.0f);
    if (!ring) {
        if (onComplete) onComplete();
        return;
    }
    platform::Tweens::Kill(ring.Get());
    // The lambda holds the handle and tests it again when the tween ends.
    platform::DOFillAmount(*ring, progress, FillSeconds)->OnComplete([ring, progress, onComplete] {
        if (ring && std::fabs(progress) >= 1.0f) ring->gameObject()->SetActive(false);
        if (onComplete) onComplete();
    });
}

}  // namespace game::ProgressRing
