/*
 * Turns the safe area from pixels into anchor fractions on the RectTransform of the same object.
 * Start looks the rectangle up and fits it once; from then on FixedUpdate compares the screen's
 * orientation with the one stored by the last fit and refits when they differ.
 */
#include "ui/back/SetCanvasBounds.h"

#include "platform/log/Log.h"
#include "platform/math/Rect.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/text/Format.h"

namespace game {

void SetCanvasBounds::Start() {
    panel = GetComponent<platform::RectTransform>();
    Refresh();
}

void SetCanvasBounds::FixedUpdate() {
    if (platform::ScreenInfo::orientation() != _orientation) Refresh();
}

void SetCanvasBounds::Refresh() { ApplySafeArea(platform::ScreenInfo::safeArea()); }

void SetCanvasBounds::ApplySafeArea(const platform::Rect& safeArea) {
    // Stored ahead of the early returns, so a missing rectangle or a zero-sized screen is logged
    // once per turn of the screen and not at every fixed step.
    _orientation = platform::ScreenInfo::orientation();
    if (!panel) {
        platform::Debug::LogWarning("The safe-area fitting has no rectangle to fit.");
        return;
    }
    const float width = static_cast<float>(platform::Screen::width());
    const float height = static_cast<float>(platform::Screen::height());
    // Dividing by a zero size would write infinities or NaN into the layout.
    if (width <= 0.0f || height <= 0.0f) {
        platform::Debug::LogWarning(platform::Format("The screen is {0} by {1} pixels; the safe-area anchors stay as they are.",
                                                     platform::Screen::width(), platform::Screen::height()));
        return;
    }
    // On a 1000 by 2000 screen, a safe area at (0, 100) of size 1000 by 1800 gives the anchors (0,
    // 0.05) and (1, 0.95).
    panel->anchorMin = {safeArea.x / width, safeArea.y / height};
    panel->anchorMax = {(safeArea.x + safeArea.width) / width, (safeArea.y + safeArea.height) / height};
}

}  // namespace game
