/*
 * Pushes values into a label and a bar image, skipping whichever is not set.
 */
#include "ui/hud/ProgressBar.h"

#include <string>

#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/UiTweens.h"

namespace game {

void ProgressBar::SetCounter(int32_t count) {
    if (_counter) _counter->set_text(std::to_string(count));
}

void ProgressBar::SetCoeff(float coeff) {
    // The bar eases from its current fill, slow at both ends, so 0.5 finishes half full.
    if (_coeffBar) platform::DOFillAmount(*_coeffBar, coeff, 0.3f)->SetEase(platform::Ease::InOutQuad);
}

void ProgressBar::OnRemap(platform::ObjectRemap& remap) {
    remap.Remap(_counter);
    remap.Remap(_coeffBar);
}

}  // namespace game
