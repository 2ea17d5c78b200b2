#pragma once
// Keeps a full-screen interface rectangle inside the screen's safe area: fitted when it starts,
// and again at the fixed step after the screen turns.

#include "platform/render/Screen.h"
#include "platform/scene/Component.h"

namespace platform {
class RectTransform;
struct Rect;
}  // namespace platform

namespace game {

class SetCanvasBounds : public platform::Behaviour {
public:
    platform::Handle<platform::RectTransform> panel;

    // Applies the screen's current safe area.
    void Refresh();
    // Anchors in fractions of the screen, pixels in; the offsets stay as they are. A screen of
    // zero size leaves the anchors alone.
    void ApplySafeArea(const platform::Rect& safeArea);

protected:
    void Start() override;
    void FixedUpdate() override;

private:
    platform::ScreenOrientation _orientation = platform::ScreenOrientation::Portrait;
};

}  // namespace game
