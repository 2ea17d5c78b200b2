/*
 * Once per control call the items around and under the touch are compared, and the one the dragged
 * item would merge with is marked. Its slot stays in MergeSlot, which the drag rule reads on
 * release as the real drop slot. One highlight effect is made when first needed, moved from target
 * to target and killed once there is no target. Init must supply the rule first; without it the
 * update returns at once.
 */
#include "merge/rule/InteractionsAnimator.h"

#include <cmath>

#include "board/contents/ContentPool.h"
#include "board/engine/Side.h"
#include "board/slots/Slot.h"
#include "merge/contents/AMergeContent.h"
#include "merge/rule/MergeContentMover.h"
#include "merge/rule/MergeDragRule.h"
#include "platform/scene/GameObject.h"

namespace game {

namespace {

float DistanceXY(platform::Vector3 a, platform::Vector2 b) { return std::hypot(a.x - b.x, a.y - b.y); }

}  // namespace

void InteractionsAnimator::UpdateMergableEffect() {
    if (!_rule) return;
    AMergeContent* dragged = _rule->DraggingItem();
    Slot* under = _rule->SlotUnder.Get();
    if (!dragged || !under) {
        ToggleMergableEffect(nullptr);
        return;
    }
    Slot* start = _rule->StartSlot.Get();
    const platform::Vector3 draggedPos = dragged->transform()->position();
    const platform::Vector2 dragged2{draggedPos.x, draggedPos.y};
    auto isStart = [&](Slot* slot) { return start && slot->Coord() == start->Coord(); };

    // Neighbours first, in the field's side order, then the slot under the touch itself.
    AMergeContent* best = nullptr;
    float bestDistance = 0;
    auto consider = [&](Slot* slot, bool anyDistance) {
        if (!slot || isStart(slot)) return;
        auto* item = dynamic_cast<AMergeContent*>(slot->Block());
        if (!item || item == dragged) return;
        // A neighbour must lie closer to the dragged item than the threshold: with 0.9, one at
        // 0.85 counts and one at 0.9 does not. The slot under the touch skips this test.
        if (!anyDistance && !(DistanceXY(item->transform()->position(), dragged2) < _magnetizeThreshold)) return;
        if (!_rule->IsMerge(item, dragged)) return;
        // Candidates are ranked by distance to the finger, not to the dragged item. On a tie the
        // earlier one stays, so a neighbour beats the slot under the touch.
        const float toFinger = DistanceXY(item->transform()->position(), _rule->LastPressPoint);
        if (!best || toFinger < bestDistance) {
            best = item;
            bestDistance = toFinger;
        }
    };
    for (Side side : SideExtension::AllSides) consider((*under)[side], false);
    consider(under, true);
    ToggleMergableEffect(best);
}

void InteractionsAnimator::ToggleMergableEffect(AMergeContent* item) {
    if (item) {
        if (!_mergableEffect && _rule) {
            // The highlight is decoration: a board without its template still merges.
            if (auto pool = _rule->Content())
                if (auto* prefab = pool->GetPrefab(MergableEffectName)) _mergableEffect = pool->Emit<ALiveContent>(prefab, false, true);
        }
        if (_mergableEffect) _mergableEffect->transform()->set_position(item->transform()->position());
        MergeSlot = item->Slot();
        return;
    }
    MergeSlot = nullptr;
    if (_mergableEffect) {
        _mergableEffect->Kill();
        _mergableEffect = nullptr;
    }
}

void InteractionsAnimator::DropAnimated(AMergeContent* item, Slot* target) {
    if (!item || !item->Mover()) return;
    item->Mover()->MoveInto(target, _alignSpeed, &_dropScaleCurve, &_dropMoveCurve, _dropDuration, nullptr);
}

// The highlight is not killed here; the rule calls ToggleMergableEffect(nullptr) beforehand.
void InteractionsAnimator::OnKill() {
    MergeSlot = nullptr;
    _rule = nullptr;
}

}  // namespace game
