/*
 * Keeps one selected slot and turns a tap into a selection, a swap with a straight neighbour or
 * the setting off of a selected bomb. Events from the hub clear the selection from outside, and
 * two or more engaged slots also block taps until the count falls below two. Initialize starts the
 * listening; OnKill takes the frame off the selected slot and then stops it.
 */
#include "match3/rules/TapBehaviour.h"

#include "board/contents/AChip.h"
#include "board/contents/Capabilities.h"
#include "board/engine/DialogueFlags.h"
#include "board/engine/Project.h"
#include "board/engine/Side.h"
#include "board/session/SessionInfo.h"
#include "board/slots/Slot.h"
#include "board/slots/SlotView.h"
#include "match3/Match3SwapRule.h"

namespace game::rules {

// The flag keeps a repeated call from adding the handlers twice.
void TapBehaviour::Initialize() {
    if (_subscribed) return;
    DialogueFlags::Get().engagedSlotsChanged += _onEngagedSlotsChanged;
    Project::OnBoosterActivated() += _onBoosterActivated;
    Project::OnSwap() += _onSwap;
    _subscribed = true;
}

void TapBehaviour::OnKill() {
    ClearSelection();
    Unsubscribe();
}

void TapBehaviour::Unsubscribe() {
    if (!_subscribed) return;
    DialogueFlags::Get().engagedSlotsChanged -= _onEngagedSlotsChanged;
    Project::OnBoosterActivated() -= _onBoosterActivated;
    Project::OnSwap() -= _onSwap;
    _subscribed = false;
}

void TapBehaviour::UpdateSelection(Slot* pressedSlot) {
    if (!_isSelectionAvailable || (_rule && _rule->IsSwapping())) return;
    Slot* selected = _selectedSlot.Get();
    // Listeners are told the slot that was selected before this tap.
    Project::OnTap().Invoke(pressedSlot, selected);
    if (selected) {
        if (pressedSlot == selected) {
            TapOnSelectedSlot();
            ClearSelection();
            return;
        }
        // A tap off the field keeps the current selection.
        if (!pressedSlot) return;
        if (selected->FallPath) {
            for (const auto& pair : selected->FallPath->NearSlot) {
                // A diagonal neighbour does not swap: the old selection is cleared below and the
                // tapped slot is tried instead.
                if (pair.Value.Get() != pressedSlot || !SideExtension::IsStraight(pair.Key)) continue;
                // The selection is left as it is here; _onSwap clears it once the swap is
                // announced.
                if (_rule) _rule->SwapByPlayer(selected, pair.Key);
                return;
            }
        }
        ClearSelection();
    }
    SetSelection(pressedSlot);
}

void TapBehaviour::SetSelection(Slot* slot) {
    // A refused slot changes nothing, so after the clearing in UpdateSelection no slot is
    // selected.
    if (!slot || slot->IsBlockedByContent()) return;
    AChip* chip = slot->Chip();
    if (!chip || !chip->IsInteractable() || chip->IsDestroying()) return;
    _selectedSlot = slot;
    if (slot->View) slot->View->Select();
}

void TapBehaviour::TapOnSelectedSlot() {
    Slot* slot = _selectedSlot.Get();
    if (!slot || !_rule) return;
    ASlotContent* top = slot->CurrentContent();
    auto* bomb = dynamic_cast<IBomb*>(top);
    // An empty slot gives a null bomb, which ends the test before top is used.
    if (!bomb || top->IsDestroying() || slot->IsTeleporting() || !bomb->ActivatesByDoubleTap()) return;
    if (SessionInfo* session = _rule->Current()) session->BurnMove();
    bomb->Explode(HitReason::Explosion);
    _rule->set_Mode(PlayingMode::Gravity);
}

void TapBehaviour::ClearSelection() {
    if (Slot* slot = _selectedSlot.Get(); slot && slot->View) slot->View->UnSelect();
    _selectedSlot = nullptr;
}

void TapBehaviour::OnEngagedSlotsChanged(int count) {
    _isSelectionAvailable = count < 2;
    if (count > 1) ClearSelection();
}

}  // namespace game::rules
