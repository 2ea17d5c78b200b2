#pragma once
// Fades the shadow behind the open windows in and out. The window manager may set the colour of
// the next show; every hide falls back to the active colour.

#include <optional>

#include "platform/math/AnimationCurve.h"
#include "platform/math/Color.h"
#include "ui/animations/BaseAnimation.h"

namespace platform {
class Image;
}  // namespace platform

namespace game {

class ShadowAnimation : public BaseAnimation {
public:
    platform::Color _activeColor;
    platform::Color _noActiveColor;
    float _timeToShow = 0.0f;
    float _timeToHide = 0.0f;
    float _timeDelayShow = 0.0f;
    float _timeDelayHide = 0.0f;
    platform::AnimationCurve curve;  // linear when it has no keys
    platform::Handle<platform::Image> image;

    void ResetColor() { _currentColor = _activeColor; }
    void SetActiveColor(platform::Color color) { _currentColor = color; }
    // The active colour until one is set.
    platform::Color currentColor() const noexcept { return _currentColor.value_or(_activeColor); }

    void OnStart() override {}
    Result Show(PostAnimationAction action) override;
    // On an inactive shadow only the colour is reset; the action does not run.
    Result Hide(PostAnimationAction action) override;
    Result Play(const std::string& name, PostAnimationAction action) override;
    void Reset();

    void OnRemap(platform::ObjectRemap& remap) override;

private:
    std::optional<platform::Color> _currentColor;
};

}  // namespace game
