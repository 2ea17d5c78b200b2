#pragma once
// The HUD's top panel with the resource counters. Its mode decides whether the settings button
// shows and how far from the left edge the row starts.

#include "platform/scene/Handle.h"
#include "ui/hud/HUDPanel.h"

namespace platform {
class GameObject;
class RectTransform;
}  // namespace platform

namespace game {

class TopPanelCommon : public HUDPanel {
public:
    TopPanelCommon() = default;
    TopPanelCommon(const TopPanelCommon& o);

    // The settings button.
    platform::Handle<platform::GameObject> settings;

    // The panel's own rectangle, found at first use and kept; none when it has none.
    platform::RectTransform* Rect();
    void SetActiveSettings(bool isActive);
    // Settings shown for None and Meta, hidden for Core and Shop; Meta puts the left edge at
    // 100 and Core at 350, the vertical offset kept.
    void SetMode(HUDMode mode) override;

    void OnRemap(platform::ObjectRemap& remap) override;

private:
    platform::Handle<platform::RectTransform> _rect;
};

}  // namespace game
