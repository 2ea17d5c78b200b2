/*
 * Runs a game in which two tapped parts trade places. The first tap selects and tints a part, a
 * second tap on it clears the selection, and a tap on another part swaps the two. `pressed`
 * carries the selection between taps. When the swap ends, the anchors are brought up to date and
 * the tapped part's condition is raised.
 */
#include "world/objects/MGSwapParts.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/tween/TransformTweens.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/UiTweens.h"
#include "world/objects/MGClickListener.h"
#include "world/objects/TransformCondition.h"

namespace game {

namespace {

constexpr float SelectTime = 0.1f;

void Tint(MGClickListener& part, platform::Color color) {
    if (platform::Handle<platform::Image> image = part.GetComponent<platform::Image>()) platform::DOColor(*image, color, SelectTime);
}

// A rect part's anchored position follows the moves made through its transform, so the part's
// condition reads where it stands, not where the layout last put it.
void SyncAnchors(platform::Transform* t) {
    if (auto* rect = dynamic_cast<platform::RectTransform*>(t)) platform::RectLayout::SyncOne(*rect);
}

}  // namespace

void MGSwapParts::OnEnable() {
    ZoomObject::OnEnable();
    // Subscribed on enable and removed with an equal binding on disable, so reopening the zone
    // does not make one tap count twice.
    for (const platform::Handle<MGClickListener>& part : elements)
        if (part) part->OnClickAction += platform::Bind(this, &MGSwapParts::OnClickElement);
}

void MGSwapParts::OnDisable() {
    for (const platform::Handle<MGClickListener>& part : elements)
        if (part) part->OnClickAction -= platform::Bind(this, &MGSwapParts::OnClickElement);
    ZoomObject::OnDisable();
}

void MGSwapParts::OnClickElement(MGClickListener* part) {
    // A part still on its way ignores taps, so a swap does not start from a place it is merely
    // passing through.
    if (!part || platform::Tweens::IsTweening(static_cast<const platform::Object*>(part->transform()))) return;
    if (!pressed) {
        Select(part);
    } else if (pressed.Get() == part) {
        DeSelect();
    } else {
        Swap(part);
    }
}

void MGSwapParts::Select(MGClickListener* part) {
    Tint(*part, selectColor);
    pressed = platform::Handle<MGClickListener>(part);
}

void MGSwapParts::DeSelect() {
    if (!pressed) return;
    Tint(*pressed, platform::Color::white());
    pressed = nullptr;
}

void MGSwapParts::Swap(MGClickListener* part) {
    // Needs a selection. The reference is taken up front because DeSelect clears `pressed` at the
    // end.
    MGClickListener& selected = *pressed;
    SyncAnchors(part->transform());
    SyncAnchors(selected.transform());
    // Both places are read before either tween starts, so each part heads for where the other
    // stood.
    const platform::Vector3 tappedPlace = part->transform()->position();
    const platform::Vector3 selectedPlace = selected.transform()->position();
    platform::DOMove(*part->transform(), selectedPlace, moveTime);
    platform::Handle<TransformCondition> condition = part->GetComponent<TransformCondition>();
    // The callback runs moveTime later and holds handles, so it can notice a part that has gone by
    // then.
    platform::Handle<platform::Transform> tapped(part->transform()), moved(selected.transform());
    platform::DOMove(*selected.transform(), tappedPlace, moveTime)->OnComplete([condition, tapped, moved]() {
        // The anchors are synced before the condition is raised, so its listeners read the final
        // places.
        if (tapped) SyncAnchors(tapped.Get());
        if (moved) SyncAnchors(moved.Get());
        if (condition) condition->OnChangeStatus().Invoke(condition.Get());
    });
    // The selected part is drawn on top of the tapped one while they cross.
    part->transform()->SetAsLastSibling();
    selected.transform()->SetAsLastSibling();
    // Restores the tint and empties the selection, so the next tap begins a new pair while these
    // two still move.
    DeSelect();
}

void MGSwapParts::Skip() { OnAction(true); }

void MGSwapParts::OnRemap(platform::ObjectRemap& remap) {
    ZoomObject::OnRemap(remap);
    for (auto& part : elements) remap.Remap(part);
    // The selection is remapped along with the parts, so it refers to the same set of objects as
    // `elements`.
    remap.Remap(pressed);
}

}  // namespace game
