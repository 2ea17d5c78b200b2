/*
 * Keeps at most one selected slot and turns taps into selecting, using or deselecting.
 * UpdateSelection is the way in: it moves the selection or, on the selected slot, has the merge
 * rule spawn or collect. Between taps, events about moved or removed content and engaged slots
 * adjust the same state. The delegates capture this object, so OnKill must follow Initialize
 * before it is destroyed.
 */
#include "merge/rule/TapBehaviour.h"

#include "board/engine/DialogueFlags.h"
#include "board/engine/Project.h"
#include "board/slots/Slot.h"
#include "board/slots/SlotView.h"
#include "merge/contents/AMergeContent.h"
#include "merge/contents/Storage.h"
#include "merge/rule/MergeDragRule.h"

namespace game {

Slot* TapBehaviour::SelectedSlot() const { return _selectedSlot.Get(); }

bool TapBehaviour::IsFrameShown() const {
    Slot* slot = _selectedSlot.Get();
    return slot && slot->View && slot->View->_selection;
}

void TapBehaviour::Initialize() {
    if (_subscribed) return;
    Project::ContentMoved() += _onContentMoved;
    Project::ContentRemoved() += _onContentRemoved;
    DialogueFlags::Get().engagedSlotsChanged += _onEngagedSlotsChanged;
    _subscribed = true;
}

void TapBehaviour::OnKill() {
    Unselect();
    if (!_subscribed) return;
    Project::ContentMoved() -= _onContentMoved;
    Project::ContentRemoved() -= _onContentRemoved;
    DialogueFlags::Get().engagedSlotsChanged -= _onEngagedSlotsChanged;
    _subscribed = false;
}

void TapBehaviour::UpdateSelection(Slot* pressedSlot) {
    if (pressedSlot && _rule && _rule->IsInteractionBlockedByDialog(pressedSlot, false)) return;
    if (!_isSelectionAvailable) return;
    Slot* selected = _selectedSlot.Get();
    // Raised before the selection changes, so listeners get the pressed slot and the one selected
    // until now; either may be null.
    Project::OnTap().Invoke(pressedSlot, selected);
    if (selected) {
        if (pressedSlot == selected) {
            TapOnSelectedSlot();
            return;
        }
        // A tap off the board keeps the selection, while a tap on an empty slot clears it, since
        // Select finds no item there.
        if (!pressedSlot) return;
        Unselect();
    }
    Select(pressedSlot);
}

void TapBehaviour::Select(Slot* slot) {
    if (!slot) return;
    auto* item = dynamic_cast<AMergeContent*>(slot->Block());
    if (!item) return;
    // Storage reacts to the first tap and does not become the selected slot here.
    if (auto* storage = dynamic_cast<StorageSlotContent*>(item)) {
        storage->Tap();
        return;
    }
    if (item->IsHidden()) return;
    _selectedSlot = slot;
    if (slot->View) slot->View->Select();
}

void TapBehaviour::TapOnSelectedSlot() {
    if (!_rule) return;
    ASpawner* spawner = nullptr;
    // Collecting is tried only when nothing was spawned.
    if (_rule->TrySpawn(spawner)) {
        Project::OnSlotPress().Invoke(_selectedSlot.Get());
        return;
    }
    _rule->TryCollect();
}

void TapBehaviour::ForceSelection(Slot* selectedSlot) {
    Unselect();
    _selectedSlot = selectedSlot;
    if (selectedSlot && selectedSlot->View) selectedSlot->View->Select();
}

void TapBehaviour::Unselect() {
    Slot* slot = _selectedSlot.Get();
    if (!slot) {
        _selectedSlot = nullptr;
        return;
    }
    if (slot->View) slot->View->UnSelect();
    _selectedSlot = nullptr;
}

void TapBehaviour::SelectWithoutFrameEffect(Slot* slot) {
    if (!slot) return;
    ForceSelection(slot);
    if (slot->View) slot->View->ClearSelection();
}

void TapBehaviour::ReestoreFrameEffect() {
    Slot* slot = _selectedSlot.Get();
    if (slot && slot->View) slot->View->SetSelection();
}

void TapBehaviour::OnContentMoved(ABlock*) { ReestoreFrameEffect(); }

void TapBehaviour::OnContentRemoved(ALiveContent* content) {
    auto* item = dynamic_cast<AMergeContent*>(content);
    // A sold item leaves the selection in place. For other removals the item's last slot is
    // compared with the selected one.
    if (!item || item->HitReason() == HitReason::Selling) return;
    Slot* selected = _selectedSlot.Get();
    if (selected && item->LastSlot() == selected) Unselect();
}

void TapBehaviour::OnEngagedSlotsChanged(int count) {
    // One engaged slot still allows selection; from two on it is withdrawn and taps are ignored
    // until the count drops.
    _isSelectionAvailable = count < 2;
    if (!_isSelectionAvailable) Unselect();
}

}  // namespace game
