/*
 * Keeps one tool button's pictures in step with three inputs: availability, count and selection.
 * Availability and count are stored, because the counter's backing depends on both.
 */
#include "merge_ui/tools/ToolButton.h"

#include <string>

#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Widgets.h"

namespace game {

void ToolButton::SetToolIcon(const platform::Ref<platform::Sprite>& sprite) {
    // Remembered as well as shown, so that UpdateAvailability can bring it back after the disabled
    // icon has replaced it.
    _iconSprite = sprite;
    if (_toolIcon) _toolIcon->sprite = sprite;
}

void ToolButton::UpdateAvailability(bool isAvailable) {
    IsAvailable = isAvailable;
    if (_toolIcon) _toolIcon->sprite = isAvailable ? _iconSprite : _toolIconDisabled;
    if (_iconBack) _iconBack->sprite = isAvailable ? _iconBackEnabled : _iconBackDisabled;
    UpdateCounterBack();
}

void ToolButton::UpdaetCounter(int32_t count) {
    // A count of 0 swaps the number for the plus sign; any other count shows the number.
    if (_plusIcon) _plusIcon->SetActive(count == 0);
    if (_counterText) {
        _counterText->gameObject()->SetActive(count != 0);
        _counterText->SetText(std::to_string(count));
    }
    _counter = count;
    UpdateCounterBack();
}

void ToolButton::UpdateCounterBack() {
    // A locked tool with 2 left keeps its backing, a locked one with 0 loses it. Both inputs must
    // be stored before this is called.
    if (_counterBack) _counterBack->SetActive(IsAvailable || _counter > 0);
}

// Writes the same canvas fields as a direct OverrideSorting call, so deselecting also ends an
// override set elsewhere.
void ToolButton::Select(bool select) {
    OverrideSorting(select, 0);
    if (_selectedParticle) _selectedParticle->SetActive(select);
}

void ToolButton::OverrideSorting(bool on, int32_t order) {
    platform::Canvas* canvas = ButtonCanvas();
    if (!canvas) return;
    canvas->overrideSorting = on;
    canvas->sortingOrder = order;
}

platform::Canvas* ToolButton::ButtonCanvas() {
    // A found canvas is kept; while there is none, each call searches again.
    if (!_canvas && gameObject()) _canvas = GetComponent<platform::Canvas>();
    return _canvas.Get();
}

void ToolButton::OnRemap(platform::ObjectRemap& remap) {
    platform::Behaviour::OnRemap(remap);
    remap.Remap(Button);
    remap.Remap(_counterText);
    remap.Remap(_plusIcon);
    remap.Remap(_toolIcon);
    remap.Remap(_iconBack);
    remap.Remap(_counterBack);
    remap.Remap(_selectedParticle);
    remap.Remap(_canvas);
}

}  // namespace game
