/*
 * Builds tweens that each animate one property of a UI component, all through TweenComponent,
 * which takes a getter, a setter, the end value and the duration. The lambdas capture nothing and
 * get the component as an argument, so they keep no reference of their own to it.
 */
#include "platform/ui/UiTweens.h"

#include "platform/tween/ComponentTween.h"

#include "platform/ui/Canvas.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Widgets.h"

namespace platform {

Ref<Tween> DOColor(Graphic& g, Color end, float d) {
    return TweenComponent<Color>(g, [](Graphic& x) { return x.color; }, [](Graphic& x, Color c) { x.color = c; }, end, d);
}
// Touches only the alpha of the colour, so red, green and blue stay as they are.
Ref<Tween> DOFade(Graphic& g, float a, float d) {
    return TweenComponent<float>(g, [](Graphic& x) { return x.color.a; }, [](Graphic& x, float v) { x.color.a = v; }, a, d);
}
Ref<Tween> DOFade(CanvasGroup& g, float a, float d) {
    return TweenComponent<float>(g, [](CanvasGroup& x) { return x.alpha; }, [](CanvasGroup& x, float v) { x.alpha = v; }, a, d);
}
Ref<Tween> DOFillAmount(Image& i, float end, float d) {
    return TweenComponent<float>(i, [](Image& x) { return x.fillAmount(); }, [](Image& x, float v) { x.set_fillAmount(v); }, end, d);
}
// Goes through set_value, so each written value is clamped to the slider's range and raises
// onValueChanged when it differs; the end value is in slider units, not 0 to 1.
Ref<Tween> DOValue(Slider& s, float end, float d) {
    return TweenComponent<float>(s, [](Slider& x) { return x.value(); }, [](Slider& x, float v) { x.set_value(v); }, end, d);
}
Ref<Tween> DOVerticalNormalizedPos(ScrollRect& s, float end, float d) {
    return TweenComponent<float>(s, [](ScrollRect& x) { return x.verticalNormalizedPosition(); },
                     [](ScrollRect& x, float v) { x.set_verticalNormalizedPosition(v); }, end, d);
}
Ref<Tween> DOHorizontalNormalizedPos(ScrollRect& s, float end, float d) {
    return TweenComponent<float>(s, [](ScrollRect& x) { return x.horizontalNormalizedPosition(); },
                     [](ScrollRect& x, float v) { x.set_horizontalNormalizedPosition(v); }, end, d);
}

}  // namespace platform
