#pragma once
// The arrow of the quest hint. It rides on the observed marker: below it while the marker is on
// screen, and on the marker's side facing the point once the marker is held at a screen edge.
// A tap on the marker hides it.

#include "platform/math/Bounds.h"
#include "platform/math/Vectors.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace platform {
class RectTransform;
}

namespace game {

class IndicatorView;

class QuestHintArrow : public platform::Behaviour {
public:
    platform::Vector2 boundsOffset{};  // pixels added to the screen area
    platform::Handle<platform::RectTransform> imageRect;
    platform::Handle<platform::RectTransform> offsetRect;  // moved and turned around the marker
    platform::Vector2 size{};                              // the observed marker's size in pixels
    platform::Bounds bounds;                               // screen pixels, computed once

    QuestHintArrow() = default;
    // A copy observes nothing.
    QuestHintArrow(const QuestHintArrow& o)
        : Behaviour(o), boundsOffset(o.boundsOffset), imageRect(o.imageRect), offsetRect(o.offsetRect), size(o.size),
          bounds(o.bounds) {}

    // Moves the arrow onto the marker, dropping the one it observed before.
    void Init(IndicatorView& indicator);
    // Back under the window manager, inactive, with the quest hint panel hidden; only while active.
    void Hide();
    bool IsActive() const { return isActive; }
    void UnSubscribe();
    // The marker's new anchored position (canvas units).
    void SetArrowPos(platform::Vector2 position);
    // Orients the arrow for the marker's screen point (pixels).
    void GetPositionForIndicator(float x, float y);
    void CalculateBounds(platform::Vector2 centre, platform::Vector2 screenSize);
    IndicatorView* Observed() const;

    void OnDestroy() override;
    void OnRemap(platform::ObjectRemap& remap) override;

private:
    bool isActive = false;
    platform::Handle<IndicatorView> _observableComponent;
};

}  // namespace game
