#pragma once
// How one flying reward icon travels from its launch point to its target. Each call builds one
// tween sequence on the icon; `onComplete` runs when the icon arrives (not when the icon is
// destroyed on the way: its tweens then die with it).

#include "core/data/ResourceCollectTarget.h"
#include "platform/math/Vectors.h"
#include "ui/elements/AbstractUIElement.h"

namespace platform {
class RectTransform;
}

namespace game {

class IResourceCollectorEffect {
public:
    virtual ~IResourceCollectorEffect() = default;
    virtual void Animate(platform::RectTransform& reward, platform::Vector3 startPosition,
                         platform::Vector3 middlePosition, ResourceCollectTarget finishData, Action onComplete) = 0;
};

// Shows the icon, then flies it along a curve through the start, middle and finish points while
// it takes the finish size.
class BaseResourceCollectorEffect : public IResourceCollectorEffect {
public:
    static constexpr float StartAnimationCollectTime = 0.8f;

    void Animate(platform::RectTransform& reward, platform::Vector3 startPosition, platform::Vector3 middlePosition,
                 ResourceCollectTarget finishData, Action onComplete) override;

protected:
    // Activates the icon and plays its launch sound; the first step of every flight.
    static void Launch(platform::RectTransform& reward);
};

// Collection card parts: to the screen centre at the size of the icon's sprite, a rest, then to
// the target. The start and middle points are not used.
class CardResourceCollectorEffect : public BaseResourceCollectorEffect {
public:
    static constexpr float StartAnimationCollectTime = 1.0f;
    static constexpr float DelayTime = 0.5f;

    void Animate(platform::RectTransform& reward, platform::Vector3 startPosition, platform::Vector3 middlePosition,
                 ResourceCollectTarget finishData, Action onComplete) override;
};

}  // namespace game
