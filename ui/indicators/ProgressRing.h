#pragma once
// The filling ring of the timed world markers (a building's work, a found box's opening).

#include "platform/scene/Handle.h"
#include "platform/time/TimeSpan.h"
#include "ui/elements/AbstractUIElement.h"

namespace platform {
class Image;
}

namespace game::ProgressRing {

// The share of `total` gone with `remaining` left, within 0 to 1 (a lengthened timer would give
// less than 0); 0 for a timer without length.
float Share(platform::TimeSpan total, platform::TimeSpan remaining);
// Tweens the ring's fill to `progress` (at most 1) over one second, stopping its running tweens
// first; once there, a full ring hides and `onComplete` runs. Without a ring `onComplete` runs at once.
void FillTo(const platform::Handle<platform::Image>& ring, float progress, Action onComplete);

}  // namespace game::ProgressRing
