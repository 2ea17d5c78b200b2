#pragma once
// Tweens of UI elements; each targets its component and dies with it.

#include "platform/tween/Tween.h"

namespace platform {

class CanvasGroup;
class Graphic;
class Image;
class ScrollRect;
class Slider;

Ref<Tween> DOColor(Graphic& g, Color end, float duration);
Ref<Tween> DOFade(Graphic& g, float endAlpha, float duration);
Ref<Tween> DOFade(CanvasGroup& g, float endAlpha, float duration);
Ref<Tween> DOFillAmount(Image& image, float end, float duration);
Ref<Tween> DOValue(Slider& slider, float end, float duration);
Ref<Tween> DOVerticalNormalizedPos(ScrollRect& s, float end, float duration);
Ref<Tween> DOHorizontalNormalizedPos(ScrollRect& s, float end, float duration);

}  // namespace platform
