#pragma once
// The location's meta timings and camera settings, a designer asset; the defaults are those of a
// new asset.

#include <string>

#include "platform/math/Vectors.h"

namespace game {

class MetaConfig {
public:
    float delayToFirstStart = 60.0f;  // seconds before the first quest hint
    float delayToNextStart = 600.0f;  // seconds between later quest hints
    float hintHideDelay = 4.0f;       // how long a task thought bubble stays up
    float hintShowDelay = 0.5f;       // delay before a task thought bubble shows
    platform::Vector3 boundsOffset{1.0f, 1.0f, 1.0f};  // added to the camera bounds' size
    std::string questName = "ch0/q21";  // its success frees the camera from the start bounds

    float DelayToFirstStart() const noexcept { return delayToFirstStart; }
    float DelayToNextStart() const noexcept { return delayToNextStart; }
    float HintHideDelay() const noexcept { return hintHideDelay; }
    float HintShowDelay() const noexcept { return hintShowDelay; }
    platform::Vector3 BoundsOffset() const noexcept { return boundsOffset; }
    const std::string& BoundsQuestName() const noexcept { return questName; }
};

}  // namespace game
