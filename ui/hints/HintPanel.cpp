/*
 * Shows one line of text and closes itself by timer. Showing the panel starts a schedule through
 * AddCloseTimer; each schedule carries the generation current when it was made, and CancelCloses
 * moves that number on so that older ones do nothing. SetData cancels too, so call it before the
 * show: afterwards it would drop the automatic close.
 */
#include "ui/hints/HintPanel.h"

#include <algorithm>
#include <cmath>

#include "core/localization/LocalizationHelper.h"
#include "platform/scene/Transform.h"
#include "platform/tasks/Async.h"
#include "platform/ui/Graphics.h"
#include "world_ui_audio/SharedAudioCalls.h"
#include "world_ui_audio/TAudio.h"

namespace game {

namespace {

// Runs on the frame loop's clock: the panel deactivates itself after hiding, which would end a
// routine started on it.
platform::Task<void> CloseAfter(platform::Handle<HintPanel> panel, int32_t delayMs, uint32_t generation,
                                void (HintPanel::*fire)(uint32_t)) {
    co_await platform::Async::Delay(delayMs);
    // The handle is resolved after the wait, as the panel may be gone by then.
    if (HintPanel* p = panel.Get()) (p->*fire)(generation);
}

}  // namespace

// The generation and pending count start at 0, since running timers hold a handle to the original.
// A new designer field must be added to this list by hand.
HintPanel::HintPanel(const HintPanel& o)
    : BasePanel(o), closeTimer(o.closeTimer), _description(o._description), _rectTransform(o._rectTransform) {}

void HintPanel::SetData(std::string_view token) {
    std::string text = LocalizationHelper::GetStringByToken(token);
    if (text.empty()) text = std::string(token);
    SetText(std::move(text));
    CancelCloses();
}

void HintPanel::SetText(std::string text) {
    if (_description) _description->set_text(std::move(text));
}

void HintPanel::SetPosition(platform::Vector2 position) {
    if (_rectTransform) _rectTransform->anchoredPosition = position;
}

void HintPanel::AddCloseTimer(float seconds) {
    // Whole milliseconds: 2.5 gives 2500. Zero, negative, NaN and infinite input give 0, and the
    // cap comes before the cast because an out-of-range cast to int32_t is undefined.
    const double ms = std::round(static_cast<double>(seconds) * 1000.0);
    const int32_t delayMs = ms > 0.0 && std::isfinite(ms) ? static_cast<int32_t>(std::min(ms, 2147483647.0)) : 0;
    ++_pendingCloses;
    CloseAfter(platform::Handle<HintPanel>(this), delayMs, _closeGeneration, &HintPanel::OnCloseTimer).Forget();
}

void HintPanel::OnCloseTimer(uint32_t generation) {
    // A timer made in generation 3 finds 4 here after one cancel and returns.
    if (generation != _closeGeneration) return;
    ClosePanel();
}

void HintPanel::CancelCloses() {
    ++_closeGeneration;
    _pendingCloses = 0;
}

void HintPanel::ClosePanel() {
    CancelCloses();
    Hide(nullptr);
}

void HintPanel::OnShowAction() {
    BasePanel::OnShowAction();
    SharedAudioCalls::PlayAudioClip(TAudio::tutorial);
    AddCloseTimer(closeTimer);
}

void HintPanel::OnRemap(platform::ObjectRemap& remap) {
    BasePanel::OnRemap(remap);
    remap.Remap(_description);
    remap.Remap(_rectTransform);
}

}  // namespace game
