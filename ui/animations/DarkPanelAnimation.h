#pragma once
// Slides and fades the dark backdrop panel in and out.

#include "platform/math/AnimationCurve.h"
#include "platform/math/Color.h"
#include "platform/math/Vectors.h"
#include "ui/animations/BaseAnimation.h"

namespace platform {
class Image;
class RectTransform;
}  // namespace platform

namespace game {

class DarkPanelAnimation : public BaseAnimation {
public:
    platform::Vector2 activePosition;
    platform::Vector2 noActivePosition;
    platform::Color activeColor;
    platform::Color noActiveColor;
    float timeToShow = 0.0f;
    float timeToHide = 0.0f;
    float DelayToShow = 0.0f;
    float DelayToHide = 0.0f;
    platform::AnimationCurve curve;  // linear when it has no keys
    platform::Handle<platform::Image> image;
    platform::Handle<platform::RectTransform> rectTransform;

    void OnStart() override {}
    // Returns nothing; the action runs when the colour tween completes.
    Result Show(PostAnimationAction action) override;
    // The action runs, then the object is deactivated, when the colour tween completes.
    Result Hide(PostAnimationAction action) override;
    Result Play(const std::string& name, PostAnimationAction action) override;
    // Editor reset: the own image and rectangle where unset.
    void Reset();

    void OnRemap(platform::ObjectRemap& remap) override {
        remap.Remap(image);
        remap.Remap(rectTransform);
    }

private:
    void StopTweens();
    void Move(platform::Vector2 position, platform::Color color, float time, float delay, PostAnimationAction action,
              bool deactivate);
};

}  // namespace game
