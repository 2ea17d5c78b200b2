#pragma once
// A panel with one localised line that closes itself a few seconds after it shows. Callers may
// add shorter close schedules; the first schedule to fire closes the panel and cancels the rest.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/math/Vectors.h"
#include "platform/scene/Handle.h"
#include "ui/elements/BasePanel.h"

namespace platform {
class RectTransform;
class TextLabel;
}  // namespace platform

namespace game {

class HintPanel : public BasePanel {
public:
    float closeTimer = 4.0f;  // seconds from showing to the automatic close
    platform::Handle<platform::TextLabel> _description;
    platform::Handle<platform::RectTransform> _rectTransform;

    HintPanel() = default;
    // A copy keeps the designer's fields; no close is pending on it.
    HintPanel(const HintPanel& o);

    // The token's text, or the token itself when the lookup gives nothing; cancels pending closes.
    void SetData(std::string_view token);
    // The anchored position of the panel's rectangle.
    void SetPosition(platform::Vector2 position);
    // Closes the panel after `seconds` unless another close comes first.
    void AddCloseTimer(float seconds);
    // Cancels every pending close and hides the panel.
    void ClosePanel();
    int PendingCloses() const { return _pendingCloses; }

    void OnRemap(platform::ObjectRemap& remap) override;

protected:
    // Plays the hint sound and schedules the automatic close.
    void OnShowAction() override;
    void SetText(std::string text);
    void CancelCloses();

private:
    // Every schedule remembers the generation it was made in; cancelling starts a new one, so a
    // schedule from an older generation does nothing when it fires.
    uint32_t _closeGeneration = 0;
    int _pendingCloses = 0;

    void OnCloseTimer(uint32_t generation);
};

}  // namespace game
