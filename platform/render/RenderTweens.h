#pragma once
// Tweens of the rendering stand-ins. Component tweens target their component (they die with
// it; Tweens::Kill(component) stops them); material tweens target the material and hold it
// weakly.

#include "platform/base/Ref.h"
#include "platform/tween/Tween.h"

namespace platform {

class Camera;
class Light2D;
class Material;
class SkeletonAnimation;
class SpriteRenderer;

Ref<Tween> DOColor(SpriteRenderer& r, Color end, float duration);
Ref<Tween> DOFade(SpriteRenderer& r, float endAlpha, float duration);
Ref<Tween> DOColor(const Ref<Material>& m, Color end, float duration);
Ref<Tween> DOColor(const Ref<Material>& m, Color end, const std::string& property, float duration);
Ref<Tween> DOFade(const Ref<Material>& m, float endAlpha, float duration);
Ref<Tween> DOOffset(const Ref<Material>& m, Vector2 end, float duration);
Ref<Tween> DOFloat(const Ref<Material>& m, float end, const std::string& property, float duration);
Ref<Tween> DOColor(SkeletonAnimation& s, Color end, float duration);
Ref<Tween> DOFade(SkeletonAnimation& s, float endAlpha, float duration);
Ref<Tween> DOOrthoSize(Camera& c, float end, float duration);
Ref<Tween> DOColor(Light2D& l, Color end, float duration);
Ref<Tween> DOIntensity(Light2D& l, float end, float duration);

}  // namespace platform
