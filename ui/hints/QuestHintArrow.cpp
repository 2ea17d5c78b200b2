/*
 * Keeps an arrow attached to one quest marker at a time. Init reparents the arrow to the marker,
 * places it once and subscribes; from then on position changes arrive through SetArrowPos, which
 * scales them to pixels, and GetPositionForIndicator compares the point with the screen bounds to
 * choose side and angle. A click on the marker runs Hide, which parks the arrow under the windows
 * canvas and unsubscribes. Init and UnSubscribe change isActive and _observableComponent together.
 */
#include "ui/hints/QuestHintArrow.h"

#include "core/Contexts.h"
#include "core/contexts/GameUIContext.h"
#include "platform/device/Application.h"
#include "platform/math/Quaternion.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "ui/elements/BasePanel.h"
#include "ui/elements/GlobalUI.h"
#include "ui/indicators/IndicatorView.h"

namespace game {

namespace {

// The window manager's object, where the arrow waits while it observes nothing.
platform::Transform* WindowsCanvas() {
    Contexts* contexts = Contexts::sharedInstance().get();
    if (!contexts || !contexts->gameUI()->hasWindowsController()) return nullptr;
    // The stored value is a window controller interface, so the cast reaches the component side of
    // the same object; a controller that is not a component gives null.
    auto* owner = dynamic_cast<platform::Component*>(contexts->gameUI()->windowsController()->value.Get());
    return owner ? owner->transform() : nullptr;
}

GlobalUI* TheGlobalUI() {
    Contexts* contexts = Contexts::sharedInstance().get();
    if (!contexts || !contexts->gameUI()->hasGlobalUI()) return nullptr;
    return dynamic_cast<GlobalUI*>(contexts->gameUI()->globalUI()->value.Get());
}

}  // namespace

IndicatorView* QuestHintArrow::Observed() const { return _observableComponent.Get(); }

void QuestHintArrow::Init(IndicatorView& indicator) {
    // Without this, a second Init would leave the old marker still moving the arrow, or bind the
    // same marker twice. It must precede the next two lines, because UnSubscribe clears both
    // fields.
    if (isActive) UnSubscribe();
    isActive = true;
    _observableComponent = platform::Handle<IndicatorView>(&indicator);
    transform()->SetParent(indicator.transform(), false);
    size = indicator.size * indicator.ParentCanvasScaleFactor();
    platform::Vector3 position;
    indicator.GetPositionForIndicator(position);
    GetPositionForIndicator(position.x, position.y);
    indicator.OnPositionChanged += platform::Bind(this, &QuestHintArrow::SetArrowPos);
    indicator.Clicked += platform::Bind(this, &QuestHintArrow::Hide);
    gameObject()->SetActive(true);
}

void QuestHintArrow::SetArrowPos(platform::Vector2 position) {
    IndicatorView* indicator = Observed();
    const float k = indicator ? indicator->ParentCanvasScaleFactor() : 1.0f;
    GetPositionForIndicator(position.x * k, position.y * k);
}

void QuestHintArrow::CalculateBounds(platform::Vector2 centre, platform::Vector2 screenSize) {
    // The y offset moves the top edge alone, while the x offset is split between both sides. A
    // height of 1000 with a y offset of -100 gives centre 450 and size 900, so y runs from 0 to
    // 900.
    bounds = platform::Bounds({centre.x, centre.y + boundsOffset.y / 2.0f, 0.0f},
                              {screenSize.x + boundsOffset.x, screenSize.y + boundsOffset.y, 0.0f});
}

void QuestHintArrow::GetPositionForIndicator(float x, float y) {
    // A zero size means the bounds have not been computed yet.
    if (bounds.size() == platform::Vector3::zero()) {
        const float w = static_cast<float>(platform::Screen::width());
        const float h = static_cast<float>(platform::Screen::height());
        CalculateBounds({w / 2.0f, h / 2.0f}, {w, h});
    }
    if (!offsetRect) return;
    const float imageWidth = imageRect ? imageRect->sizeDelta.x : 0.0f;
    const float imageHeight = imageRect ? imageRect->sizeDelta.y : 0.0f;
    const platform::Vector3 scale = offsetRect->localScale();
    // Half the marker plus half the scaled arrow image, so that their edges meet: a marker 120
    // wide and an image 40 wide at scale 0.5 give 70.
    const float halfX = (size.x + imageWidth * scale.x) / 2.0f;
    const float halfY = (size.y + imageHeight * scale.y) / 2.0f;

    const platform::Vector3 lo = bounds.min(), hi = bounds.max();
    if (x >= lo.x && x <= hi.x && y >= lo.y && y <= hi.y) {
        offsetRect->anchoredPosition = {0.0f, -halfY};
        offsetRect->set_localRotation(platform::Quaternion::identity());
        return;
    }
    platform::Vector2 place;
    float angle = 0.0f;
    // Left and right are tested before bottom and top, so a point beyond a corner gets a sideways
    // arrow.
    if (x < lo.x) {
        place = {-halfX, 0.0f}, angle = 90.0f;
    } else if (x > hi.x) {
        place = {halfX, 0.0f}, angle = -90.0f;
    } else if (y < lo.y) {
        place = {0.0f, -halfY}, angle = 180.0f;
    } else {
        place = {0.0f, halfY}, angle = 0.0f;
    }
    offsetRect->anchoredPosition = place;
    offsetRect->set_rotation(platform::Quaternion::Euler(0.0f, 0.0f, angle));
}

void QuestHintArrow::Hide() {
    if (!gameObject()->activeSelf()) return;
    transform()->SetParent(WindowsCanvas(), false);
    gameObject()->SetActive(false);
    if (GlobalUI* globalUI = TheGlobalUI()) {
        if (globalUI->HintPanel()) globalUI->HintPanel()->Hide(nullptr);
    }
    UnSubscribe();
}

void QuestHintArrow::UnSubscribe() {
    if (IndicatorView* indicator = Observed()) {
        indicator->OnPositionChanged -= platform::Bind(this, &QuestHintArrow::SetArrowPos);
        indicator->Clicked -= platform::Bind(this, &QuestHintArrow::Hide);
    }
    // Cleared after the listeners are removed, since Observed needs the handle to find the marker.
    _observableComponent = nullptr;
    isActive = false;
}

void QuestHintArrow::OnDestroy() {
    if (IndicatorView* indicator = Observed()) {
        indicator->OnPositionChanged -= platform::Bind(this, &QuestHintArrow::SetArrowPos);
        indicator->Clicked -= platform::Bind(this, &QuestHintArrow::Hide);
    }
}

void QuestHintArrow::OnRemap(platform::ObjectRemap& remap) {
    Behaviour::OnRemap(remap);
    remap.Remap(imageRect);
    remap.Remap(offsetRect);
}

}  // namespace game
